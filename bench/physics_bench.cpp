// Physics query and trigger costs in a battle-sized level: 50 pieces of level
// geometry (ground, slopes, one-way platforms) and 150 enemies of three colliders
// each (the mover's switched-off box, a body and a head), 500 colliders in all.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"

using namespace ww;

namespace {

constexpr int kGround = 8, kEnemy = 9, kEffect = 14;

struct Level {
  Engine engine;
  PhysicsWorld* physics = engine.AddService(std::make_unique<PhysicsWorld>());
  std::vector<GameObject*> enemies;
  std::vector<Collider2D*> triggers;

  GameObject* Make(const char* name, Vec2 p, int layer) {
    GameObject* go = engine.world().CreateObject(name);
    go->transform().setPosition({p.x, p.y, 0});
    go->layer = layer;
    return go;
  }

  explicit Level(int areas = 0) {
    Random& rnd = engine.random();
    // Ground strips across a 180-unit stretch, slopes and platforms above them.
    for (int i = 0; i < 20; ++i)
      Make("Ground", {-90.f + 9 * i, -0.5f}, kGround)->AddComponent<BoxCollider2D>()->size = {9, 1};
    for (int i = 0; i < 10; ++i) {
      auto* s = Make("Slope", {-85.f + 18 * i, 0}, kGround)->AddComponent<PolygonCollider2D>();
      s->points = {{0, 0}, {3, 0}, {3, 1.73f}};
    }
    for (int i = 0; i < 20; ++i) {
      GameObject* p = Make("Platform", {-88.f + 9 * i, 3.f + float(i % 3)}, kGround);
      p->tag = "Through";
      p->AddComponent<BoxCollider2D>()->size = {3, 0.3f};
    }
    // Enemies standing on the ground.
    for (int i = 0; i < 150; ++i) {
      GameObject* e = Make("Enemy", {rnd.Range(-85.f, 85.f), 1.f}, kEnemy);
      auto* box = e->AddComponent<BoxCollider2D>();
      box->size = {0.8f, 2};
      box->SetEnabled(false);  // the mover keeps using its bounds
      GameObject* body = Make("body", {}, kEnemy);
      body->transform().SetParent(&e->transform(), false);
      body->AddComponent<BoxCollider2D>()->size = {0.7f, 1.2f};
      GameObject* head = Make("head", {0, 0.8f}, kEnemy);
      head->transform().SetParent(&e->transform(), false);
      head->transform().setLocalPosition({0, 0.8f, 0});
      head->AddComponent<CircleCollider2D>()->radius = 0.3f;
      enemies.push_back(e);
      // Switched-off boxes are not part of the 500: a live collider makes up for each.
      e->AddComponent<CircleCollider2D>()->radius = 0.1f;
    }
    for (int i = 0; i < areas; ++i) {
      auto* a = Make("Area", {-80.f + 3.2f * i, 1}, kEffect)->AddComponent<BoxCollider2D>();
      a->size = {2, 3};
      a->isTrigger = true;
      triggers.push_back(a);
    }
    // The level has stood for a frame (what a battle sees after its first frame).
    physics->SyncTransforms();
    physics->SyncTransforms();
  }
  // Every enemy takes a small step, as walking enemies do each frame.
  void Walk(float dx) {
    for (GameObject* e : enemies) e->transform().Translate({dx, 0, 0});
  }
};

// Short downward and sideways rays against the level geometry, as the movers cast them.
void BM_ShortRays(benchmark::State& state) {
  Level level;
  Random& rnd = level.engine.random();
  std::vector<Vec2> origins(4096);
  for (auto& o : origins) o = {rnd.Range(-85.f, 85.f), rnd.Range(0.02f, 2.f)};
  const LayerMask ground = LayerMask::Of(kGround);
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    Vec2 o = origins[i++ & 4095];
    RaycastHit2D h = Physics2D::Raycast(o, (i & 1) ? Vec2{0, -1} : Vec2{1, 0}, 0.3f, ground);
    hits += h ? 1 : 0;
    benchmark::DoNotOptimize(h);
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
  state.counters["rays/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["hit%"] = 100.0 * hits / double(std::max<int64_t>(1, int64_t(state.iterations())));
}
BENCHMARK(BM_ShortRays);

// One frame of battle queries: 300 movers casting a full move's rays each (4
// horizontal, 4 vertical, slope below, slope re-check, ground ahead: 11), 200 arrow
// line casts against enemies and ground, and 10 archers' radius-15 overlaps.
void BM_FrameQueries(benchmark::State& state) {
  Level level;
  Random& rnd = level.engine.random();
  const LayerMask ground = LayerMask::Of(kGround);
  const LayerMask arrowMask = LayerMask::Of(kEnemy) | LayerMask::Of(kGround);
  std::vector<Vec2> movers(300), arrows(200);
  for (auto& m : movers) m = {rnd.Range(-85.f, 85.f), rnd.Range(0.02f, 1.f)};
  for (auto& a : arrows) a = {rnd.Range(-85.f, 85.f), rnd.Range(0.5f, 6.f)};
  size_t found = 0;
  float dx = 0.02f;
  for (auto _ : state) {
    // Enemies moved since the last frame (not timed): their layer is not settled.
    state.PauseTiming();
    level.Walk(dx = -dx);
    level.physics->SyncTransforms();
    state.ResumeTiming();
    for (Vec2 m : movers) {
      for (int r = 0; r < 4; ++r) found += bool(Physics2D::Raycast(m + Vec2{0.4f, 0.5f * r}, {1, 0}, 0.075f, ground));
      for (int r = 0; r < 4; ++r) found += bool(Physics2D::Raycast(m + Vec2{0.25f * r, 0}, {0, -1}, 0.05f, ground));
      found += bool(Physics2D::Raycast(m, {0, -1}, PhysicsWorld::kInfinity, ground));
      found += bool(Physics2D::Raycast(m, {1, 0}, 0.06f, ground));
      found += bool(Physics2D::Raycast(m + Vec2{0.4f, 0}, {0, -1}, 0.35f, ground));
    }
    for (Vec2 a : arrows) found += bool(Physics2D::Linecast(a, a + Vec2{0.4f, -0.1f}, arrowMask));
    for (int k = 0; k < 10; ++k) found += Physics2D::OverlapCircleAll({-80.f + 2 * k, 5}, 15).size();
  }
  benchmark::DoNotOptimize(found);
  state.counters["queries/frame"] = 300 * 11 + 200 + 10;
}
BENCHMARK(BM_FrameQueries)->Unit(benchmark::kMicrosecond);

// One fixed step while every enemy walks a little: the transform sync, the Box2D
// step and the trigger pass with its contact reports. The trigger pass with 50
// areas costs the difference between the two cases.
void BM_FixedStepWithTriggers(benchmark::State& state) {
  Level level(int(state.range(0)));
  float dx = 0.05f;
  for (auto _ : state) {
    level.Walk(dx = -dx);
    level.physics->OnFixedStep(0.02f);
  }
  state.counters["areas"] = double(state.range(0));
}
BENCHMARK(BM_FixedStepWithTriggers)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
