#pragma once
// 2D colliders. A collider follows its object's world transform (parents, scale and
// a 180-degree turn about y included), with or without a body. It belongs to the
// nearest enabled Rigidbody2D on its object or a parent; without one it is static
// geometry that may still be moved by its transform. Switching a collider off
// (SetEnabled(false)) or deactivating its object removes it from every query and
// contact at once.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"  // before reflection.h, which needs it complete
#include "platform/math.h"
#include "platform/physics_geometry.h"
#include "platform/reflection.h"

namespace ww {

class Rigidbody2D;
class PhysicsWorld;

// Axis-aligned box in world units.
struct Bounds {
  Vec2 min{}, max{};
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  Vec2 extents() const { return (max - min) * 0.5f; }
  // Grows the size by `amount` (each side by half of it); negative shrinks.
  void Expand(float amount) {
    min -= Vec2{amount, amount} * 0.5f;
    max += Vec2{amount, amount} * 0.5f;
  }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

class Collider2D : public Component {
 public:
  Vec2 offset{};
  bool isTrigger = false;

  Collider2D() = default;
  Collider2D(const Collider2D& o) : Component(o), offset(o.offset), isTrigger(o.isTrigger) {}

  // World bounds of the geometry as the transform stands now, switched on or not
  // (the raycast mover keeps using the box of a collider it switched off).
  Bounds bounds() const;
  // The body this collider moves with, if any.
  Rigidbody2D* attachedRigidbody() const;
  int layer() const;
  // Exact test against the current transform.
  bool OverlapPoint(Vec2 worldPoint) const;

  // Position in the query order: the order in which colliders were first switched on.
  uint64_t queryOrder() const { return order_; }

  // Geometry in the object's own space (offset applied).
  virtual void GetShapes(std::vector<ColliderShape>& out) const = 0;
  // Changes whenever a geometry field changes, so the world rebuilds the shapes.
  virtual uint64_t ShapeKey() const;
  // A geometry that is one four-cornered polygon gives its corners here, in GetShapes'
  // order, without the allocations of GetShapes (bounds are asked many times a frame).
  virtual bool LocalCorners(Vec2 (&/*corners*/)[4]) const { return false; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  static uint64_t Mix(uint64_t h, float v);
  static uint64_t Mix(uint64_t h, Vec2 v) { return Mix(Mix(h, v.x), v.y); }

 private:
  friend class PhysicsWorld;
  int slot_ = -1;       // index in the physics world while registered
  uint64_t order_ = 0;  // creation order of the registration: the query order
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  void GetShapes(std::vector<ColliderShape>& out) const override;
  uint64_t ShapeKey() const override;
  bool LocalCorners(Vec2 (&corners)[4]) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  void GetShapes(std::vector<ColliderShape>& out) const override;
  uint64_t ShapeKey() const override;
};

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };
const EnumNames& NamesOf(CapsuleDirection2D);

// A box with round ends along `direction`; the ends' diameter is the smaller side.
class CapsuleCollider2D : public Collider2D {
 public:
  Vec2 size{0.5f, 1};
  CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
  void GetShapes(std::vector<ColliderShape>& out) const override;
  uint64_t ShapeKey() const override;
};

// A closed outline (slopes, ramps). Concave outlines or more than 8 points are split
// into convex pieces.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;
  void GetShapes(std::vector<ColliderShape>& out) const override;
  uint64_t ShapeKey() const override;
};

// An open chain of segments (ground lines), solid from both sides.
class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
  void GetShapes(std::vector<ColliderShape>& out) const override;
  uint64_t ShapeKey() const override;
};

}  // namespace ww
