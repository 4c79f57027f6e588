// The side-by-side workload W(N), written on the engine's platform services only (object
// model, 2D physics queries, random numbers, frame loop), so that the same work can be
// timed in another engine: a stepped ground of 200 static boxes, N walkers moved by a
// raycast mover (4 horizontal, 4 vertical and 3 step rays a frame), five archers that take
// turns every 0.2 s to search a ballistic angle at the nearest walker, and arrows that
// line-cast their path each frame. Seed 1; 600 frames of 1/60 s after set-up.
//
// Counters: ms_per_frame (wall time of a frame), split into queries_ms (the walkers' moves,
// the archers' overlaps and aim searches, the arrows' casts) and engine_frame_ms (the
// engine's frame: transform sync, physics step), rays_per_frame (ray and line casts), hits
// (arrows that struck a walker in the 600 frames), fallen (walkers lost through the ground).
// For W(300), `frame_target` is 1 when a frame takes at most 0.3 ms. BM_WorkloadGrowth plays
// W(300) and W(1000) back to back: `growth` is W(1000)'s frame time over W(300)'s (3.33 is
// linear), `growth_target` is 1 while it stays within a quarter of linear (at most 4.2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/rigidbody.h"

using namespace ww;

namespace {

constexpr int kGroundLayer = 8, kEnemyLayer = 9;
constexpr float kDt = 1.0f / 60;
constexpr float kGravity = -35;                 // walkers
constexpr float kArrowGravity = -9.81f * 3.5f;  // arrows and the aim search
constexpr float kSkin = 0.015f;

struct Walker {
  GameObject* go;
  Vec2 pos;
  float vy = 0;
  int health = 100;
};

struct Arrow {
  Vec2 pos, vel;
  float age = 0;
};

class Workload {
 public:
  explicit Workload(int n) {
    physics_ = engine_.AddService(std::make_unique<PhysicsWorld>());
    engine_.random().Seed(1);
    groundMask_ = LayerMask(1u << kGroundLayer);
    enemyMask_ = LayerMask(1u << kEnemyLayer);
    // Ground: 200 boxes 0.2 x 1.0 from x = -20 to 20 centred at y = -3.5; every other
    // run of ten is raised by 0.2.
    for (int i = 0; i < 200; ++i) {
      GameObject* g = engine_.world().CreateObject("Ground");
      g->layer = kGroundLayer;
      const bool raised = (i / 10) % 2 == 1;
      g->transform().setPosition({-20 + 0.1f + 0.2f * float(i), -3.5f + (raised ? 0.2f : 0.f), 0});
      g->AddComponent<BoxCollider2D>()->size = {0.2f, 1.0f};
    }
    for (int i = 0; i < n; ++i) {
      GameObject* w = engine_.world().CreateObject("Walker");
      w->layer = kEnemyLayer;
      w->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
      w->AddComponent<BoxCollider2D>()->size = {0.8f, 1.2f};
      GameObject* head = engine_.world().CreateObject("Head");
      head->layer = kEnemyLayer;
      head->transform().SetParent(&w->transform(), false);
      head->transform().setLocalPosition({0, 0.9f, 0});
      head->AddComponent<CircleCollider2D>()->radius = 0.3f;
      Vec2 p{engine_.random().Range(-8.f, 10.f), -2.2f};
      w->transform().setPosition({p.x, p.y, 0});
      walkers_.push_back({w, p});
      byObject_[w] = i;
      byObject_[head] = i;
    }
    engine_.Frame(kDt);  // set-up frame: shapes in place
  }

  void Frame() {
    const auto t0 = std::chrono::steady_clock::now();
    // Every walker casts against this frame's world, then all move: a query after each
    // single move would make the physics re-sync every shape for every ray.
    for (Walker& w : walkers_) Move(w);
    for (Walker& w : walkers_) w.go->transform().setPosition({w.pos.x, w.pos.y, 0});
    nextShot_ -= kDt;
    if (nextShot_ <= 0) {
      nextShot_ += 0.2f;
      Shoot(archer_);
      archer_ = (archer_ + 1) % 5;
    }
    UpdateArrows();
    const auto t1 = std::chrono::steady_clock::now();
    engine_.Frame(kDt);
    queryMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    frameMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count();
  }

  // Time in the workload's own moves, casts and aim searches, and in the engine's frame.
  double queryMs = 0, frameMs = 0;

  long rays = 0;
  long hits = 0;
  // Walkers below the ground's bottom: the mover let them fall through (should stay 0).
  int Fallen() const {
    int n = 0;
    for (const Walker& w : walkers_) n += w.pos.y < -4.5f;
    return n;
  }

 private:
  RaycastHit2D Ray(Vec2 o, Vec2 d, float len) {
    ++rays;
    return physics_->Raycast(o, d, len, groundMask_);
  }

  // The raycast mover: four rays along the direction of travel, four down (or up), and
  // three step probes ahead that lift the walker onto a raised run.
  void Move(Walker& w) {
    const float halfW = 0.4f, halfH = 0.6f;
    float dx = -3 * kDt;
    w.vy += kGravity * kDt;
    float dy = w.vy * kDt;
    // Horizontal: from the leading side, bottom to top.
    const float lenX = std::fabs(dx) + kSkin;
    for (int i = 0; i < 4; ++i) {
      Vec2 o{w.pos.x - halfW + kSkin, w.pos.y - halfH + 0.25f + (2 * halfH - 0.25f - kSkin) * float(i) / 3};
      if (RaycastHit2D h = Ray(o, {-1, 0}, lenX)) dx = std::max(dx, -(h.distance - kSkin));
    }
    // Vertical: from the bottom (falling) or top side, across the width.
    const float dirY = dy <= 0 ? -1.f : 1.f, lenY = std::fabs(dy) + kSkin;
    bool grounded = false;
    for (int i = 0; i < 4; ++i) {
      Vec2 o{w.pos.x + dx - halfW + kSkin + (2 * (halfW - kSkin)) * float(i) / 3, w.pos.y + dirY * (halfH - kSkin)};
      if (RaycastHit2D h = Ray(o, {0, dirY}, lenY)) {
        float allowed = (h.distance - kSkin) * dirY;
        if (std::fabs(allowed) < std::fabs(dy)) dy = allowed;
        if (dirY < 0) grounded = true;
      }
    }
    if (grounded) w.vy = 0;
    // Step probes: down from above the front foot; a step up to 0.25 is climbed.
    float lift = 0;
    for (int i = 0; i < 3; ++i) {
      Vec2 o{w.pos.x + dx - halfW - 0.05f * float(i), w.pos.y - halfH + 0.3f};
      if (RaycastHit2D h = Ray(o, {0, -1}, 0.3f)) lift = std::max(lift, 0.3f - h.distance);
    }
    if (grounded && lift > kSkin) dy += lift;
    w.pos += Vec2{dx, dy};
    if (w.pos.x < -8) w.pos = {10, -2.2f};
  }

  // The archer's aim search: start on the straight line to the point, raise the bow a
  // degree at a time while the simulated path gets closer.
  static float AimAngle(Vec2 from, Vec2 target) {
    const float force = 25, step = 0.02f * 0.1f;
    const bool right = target.x > from.x;
    float angle = std::atan2(target.y - from.y, target.x - from.x) * 57.29578f;
    float best = 2147483648.f;
    for (int guard = 0; guard < 360; ++guard) {
      const float rad = angle / 57.29578f;
      const Vec2 v{std::cos(rad) * force, std::sin(rad) * force};
      float m = 2147483648.f;
      Vec2 prev = from;
      for (int k = 0; k < 100000; ++k) {
        const float t = step * float(k);
        const Vec2 p{from.x + v.x * t, from.y + v.y * t + 0.5f * kArrowGravity * t * t};
        m = std::min(m, (target - p).Length());
        if (p.y < prev.y && p.y < target.y) break;
        prev = p;
      }
      if (!(m < best)) break;
      best = m;
      angle += right ? 1.f : -1.f;
    }
    return angle;
  }

  void Shoot(int archer) {
    const Vec2 at{-9, -1 + 0.3f * float(archer)};
    int pick = -1;
    float bestDx = 99999;
    for (Collider2D* c : physics_->OverlapCircleAll(at, 15, enemyMask_)) {
      auto it = byObject_.find(c->gameObject());
      if (it == byObject_.end()) continue;
      const float d = std::fabs(walkers_[size_t(it->second)].pos.x - at.x);
      if (d < bestDx) {
        bestDx = d;
        pick = it->second;
      }
    }
    if (pick < 0) return;
    const float angle = (AimAngle(at, walkers_[size_t(pick)].pos + Vec2{0, 0.5f}) + 1.5f) / 57.29578f;
    arrows_.push_back({at, Vec2{std::cos(angle), std::sin(angle)} * 25.f});
  }

  void UpdateArrows() {
    for (size_t i = 0; i < arrows_.size();) {
      Arrow& a = arrows_[i];
      a.age += kDt;
      a.vel.y += kArrowGravity * kDt;
      const Vec2 next = a.pos + a.vel * kDt;
      ++rays;
      RaycastHit2D hit = physics_->Linecast(a.pos, next, enemyMask_);
      a.pos = next;
      bool gone = a.age >= 3;
      if (hit) {
        auto it = byObject_.find(hit.gameObject);
        if (it != byObject_.end()) {
          Walker& w = walkers_[size_t(it->second)];
          ++hits;
          w.health -= 40;
          if (w.health <= 0) {
            w.health = 100;
            w.pos = {10, -2.2f};  // moves with the others next frame
          }
          gone = true;
        }
      }
      if (gone) {
        arrows_[i] = arrows_.back();
        arrows_.pop_back();
      } else {
        ++i;
      }
    }
  }

  Engine engine_;
  PhysicsWorld* physics_ = nullptr;
  LayerMask groundMask_, enemyMask_;
  std::vector<Walker> walkers_;
  std::unordered_map<const GameObject*, int> byObject_;
  std::vector<Arrow> arrows_;
  float nextShot_ = 0;
  int archer_ = 0;
};

// Milliseconds per frame of W(n) over 600 frames after set-up.
double FrameMs(int n) {
  Workload w(n);
  const auto t0 = std::chrono::steady_clock::now();
  for (int f = 0; f < 600; ++f) w.Frame();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / 600;
}

void BM_WorkloadW(benchmark::State& state) {
  const int n = int(state.range(0));
  double ms = 0, queryMs = 0, frameMs = 0;
  long frames = 0, rays = 0, hits = 0;
  int fallen = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<Workload>(n);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < 600; ++f) w->Frame();
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    frames += 600;
    rays += w->rays;
    hits += w->hits;
    queryMs += w->queryMs;
    frameMs += w->frameMs;
    fallen = w->Fallen();
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  state.counters["ms_per_frame"] = ms / double(frames);
  state.counters["rays_per_frame"] = double(rays) / double(frames);
  state.counters["queries_ms"] = queryMs / double(frames);
  state.counters["engine_frame_ms"] = frameMs / double(frames);
  state.counters["walkers"] = n;
  state.counters["hits"] = double(hits);
  state.counters["fallen"] = fallen;
  if (n == 300) state.counters["frame_target"] = ms / double(frames) <= 0.3;
}
BENCHMARK(BM_WorkloadW)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WorkloadGrowth(benchmark::State& state) {
  double small = 0, large = 0;
  for (auto _ : state) {
    small += FrameMs(300);
    large += FrameMs(1000);
  }
  const double growth = small > 0 ? large / small : 0;
  state.counters["w300_ms"] = small / double(state.iterations());
  state.counters["w1000_ms"] = large / double(state.iterations());
  state.counters["growth"] = growth;
  state.counters["growth_target"] = growth <= 4.2;
}
BENCHMARK(BM_WorkloadGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
