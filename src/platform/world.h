#pragma once
// The live objects of the running game: the active scene's plus those that survive
// scene changes. Objects are created at once; they leave only at the end of a frame.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/game_object.h"

namespace ww {

class World {
 public:
  World() = default;
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // A new empty active object at the root.
  GameObject* CreateObject(const std::string& name = "GameObject");

  // Deep copy of a template or a live object, named with "(Clone)". References inside
  // the copied tree are remapped to the copy. Creation hooks of an active copy run now.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

  // Copies several trees as one (references between them remapped), then runs their
  // creation hooks in order. Scenes are built this way from their prototypes.
  std::vector<GameObject*> InstantiateMany(const std::vector<GameObject*>& originals, bool appendClone);

  // Deferred to the end of the frame (or to the end of the frame after `delay`).
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);

  // Lookups over live objects. Find* see active objects only, in creation order.
  GameObject* Find(const std::string& name) const;
  std::vector<GameObject*> FindAll(const std::string& name) const;
  GameObject* FindByPath(const std::string& path) const;  // "Root/Child/Leaf", inactive too
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> roots() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }

  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (!c->destroyed_ && (includeInactive || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (!c->destroyed_ && (includeInactive || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }

  // Live components in attach order.
  const std::vector<Component*>& components() const { return components_; }
  // The frame loop's lists, each in attach order: components whose class overrides
  // the hook, and components that have not started yet (kept until they start).
  const std::vector<Component*>& updaters() const { return updaters_; }
  const std::vector<Component*>& lateUpdaters() const { return lateUpdaters_; }
  const std::vector<Component*>& fixedUpdaters() const { return fixedUpdaters_; }
  std::vector<Component*>& unstarted() { return unstarted_; }
  // Set whenever a component might have become ready to start (attached, enabled, or
  // its object activated); the Start pass skips its list while nothing changed.
  bool TakeStartsPending() {
    bool p = startsPending_;
    startsPending_ = false;
    return p;
  }
  void MarkStartsPending() { startsPending_ = true; }

  // Building objects from data: hooks are held until EndBuild activates the roots.
  GameObject* CreateStaged(const std::string& name);
  void EndBuild(const std::vector<GameObject*>& roots);

  // End-of-frame work.
  void ProcessDestroyQueue(double now);
  void DestroyAllExceptSurvivors();
  void DestroyEverything();

  // Called by GameObject when a component is added to a live object.
  void OnComponentAttached(Component* c);
  void OnActivationChanged(GameObject* object, bool nowActive);

 private:
  friend class GameObject;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };
  GameObject* Adopt(std::unique_ptr<GameObject> object);
  GameObject* CloneTree(const GameObject& src, Transform* parent, std::vector<std::pair<Object*, Object*>>& map);
  void MarkDestroyed(GameObject* object);
  void FreeMarked();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_, unstarted_;
  std::vector<DelayedDestroy> delayed_;
  bool anyMarked_ = false;
  bool loneMarked_ = false;  // a component destroyed on its own, its object kept
  bool startsPending_ = false;
  int building_ = 0;
};

}  // namespace ww
