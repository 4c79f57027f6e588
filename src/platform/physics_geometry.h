#pragma once
// 2D view of a transform, shared by the colliders and the physics world: the
// object's local x and y axes and origin projected onto the world plane. A turn of
// 180 degrees about y shows up as a mirrored x axis, which is what a flipped enemy
// needs from its colliders.
#include <vector>

#include "platform/math.h"

namespace ww {

class Transform;

struct Affine2 {
  Vec2 ax{1, 0}, ay{0, 1}, t{0, 0};
  Vec2 Apply(Vec2 p) const { return t + ax * p.x + ay * p.y; }
  Vec2 ApplyVector(Vec2 v) const { return ax * v.x + ay * v.y; }
  float Det() const { return ax.x * ay.y - ax.y * ay.x; }
  // Largest stretch of a unit length (circle radii scale by it).
  float MaxScale() const { return std::max(ax.Length(), ay.Length()); }
  bool Near(const Affine2& o, float eps) const;
  Affine2 Inverse() const;                    // identity-like result when degenerate
  Affine2 operator*(const Affine2& o) const;  // this after o
  static Affine2 Of(const Transform& t);
  static Affine2 Rigid(Vec2 position, float radians);
};

// Collider geometry in the object's own space, before the transform.
struct ColliderShape {
  enum class Kind { Circle, Polygon, Segment } kind = Kind::Polygon;
  std::vector<Vec2> points;  // Circle: centre; Polygon: convex, any winding; Segment: two ends
  float radius = 0;
};

// Splits a simple polygon (either winding) into convex pieces of at most 8 vertices
// (the limit of the physics library); a convex polygon within the limit stays whole.
void ConvexPieces(const std::vector<Vec2>& polygon, std::vector<std::vector<Vec2>>& out);

}  // namespace ww
