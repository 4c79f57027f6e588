#include "platform/game_object.h"

#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace ww {

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(this) {}

GameObject::~GameObject() {
  // Children and parents are unlinked by the world before an object is freed.
  if (transform_.parent_) transform_.parent_->DetachChild(&transform_);
  for (Transform* c : transform_.children_) {
    c->parent_ = nullptr;
    c->Moved();
  }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  // AddComponent fills the mask from the static type beforehand. A component that arrives without
  // one takes it from the registry, and an unregistered type gets every hook so that none is
  // missed.
  if (raw->hooks_ & hooks::kUnknown) {
    const ComponentType* t = raw->type();
    raw->hooks_ = t ? t->hooks : hooks::kAll;
  }
  components_.push_back(std::move(c));
  // Cached lookups include null answers, so a type asked for before this attach would otherwise
  // stay missing.
  ForgetLookups();
  if (world_) world_->OnComponentAttached(raw);
  return raw;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
  if (!world_) return;  // templates and staged objects have no hooks
  bool parentActive = transform_.parent_ ? transform_.parent_->owner_->activeInHierarchy_ : true;
  bool now = activeSelf_ && parentActive && !destroyed_ && world_->building_ == 0;
  if (now == activeInHierarchy_) {
    // Children may still differ (a staged subtree being activated).
    if (now)
      for (size_t i = 0; i < transform_.children_.size(); ++i)
        transform_.children_[i]->owner_->RefreshActiveInHierarchy();
    return;
  }
  activeInHierarchy_ = now;
  world_->OnActivationChanged(this, now);
  // Children in order; a hook may reparent, so walk by index over the live list.
  for (size_t i = 0; i < transform_.children_.size(); ++i) transform_.children_[i]->owner_->RefreshActiveInHierarchy();
}

Component* GameObject::GetComponentByTypeName(const std::string& typeName) const {
  // Names are unique in the registry, so an unknown name matches nothing and a known
  // one matches exactly the components whose entry it is.
  // The last entry found is kept: callers ask for one name of many objects in a row.
  // Entries are never removed and are found by their own name, so a kept one stays right.
  thread_local const ComponentType* lastFound = nullptr;
  const ComponentType* t = nullptr;
  if (lastFound && (&typeName == &lastFound->name || typeName == lastFound->name)) {
    t = lastFound;
  } else {
    t = ComponentRegistry::Get().Find(typeName);
    if (!t) return nullptr;
    lastFound = t;
  }
  for (auto& c : components_)
    if (!c->destroyed_ && c->type() == t) return c.get();
  // A registered base or interface name matches derived components too.
  for (auto& c : components_) {
    if (c->destroyed_) continue;
    const ComponentType* ct = c->type();
    for (; ct;) {
      bool match = false;
      const ComponentType* next = nullptr;
      for (auto& b : ct->bases) {
        const ComponentType* bt = ComponentRegistry::Get().Find(b);
        if (bt == t) match = true;
        if (!next) next = bt;
      }
      if (match) return c.get();
      ct = next;
    }
  }
  return nullptr;
}

std::string GameObject::Path() const {
  std::string p = name;
  for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
  return p;
}

// ---- Component ----

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }
bool Component::CompareTag(const std::string& t) const { return owner_->tag == t; }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed_; }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (on && !started_ && owner_ && owner_->world_) owner_->world_->MarkStartsPending();
  if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return;
  if (on && !enableCalled_) {
    enableCalled_ = true;
    OnEnable();
  } else if (!on && enableCalled_) {
    enableCalled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!owner_ || !owner_->activeInHierarchy() || destroyed_ || !Engine::exists()) return {};
  return Engine::current().scheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle h) {
  if (Engine::exists()) Engine::current().scheduler().Stop(h);
}

void Component::StopAllCoroutines() {
  if (Engine::exists()) Engine::current().scheduler().StopAll(this);
}

void Component::Invoke(std::function<void()> call, float delay) {
  // Unlike StartCoroutine, this accepts a component whose object is inactive.
  if (Engine::exists() && owner_ && !destroyed_) Engine::current().scheduler().Invoke(this, std::move(call), delay);
}

void Component::Invoke(const std::string& operation, float delay) {
  const ComponentType* t = type();
  const OperationInfo* op = t ? t->FindOperation(operation) : nullptr;
  // The name is resolved now, not when the delay ends; an unknown operation or one that takes an
  // argument is dropped silently.
  if (!op || op->arity != 0) return;
  Invoke([this, op] { op->call(*this, nullptr); }, delay);
}

void Component::CancelInvoke() {
  if (Engine::exists()) Engine::current().scheduler().CancelInvoke(this);
}

bool Component::IsInvoking() const { return Engine::exists() && Engine::current().scheduler().IsInvoking(this); }

const ComponentType* Component::type() const {
  if (type_) return type_;
  const ComponentType* t = ComponentRegistry::Get().Find(std::type_index(typeid(*this)));
  if (owner_) type_ = t;
  return t;
}

}  // namespace ww
