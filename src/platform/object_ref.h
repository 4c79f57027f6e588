#pragma once
// Non-owning references to scene objects and components that read as null once
// the target is destroyed, so a manager never touches a dead object.
#include <memory>
#include <type_traits>

namespace ww {

// Base of everything the scene owns. The life token dies with the object.
class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  Object(const Object&) : life_(std::make_shared<char>(0)) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;
  std::weak_ptr<char> LifeToken() const { return life_; }

 private:
  std::shared_ptr<char> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}   // NOLINT
  Ref(T* p) { Reset(p); }  // NOLINT: refs are made from raw pointers everywhere
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.ptr_), life_(o.life_) {}  // NOLINT

  void Reset(T* p) {
    ptr_ = p;
    if (p) {
      if (auto* o = dynamic_cast<const Object*>(p)) life_ = o->LifeToken();
      else life_.reset(), ptr_ = nullptr;
    } else {
      life_.reset();
    }
  }
  T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  // The pointer as stored, even if dead: only for identity (remapping on copy).
  T* raw() const { return ptr_; }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace ww
