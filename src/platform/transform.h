/*
 * Holds a node's local position, rotation and scale along with its links to parent, children and
 * owning object. The local values are the stored truth; world getters derive them through the
 * parents, and world setters convert back to local. The tree links are raw pointers that this
 * class does not free.
 */
#pragma once
// Ordered parent/child tree of positions, rotations and scales.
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
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) { localRotation_ = q; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  // Angles are stored as a rotation, so reading them back may give different angles for the same
  // orientation.
  void setLocalEulerAngles(Vec3 e) { localRotation_ = Quat::Euler(e); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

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
  // Applies rotation alone, so the length of `d` is kept whatever the scale.
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  void Translate(Vec3 delta) { setPosition(position() + delta); }  // world space
  // Multiplying on the right turns about the object's own axes, not the world's.
  void Rotate(Vec3 eulerDelta) { localRotation_ = localRotation_ * Quat::Euler(eulerDelta); }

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
  // Edits the child list alone; the child's parent_ is left for the caller to update.
  void DetachChild(Transform* c);

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace ww
