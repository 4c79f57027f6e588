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
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <type_traits>

#include "platform/app_services.h"
#include "platform/json_input.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/draw_list.h"
#include "platform/driver_commands.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/json_input.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace ww {

namespace {

constexpr float kMaxRayLength = 1000.f;  // longer casts lose hit precision in floats
constexpr float kPoseEps = 1e-4f;

b2Vec2 B(Vec2 v) { return {v.x, v.y}; }
Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

float WrapAngle(float a) { return std::remainder(a, 2 * kPi); }
float AngleOf(const Affine2& a) { return std::atan2(a.ax.y, a.ax.x); }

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
};

ShapeRec* RecOf(const b2Fixture* f) {
  return reinterpret_cast<ShapeRec*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
Collider2D* ColliderOf(const b2Fixture* f) {
  const ShapeRec* r = RecOf(f);
  return r ? r->collider : nullptr;
}
const b2AABB& BoxOf(const b2Fixture* f) { return RecOf(f)->box; }

bool SameTransform(const b2Transform& a, const b2Transform& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

// Box and core of a fixture at its body's pose.
void PlaceShape(const b2Fixture* f) {
  ShapeRec& r = *RecOf(f);
  const b2Shape* sh = f->GetShape();
  const b2Transform& xf = f->GetBody()->GetTransform();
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

// The trigger pass's exact test: the same answer as b2TestOverlap (shapes whose skins come
// within 10 epsilon touch), but boxes and circles skip its general distance search, which
// was most of the pass in a crowd.
bool ExactOverlap(const b2Fixture* fa, const b2Fixture* fb) {
  const Core& a = RecOf(fa)->core;
  const Core& b = RecOf(fb)->core;
  if (a.kind && b.kind) {
    // Distance between the cores: the gaps along each axis between two boxes (a point is
    // a box of no size).
    const float gx = std::max({0.f, b.lo.x - a.hi.x, a.lo.x - b.hi.x});
    const float gy = std::max({0.f, b.lo.y - a.hi.y, a.lo.y - b.hi.y});
    const float d = std::sqrt(gx * gx + gy * gy), rr = a.radius + b.radius;
    return d <= rr || d - rr < 10.0f * b2_epsilon;
  }
  return b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, fa->GetBody()->GetTransform(), fb->GetBody()->GetTransform());
}

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    default: return b2_staticBody;
  }
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A convex polygon Box2D accepts: 3 to 8 distinct points with some area.
bool MakePolygon(const std::vector<Vec2>& pts, b2PolygonShape& out) {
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

}  // namespace

// ---- settings ----

bool PhysicsSettings::Collides(int a, int b) const {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return true;
  return (collisionMatrix[size_t(a)] >> uint32_t(b)) & 1u;
}

void PhysicsSettings::SetCollision(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
  auto set = [&](int i, int j) {
    if (collide) collisionMatrix[size_t(i)] |= 1u << uint32_t(j);
    else collisionMatrix[size_t(i)] &= ~(1u << uint32_t(j));
  };
  set(a, b);
  set(b, a);
}

LayerMask PhysicsSettings::DefaultRaycastLayers() const {
  return ignoreRaycastLayer >= 0 && ignoreRaycastLayer < kLayerCount ? LayerMask(~LayerMask::Of(ignoreRaycastLayer).value)
                                                                     : LayerMask::All();
}

namespace {
int SettingsLayer(const Json& j) {
  if (j.is_number_integer()) {
    auto i = j.get<int64_t>();
    if (i < 0 || i >= kLayerCount) throw DataError("layer index " + std::to_string(i) + " is outside 0-31");
    return int(i);
  }
  if (j.is_string()) {
    int l = LayerMask::NameToLayer(j.get<std::string>());
    if (l < 0) throw DataError("unknown layer \"" + j.get<std::string>() + "\"");
    return l;
  }
  ThrowType("a layer name or index", j);
}
}  // namespace

PhysicsSettings PhysicsSettings::FromJson(const Json& j) {
  if (!j.is_object()) ThrowType("an object", j);
  PhysicsSettings s;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    try {
      if (key == "comment") continue;
      if (key == "gravity") {
        FieldCodec<Vec2>::Load(s.gravity, v, nullptr);
        if (!Finite(s.gravity)) throw DataError("gravity must be finite");
      } else if (key == "queriesHitTriggers") {
        FieldCodec<bool>::Load(s.queriesHitTriggers, v, nullptr);
      } else if (key == "debugDraw") {
        FieldCodec<bool>::Load(s.debugDraw, v, nullptr);
      } else if (key == "ignoreRaycastLayer") {
        s.ignoreRaycastLayer = v.is_null() ? -1 : SettingsLayer(v);
      } else if (key == "ignoreLayerCollisions") {
        if (!v.is_array()) ThrowType("an array of layer pairs", v);
        for (size_t i = 0; i < v.size(); ++i) {
          try {
            if (!v[i].is_array() || v[i].size() != 2) ThrowType("a pair of layers", v[i]);
            s.SetCollision(SettingsLayer(v[i][0]), SettingsLayer(v[i][1]), false);
          } catch (const DataError& e) {
            throw DataError("[" + std::to_string(i) + "]: " + e.what());
          }
        }
      } else {
        throw DataError("unknown field");
      }
    } catch (const DataError& e) {
      throw DataError(key + ": " + e.what());
    }
  }
  return s;
}

bool LoadPhysicsSettings(const std::string& path, PhysicsSettings& out, std::vector<DataProblem>& problems) {
  std::ifstream in(path);
  if (!in) {
    problems.push_back({path, "", "", "", "cannot be read"});
    return false;
  }
  std::string why;
  auto parsed = ReadJsonFile(path, why);
  if (!parsed) {
    problems.push_back({path, "", "", "", "is not valid JSON: " + why});
    return false;
  }
  Json& j = *parsed;
  try {
    out = PhysicsSettings::FromJson(j);
  } catch (const DataError& e) {
    std::string msg = e.what();
    auto colon = msg.find(':');
    problems.push_back({path, "", "", colon == std::string::npos ? "" : msg.substr(0, colon),
                        colon == std::string::npos ? msg : msg.substr(colon + 2)});
    return false;
  } catch (const std::exception& e) {
    problems.push_back({path, "", "", "", e.what()});
    return false;
  }
  return true;
}

// ---- world state ----

struct ColliderSlot {
  Collider2D* collider = nullptr;  // null when the slot is free
  Rigidbody2D* body = nullptr;     // the body it moves with
  b2Body* own = nullptr;           // static body of a collider without one
  std::vector<b2Fixture*> fixtures;
  std::vector<ShapeRec> recs;      // one per fixture (their user data points here: never reallocated)
  std::vector<int32> proxies;      // one per fixture, in the tree of `tree`
  b2Transform placed{b2Vec2(std::nanf(""), 0), b2Rot(0)};  // body pose the proxies were last placed at
  int tree = 0;
  Affine2 rel;                     // object space to body space when built
  Vec2 ownPos{};
  uint64_t key = 0;
  int layer = 0;
  bool built = false;
  bool trigger = false;            // as built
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

// A collider switched off since the last trigger pass: its pairs end there.
struct RemovedCollider {
  uint64_t order = 0;
  Ref<Collider2D> ref;
};

struct CollisionRecord {
  Ref<Collider2D> a, b;
  Vec2 normal{};  // from a to b
  Vec2 points[2];
  float separations[2] = {0, 0};
  int count = 0;
  Vec2 velA{}, velB{};
};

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
  bool scanned = false;
  bool attachDirty = true;
  bool pending = true;  // something was added since the last sync
  int64_t syncedFrame = -1;
  std::vector<PairKey> pairs;         // sorted
  std::vector<RemovedCollider> removed;  // in the order they were switched off
  // Buffers of the trigger pass, kept between steps.
  std::vector<PairKey> found, local;
  std::vector<int> triggerSlots;
  std::vector<b2Fixture*> cand;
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
    b2AABB box;  // the shape's own box, not the tree's fattened one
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
  static void UpdateBoxes(ColliderSlot& s) {
    for (b2Fixture* f : s.fixtures) PlaceShape(f);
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
      PlaceShape(f);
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

  Rigidbody2D* FindBody(const Collider2D* c) const {
    for (const Transform* t = &c->transform(); t; t = t->parent())
      for (auto& comp : t->gameObject()->components())
        if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->slot_ >= 0) return rb;
    return nullptr;
  }

  void Reattach() {
    attachDirty = false;
    for (auto& s : colliders) {
      if (!s.collider) continue;
      Rigidbody2D* rb = FindBody(s.collider);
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
      if (s.fixtures[0]->GetBody()->GetType() == b2_dynamicBody) reach |= owner.settings_.collisionMatrix[size_t(s.tree)];
    }
    for (auto& bs : bodies) {
      if (!bs.rb || !bs.body) continue;
      const b2Body* b = bs.body;
      bs.needed = b->GetType() == b2_dynamicBody || b->GetLinearVelocity() != b2Vec2_zero || b->GetAngularVelocity() != 0;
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
      if (s.collider && s.body && !s.fixtures.empty() && !SameTransform(s.fixtures[0]->GetBody()->GetTransform(), s.placed))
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
      if (rb->angularImpulse_ != 0 && std::isfinite(rb->angularImpulse_)) b->ApplyAngularImpulse(rb->angularImpulse_, true);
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

  // Every touching pair, sorted by (trigger, other) in query order, into `found`.
  // One sweep along x over the boxes of every shape finds the candidates (the crowd of a
  // battle is a long strip, where a tree query per trigger walked many nodes for few
  // pairs); the pairs then go into one bucket per trigger, in query order, and only the
  // buckets' few entries are sorted.
  struct SweepItem {
    float lox, hix, loy, hiy;
    b2Fixture* fixture;
    int slot;
    bool trigger;
  };
  std::vector<SweepItem> sweep;
  std::vector<int> active;
  std::vector<uint32_t> rankOfSlot, bucketStart, bucketFill;
  std::vector<std::pair<uint32_t, PairKey>> raw;

  void FindTriggerPairs() {
    found.clear();
    triggerSlots.clear();
    sweep.clear();
    bool anyTrigger = false;
    for (const ColliderSlot& s : colliders) anyTrigger = anyTrigger || (s.collider && s.built && s.trigger);
    if (!anyTrigger) return;
    for (size_t i = 0; i < colliders.size(); ++i) {
      const ColliderSlot& s = colliders[i];
      if (!s.collider || !s.built || s.proxies.empty()) continue;
      if (s.trigger) triggerSlots.push_back(int(i));
      for (b2Fixture* f : s.fixtures) {
        const b2AABB& b = BoxOf(f);
        sweep.push_back({b.lowerBound.x, b.upperBound.x, b.lowerBound.y, b.upperBound.y, f, int(i), s.trigger});
      }
    }
    if (triggerSlots.empty()) return;
    std::sort(triggerSlots.begin(), triggerSlots.end(), [&](int x, int y) {
      return colliders[size_t(x)].collider->queryOrder() < colliders[size_t(y)].collider->queryOrder();
    });
    rankOfSlot.assign(colliders.size(), 0);
    for (size_t r = 0; r < triggerSlots.size(); ++r) rankOfSlot[size_t(triggerSlots[r])] = uint32_t(r);
    std::sort(sweep.begin(), sweep.end(), [](const SweepItem& x, const SweepItem& y) { return x.lox < y.lox; });

    // Boxes hold the skin; the exact test allows a hair more, so the sweep does too.
    constexpr float kMargin = 1e-4f;
    raw.clear();
    active.clear();
    for (size_t i = 0; i < sweep.size(); ++i) {
      const SweepItem& it = sweep[i];
      for (size_t k = 0; k < active.size();) {
        if (sweep[size_t(active[k])].hix + kMargin < it.lox) {
          active[k] = active.back();
          active.pop_back();
        } else {
          ++k;
        }
      }
      for (int j : active) {
        const SweepItem& jt = sweep[size_t(j)];
        if (!it.trigger && !jt.trigger) continue;
        if (jt.loy > it.hiy + kMargin || it.loy > jt.hiy + kMargin) continue;
        if (it.slot == jt.slot) continue;
        AddTriggerPair(it, jt);
      }
      active.push_back(int(i));
    }

    // Into buckets by trigger, each sorted by the other side.
    bucketStart.assign(triggerSlots.size() + 1, 0);
    for (auto& [r, p] : raw) ++bucketStart[r + 1];
    for (size_t r = 1; r < bucketStart.size(); ++r) bucketStart[r] += bucketStart[r - 1];
    local.resize(raw.size());
    bucketFill.assign(bucketStart.begin(), bucketStart.end() - 1);
    for (auto& [r, p] : raw) local[bucketFill[r]++] = p;
    for (size_t r = 0; r + 1 < bucketStart.size(); ++r) {
      auto b = local.begin() + bucketStart[r], e = local.begin() + bucketStart[r + 1];
      std::sort(b, e);
      found.insert(found.end(), b, std::unique(b, e));
    }
  }

  // A candidate pair of shapes near each other, at least one a trigger: kept when the
  // layers touch, they are not parts of one body (or of one object without a body), and
  // the shapes touch.
  void AddTriggerPair(const SweepItem& x, const SweepItem& y) {
    const ColliderSlot& sx = colliders[size_t(x.slot)];
    const ColliderSlot& sy = colliders[size_t(y.slot)];
    // The trigger that owns the pair: the only one, or the earlier of two.
    const bool xOwns = x.trigger && (!y.trigger || sx.collider->queryOrder() < sy.collider->queryOrder());
    const SweepItem& ti = xOwns ? x : y;
    const SweepItem& oi = xOwns ? y : x;
    const ColliderSlot& s = xOwns ? sx : sy;
    const ColliderSlot& os = xOwns ? sy : sx;
    Collider2D* c = s.collider;
    Collider2D* o = os.collider;
    const int cl = c->layer();
    const uint32_t touching = cl >= 0 && cl < kLayerCount ? owner.settings_.collisionMatrix[size_t(cl)] : 0xFFFFFFFFu;
    if (!((touching >> uint32_t(os.tree)) & 1u)) return;
    if (s.body ? s.body == os.body : (!os.body && o->gameObject() == c->gameObject())) return;
    if (!ExactOverlap(ti.fixture, oi.fixture)) return;
    raw.push_back({rankOfSlot[size_t(ti.slot)], PairKey{c->queryOrder(), o->queryOrder(), c, o}});
  }

  // Pairs of colliders switched off since the last pass, in the order they went off, each
  // pair once; the rest of `pairs` stays.
  void TakeRemovedPairs(std::vector<TriggerPair>& exits) {
    if (removed.empty()) return;
    std::vector<std::pair<uint64_t, size_t>> index;  // order, first removal
    index.reserve(removed.size());
    for (size_t i = 0; i < removed.size(); ++i) index.push_back({removed[i].order, i});
    std::sort(index.begin(), index.end());
    auto firstRemoval = [&](uint64_t order) {
      auto it = std::lower_bound(index.begin(), index.end(), std::pair<uint64_t, size_t>{order, 0});
      return it != index.end() && it->first == order ? it->second : SIZE_MAX;
    };
    std::vector<size_t> ended;  // per exit: the removal that ended it
    size_t keep = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
      const size_t r = std::min(firstRemoval(pairs[i].a), firstRemoval(pairs[i].b));
      if (r == SIZE_MAX) {
        pairs[keep++] = pairs[i];
        continue;
      }
      ended.push_back(r);
      const PairKey& p = pairs[i];
      const size_t ra = firstRemoval(p.a), rb = firstRemoval(p.b);
      // A removed side may be gone already: its reference from the removal reads null then.
      exits.push_back({ra != SIZE_MAX ? removed[ra].ref : Ref<Collider2D>(p.ca),
                       rb != SIZE_MAX ? removed[rb].ref : Ref<Collider2D>(p.cb)});
    }
    // Sorted by removal, pairs of one removal in pair order (as `ended` already is within one).
    std::vector<size_t> perm(ended.size());
    for (size_t i = 0; i < perm.size(); ++i) perm[i] = i;
    std::stable_sort(perm.begin(), perm.end(), [&](size_t x, size_t y) { return ended[x] < ended[y]; });
    std::vector<TriggerPair> sorted;
    sorted.reserve(perm.size());
    const size_t base = exits.size() - perm.size();
    for (size_t i : perm) sorted.push_back(std::move(exits[base + i]));
    exits.resize(base);
    for (auto& p : sorted) exits.push_back(std::move(p));
    pairs.resize(keep);
    removed.clear();
  }
};

// ---- delivery ----
namespace {

std::vector<GameObject*> Receivers(Collider2D* c) {
  std::vector<GameObject*> out{c->gameObject()};
  if (Rigidbody2D* rb = c->attachedRigidbody())
    if (rb->gameObject() != c->gameObject()) out.push_back(rb->gameObject());
  return out;
}

template <class F>
void ForEachLiveComponent(GameObject* go, F&& call) {
  std::vector<Ref<Component>> comps;
  for (auto& c : go->components()) comps.emplace_back(c.get());
  for (auto& r : comps)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) call(c);
}

void DeliverTrigger(bool enter, const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
  if (!self || !other) return;
  for (GameObject* go : Receivers(self.get())) {
    Ref<GameObject> keep(go);
    if (!keep || !go->activeInHierarchy()) continue;
    ForEachLiveComponent(go, [&](Component* c) {
      if (!other) return;
      if (enter) c->OnTriggerEnter2D(other.get());
      else c->OnTriggerExit2D(other.get());
    });
  }
}

void DeliverCollision(const CollisionRecord& r, bool fromA) {
  Collider2D* self = fromA ? r.a.get() : r.b.get();
  Collider2D* other = fromA ? r.b.get() : r.a.get();
  if (!self || !other) return;
  Collision2D col;
  col.collider = other;
  col.otherCollider = self;
  col.rigidbody = other->attachedRigidbody();
  col.otherRigidbody = self->attachedRigidbody();
  col.gameObject = other->gameObject();
  col.transform = &other->transform();
  Vec2 n = fromA ? -r.normal : r.normal;
  for (int i = 0; i < r.count; ++i) col.contacts.push_back({r.points[i], n, r.separations[i]});
  col.relativeVelocity = fromA ? r.velB - r.velA : r.velA - r.velB;
  Ref<Collider2D> otherRef(other);
  for (GameObject* go : Receivers(self)) {
    Ref<GameObject> keep(go);
    if (!keep || !go->activeInHierarchy()) continue;
    ForEachLiveComponent(go, [&](Component* c) {
      if (otherRef) c->OnCollisionEnter2D(col);
    });
  }
}

}  // namespace

// ---- service ----

namespace {
// The last lookup, so that each of thousands of rays a frame skips the service map.
// A world clears it when it goes, so it never names a dead world.
struct LookupCache {
  const Engine* engine = nullptr;
  PhysicsWorld* world = nullptr;
};
LookupCache g_lookup;
}  // namespace

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : settings_(settings), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
  if (g_lookup.world == this) g_lookup = {};
  // Components outliving the service must not call back into it.
  for (auto& s : impl_->colliders)
    if (s.collider) s.collider->slot_ = -1;
  for (auto& b : impl_->bodies)
    if (b.rb) b.rb->slot_ = -1;
}


PhysicsWorld* PhysicsWorld::Current() {
  if (!Engine::exists()) return nullptr;
  Engine& e = Engine::current();
  if (g_lookup.world && g_lookup.engine == &e) return g_lookup.world;
  PhysicsWorld* w = e.service<PhysicsWorld>();
  if (w) g_lookup = {&e, w};
  return w;
}

void PhysicsWorld::SetSettings(const PhysicsSettings& s) {
  settings_ = s;
  impl_->world.SetGravity(B(s.gravity));
  // Layer pairs may have changed: let Box2D ask the filter again.
  for (auto& slot : impl_->colliders)
    for (b2Fixture* f : slot.fixtures) f->Refilter();
}

void PhysicsWorld::SetGravity(Vec2 g) {
  if (!Finite(g)) return;
  settings_.gravity = g;
  impl_->world.SetGravity(B(g));
}

int PhysicsWorld::colliderCount() const {
  int n = 0;
  for (auto& s : impl_->colliders) n += s.collider != nullptr;
  return n;
}

void PhysicsWorld::AddCollider(Collider2D* c) {
  if (!c || c->slot_ >= 0) return;
  int idx;
  if (!impl_->freeColliders.empty()) {
    idx = impl_->freeColliders.back();
    impl_->freeColliders.pop_back();
  } else {
    idx = int(impl_->colliders.size());
    impl_->colliders.emplace_back();
  }
  ColliderSlot& s = impl_->colliders[size_t(idx)];
  s = ColliderSlot{};
  s.collider = c;
  c->slot_ = idx;
  if (!c->order_) c->order_ = impl_->nextOrder++;
  s.body = impl_->FindBody(c);
  impl_->pending = true;
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
  if (!c || c->slot_ < 0 || size_t(c->slot_) >= impl_->colliders.size()) return;
  ColliderSlot& s = impl_->colliders[size_t(c->slot_)];
  if (s.collider != c) return;
  impl_->DestroyFixtures(s);
  if (s.own) impl_->world.DestroyBody(s.own);
  // Pairs it was part of end now; the next trigger pass takes them out and tells the exits.
  if (!impl_->pairs.empty()) impl_->removed.push_back({c->queryOrder(), Ref<Collider2D>(c)});
  impl_->freeColliders.push_back(c->slot_);
  s = ColliderSlot{};
  c->slot_ = -1;
}

void PhysicsWorld::AddBody(Rigidbody2D* b) {
  if (!b || b->slot_ >= 0) return;
  int idx;
  if (!impl_->freeBodies.empty()) {
    idx = impl_->freeBodies.back();
    impl_->freeBodies.pop_back();
  } else {
    idx = int(impl_->bodies.size());
    impl_->bodies.emplace_back();
  }
  impl_->bodies[size_t(idx)] = BodySlot{};
  impl_->bodies[size_t(idx)].rb = b;
  b->slot_ = idx;
  impl_->attachDirty = true;
  impl_->pending = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D* b) {
  if (!b || b->slot_ < 0 || size_t(b->slot_) >= impl_->bodies.size()) return;
  BodySlot& bs = impl_->bodies[size_t(b->slot_)];
  if (bs.rb != b) return;
  for (auto& s : impl_->colliders)
    if (s.collider && s.body == b) {
      impl_->DestroyFixtures(s);
      s.body = nullptr;
    }
  if (bs.body) impl_->world.DestroyBody(bs.body);
  impl_->freeBodies.push_back(b->slot_);
  bs = BodySlot{};
  b->slot_ = -1;
  impl_->attachDirty = true;
  impl_->pending = true;
}

Rigidbody2D* PhysicsWorld::AttachedBody(const Collider2D* c) const {
  if (!c || c->slot_ < 0 || size_t(c->slot_) >= impl_->colliders.size()) return nullptr;
  const ColliderSlot& s = impl_->colliders[size_t(c->slot_)];
  if (impl_->attachDirty) return impl_->FindBody(c);
  return s.body;
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

void PhysicsWorld::OnFixedStep(float dt) {
  Impl& m = *impl_;
  m.Sync();
  for (auto& bs : m.bodies)
    if (bs.rb) m.ApplyForces(bs);
  m.collisions.clear();
  m.world.Step(dt, 8, 3);
  for (auto& bs : m.bodies)
    if (bs.rb) m.WriteBack(bs);
  // Queries later in this frame must find the bodies where the step left them.
  m.MoveBodyProxies();

  // Collisions first, in the order Box2D began them; a handler may switch things off.
  std::vector<CollisionRecord> hits;
  hits.swap(m.collisions);
  for (auto& r : hits) {
    DeliverCollision(r, true);
    DeliverCollision(r, false);
  }

  // Triggers: exits (switched off, then no longer touching), then entries.
  std::vector<TriggerPair> exits, entered;
  m.TakeRemovedPairs(exits);
  m.FindTriggerPairs();
  const auto& was = m.pairs;
  const auto& now = m.found;
  for (size_t i = 0, j = 0; i < was.size() || j < now.size();) {
    if (j == now.size() || (i < was.size() && was[i] < now[j])) {
      exits.push_back({was[i].ca, was[i].cb});
      ++i;
    } else if (i == was.size() || now[j] < was[i]) {
      entered.push_back({now[j].ca, now[j].cb});
      ++j;
    } else {
      ++i, ++j;
    }
  }
  m.pairs.swap(m.found);
  for (auto& p : exits) {
    DeliverTrigger(false, p.ca, p.cb);
    DeliverTrigger(false, p.cb, p.ca);
  }
  for (auto& p : entered) {
    DeliverTrigger(true, p.ca, p.cb);
    DeliverTrigger(true, p.cb, p.ca);
  }
}

void PhysicsWorld::OnAfterUpdate() {
  if (!Engine::exists()) return;
  Input& in = Engine::current().input();
  if (!in.GetMouseButtonDown() || in.pressConsumedByUI) return;
  Vec2 p = ScreenToWorld(in.mousePosition());
  std::vector<Collider2D*> hits = OverlapPointAll(p, DefaultRaycastLayers());
  // The collider nearest the camera (smallest z) takes the press; the first in query order on a tie.
  Collider2D* best = nullptr;
  float bestZ = 0;
  for (Collider2D* c : hits) {
    float z = c->transform().position().z;
    if (!best || z < bestZ) best = c, bestZ = z;
  }
  if (!best) return;
  GameObject* go = best->gameObject();
  ForEachLiveComponent(go, [](Component* c) { c->OnPointerDown(); });
}

Vec2 PhysicsWorld::ScreenToWorld(Vec2 screen) const {
  if (screenToWorld) return screenToWorld(screen);
  if (Camera* cam = Camera::main()) {
    Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
  }
  return screen;
}

void PhysicsWorld::OnAfterLateUpdate() {
  if (!settings_.debugDraw) return;
  if (Renderer* r = Renderer::current()) DebugDraw(r->drawList());
}

// ---- queries ----
namespace {

// One walk of the tree answers both questions of a ray: does it start inside a
// collider (every leaf holding the start is reached by the ray too), and if not,
// what does it meet first.
struct RayCallback {
  static constexpr float kInside = 1e-9f;  // keeps the walk on leaves holding the start
  const PhysicsWorld::Impl* m;
  const b2DynamicTree* tree = nullptr;
  b2Fixture* best = nullptr;
  float bestFraction = 2;
  uint64_t bestOrder = 0;
  bool inside = false;
  b2Vec2 bestNormal{0, 0};
  float RayCastCallback(const b2RayCastInput& in, int32 id) { return Visit(in, static_cast<b2Fixture*>(tree->GetUserData(id))); }
  // Same contract as the tree's callback: the new maximum fraction.
  float Visit(const b2RayCastInput& in, b2Fixture* f) {
    return Visit(in, f, ColliderOf(f)->queryOrder(), f->IsSensor(), BoxOf(f));
  }
  float Visit(const b2RayCastInput& in, b2Fixture* f, uint64_t order, bool sensor, const b2AABB& box) {
    if (sensor && !m->owner.queriesHitTriggers()) return in.maxFraction;
    if (in.p1.x >= box.lowerBound.x && in.p1.x <= box.upperBound.x && in.p1.y >= box.lowerBound.y &&
        in.p1.y <= box.upperBound.y && f->TestPoint(in.p1)) {
      if (!inside || order < bestOrder) best = f, bestOrder = order;
      inside = true;
      bestFraction = 0;
      return kInside;
    }
    if (inside) return kInside;
    b2RayCastOutput out;
    if (!f->RayCast(&out, in, 0)) return in.maxFraction;
    if (out.fraction < bestFraction || (out.fraction == bestFraction && order < bestOrder)) {
      best = f;
      bestFraction = out.fraction;
      bestOrder = order;
      bestNormal = out.normal;
    }
    return bestFraction;
  }
};

// The grid's answer to a ray, visiting the same shapes the tree walk would reach
// (every shape whose box meets the segment); false when the ray spans too many cells.
bool GridRayCast(PhysicsWorld::Impl::LayerGrid& g, RayCallback& cb, b2RayCastInput& in) {
  const b2Vec2 p = in.p1;
  const b2Vec2 d = in.p2 - in.p1;
  // Clip the segment to the grid's bounds.
  float t0 = 0, t1 = in.maxFraction;
  for (int axis = 0; axis < 2; ++axis) {
    float o = axis ? p.y : p.x, v = axis ? d.y : d.x;
    float lo = axis ? g.bounds.lowerBound.y : g.bounds.lowerBound.x;
    float hi = axis ? g.bounds.upperBound.y : g.bounds.upperBound.x;
    if (std::fabs(v) < 1e-12f) {
      if (o < lo || o > hi) return true;
      continue;
    }
    float a = (lo - o) / v, b = (hi - o) / v;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  if (t0 > t1) return true;
  b2Vec2 a = p + t0 * d, b = p + t1 * d;
  int x0, y0, x1, y1;
  PhysicsWorld::Impl::CellRange(g, b2Min(a, b), b2Max(a, b), x0, y0, x1, y1);
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > PhysicsWorld::Impl::kMaxRayCells) return false;
  b2Vec2 q = p + in.maxFraction * d;
  b2Vec2 lo = b2Min(p, q), hi = b2Max(p, q);  // the segment's box, shrinking with each hit
  if (++g.query == 0) {
    std::fill(g.stamp.begin(), g.stamp.end(), 0u);
    g.query = 1;
  }
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const size_t c = size_t(y * g.nx + x);
      for (int k = g.start[c]; k < g.start[c + 1]; ++k) {
        const int i = g.items[size_t(k)];
        if (g.stamp[size_t(i)] == g.query) continue;
        g.stamp[size_t(i)] = g.query;
        const auto& e = g.entries[size_t(i)];
        if (hi.x < e.box.lowerBound.x || lo.x > e.box.upperBound.x || hi.y < e.box.lowerBound.y ||
            lo.y > e.box.upperBound.y)
          continue;
        float v = cb.Visit(in, e.fixture, e.order, e.sensor, e.box);
        if (v == 0) return true;
        if (v > 0 && v != in.maxFraction) {
          in.maxFraction = v;
          const b2Vec2 q = p + in.maxFraction * d;
          lo = b2Min(p, q), hi = b2Max(p, q);
        }
      }
    }
  return true;
}

RaycastHit2D MakeHit(Collider2D* c) {
  RaycastHit2D h;
  h.collider = c;
  h.rigidbody = c->attachedRigidbody();
  h.gameObject = c->gameObject();
  h.transform = &c->transform();
  return h;
}

}  // namespace

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  Impl& m = *impl_;
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) return {};
  m.EnsureSynced();
  Vec2 dir = direction.Normalized();
  // A ray that starts inside a collider hits it at once.
  auto insideHit = [&](Collider2D* c) {
    RaycastHit2D h = MakeHit(c);
    h.point = h.centroid = origin;
    h.normal = -dir;
    return h;
  };
  if (dir == Vec2{} || !(distance > 0)) {
    Collider2D* c = m.FirstContaining(origin, mask);
    return c ? insideHit(c) : RaycastHit2D{};
  }
  float len = std::min(distance, kMaxRayLength);
  b2RayCastInput in;
  in.p1 = B(origin);
  in.p2 = B(origin + dir * len);
  in.maxFraction = 1;
  RayCallback cb{&m};
  for (uint32_t left = m.liveTrees & mask.value; left; left &= left - 1) {
    const int l = std::countr_zero(left);
    // A later layer only looks nearer than what was found.
    in.maxFraction = cb.inside ? RayCallback::kInside : std::min(1.f, cb.bestFraction);
    if (auto* grid = m.GridFor(l); grid && GridRayCast(*grid, cb, in)) continue;
    cb.tree = &m.trees[l];
    m.trees[l].RayCast(&cb, in);
  }
  if (cb.inside) return insideHit(ColliderOf(cb.best));
  if (!cb.best) return {};
  RaycastHit2D h = MakeHit(ColliderOf(cb.best));
  h.distance = cb.bestFraction * len;
  h.point = h.centroid = origin + dir * h.distance;
  h.normal = V(cb.bestNormal);
  h.fraction = std::isfinite(distance) ? h.distance / distance : cb.bestFraction;
  return h;
}

RaycastHit2D PhysicsWorld::Linecast(Vec2 start, Vec2 end, LayerMask mask) {
  Vec2 d = end - start;
  float len = d.Length();
  if (len < 1e-6f) {
    if (!Finite(start)) return {};
    impl_->EnsureSynced();
    if (Collider2D* inside = impl_->FirstContaining(start, mask)) {
      RaycastHit2D h = MakeHit(inside);
      h.point = h.centroid = start;
      return h;
    }
    return {};
  }
  return Raycast(start, d, len, mask);
}

RaycastHit2D PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask) {
  if (!(radius > 0)) return Raycast(origin, direction, distance, mask);
  Impl& m = *impl_;
  if (!Finite(origin) || !Finite(direction) || !std::isfinite(radius) || std::isnan(distance)) return {};
  m.EnsureSynced();
  Vec2 dir = direction.Normalized();
  if (Collider2D* inside = OverlapCircle(origin, radius, mask)) {
    RaycastHit2D h = MakeHit(inside);
    h.point = h.centroid = origin;
    h.normal = -dir;
    return h;
  }
  if (dir == Vec2{} || !(distance > 0)) return {};
  float len = std::min(distance, kMaxRayLength);
  Vec2 end = origin + dir * len;
  b2AABB box;
  box.lowerBound = {std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius};
  box.upperBound = {std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius};
  std::vector<b2Fixture*> cand;
  m.Candidates(box, mask, cand);
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Fixture* best = nullptr;
  float bestLambda = 2;
  uint64_t bestOrder = 0;
  b2ShapeCastOutput bestOut{};
  for (b2Fixture* f : cand) {
    if (!m.Accept(f)) continue;
    b2ShapeCastInput in;
    in.proxyA.Set(f->GetShape(), 0);
    in.proxyB.Set(&circle, 0);
    in.transformA = f->GetBody()->GetTransform();
    in.transformB.Set(B(origin), 0);
    in.translationB = B(dir * len);
    b2ShapeCastOutput out;
    if (!b2ShapeCast(&out, &in)) continue;
    uint64_t order = ColliderOf(f)->queryOrder();
    if (out.lambda < bestLambda || (out.lambda == bestLambda && order < bestOrder)) {
      best = f;
      bestLambda = out.lambda;
      bestOrder = order;
      bestOut = out;
    }
  }
  if (!best) return {};
  RaycastHit2D h = MakeHit(ColliderOf(best));
  h.distance = bestLambda * len;
  h.centroid = origin + dir * h.distance;
  h.point = V(bestOut.point);
  Vec2 n = V(bestOut.normal).Normalized();
  if (Vec2::Dot(n, dir) > 0) n = -n;
  h.normal = n;
  h.fraction = std::isfinite(distance) ? h.distance / distance : bestLambda;
  return h;
}

namespace {
std::vector<Collider2D*> SortedUnique(std::vector<b2Fixture*>& hits) {
  std::vector<Collider2D*> out;
  for (b2Fixture* f : hits) out.push_back(ColliderOf(f));
  std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->queryOrder() < b->queryOrder(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}
}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 c, float r, LayerMask mask) {
  Impl& m = *impl_;
  if (!Finite(c) || !(r >= 0) || !std::isfinite(r)) return {};
  m.EnsureSynced();
  b2AABB box;
  box.lowerBound = {c.x - r, c.y - r};
  box.upperBound = {c.x + r, c.y + r};
  std::vector<b2Fixture*> cand, hits;
  m.Candidates(box, mask, cand);
  b2CircleShape circle;
  circle.m_radius = r;
  b2Transform xf;
  xf.Set(B(c), 0);
  const b2Vec2 centre = B(c);
  for (b2Fixture* f : cand) {
    if (!m.Accept(f)) continue;
    // The tree's boxes are fattened: most of a wide circle's candidates fail on the
    // shape's own box already, and circles need no general overlap test.
    const b2AABB& fb = BoxOf(f);
    float dx = std::max({fb.lowerBound.x - centre.x, 0.f, centre.x - fb.upperBound.x});
    float dy = std::max({fb.lowerBound.y - centre.y, 0.f, centre.y - fb.upperBound.y});
    if (dx * dx + dy * dy > r * r) continue;
    const b2Shape* shape = f->GetShape();
    bool touch;
    if (shape->GetType() == b2Shape::e_circle) {
      const auto* cs = static_cast<const b2CircleShape*>(shape);
      float rr = r + cs->m_radius;
      touch = b2DistanceSquared(b2Mul(f->GetBody()->GetTransform(), cs->m_p), centre) <= rr * rr;
    } else {
      touch = b2TestOverlap(&circle, 0, shape, 0, xf, f->GetBody()->GetTransform());
    }
    if (touch) hits.push_back(f);
  }
  return SortedUnique(hits);
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 c, float r, LayerMask mask) {
  auto all = OverlapCircleAll(c, r, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 p, LayerMask mask) {
  Impl& m = *impl_;
  if (!Finite(p)) return {};
  m.EnsureSynced();
  b2AABB box;
  box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
  box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
  std::vector<b2Fixture*> cand, hits;
  m.Candidates(box, mask, cand);
  for (b2Fixture* f : cand)
    if (m.Accept(f) && f->TestPoint(B(p))) hits.push_back(f);
  return SortedUnique(hits);
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 p, LayerMask mask) {
  auto all = OverlapPointAll(p, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vec2 c, Vec2 size, float angle, LayerMask mask) {
  Impl& m = *impl_;
  if (!Finite(c) || !Finite(size) || !std::isfinite(angle)) return {};
  m.EnsureSynced();
  Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  if (h.x < 1e-4f || h.y < 1e-4f) return OverlapPointAll(c, mask);
  b2PolygonShape box;
  box.SetAsBox(h.x, h.y);
  b2Transform xf;
  xf.Set(B(c), angle * kDeg2Rad);
  b2AABB aabb;
  box.ComputeAABB(&aabb, xf, 0);
  std::vector<b2Fixture*> cand, hits;
  m.Candidates(aabb, mask, cand);
  for (b2Fixture* f : cand)
    if (m.Accept(f) && b2TestOverlap(&box, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) hits.push_back(f);
  return SortedUnique(hits);
}

// ---- debug drawing ----

void PhysicsWorld::DebugDraw(DrawList& list) {
  if (!settings_.debugDraw) return;
  for (auto& s : impl_->colliders) {
    if (!s.collider) continue;
    for (b2Fixture* f : s.fixtures) {
      const b2Body* b = f->GetBody();
      ShapeDraw d;
      d.filled = false;
      d.sortingLayer = 1000;
      d.color = s.collider->isTrigger ? Color{1, 0.92f, 0.016f, 1}
                : b->GetType() == b2_dynamicBody ? Color{0.3f, 0.6f, 1, 1}
                : b->GetType() == b2_kinematicBody ? Color{1, 0.5f, 1, 1}
                                                  : Color{0.3f, 1, 0.3f, 1};
      const b2Shape* sh = f->GetShape();
      switch (sh->GetType()) {
        case b2Shape::e_circle: {
          auto* c = static_cast<const b2CircleShape*>(sh);
          d.kind = ShapeDraw::Kind::Circle;
          d.points = {V(b->GetWorldPoint(c->m_p))};
          d.radius = c->m_radius;
          break;
        }
        case b2Shape::e_polygon: {
          auto* p = static_cast<const b2PolygonShape*>(sh);
          d.kind = ShapeDraw::Kind::Polygon;
          for (int i = 0; i < p->m_count; ++i) d.points.push_back(V(b->GetWorldPoint(p->m_vertices[i])));
          break;
        }
        case b2Shape::e_edge: {
          auto* e = static_cast<const b2EdgeShape*>(sh);
          d.kind = ShapeDraw::Kind::Line;
          d.points = {V(b->GetWorldPoint(e->m_vertex1)), V(b->GetWorldPoint(e->m_vertex2))};
          break;
        }
        default: continue;
      }
      list.Shape(d);
    }
  }
}

// ---- facade ----

namespace {
PhysicsSettings& FallbackSettings() {
  static PhysicsSettings s;
  return s;
}
}  // namespace

LayerMask Physics2D::DefaultRaycastLayers() {
  auto* w = PhysicsWorld::Current();
  return w ? w->DefaultRaycastLayers() : FallbackSettings().DefaultRaycastLayers();
}
Vec2 Physics2D::gravity() {
  auto* w = PhysicsWorld::Current();
  return w ? w->gravity() : FallbackSettings().gravity;
}
void Physics2D::setGravity(Vec2 g) {
  if (auto* w = PhysicsWorld::Current()) w->SetGravity(g);
}
bool Physics2D::queriesHitTriggers() {
  auto* w = PhysicsWorld::Current();
  return w ? w->queriesHitTriggers() : FallbackSettings().queriesHitTriggers;
}
void Physics2D::setQueriesHitTriggers(bool on) {
  if (auto* w = PhysicsWorld::Current()) w->SetQueriesHitTriggers(on);
}
RaycastHit2D Physics2D::Raycast(Vec2 o, Vec2 d, float dist, LayerMask m) {
  auto* w = PhysicsWorld::Current();
  return w ? w->Raycast(o, d, dist, m) : RaycastHit2D{};
}
RaycastHit2D Physics2D::Linecast(Vec2 a, Vec2 b, LayerMask m) {
  auto* w = PhysicsWorld::Current();
  return w ? w->Linecast(a, b, m) : RaycastHit2D{};
}
RaycastHit2D Physics2D::CircleCast(Vec2 o, float r, Vec2 d, float dist, LayerMask m) {
  auto* w = PhysicsWorld::Current();
  return w ? w->CircleCast(o, r, d, dist, m) : RaycastHit2D{};
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 p, float r, LayerMask m) {
  auto* w = PhysicsWorld::Current();
  return w ? w->OverlapCircleAll(p, r, m) : std::vector<Collider2D*>{};
}
Collider2D* Physics2D::OverlapCircle(Vec2 p, float r, LayerMask m) {
  auto* w = PhysicsWorld::Current();
  return w ? w->OverlapCircle(p, r, m) : nullptr;
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 p, LayerMask m) {
  auto* w = PhysicsWorld::Current();
  return w ? w->OverlapPointAll(p, m) : std::vector<Collider2D*>{};
}
Collider2D* Physics2D::OverlapPoint(Vec2 p, LayerMask m) {
  auto* w = PhysicsWorld::Current();
  return w ? w->OverlapPoint(p, m) : nullptr;
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 p, Vec2 s, float a, LayerMask m) {
  auto* w = PhysicsWorld::Current();
  return w ? w->OverlapBoxAll(p, s, a, m) : std::vector<Collider2D*>{};
}
void Physics2D::SyncTransforms() {
  if (auto* w = PhysicsWorld::Current()) w->SyncTransforms();
}

// ---- installation ----
namespace {
[[maybe_unused]] const bool kInstalled = RegisterServiceInstaller("physics", 10, [](Engine& engine, const AppOptions& o) {
  PhysicsSettings s;
  std::vector<DataProblem> problems;
  std::string dir = o.contentDir.empty() ? std::string(WALLWARD_CONTENT_DIR) : o.contentDir;
  LoadPhysicsSettings(dir + "/physics.json", s, problems);
  for (auto& p : problems) std::fprintf(stderr, "%s\n", p.ToString().c_str());
  engine.AddService(std::make_unique<PhysicsWorld>(s));
});

// "physics.debug on|off": collider outlines in screenshots and the window.
[[maybe_unused]] const bool kDebugCommand =
    RegisterDriverCommand("physics.debug", [](Engine& e, const std::vector<std::string>& args) -> nlohmann::json {
      PhysicsWorld* w = e.service<PhysicsWorld>();
      if (!w) throw DriverError("no physics world");
      if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) throw DriverError("usage: physics.debug on|off");
      w->SetDebugDraw(args[0] == "on");
      return {{"debugDraw", w->debugDraw()}};
    });
}  // namespace

}  // namespace ww
