#pragma once
// Behaviour attached to a scene object. The engine calls the hooks below in the
// frame order documented in docs/architecture.md.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/coroutine.h"
#include "platform/object_ref.h"

namespace ww {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
struct ComponentType;

// Which per-frame hooks a class overrides; the frame loop visits only those.
namespace hooks {
constexpr uint8_t kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4;
constexpr uint8_t kAll = kUpdate | kLateUpdate | kFixedUpdate;
constexpr uint8_t kUnknown = 0x80;  // not yet looked up from the class's registration
}  // namespace hooks

class Component : public Object {
 public:
  Component() = default;
  // Copies carry field values and the enabled flag, never the runtime state.
  Component(const Component& o) : Object(o), enabled_(o.enabled_), hooks_(o.hooks_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D* other) {}
  virtual void OnTriggerExit2D(Collider2D* other) {}
  virtual void OnCollisionEnter2D(const Collision2D& collision) {}
  virtual void OnPointerDown() {}  // a press on this object's collider

  // Routines. Starting on an inactive object does nothing and returns an empty handle.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Calls after a delay of scaled time; survive deactivation, end with the object.
  void Invoke(std::function<void()> call, float delay);
  void Invoke(const std::string& operation, float delay);  // a registered operation
  void CancelInvoke();
  bool IsInvoking() const;

  const ComponentType* type() const;

  // The per-frame hooks T overrides, found from the type of &T::Update and the like.
  // A hook that cannot be named from outside (private) counts as overridden.
  template <class T>
  static constexpr uint8_t HookMaskOf() {
    uint8_t m = 0;
    if constexpr (requires { &T::Update; }) {
      if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= hooks::kUpdate;
    } else {
      m |= hooks::kUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
      if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= hooks::kLateUpdate;
    } else {
      m |= hooks::kLateUpdate;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
      if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= hooks::kFixedUpdate;
    } else {
      m |= hooks::kFixedUpdate;
    }
    return m;
  }
  uint8_t hookMask() const { return hooks_; }

 private:
  friend class GameObject;
  friend class World;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyed_ = false;
  uint8_t hooks_ = hooks::kUnknown;
  // The registry's entry for this object's class, kept once the component is attached
  // (its class is final by then): a registry lookup compares type names.
  mutable const ComponentType* type_ = nullptr;
};

}  // namespace ww
