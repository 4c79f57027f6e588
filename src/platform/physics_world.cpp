// The physics world as an engine service: colliders and bodies join and leave, each fixed step
// runs Box2D and the trigger pass, and the contacts are delivered to the objects' components.
#include "platform/physics_world_state.h"

namespace ww {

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
  impl_->EndPairsOf(c->slot_);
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
  m.FindTriggerPairs(exits, entered);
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

}  // namespace ww
