#pragma once
// Ordered parent/child tree of positions, rotations and scales.
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace ww {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  // Local values, relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    Moved();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) {
    localRotation_ = q;
    Moved();
  }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::Euler(e)); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    Moved();
  }

  // World values.
  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void setEulerAngles(Vec3 e) { setRotation(Quat::Euler(e)); }
  Vec3 lossyScale() const;

  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  void Translate(Vec3 delta) { setPosition(position() + delta); }  // world space
  void Rotate(Vec3 eulerDelta) { setLocalRotation(localRotation_ * Quat::Euler(eulerDelta)); }

  // The world images of the local x, y and z axes (scaled) and of the origin. Kept
  // until this transform or one above it changes: the colliders and the physics world
  // ask for it many times a frame.
  struct WorldAxes {
    Vec3 axis[3];
    Vec3 origin;
  };
  const WorldAxes& worldAxes() const;

  // Tree.
  Transform* parent() const { return parent_; }
  // With worldPositionStays false the local values are kept, so the object shifts along with its
  // new parent.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return int(children_.size()); }
  // An index out of range throws std::out_of_range.
  Transform* GetChild(int i) const { return children_.at(size_t(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(const std::string& path) const;  // "a/b/c" below this transform
  bool IsChildOf(const Transform* other) const;    // true for itself too
  int GetSiblingIndex() const;
  Transform* root();

 private:
  friend class GameObject;
  friend class World;
  void DetachChild(Transform* c);
  // Every change of a local value or of the parent comes here: the cached world axes
  // of this transform and of all below it are out of date. A transform without them
  // has none below it either (a child's are made from its parent's).
  void Moved() {
    if (world_ && world_->valid) ForgetWorld();
  }
  void ForgetWorld();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  // Made on first use, so that objects nobody asks about stay small.
  struct WorldCache {
    WorldAxes axes;
    bool valid = false;
  };
  mutable std::unique_ptr<WorldCache> world_;
};

}  // namespace ww
