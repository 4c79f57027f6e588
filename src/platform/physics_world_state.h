#pragma once
// Inside the physics world: the shape records, the slots of colliders and bodies, and the
// world state over Box2D (`PhysicsWorld::Impl`), shared by the physics world's own sources
// (physics_world.cpp, physics_queries.cpp, physics_settings.cpp, physics_debug_draw.cpp,
// physics_facade.cpp). Nothing else includes it.
//
// The physics world on Box2D. Box2D steps the bodies and reports collisions of
// dynamic bodies. Triggers, queries and taps are our own passes, over one search
// tree per layer: Box2D forms no contact between two non-dynamic bodies (a trigger
// area and an enemy moved by its transform), its rays skip a shape that holds the
// ray's start, and with a single tree the movers' rays against the ground would
// walk through every enemy part on the way.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <type_traits>
#include <unordered_map>

#include "platform/app_services.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/draw_list.h"
#include "platform/driver_commands.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/physics_box_segment.h"
#include "platform/physics_pair_table.h"
#include "platform/render.h"

namespace ww {

// Helpers and records of the physics world's sources only.
namespace physics_detail {

constexpr float kMaxRayLength = 1000.f;  // longer casts lose hit precision in floats
constexpr float kPoseEps = 1e-4f;

inline b2Vec2 B(Vec2 v) { return {v.x, v.y}; }
inline Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

inline float WrapAngle(float a) { return std::remainder(a, 2 * kPi); }
inline float AngleOf(const Affine2& a) { return std::atan2(a.ax.y, a.ax.x); }

// A shape as the trigger pass measures it: rectangles that stand upright and circles
// are a box or a point plus the skin radius; anything else takes the general test.
struct Core {
  int kind = 0;  // 0: other, 1: rectangle lo..hi, 2: point (lo == hi)
  b2Vec2 lo{0, 0}, hi{0, 0};
  float radius = 0;
};

// What our passes keep of each Box2D fixture; the fixture's user data points here.
struct ShapeRec {
  Collider2D* collider = nullptr;
  b2AABB box{};       // the shape's own box where it stands now (Box2D's is swept, and stale while
                      // its body is out of Box2D's broad phase)
  Core core;          // where it stands now
  bool rect = false;  // an axis-aligned rectangle in its body's frame
  bool placed = false;
  b2Transform xf{b2Vec2(0, 0), b2Rot(0)};  // the body pose `box` and `core` were worked out at
  uint64_t stamp = 0;                      // changes with every new place; the trigger pass keeps answers by it
};

inline ShapeRec* RecOf(const b2Fixture* f) {
  return reinterpret_cast<ShapeRec*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
inline Collider2D* ColliderOf(const b2Fixture* f) {
  const ShapeRec* r = RecOf(f);
  return r ? r->collider : nullptr;
}
inline const b2AABB& BoxOf(const b2Fixture* f) { return RecOf(f)->box; }

inline bool SameTransform(const b2Transform& a, const b2Transform& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

// Box and core of a fixture at its body's pose; nothing to do when the body has not moved
// since (most shapes of a battle stand still in most steps). `stamps` numbers the places.
inline void PlaceShape(const b2Fixture* f, uint64_t& stamps) {
  ShapeRec& r = *RecOf(f);
  const b2Shape* sh = f->GetShape();
  const b2Transform& xf = f->GetBody()->GetTransform();
  if (r.placed && SameTransform(xf, r.xf)) return;
  r.placed = true;
  r.xf = xf;
  r.stamp = ++stamps;
  sh->ComputeAABB(&r.box, xf, 0);
  Core& c = r.core;
  c = Core{};
  c.radius = sh->m_radius;
  if (sh->GetType() == b2Shape::e_circle) {
    c.kind = 2;
    c.lo = c.hi = b2Mul(xf, static_cast<const b2CircleShape*>(sh)->m_p);
  } else if (r.rect && (xf.q.s == 0 || xf.q.c == 0)) {
    const auto* p = static_cast<const b2PolygonShape*>(sh);
    c.kind = 1;
    c.lo = c.hi = b2Mul(xf, p->m_vertices[0]);
    for (int i = 1; i < p->m_count; ++i) {
      b2Vec2 v = b2Mul(xf, p->m_vertices[i]);
      c.lo = b2Min(c.lo, v);
      c.hi = b2Max(c.hi, v);
    }
  }
}

// The trigger pass's exact test for boxes and circles: the same answer as b2TestOverlap
// (shapes whose skins come within 10 epsilon touch) without its general distance search,
// which was most of the pass in a crowd.
inline bool CoresTouch(const Core& a, const Core& b) {
  // Distance between the cores: the gaps along each axis between two boxes (a point is
  // a box of no size).
  auto gap = [](float x, float y) {  // max(0, x, y), as std::max of a list picks it
    float g = 0.f;
    if (g < x) g = x;
    if (g < y) g = y;
    return g;
  };
  const float gx = gap(b.lo.x - a.hi.x, a.lo.x - b.hi.x);
  const float gy = gap(b.lo.y - a.hi.y, a.lo.y - b.hi.y);
  const float rr = a.radius + b.radius;
  // Cores that meet are at distance 0: most pairs of a crowd, spared the root.
  const float d = gx == 0.f && gy == 0.f ? 0.f : std::sqrt(gx * gx + gy * gy);
  return d <= rr || d - rr < 10.0f * b2_epsilon;
}

inline b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    default: return b2_staticBody;
  }
}

inline bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A convex polygon Box2D accepts: 3 to 8 distinct points with some area.
inline bool MakePolygon(const std::vector<Vec2>& pts, b2PolygonShape& out) {
  if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
  b2Vec2 v[b2_maxPolygonVertices];
  int n = 0;
  for (Vec2 p : pts) {
    if (!Finite(p)) return false;
    bool dup = false;
    for (int k = 0; k < n; ++k)
      if ((V(v[k]) - p).SqrLength() < 0.005f * 0.005f) dup = true;
    if (!dup) v[n++] = B(p);
  }
  if (n < 3) return false;
  float area = 0;
  for (int i = 0; i < n; ++i) area += b2Cross(v[i], v[(i + 1) % n]);
  if (std::fabs(area) < 1e-5f) return false;
  out.Set(v, n);
  return true;
}

struct ColliderSlot {
  Collider2D* collider = nullptr;  // null when the slot is free
  Rigidbody2D* body = nullptr;     // the body it moves with
  b2Body* own = nullptr;           // static body of a collider without one
  std::vector<b2Fixture*> fixtures;
  std::vector<ShapeRec> recs;  // one per fixture (their user data points here: never reallocated)
  std::vector<int32> proxies;  // one per fixture, in the tree of `tree`
  b2Transform placed{b2Vec2(std::nanf(""), 0), b2Rot(0)};  // body pose the proxies were last placed at
  int tree = 0;
  Affine2 rel;  // object space to body space when built
  Vec2 ownPos{};
  uint64_t key = 0;
  int layer = 0;
  bool built = false;
  bool trigger = false;  // as built
};
// Moving a slot must keep `recs` where the fixtures' user data points.
static_assert(std::is_nothrow_move_constructible_v<ColliderSlot>);

struct BodySlot {
  Rigidbody2D* rb = nullptr;
  b2Body* body = nullptr;
  Vec2 lastPos{};
  float lastAngle = 0;  // radians
  Vec2 lastVel{};
  float lastAngVel = 0;  // degrees per second
  RigidbodyType2D type = RigidbodyType2D::Dynamic;
  float gravityScale = 1, drag = 0, angularDrag = 0, mass = 0;
  bool fixedRotation = false;
  bool massDirty = true;
  bool needed = true;  // in Box2D's broad phase: dynamic, moving, or touchable by a dynamic body
};

// A touching pair of the trigger pass. Plain pointers: a collider leaves every pair
// (through the removal list) before it can go away.
struct PairKey {
  uint64_t a = 0, b = 0;  // query order; `a` is the trigger (the lower one when both are)
  Collider2D* ca = nullptr;
  Collider2D* cb = nullptr;
  bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
  bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

// A pair on its way to the handlers, which may destroy either side.
struct TriggerPair {
  Ref<Collider2D> ca, cb;
};

struct CollisionRecord {
  Ref<Collider2D> a, b;
  Vec2 normal{};  // from a to b
  Vec2 points[2];
  float separations[2] = {0, 0};
  int count = 0;
  Vec2 velA{}, velB{};
};

}  // namespace physics_detail

using namespace physics_detail;

struct PhysicsWorld::Impl : public b2ContactFilter, public b2ContactListener {
  explicit Impl(PhysicsWorld& o) : owner(o), world(B(o.settings_.gravity)) {
    world.SetContactFilter(this);
    world.SetContactListener(this);
  }

  PhysicsWorld& owner;
  b2World world;
  std::vector<ColliderSlot> colliders;
  std::vector<int> freeColliders;
  std::vector<BodySlot> bodies;
  std::vector<int> freeBodies;
  uint64_t nextOrder = 1;
  uint64_t shapeStamps = 0;
  bool scanned = false;
  bool attachDirty = true;
  bool pending = true;  // something was added since the last sync
  int64_t syncedFrame = -1;
  // The pairs touching since the last trigger pass, by (owner slot << 32 | other slot),
  // each marked with the pass that last found it.
  PairTable pairs;
  uint64_t pairPass = 0;
  std::vector<std::vector<uint64_t>> slotKeys;  // by slot: the keys of `pairs` it is part of
  std::vector<TriggerPair> removedExits;        // pairs of colliders switched off since, in the order they went off
  // Buffers of the trigger pass, kept between steps.
  std::vector<CollisionRecord> collisions;

  // Query trees by layer; a proxy's user data is its fixture.
  b2DynamicTree trees[kLayerCount];
  int treeSize[kLayerCount] = {};
  uint32_t liveTrees = 0;  // bit l: tree l holds a proxy
  // Every change to a tree bumps its version and notes the sync it happened in.
  uint64_t treeVersion[kLayerCount] = {};
  uint64_t changedAt[kLayerCount] = {};
  uint64_t syncCount = 0;
  void Touch(int tree) {
    ++treeVersion[tree];
    changedAt[tree] = syncCount;
  }

  // Level geometry does not move, and most of a frame's rays are short casts of the
  // movers against it. Walking Box2D's tree costs a dozen node tests per ray; a grid
  // of the layer's shapes answers them from one or two cells. A layer gets its grid
  // once it went a whole sync without change; a layer that changes all the time
  // (walking enemies) stays with its tree.
  struct GridEntry {
    b2Fixture* fixture;
    b2AABB box;      // the shape's own box, not the tree's fattened one
    uint64_t order;  // the collider's query order
    bool sensor;
  };
  struct LayerGrid {
    uint64_t version = ~uint64_t(0);  // of the tree it copies
    bool usable = false;
    b2Vec2 origin{0, 0};
    float inv = 1;  // cells per unit
    int nx = 0, ny = 0;
    b2AABB bounds;
    std::vector<GridEntry> entries;
    std::vector<int> start;  // per cell, into items; nx * ny + 1
    std::vector<int> items;  // entry indices
    std::vector<uint32_t> stamp;
    uint32_t query = 0;
  };
  LayerGrid grids[kLayerCount];
  static constexpr int kMaxGridCells = 1 << 16;
  static constexpr int kMaxRayCells = 16;  // longer rays walk the tree

  LayerGrid* GridFor(int l) {
    if (changedAt[l] >= syncCount) return nullptr;  // still moving
    LayerGrid& g = grids[l];
    if (g.version != treeVersion[l]) BuildGrid(l);
    return g.usable ? &g : nullptr;
  }

  void BuildGrid(int l) {
    LayerGrid& g = grids[l];
    g.version = treeVersion[l];
    g.usable = false;
    g.entries.clear();
    for (auto& s : colliders)
      if (s.collider && s.tree == l && !s.proxies.empty())
        for (b2Fixture* f : s.fixtures) g.entries.push_back({f, BoxOf(f), s.collider->queryOrder(), f->IsSensor()});
    if (g.entries.empty()) return;
    b2AABB b = g.entries[0].box;
    for (auto& e : g.entries) b.Combine(e.box);
    float w = std::max(b.upperBound.x - b.lowerBound.x, 1e-3f);
    float h = std::max(b.upperBound.y - b.lowerBound.y, 1e-3f);
    if (!std::isfinite(w) || !std::isfinite(h)) return;
    float cell = std::clamp(std::sqrt(w * h / float(g.entries.size())) * 0.5f, 0.25f, 64.f);
    while ((std::ceil(w / cell) + 1) * (std::ceil(h / cell) + 1) > float(kMaxGridCells)) cell *= 2;
    g.bounds = b;
    g.origin = b.lowerBound;
    g.inv = 1 / cell;
    g.nx = std::max(1, int(std::ceil(w / cell)));
    g.ny = std::max(1, int(std::ceil(h / cell)));
    std::vector<int> count(size_t(g.nx * g.ny) + 1, 0);
    size_t total = 0;
    auto range = [&](const b2AABB& box, int& x0, int& y0, int& x1, int& y1) {
      CellRange(g, box.lowerBound, box.upperBound, x0, y0, x1, y1);
    };
    for (auto& e : g.entries) {
      int x0, y0, x1, y1;
      range(e.box, x0, y0, x1, y1);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) ++count[size_t(y * g.nx + x)];
      total += size_t(x1 - x0 + 1) * size_t(y1 - y0 + 1);
    }
    // A few huge shapes in a fine grid would copy themselves into every cell.
    if (total > 16 * g.entries.size() + 4096) return;
    g.start.assign(count.size(), 0);
    for (size_t i = 1; i < count.size(); ++i) g.start[i] = g.start[i - 1] + count[i - 1];
    g.items.assign(total, 0);
    std::vector<int> fill(g.start.begin(), g.start.end() - 1);
    for (size_t i = 0; i < g.entries.size(); ++i) {
      int x0, y0, x1, y1;
      range(g.entries[i].box, x0, y0, x1, y1);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) g.items[size_t(fill[size_t(y * g.nx + x)]++)] = int(i);
    }
    g.stamp.assign(g.entries.size(), 0);
    g.query = 0;
    g.usable = true;
  }
  static void CellRange(const LayerGrid& g, b2Vec2 lo, b2Vec2 hi, int& x0, int& y0, int& x1, int& y1) {
    // Clamped as floats first: a far point must not overflow the conversion to int.
    auto cell = [&](float v, int n) {
      float c = std::floor(v * g.inv);
      return c >= 0 ? int(std::min(c, float(n - 1))) : 0;
    };
    auto cx = [&](float x) { return cell(x - g.origin.x, g.nx); };
    auto cy = [&](float y) { return cell(y - g.origin.y, g.ny); };
    x0 = cx(lo.x);
    x1 = cx(hi.x);
    y0 = cy(lo.y);
    y1 = cy(hi.y);
  }

  static int TreeOf(const Collider2D* c) {
    int l = c->layer();
    return l >= 0 && l < kLayerCount ? l : 0;
  }
  void UpdateBoxes(ColliderSlot& s) {
    for (b2Fixture* f : s.fixtures) PlaceShape(f, shapeStamps);
    if (!s.fixtures.empty()) s.placed = s.fixtures[0]->GetBody()->GetTransform();
  }
  void AddProxies(ColliderSlot& s) {
    s.tree = TreeOf(s.collider);
    UpdateBoxes(s);
    for (b2Fixture* f : s.fixtures) s.proxies.push_back(trees[s.tree].CreateProxy(BoxOf(f), f));
    treeSize[s.tree] += int(s.proxies.size());
    if (!s.proxies.empty()) Touch(s.tree);
    if (treeSize[s.tree] > 0) liveTrees |= 1u << uint32_t(s.tree);
  }
  void RemoveProxies(ColliderSlot& s) {
    for (int32 id : s.proxies) trees[s.tree].DestroyProxy(id);
    treeSize[s.tree] -= int(s.proxies.size());
    if (!s.proxies.empty()) Touch(s.tree);
    if (treeSize[s.tree] == 0) liveTrees &= ~(1u << uint32_t(s.tree));
    s.proxies.clear();
  }
  void MoveProxies(ColliderSlot& s) {
    // The tree stretches a box ahead of a short move (here: the next several steps' worth),
    // so a walking enemy is not taken out and put back every other step; a jump (a
    // teleport) predicts nothing.
    for (size_t i = 0; i < s.proxies.size(); ++i) {
      b2Fixture* f = s.fixtures[i];
      const b2Vec2 before = BoxOf(f).GetCenter();
      PlaceShape(f, shapeStamps);
      b2Vec2 d = BoxOf(f).GetCenter() - before;
      d = d.LengthSquared() < 1 ? 4 * d : b2Vec2_zero;
      trees[s.tree].MoveProxy(s.proxies[i], BoxOf(f), d);
    }
    if (!s.fixtures.empty()) s.placed = s.fixtures[0]->GetBody()->GetTransform();
    if (!s.proxies.empty()) Touch(s.tree);
  }
  // Calls fn(tree) for each non-empty tree whose layer is in the mask.
  template <class F>
  void ForTrees(LayerMask mask, F&& fn) const {
    for (uint32_t left = liveTrees & mask.value; left; left &= left - 1) fn(trees[std::countr_zero(left)]);
  }

  // Box2D callbacks: only record, the world is locked while they run.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (a->IsSensor() || b->IsSensor()) return false;  // triggers are our own pass
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return false;
    return owner.settings_.Collides(ca->layer(), cb->layer());
  }
  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;
    CollisionRecord r;
    r.a = ColliderOf(fa);
    r.b = ColliderOf(fb);
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    r.count = std::min(contact->GetManifold()->pointCount, 2);
    r.normal = V(wm.normal);
    for (int i = 0; i < r.count; ++i) {
      r.points[i] = V(wm.points[i]);
      r.separations[i] = wm.separations[i];
    }
    r.velA = V(fa->GetBody()->GetLinearVelocity());
    r.velB = V(fb->GetBody()->GetLinearVelocity());
    collisions.push_back(std::move(r));
  }

  BodySlot* SlotOf(const Rigidbody2D* rb) {
    return rb && rb->slot_ >= 0 && size_t(rb->slot_) < bodies.size() ? &bodies[size_t(rb->slot_)] : nullptr;
  }

  // Layers are already chosen by tree; what is left is the trigger setting.
  bool Accept(const b2Fixture* f) const { return !f->IsSensor() || owner.settings_.queriesHitTriggers; }

  void DestroyFixtures(ColliderSlot& s) {
    RemoveProxies(s);
    for (b2Fixture* f : s.fixtures) f->GetBody()->DestroyFixture(f);
    s.fixtures.clear();
    s.recs.clear();
    if (s.body)
      if (BodySlot* bs = SlotOf(s.body)) bs->massDirty = true;
    s.built = false;
  }

  void ScanWorld() {
    scanned = true;
    if (!Engine::exists() || Engine::current().service<PhysicsWorld>() != &owner) return;
    std::vector<Component*> comps = Engine::current().world().components();
    for (Component* c : comps) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c)) owner.AddBody(rb);
      else if (auto* col = dynamic_cast<Collider2D*>(c)) owner.AddCollider(col);
    }
  }

  // The body a collider moves with: the first registered one on its object or the nearest
  // ancestor that has one.
  static Rigidbody2D* BodyOn(const GameObject* go) {
    for (auto& comp : go->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->slot_ >= 0) return rb;
    return nullptr;
  }
  Rigidbody2D* FindBody(const Collider2D* c) const {
    for (const Transform* t = &c->transform(); t; t = t->parent())
      if (Rigidbody2D* rb = BodyOn(t->gameObject())) return rb;
    return nullptr;
  }
  // The same answer, asking only objects known to hold a body (`bodyObjects`, sorted): the
  // casts over every component of every ancestor were most of a sync after a body came or went.
  std::vector<const GameObject*> bodyObjects;
  Rigidbody2D* FindBodyAmongBodyObjects(const Collider2D* c) const {
    for (const Transform* t = &c->transform(); t; t = t->parent())
      if (std::binary_search(bodyObjects.begin(), bodyObjects.end(), t->gameObject()))
        if (Rigidbody2D* rb = BodyOn(t->gameObject())) return rb;
    return nullptr;
  }

  void Reattach() {
    attachDirty = false;
    bodyObjects.clear();
    for (const BodySlot& bs : bodies)
      if (bs.rb) bodyObjects.push_back(bs.rb->gameObject());
    std::sort(bodyObjects.begin(), bodyObjects.end());
    for (auto& s : colliders) {
      if (!s.collider) continue;
      Rigidbody2D* rb = FindBodyAmongBodyObjects(s.collider);
      if (rb == s.body) continue;
      DestroyFixtures(s);
      s.body = rb;
      if (rb && s.own) {
        world.DestroyBody(s.own);
        s.own = nullptr;
      }
    }
  }

  void SyncBody(BodySlot& bs) {
    Rigidbody2D* rb = bs.rb;
    Affine2 w = Affine2::Of(rb->transform());
    float angle = AngleOf(w);
    if (!bs.body) {
      b2BodyDef def;
      def.type = ToB2(rb->bodyType);
      def.position = B(w.t);
      def.angle = angle;
      bs.body = world.CreateBody(&def);
      bs.type = rb->bodyType;
      bs.lastPos = w.t;
      bs.lastAngle = angle;
      bs.lastVel = rb->velocity + Vec2{1, 1};  // force the first push
      bs.lastAngVel = rb->angularVelocity + 1;
      bs.gravityScale = std::nanf("");
      bs.massDirty = true;
    }
    b2Body* b = bs.body;
    if (rb->bodyType != bs.type) {
      b->SetType(ToB2(rb->bodyType));
      bs.type = rb->bodyType;
      bs.massDirty = true;
    }
    if (!(rb->gravityScale == bs.gravityScale)) b->SetGravityScale(bs.gravityScale = rb->gravityScale);
    if (rb->drag != bs.drag) b->SetLinearDamping(bs.drag = std::max(0.f, rb->drag));
    if (rb->angularDrag != bs.angularDrag) b->SetAngularDamping(bs.angularDrag = std::max(0.f, rb->angularDrag));
    if (rb->freezeRotation != bs.fixedRotation) b->SetFixedRotation(bs.fixedRotation = rb->freezeRotation);
    if (rb->mass != bs.mass) bs.massDirty = true;
    // Game code moved the object: the body jumps there.
    if ((w.t - bs.lastPos).Length() > kPoseEps || std::fabs(WrapAngle(angle - bs.lastAngle)) > kPoseEps) {
      if (Finite(w.t) && std::isfinite(angle)) b->SetTransform(B(w.t), angle);
      bs.lastPos = w.t;
      bs.lastAngle = angle;
    }
    if (rb->velocity != bs.lastVel) {
      if (Finite(rb->velocity)) b->SetLinearVelocity(B(rb->velocity));
      bs.lastVel = rb->velocity;
    }
    if (rb->angularVelocity != bs.lastAngVel) {
      if (std::isfinite(rb->angularVelocity)) b->SetAngularVelocity(rb->angularVelocity * kDeg2Rad);
      bs.lastAngVel = rb->angularVelocity;
    }
  }

  void ApplyMass(BodySlot& bs) {
    if (!bs.massDirty || !bs.body) return;
    bs.massDirty = false;
    bs.mass = bs.rb->mass;
    if (bs.body->GetType() != b2_dynamicBody) return;
    bs.body->ResetMassData();
    if (!(bs.rb->mass > 0) || !std::isfinite(bs.rb->mass)) return;  // keep the shapes' own mass
    b2MassData md;
    bs.body->GetMassData(&md);
    if (md.mass > 0) md.I *= bs.rb->mass / md.mass;
    md.mass = bs.rb->mass;
    bs.body->SetMassData(&md);
  }

  void Build(ColliderSlot& s, const Affine2& rel, b2Body* target) {
    std::vector<ColliderShape> shapes;
    s.collider->GetShapes(shapes);
    b2FixtureDef def;
    def.density = 1;
    def.friction = 0.4f;
    def.restitution = 0;
    def.isSensor = s.collider->isTrigger;
    s.trigger = s.collider->isTrigger;
    s.recs.reserve(shapes.size());  // no reallocation: fixtures point into it
    for (auto& sh : shapes) {
      b2CircleShape circle;
      b2PolygonShape poly;
      b2EdgeShape edge;
      switch (sh.kind) {
        case ColliderShape::Kind::Circle: {
          circle.m_p = B(rel.Apply(sh.points[0]));
          circle.m_radius = sh.radius * rel.MaxScale();
          if (!(circle.m_radius > 1e-4f) || !std::isfinite(circle.m_radius) || !Finite(V(circle.m_p))) continue;
          def.shape = &circle;
          break;
        }
        case ColliderShape::Kind::Polygon: {
          std::vector<Vec2> pts;
          for (Vec2 p : sh.points) pts.push_back(rel.Apply(p));
          if (!MakePolygon(pts, poly)) continue;
          def.shape = &poly;
          break;
        }
        case ColliderShape::Kind::Segment: {
          Vec2 a = rel.Apply(sh.points[0]), b = rel.Apply(sh.points[1]);
          if (!Finite(a) || !Finite(b) || (a - b).Length() < 0.005f) continue;
          edge.SetTwoSided(B(a), B(b));
          def.shape = &edge;
          break;
        }
      }
      ShapeRec& rec = s.recs.emplace_back();
      rec.collider = s.collider;
      if (def.shape == &poly && poly.m_count == 4) {
        rec.rect = true;
        for (int i = 0; i < 4; ++i) rec.rect = rec.rect && (poly.m_normals[i].x == 0 || poly.m_normals[i].y == 0);
      }
      def.userData.pointer = reinterpret_cast<uintptr_t>(&rec);
      s.fixtures.push_back(target->CreateFixture(&def));
    }
    if (s.body)
      if (BodySlot* bs = SlotOf(s.body)) bs->massDirty = true;
    s.built = true;
    AddProxies(s);
  }

  void SyncCollider(ColliderSlot& s) {
    Collider2D* c = s.collider;
    Affine2 w = Affine2::Of(c->transform());
    uint64_t key = c->ShapeKey();
    int layer = c->layer();
    Affine2 rel;
    b2Body* target = nullptr;
    if (s.body) {
      BodySlot* bs = SlotOf(s.body);
      if (!bs || !bs->body) return;
      target = bs->body;
      const b2Transform& xf = target->GetTransform();  // its rotation holds cos and sin of the angle
      rel = Affine2{{xf.q.c, xf.q.s}, {-xf.q.s, xf.q.c}, V(xf.p)}.Inverse() * w;
    } else {
      rel = w;
      rel.t = {};
      if (!s.own) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = B(Finite(w.t) ? w.t : Vec2{});
        def.enabled = false;  // UpdatePresence lets Box2D see it when a dynamic body could touch it
        s.own = world.CreateBody(&def);
        s.ownPos = w.t;
      }
      target = s.own;
    }
    if (!s.built || key != s.key || !rel.Near(s.rel, kPoseEps)) {
      DestroyFixtures(s);
      if (!s.body && Finite(w.t)) {
        s.own->SetTransform(B(w.t), 0);
        s.ownPos = w.t;
      }
      Build(s, rel, target);
      s.key = key;
      s.rel = rel;
      s.layer = layer;
      return;
    }
    if (!s.body && (w.t - s.ownPos).Length() > 1e-6f && Finite(w.t)) {
      s.own->SetTransform(B(w.t), 0);
      s.ownPos = w.t;
      MoveProxies(s);
    }
    if (layer != s.layer) {
      s.layer = layer;
      for (b2Fixture* f : s.fixtures) f->Refilter();
      RemoveProxies(s);
      AddProxies(s);
    }
  }

  void Sync() {
    ++syncCount;
    if (!scanned) ScanWorld();
    if (attachDirty) Reattach();
    for (auto& bs : bodies)
      if (bs.rb) SyncBody(bs);
    for (auto& s : colliders)
      if (s.collider) SyncCollider(s);
    for (auto& bs : bodies)
      if (bs.rb) ApplyMass(bs);
    UpdatePresence();
    MoveBodyProxies();
    pending = false;
    syncedFrame = Engine::exists() ? Engine::current().time().frameCount : -1;
  }

  // Box2D pairs every shape that moves with everything near it, even where no contact can
  // come of it (two non-dynamic bodies, layers that do not touch): a crowd of enemies moved
  // by their transforms made that most of the step. Only bodies that are dynamic, move by
  // a velocity, or hold a solid shape some dynamic body's layers collide with stay in Box2D's
  // broad phase; queries and triggers use our own trees and boxes either way.
  void UpdatePresence() {
    uint32_t reach = 0;
    for (auto& s : colliders) {
      if (!s.collider || !s.built || s.trigger || !s.body || s.fixtures.empty()) continue;
      if (s.fixtures[0]->GetBody()->GetType() == b2_dynamicBody)
        reach |= owner.settings_.collisionMatrix[size_t(s.tree)];
    }
    for (auto& bs : bodies) {
      if (!bs.rb || !bs.body) continue;
      const b2Body* b = bs.body;
      bs.needed =
          b->GetType() == b2_dynamicBody || b->GetLinearVelocity() != b2Vec2_zero || b->GetAngularVelocity() != 0;
    }
    for (auto& s : colliders) {
      if (!s.collider) continue;
      const bool touchable = s.built && !s.trigger && ((reach >> uint32_t(s.tree)) & 1u);
      if (s.body) {
        if (BodySlot* bs = SlotOf(s.body); bs && touchable) bs->needed = true;
      } else if (s.own && s.own->IsEnabled() != touchable) {
        s.own->SetEnabled(touchable);
      }
    }
    for (auto& bs : bodies)
      if (bs.rb && bs.body && bs.body->IsEnabled() != bs.needed) bs.body->SetEnabled(bs.needed);
  }

  // Colliders on bodies move with them (steps, teleports); the others only by SyncCollider.
  void MoveBodyProxies() {
    for (auto& s : colliders)
      if (s.collider && s.body && !s.fixtures.empty() &&
          !SameTransform(s.fixtures[0]->GetBody()->GetTransform(), s.placed))
        MoveProxies(s);
  }

  void EnsureSynced() {
    int64_t frame = Engine::exists() ? Engine::current().time().frameCount : -1;
    if (pending || !scanned || frame != syncedFrame) Sync();
  }

  void WriteBack(BodySlot& bs) {
    b2Body* b = bs.body;
    if (!b || b->GetType() == b2_staticBody) return;
    Rigidbody2D* rb = bs.rb;
    Vec2 p = V(b->GetPosition());
    float a = b->GetAngle();
    Transform& t = rb->transform();
    if ((p - bs.lastPos).Length() > 0 || a != bs.lastAngle) {
      Vec3 old = t.position();
      t.setPosition({p.x, p.y, old.z});
      float d = WrapAngle(a - bs.lastAngle);
      if (d != 0) t.setRotation(Quat::AngleAxis(d * kRad2Deg, {0, 0, 1}) * t.rotation());
      Affine2 w = Affine2::Of(t);
      bs.lastPos = w.t;
      bs.lastAngle = AngleOf(w);
    }
    rb->velocity = bs.lastVel = V(b->GetLinearVelocity());
    rb->angularVelocity = bs.lastAngVel = b->GetAngularVelocity() * kRad2Deg;
  }

  void ApplyForces(BodySlot& bs) {
    Rigidbody2D* rb = bs.rb;
    b2Body* b = bs.body;
    if (b && b->GetType() == b2_dynamicBody) {
      if (rb->impulse_ != Vec2{} && Finite(rb->impulse_)) b->ApplyLinearImpulseToCenter(B(rb->impulse_), true);
      if (rb->angularImpulse_ != 0 && std::isfinite(rb->angularImpulse_))
        b->ApplyAngularImpulse(rb->angularImpulse_, true);
      if (rb->force_ != Vec2{} && Finite(rb->force_)) b->ApplyForceToCenter(B(rb->force_), true);
      if (rb->torque_ != 0 && std::isfinite(rb->torque_)) b->ApplyTorque(rb->torque_, true);
    }
    rb->force_ = rb->impulse_ = {};
    rb->torque_ = rb->angularImpulse_ = 0;
  }

  // ---- triggers ----
  // The first collider in query order that holds the point, without allocating.
  struct PointProbe {
    const Impl* m;
    const b2DynamicTree* tree = nullptr;
    b2Vec2 p;
    Collider2D* best = nullptr;
    bool QueryCallback(int32 id) {
      auto* f = static_cast<b2Fixture*>(tree->GetUserData(id));
      if (!m->Accept(f) || !f->TestPoint(p)) return true;
      Collider2D* c = ColliderOf(f);
      if (!best || c->queryOrder() < best->queryOrder()) best = c;
      return true;
    }
  };
  Collider2D* FirstContaining(Vec2 p, LayerMask mask) const {
    PointProbe probe{this, nullptr, B(p)};
    b2AABB box;
    box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
    box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
    ForTrees(mask, [&](const b2DynamicTree& t) {
      probe.tree = &t;
      t.Query(&probe, box);
    });
    return probe.best;
  }

  struct OverlapCollector {
    const b2DynamicTree* tree = nullptr;
    std::vector<b2Fixture*>* out;
    bool QueryCallback(int32 id) {
      out->push_back(static_cast<b2Fixture*>(tree->GetUserData(id)));
      return true;
    }
  };
  void Candidates(const b2AABB& box, LayerMask mask, std::vector<b2Fixture*>& out) const {
    OverlapCollector cb{nullptr, &out};
    ForTrees(mask, [&](const b2DynamicTree& t) {
      cb.tree = &t;
      t.Query(&cb, box);
    });
  }

  // The touching pairs into `pairs`; those that ended since the last pass into `exits` and
  // those that began into `entered`, each sorted by (trigger, other) in query order.
  // The shapes lie along x in one sorted list and each looks ahead only as far as its box
  // reaches (the crowd of a battle is a long strip, where a tree query per trigger walked
  // many nodes for few pairs). Each shape carries what the pair rules ask of its collider,
  // so that the tens of thousands of pairs of a crowd read nothing else.
  // The list keeps its order from one pass to the next: shapes move a little in a step, so
  // a few swaps put it right again where sorting it anew was much of the pass.
  struct SweepItem {
    float lox, hixm, loy, hiym;  // the far sides with the sweep's margin added
    uintptr_t group;             // the body, or the object (odd) of a collider without one: parts of one never pair
    uint32_t rank;               // the collider's place in query order
    uint32_t touches;            // the layers its layer touches
    uint32_t treeBit;            // its own layer
    uint32_t slot;               // the collider's slot
    bool trigger;
    Core core;
    const b2Fixture* fixture;
  };
  struct SweepKey {
    float lox;
    uint32_t item;
  };
  std::vector<SweepItem> sweep, sweepSpare;  // along x; the spare takes a full sort's result
  std::vector<float> sweepLox;               // along x: each one's left side, what the sweep reads most
  std::vector<uint32_t> sweepItem;           // along x: each one's place in query order of shapes
  std::vector<uint32_t> sweepPos;            // by place in query order of shapes: where it lies along x
  std::vector<uint32_t> sweepTriggers;       // where the triggers lie in the list
  std::vector<SweepKey> sweepKeys;
  std::vector<std::pair<uint64_t, int>> passSlots;  // (query order, slot) of the colliders with shapes
  std::vector<uint32_t> slotPass;                   // by slot: the last pass that listed it
  uint32_t passNumber = 0;
  size_t pairsKept = 0;            // pairs of the last pass found again in this one
  std::vector<uint64_t> newPairs;  // keys of the pairs this pass found first
  std::vector<PairKey> changed;
  std::vector<uint64_t> ending;

  // Answers of the general shape test, by the places of the two shapes: a shape that has not
  // moved keeps its stamp, and the answer for two such shapes cannot change. Answers not
  // asked for in a pass are dropped after it.
  struct StampPair {
    uint64_t a, b;
    bool operator==(const StampPair& o) const { return a == o.a && b == o.b; }
  };
  struct StampPairHash {
    size_t operator()(const StampPair& p) const { return size_t(p.a * 0x9E3779B97F4A7C15ull ^ p.b); }
  };
  std::unordered_map<StampPair, bool, StampPairHash> overlapMemo, overlapMemoNext;

  // A square box's core against a segment: the quick answer where it is sure (the core
  // must be the box where its body stands now, as the general test would take it).
  static QuickAnswer BoxAgainstSegment(const ShapeRec& box, const b2Transform& boxXf, const b2Fixture* segment,
                                       const b2Transform& xf) {
    if (box.core.kind != 1 || !box.placed || !SameTransform(boxXf, box.xf) ||
        segment->GetShape()->GetType() != b2Shape::e_edge)
      return QuickAnswer::Unsure;
    const auto* edge = static_cast<const b2EdgeShape*>(segment->GetShape());
    const b2Vec2 a = b2Mul(xf, edge->m_vertex1), b = b2Mul(xf, edge->m_vertex2);
    const Core& c = box.core;
    return BoxSegmentQuick(c.lo.x, c.lo.y, c.hi.x, c.hi.y, c.radius, a.x, a.y, b.x, b.y, edge->m_radius);
  }

  bool GeneralOverlap(const b2Fixture* fa, const b2Fixture* fb) {
    const ShapeRec& ra = *RecOf(fa);
    const ShapeRec& rb = *RecOf(fb);
    const b2Transform& xa = fa->GetBody()->GetTransform();
    const b2Transform& xb = fb->GetBody()->GetTransform();
    // Enemies' boxes against the ground are most of these tests, and most are sure.
    QuickAnswer quick = BoxAgainstSegment(ra, xa, fb, xb);
    if (quick == QuickAnswer::Unsure) quick = BoxAgainstSegment(rb, xb, fa, xa);
    if (quick != QuickAnswer::Unsure) return quick == QuickAnswer::Touching;
    auto test = [&] { return b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, xa, xb); };
    // The stamps name the poses only while the bodies still stand where the shapes were placed.
    if (!ra.placed || !rb.placed || !SameTransform(xa, ra.xf) || !SameTransform(xb, rb.xf)) return test();
    const StampPair key{ra.stamp, rb.stamp};
    if (auto it = overlapMemo.find(key); it != overlapMemo.end()) {
      overlapMemoNext.emplace(key, it->second);
      return it->second;
    }
    if (auto it = overlapMemoNext.find(key); it != overlapMemoNext.end()) return it->second;
    const bool touch = test();
    overlapMemoNext.emplace(key, touch);
    return touch;
  }

  void FindTriggerPairs(std::vector<TriggerPair>& exits, std::vector<TriggerPair>& entered) {
    ++pairPass;
    pairsKept = 0;
    newPairs.clear();
    // The colliders in query order: the last pass's list less those gone, with the new ones
    // merged in (most passes have none), instead of sorting them all again.
    auto inPass = [](const ColliderSlot& s) { return s.collider && s.built && !s.proxies.empty(); };
    if (++passNumber == 0) {
      slotPass.assign(slotPass.size(), 0);
      passNumber = 1;
    }
    slotPass.resize(colliders.size(), 0);
    size_t kept = 0;
    for (const auto& e : passSlots) {
      const size_t i = size_t(e.second);
      if (i >= colliders.size() || slotPass[i] == passNumber) continue;
      const ColliderSlot& s = colliders[i];
      if (!inPass(s) || s.collider->queryOrder() != e.first) continue;
      slotPass[i] = passNumber;
      passSlots[kept++] = e;
    }
    passSlots.resize(kept);
    bool anyTrigger = false;
    for (size_t i = 0; i < colliders.size(); ++i) {
      const ColliderSlot& s = colliders[i];
      if (!inPass(s)) continue;
      anyTrigger = anyTrigger || s.trigger;
      if (slotPass[i] != passNumber) passSlots.push_back({s.collider->queryOrder(), int(i)});
    }
    if (passSlots.size() > kept) {
      std::sort(passSlots.begin() + long(kept), passSlots.end());
      std::inplace_merge(passSlots.begin(), passSlots.begin() + long(kept), passSlots.end());
    }
    if (!anyTrigger) {
      TakeChangedPairs(exits, entered);
      return;
    }

    // Boxes hold the skin; the exact test allows a hair more, so the sweep does too.
    constexpr float kMargin = 1e-4f;
    size_t n = 0;
    for (const auto& e : passSlots) n += colliders[size_t(e.second)].fixtures.size();
    // Each shape goes where it lay along x in the last pass. Only the number of shapes has
    // to match for that: any arrangement sorts right below, a familiar one in few moves.
    const bool sameCount = sweepPos.size() == n;
    if (!sameCount) {
      sweepPos.resize(n);
      for (size_t k = 0; k < n; ++k) sweepPos[k] = uint32_t(k);
    }
    sweep.resize(n);
    sweepLox.resize(n);
    sweepItem.resize(n);
    size_t k = 0;
    for (size_t r = 0; r < passSlots.size(); ++r) {
      const ColliderSlot& s = colliders[size_t(passSlots[r].second)];
      Collider2D* c = s.collider;
      const int cl = c->layer();
      const uintptr_t group =
          s.body ? reinterpret_cast<uintptr_t>(s.body) : (reinterpret_cast<uintptr_t>(c->gameObject()) | 1u);
      const uint32_t touches = cl >= 0 && cl < kLayerCount ? owner.settings_.collisionMatrix[size_t(cl)] : 0xFFFFFFFFu;
      const uint32_t treeBit = 1u << uint32_t(s.tree);
      for (size_t q = 0; q < s.fixtures.size(); ++q) {
        const ShapeRec& rec = s.recs[q];  // the fixture's own record, without a visit to the fixture
        const uint32_t at = sweepPos[k];
        // Written in place, field by field: a whole record built aside and copied in cost
        // more than the rest of this loop.
        SweepItem& it = sweep[at];
        it.lox = rec.box.lowerBound.x;
        it.hixm = rec.box.upperBound.x + kMargin;
        it.loy = rec.box.lowerBound.y;
        it.hiym = rec.box.upperBound.y + kMargin;
        it.group = group;
        it.rank = uint32_t(r);
        it.touches = touches;
        it.treeBit = treeBit;
        it.slot = uint32_t(passSlots[r].second);
        it.trigger = s.trigger;
        it.core = rec.core;
        it.fixture = s.fixtures[q];
        sweepLox[at] = it.lox;
        sweepItem[at] = uint32_t(k);
        ++k;
      }
    }
    if (!sameCount || !RepairSweepOrder()) SortSweep();

    // Only pairs with a trigger count, and most shapes are not one: a trigger looks ahead at
    // every shape its box reaches, any other shape only at the triggers ahead of it.
    sweepTriggers.clear();
    for (size_t i = 0; i < n; ++i)
      if (sweep[i].trigger) sweepTriggers.push_back(uint32_t(i));
    if (slotKeys.size() < colliders.size()) slotKeys.resize(colliders.size());
    for (size_t i = 0, ahead = 0; i < n; ++i) {
      const SweepItem& x = sweep[i];
      if (x.trigger) {
        ++ahead;  // the triggers after this one
        for (size_t j = i + 1; j < n && sweepLox[j] <= x.hixm; ++j) ConsiderPair(x, sweep[j]);
      } else {
        for (size_t q = ahead; q < sweepTriggers.size() && sweepLox[sweepTriggers[q]] <= x.hixm; ++q)
          ConsiderPair(x, sweep[sweepTriggers[q]]);
      }
    }
    overlapMemo.swap(overlapMemoNext);
    overlapMemoNext.clear();

    TakeChangedPairs(exits, entered);
  }

  // One candidate pair of the sweep: marked in `pairs` when the rules and the exact shapes say
  // the two touch. Inlined into both loops of the sweep: a crowd makes tens of thousands of
  // candidates a step, and a call for each was a tenth of a stress battle.
  [[gnu::always_inline]] void ConsiderPair(const SweepItem& x, const SweepItem& y) {
    if (y.loy > x.hiym || x.loy > y.hiym) return;
    if (x.group == y.group) return;  // also two shapes of one collider
    // The trigger that owns the pair: the only one, or the earlier of two. Its layer
    // decides whether the other's layer touches it.
    const bool xOwns = x.trigger && (!y.trigger || x.rank < y.rank);
    const SweepItem& t = xOwns ? x : y;
    const SweepItem& o = xOwns ? y : x;
    if (!(t.touches & o.treeBit)) return;
    if (t.core.kind && o.core.kind ? !CoresTouch(t.core, o.core) : !GeneralOverlap(t.fixture, o.fixture)) return;
    const uint64_t key = uint64_t(t.slot) << 32 | o.slot;
    switch (pairs.Touch(key, pairPass)) {
      case PairTable::Mark::Kept: ++pairsKept; break;
      case PairTable::Mark::New:
        newPairs.push_back(key);
        slotKeys[t.slot].push_back(key);
        slotKeys[o.slot].push_back(key);
        break;
      case PairTable::Mark::Again: break;  // two shapes of one collider
    }
  }

  // Puts the sweep list back in order along x by insertion, which costs one move per pair of
  // shapes that passed each other since the last pass. Gives up (false) once that is more
  // than a sort would cost; the list is still a whole arrangement then.
  bool RepairSweepOrder() {
    const size_t n = sweep.size();
    const size_t budget = 4 * n + 64;
    size_t moves = 0;
    bool moved = false;
    for (size_t i = 1; i < n; ++i) {
      const float lox = sweepLox[i];
      if (!(lox < sweepLox[i - 1])) continue;
      const SweepItem item = sweep[i];
      const uint32_t index = sweepItem[i];
      size_t j = i;
      for (; j > 0 && lox < sweepLox[j - 1]; --j) {
        sweep[j] = sweep[j - 1];
        sweepLox[j] = sweepLox[j - 1];
        sweepItem[j] = sweepItem[j - 1];
      }
      sweep[j] = item;
      sweepLox[j] = lox;
      sweepItem[j] = index;
      moved = true;
      moves += i - j;
      if (moves > budget) return false;
    }
    if (moved)
      for (size_t i = 0; i < n; ++i) sweepPos[sweepItem[i]] = uint32_t(i);
    return true;
  }

  // The sweep list sorted along x from scratch.
  void SortSweep() {
    const size_t n = sweep.size();
    sweepKeys.resize(n);
    for (size_t i = 0; i < n; ++i) sweepKeys[i] = {sweepLox[i], uint32_t(i)};
    std::sort(sweepKeys.begin(), sweepKeys.end(), [](const SweepKey& x, const SweepKey& y) { return x.lox < y.lox; });
    sweepSpare.resize(n);
    for (size_t i = 0; i < n; ++i) sweepSpare[i] = sweep[sweepKeys[i].item];
    sweep.swap(sweepSpare);
    for (size_t i = 0; i < n; ++i) {
      const uint32_t index = sweepItem[sweepKeys[i].item];
      sweepLox[i] = sweepKeys[i].lox;
      sweepPos[index] = uint32_t(i);
    }
    // `sweepItem` is written again as the next pass fills the list.
  }

  // A pair of `pairs` as its handlers see it: the colliders now in its slots.
  PairKey KeyOf(uint64_t key) const {
    Collider2D* a = colliders[size_t(key >> 32)].collider;
    Collider2D* b = colliders[size_t(uint32_t(key))].collider;
    return PairKey{a->queryOrder(), b->queryOrder(), a, b};
  }
  void Forget(uint64_t key) {
    for (const uint32_t slot : {uint32_t(key >> 32), uint32_t(key)}) {
      std::vector<uint64_t>& keys = slotKeys[slot];
      if (auto it = std::find(keys.begin(), keys.end(), key); it != keys.end()) {
        *it = keys.back();
        keys.pop_back();
      }
    }
  }

  // After a pass: the pairs it did not find again end, the ones it found first begin.
  void TakeChangedPairs(std::vector<TriggerPair>& exits, std::vector<TriggerPair>& entered) {
    changed.clear();
    if (pairs.size() > pairsKept + newPairs.size())
      pairs.TakeStale(pairPass, pairs.size() - pairsKept - newPairs.size(), [&](uint64_t key) {
        changed.push_back(KeyOf(key));
        Forget(key);
      });
    std::sort(changed.begin(), changed.end());
    for (const PairKey& p : changed) exits.push_back({p.ca, p.cb});
    changed.clear();
    for (uint64_t key : newPairs) changed.push_back(KeyOf(key));
    std::sort(changed.begin(), changed.end());
    for (const PairKey& p : changed) entered.push_back({p.ca, p.cb});
  }

  // A collider switched off: its pairs end now (their handlers hear it at the next pass,
  // after the exits of colliders switched off before it), and its slot may soon hold another.
  void EndPairsOf(int slot) {
    if (slot < 0 || size_t(slot) >= slotKeys.size() || slotKeys[size_t(slot)].empty()) return;
    changed.clear();
    ending.swap(slotKeys[size_t(slot)]);
    for (uint64_t key : ending) {
      pairs.Erase(key);
      changed.push_back(KeyOf(key));
      Forget(key);
    }
    ending.clear();
    std::sort(changed.begin(), changed.end());
    for (const PairKey& p : changed) removedExits.push_back({p.ca, p.cb});
  }

  void TakeRemovedPairs(std::vector<TriggerPair>& exits) {
    for (auto& p : removedExits) exits.push_back(std::move(p));
    removedExits.clear();
  }
};

}  // namespace ww
