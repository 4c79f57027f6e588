/*
 * Owns the game objects and drives their lives: creation, copying, activation hooks, deferred
 * destruction and lookup by name, tag or path. Copies and staged objects are assembled first and
 * activated afterwards through RefreshActiveInHierarchy. Destroying an object only marks it, and
 * FreeMarked later runs the hooks and releases the memory. The per-hook component lists hold plain
 * pointers, so they have to be purged before the components they point to are freed.
 */
#include "platform/world.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "platform/engine.h"
#include "platform/reflection.h"

namespace ww {

World::~World() { DestroyEverything(); }

// Takes ownership. The raw pointer stays valid while objects_ grows, because the vector moves the
// unique_ptrs and not the objects.
GameObject* World::Adopt(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  raw->world_ = this;
  objects_.push_back(std::move(object));
  return raw;
}

GameObject* World::CreateObject(const std::string& name) {
  GameObject* go = Adopt(std::make_unique<GameObject>(name));
  go->RefreshActiveInHierarchy();
  return go;
}

// Unlike CreateObject, leaves the active state unrefreshed; EndBuild does that once the caller has
// assembled the tree.
GameObject* World::CreateStaged(const std::string& name) {
  ++building_;
  GameObject* go = Adopt(std::make_unique<GameObject>(name));
  --building_;
  return go;
}

void World::EndBuild(const std::vector<GameObject*>& roots) {
  for (GameObject* r : roots)
    if (!r->destroyed_) r->RefreshActiveInHierarchy();
}

void World::OnComponentAttached(Component* c) {
  components_.push_back(c);
  // One component can enter several lists, one for each hook bit it has.
  if (c->hooks_ & hooks::kUpdate) updaters_.push_back(c);
  if (c->hooks_ & hooks::kLateUpdate) lateUpdaters_.push_back(c);
  if (c->hooks_ & hooks::kFixedUpdate) fixedUpdaters_.push_back(c);
  if (!c->started_) {
    unstarted_.push_back(c);
    startsPending_ = true;
  }
  GameObject* go = c->owner_;
  if (go->activeInHierarchy_) {
    // Added to a live active object: creation hooks now.
    c->awoken_ = true;
    // awoken_ is set before the call, so an activation change made inside Awake cannot run it a
    // second time.
    c->Awake();
    // Awake may have disabled or destroyed the component or deactivated its object, so all three
    // are read again.
    if (c->enabled_ && !c->destroyed_ && go->activeInHierarchy_) {
      c->enableCalled_ = true;
      c->OnEnable();
    }
  }
}

void World::OnActivationChanged(GameObject* go, bool nowActive) {
  auto& comps = go->components_;
  if (nowActive) {
    // Only a component that never started can be made ready by this (pooled objects come
    // back all the time, their components long started): the start pass looks at every
    // never-started component of the world.
    for (const auto& c : comps)
      if (!c->started_) {
        startsPending_ = true;
        break;
      }
    // Goes by index and reads the size each round, because a hook may add components to this
    // object. One added by the first of two components is reached at i = 2 with its flags already
    // set by OnComponentAttached, and is passed over. The loop ends early if a hook deactivates
    // the object.
    for (size_t i = 0; i < comps.size() && go->activeInHierarchy_; ++i) {
      Component* c = comps[i].get();
      if (c->destroyed_) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (c->enabled_ && !c->enableCalled_ && go->activeInHierarchy_ && !c->destroyed_) {
        c->enableCalled_ = true;
        c->OnEnable();
      }
    }
  } else {
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (Engine::exists()) Engine::current().scheduler().StopAll(c);
      // Pairs each OnDisable with an earlier OnEnable: FreeMarked also comes here for objects that
      // are already inactive, and the cleared flag keeps the hook from running again.
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
    }
  }
}

// Copies depth first and appends a (source, copy) pair for each object and component. References
// in the copied fields are not redirected here; the caller does that with RemapCopies once the
// whole map is filled.
GameObject* World::CloneTree(const GameObject& src, Transform* parent, std::vector<std::pair<Object*, Object*>>& map) {
  ++building_;
  GameObject* copy = Adopt(std::make_unique<GameObject>(src.name));
  copy->tag = src.tag;
  copy->layer = src.layer;
  copy->activeSelf_ = src.activeSelf_;
  copy->transform_.localPosition_ = src.transform_.localPosition_;
  copy->transform_.localRotation_ = src.transform_.localRotation_;
  copy->transform_.localScale_ = src.transform_.localScale_;
  if (parent) {
    copy->transform_.parent_ = parent;
    parent->children_.push_back(&copy->transform_);
  }
  copy->transform_.Moved();
  // The source serves only as a lookup key and is not written through this pointer.
  map.emplace_back(const_cast<GameObject*>(&src), copy);
  for (auto& c : src.components_) {
    if (c->destroyed_) continue;
    const ComponentType* t = c->type();
    if (!t || !t->clone) {
      std::fprintf(stderr, "wallward: cannot copy unregistered component on \"%s\"\n", src.name.c_str());
      continue;
    }
    std::unique_ptr<Component> cc = t->clone(*c);
    Component* raw = cc.get();
    copy->AttachComponent(std::move(cc));
    map.emplace_back(c.get(), raw);
  }
  --building_;
  for (Transform* child : src.transform_.children_) CloneTree(*child->owner_, &copy->transform_, map);
  return copy;
}

namespace {
// Points every reference inside the copied tree at the copy.
void RemapCopies(const std::vector<std::pair<Object*, Object*>>& pairs) {
  std::unordered_map<Object*, Object*> map(pairs.begin(), pairs.end());
  RemapFn remap = [&map](Object* o) -> Object* {
    // Gives null for an object that is not among the copied ones.
    auto it = map.find(o);
    return it == map.end() ? nullptr : it->second;
  };
  for (auto& [from, to] : pairs) {
    // The pairs mix game objects and components; only components have reflected fields to remap.
    auto* comp = dynamic_cast<Component*>(to);
    if (!comp) continue;
    if (const ComponentType* t = comp->type())
      for (const FieldInfo* f : t->AllFields()) f->remap(*comp, remap);
  }
}
}  // namespace

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  std::vector<std::pair<Object*, Object*>> map;
  ++building_;
  GameObject* root = CloneTree(original, nullptr, map);
  // Local values are kept relative to the new parent, as for a fresh child.
  if (parent) root->transform_.SetParent(parent, false);
  --building_;
  root->name += "(Clone)";
  // Has to come before the refresh below, so that hooks run by the activation see references to
  // the copies.
  RemapCopies(map);
  root->RefreshActiveInHierarchy();
  return root;
}

GameObject* World::Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
  std::vector<std::pair<Object*, Object*>> map;
  ++building_;
  GameObject* root = CloneTree(original, nullptr, map);
  if (parent) root->transform_.SetParent(parent, false);
  // Set after parenting, since SetParent keeps local values here: x = 5 set earlier would end up
  // at 15 under an unrotated, unscaled parent at 10.
  root->transform_.setPosition(position);
  root->transform_.setRotation(rotation);
  --building_;
  root->name += "(Clone)";
  RemapCopies(map);
  root->RefreshActiveInHierarchy();
  return root;
}

// All trees share one map, so a reference from one copied tree into another also leads to the
// copy. Copies are returned in the order of the originals.
std::vector<GameObject*> World::InstantiateMany(const std::vector<GameObject*>& originals, bool appendClone) {
  std::vector<std::pair<Object*, Object*>> map;
  std::vector<GameObject*> copies;
  ++building_;
  for (GameObject* o : originals) copies.push_back(CloneTree(*o, nullptr, map));
  --building_;
  if (appendClone)
    for (GameObject* c : copies) c->name += "(Clone)";
  RemapCopies(map);
  for (GameObject* c : copies)
    if (!c->destroyed_) c->RefreshActiveInHierarchy();
  return copies;
}

void World::Destroy(GameObject* object, float delay) {
  if (!object || object->destroyed_ || object->world_ != this) return;
  // Without an engine there is no clock to wait on, so a delayed destroy then takes effect at
  // once.
  if (delay > 0 && Engine::exists()) {
    delayed_.push_back({object, Engine::current().time().time + delay});
    return;
  }
  MarkDestroyed(object);
}

// Marks the whole subtree; nothing is freed until FreeMarked.
void World::MarkDestroyed(GameObject* object) {
  if (object->destroyed_) return;
  object->destroyed_ = true;
  anyMarked_ = true;
  for (Transform* c : object->transform_.children_) MarkDestroyed(c->owner_);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  // For a lone component OnDisable runs right here, while OnDestroy waits for FreeMarked.
  if (component->enableCalled_) {
    component->enableCalled_ = false;
    component->OnDisable();
  }
  if (Engine::exists()) Engine::current().scheduler().StopAll(component);
  component->destroyed_ = true;
  if (component->owner_) component->owner_->ForgetLookups();
  anyMarked_ = true;
  loneMarked_ = true;
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The flag goes on the root, since DestroyAllExceptSurvivors looks only at roots; passing a
  // child keeps its whole tree.
  Transform* root = object->transform_.root();
  root->owner_->dontDestroyOnLoad_ = true;
}

void World::ProcessDestroyQueue(double now) {
  // The small tolerance absorbs rounding: an object destroyed at time 10 with delay 2 is due at
  // 12. The erase below uses the same test, so each entry marked here also leaves the queue.
  for (auto& d : delayed_)
    if (d.object && d.due <= now + 1e-9) MarkDestroyed(d.object.get());
  std::erase_if(delayed_, [now](const DelayedDestroy& d) { return !d.object || d.due <= now + 1e-9; });
  FreeMarked();
}

void World::FreeMarked() {
  if (!anyMarked_) return;
  anyMarked_ = false;
  // Disable and destroy hooks first, for every doomed object, then unlink and free.
  std::vector<GameObject*> doomed;
  for (auto& o : objects_)
    if (o->destroyed_) doomed.push_back(o.get());
  // Every doomed object gets its OnDisable before the first OnDestroy runs, and all of them are
  // still allocated during both.
  for (GameObject* go : doomed) {
    go->activeInHierarchy_ = false;
    OnActivationChanged(go, false);
  }
  for (GameObject* go : doomed)
    for (auto& c : go->components_)
      if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
      }
  for (GameObject* go : doomed)
    if (Engine::exists()) Engine::current().NotifyDestroyed(go);
  // Single components destroyed on their own (the walks over every live object are
  // skipped when there are none: most frames only free whole objects).
  if (loneMarked_)
    for (auto& o : objects_) {
      // Doomed objects had their OnDestroy calls above.
      if (o->destroyed_) continue;
      for (auto& c : o->components_)
        if (c->destroyed_ && c->awoken_) {
          c->awoken_ = false;
          c->OnDestroy();
        }
    }
  // Reads the component and its owner, so the lists are filtered while both still exist.
  auto gone = [](Component* c) { return c->destroyed_ || c->owner_->destroyed_; };
  std::erase_if(components_, gone);
  std::erase_if(updaters_, gone);
  std::erase_if(lateUpdaters_, gone);
  std::erase_if(fixedUpdaters_, gone);
  std::erase_if(unstarted_, gone);
  if (loneMarked_) {
    loneMarked_ = false;
    for (auto& o : objects_)
      if (!o->destroyed_)
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
  }
  // Only a surviving parent needs the child taken out; a doomed parent has its child list cleared
  // below.
  for (GameObject* go : doomed)
    if (go->transform_.parent_ && !go->transform_.parent_->owner_->destroyed_)
      go->transform_.parent_->DetachChild(&go->transform_);
  for (GameObject* go : doomed) {
    go->transform_.parent_ = nullptr;
    go->transform_.children_.clear();
    go->transform_.Moved();
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
  if (Engine::exists()) Engine::current().scheduler().Sweep();
}

void World::DestroyAllExceptSurvivors() {
  for (auto& o : objects_)
    if (!o->transform_.parent_ && !o->dontDestroyOnLoad_) MarkDestroyed(o.get());
  // Drops every pending delayed destroy, those of surviving objects included.
  delayed_.clear();
  FreeMarked();
}

void World::DestroyEverything() {
  // Marks survivors too; dontDestroyOnLoad_ is not consulted.
  for (auto& o : objects_) MarkDestroyed(o.get());
  delayed_.clear();
  FreeMarked();
}

// Returns the first active match in creation order; FindAll also lists inactive objects.
GameObject* World::Find(const std::string& name) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyed_ && o->name == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindAll(const std::string& name) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name == name) out.push_back(o.get());
  return out;
}

GameObject* World::FindWithTag(const std::string& tag) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyed_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform_.parent_ && !o->destroyed_) out.push_back(o.get());
  return out;
}

GameObject* World::FindByPath(const std::string& path) const {
  size_t slash = path.find('/');
  // "Canvas/Menu" gives "Canvas" here and "Menu" for the search below; without a slash the whole
  // path is the root's name.
  std::string first = path.substr(0, slash);
  for (GameObject* r : roots()) {
    if (r->name != first) continue;
    if (slash == std::string::npos) return r;
    // If this root lacks the rest of the path, the loop goes on to the next root of the same name.
    // Inactive roots count too.
    if (Transform* t = r->transform_.Find(path.substr(slash + 1))) return t->owner_;
  }
  return nullptr;
}

}  // namespace ww
