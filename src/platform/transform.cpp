/*
 * Computes world positions, rotations and scales by walking up the parent chain, and edits the
 * tree itself. Writes in world space are turned into the parent's space and go through the local
 * setters, whose Moved() marks cached world axes as stale. worldAxes() fills that cache on demand,
 * parent first, while the other world getters work from the local values on each call. SetParent
 * keeps both ends of the link, parent_ and children_, in step and tells the owner once the move is
 * complete.
 */
#include "platform/transform.h"

#include <algorithm>
#include <string>

#include "platform/game_object.h"

namespace ww {

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = localRotation_ * Vec3::Scale(local, localScale_) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  // Undoes TransformPoint in reverse order: offset, rotation, then scale. An axis scaled to zero
  // has no inverse, so its result is 0 instead of infinity.
  p = localRotation_.Inverse() * (p - localPosition_);
  auto inv = [](float s) { return std::fabs(s) > 1e-12f ? 1.f / s : 0.f; };
  return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::setRotation(Quat q) { setLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q); }

Vec3 Transform::lossyScale() const { return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_; }

const Transform::WorldAxes& Transform::worldAxes() const {
  if (!world_) world_ = std::make_unique<WorldCache>();
  if (world_->valid) return world_->axes;
  Quat q = localRotation_;
  Vec3 s = localScale_;
  // Most objects are not turned: their axes are just the scale (the same numbers the
  // rotation would give).
  const bool turned = q.x != 0 || q.y != 0 || q.z != 0 || q.w != 1;
  WorldAxes local = turned ? WorldAxes{{q * Vec3{s.x, 0, 0}, q * Vec3{0, s.y, 0}, q * Vec3{0, 0, s.z}}, localPosition_}
                           : WorldAxes{{Vec3{s.x, 0, 0}, Vec3{0, s.y, 0}, Vec3{0, 0, s.z}}, localPosition_};
  WorldCache& w = *world_;
  if (!parent_) {
    w.axes = local;
  } else {
    const WorldAxes& p = parent_->worldAxes();
    // Sends a vector through the parent's axes. A turned child under an unevenly scaled parent
    // gets skewed axes here, which rotation() and lossyScale() cannot express.
    auto apply = [&p](Vec3 v) { return p.axis[0] * v.x + p.axis[1] * v.y + p.axis[2] * v.z; };
    w.axes = {{apply(local.axis[0]), apply(local.axis[1]), apply(local.axis[2])}, apply(local.origin) + p.origin};
  }
  w.valid = true;
  return w.axes;
}

void Transform::ForgetWorld() {
  // Needs world_ to exist, which Moved() checks. The children make the same check, so the walk
  // stops at a subtree that is already stale.
  world_->valid = false;
  for (Transform* c : children_) c->Moved();
}

void Transform::DetachChild(Transform* c) {
  children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // Read the world values before the link changes, since they are computed through parent_.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) parent_->DetachChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    // A world scale of 2 under a parent scaled by 4 becomes 0.5 locally. This bypasses the setter,
    // so the Moved() below has to follow.
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  Moved();
  owner_->OnParentChanged();
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  // For "a/b" the parts are "a" at 0 and "b" at 2. Among children of the same name the first wins,
  // with no return to try the others if the rest of the path fails there.
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_->name == part) {
        next = c;
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return int(it - parent_->children_.begin());
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace ww
