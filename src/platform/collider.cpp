/*
 * Turns each collider's fields into simple shapes and answers geometry questions about them
 * against the transform as it stands at the call. GetShapes gives polygons, circles or segments in
 * the object's own space, and bounds and OverlapPoint carry them into world space through the same
 * Affine2. ShapeKey hashes the fields GetShapes reads, so a new field that affects the shape must
 * join the key too, or its change goes unnoticed. Enabling and disabling register the collider
 * with the current PhysicsWorld and take it out again.
 */
#include "platform/collider.h"

#include <cmath>
#include <cstring>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/reflection.h"

namespace ww {

namespace {
// Point inside a convex polygon of either winding, or on its edge.
bool InConvex(const std::vector<Vec2>& p, Vec2 q) {
  // The point is inside when it lies on the same side of every edge. The first edge that gives a
  // clear side sets the sign, which is why either winding works.
  int sign = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    Vec2 a = p[i], b = p[(i + 1) % n];
    float c = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    // A point on the line of an edge has no side there, so the other edges decide. An empty
    // polygon rejects nothing and returns true; callers must check the point count first.
    if (std::fabs(c) < 1e-9f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}
}  // namespace

// Hashes the float's bit pattern, so the smallest change of value counts, and 0 and -0 count as
// different.
uint64_t Collider2D::Mix(uint64_t h, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return (h ^ bits) * 1099511628211ull;
}

uint64_t Collider2D::ShapeKey() const { return Mix(Mix(14695981039346656037ull, offset), isTrigger ? 1.f : 0.f); }

Bounds Collider2D::bounds() const {
  Vec2 corners[4];
  const bool box = LocalCorners(corners);
  std::vector<ColliderShape> shapes;
  if (!box) GetShapes(shapes);
  Affine2 w = Affine2::Of(transform());
  Bounds b;
  bool first = true;
  auto add = [&](Vec2 p, float r) {
    Vec2 lo{p.x - r, p.y - r}, hi{p.x + r, p.y + r};
    if (first) b.min = lo, b.max = hi, first = false;
    else
      b.min = {std::min(b.min.x, lo.x), std::min(b.min.y, lo.y)},
      b.max = {std::max(b.max.x, hi.x), std::max(b.max.y, hi.y)};
  };
  if (box)
    for (Vec2 p : corners) add(w.Apply(p), 0);
  for (auto& s : shapes) {
    if (s.kind == ColliderShape::Kind::Circle) add(w.Apply(s.points[0]), s.radius * w.MaxScale());
    else
      for (Vec2 p : s.points) add(w.Apply(p), 0);
  }
  // With no shapes at all, such as an edge chain of fewer than two points, the result is a box of
  // zero size instead of one left at the world origin.
  if (first) b.min = b.max = w.t;
  return b;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (auto* w = PhysicsWorld::Current()) return w->AttachedBody(this);
  return nullptr;
}

int Collider2D::layer() const { return gameObject() ? gameObject()->layer : 0; }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  std::vector<ColliderShape> shapes;
  GetShapes(shapes);
  Affine2 w = Affine2::Of(transform());
  for (auto& s : shapes) {
    if (s.kind == ColliderShape::Kind::Circle) {
      // A circle stays a circle under uneven scale, with the same radius rule as in bounds.
      float r = s.radius * w.MaxScale();
      if ((worldPoint - w.Apply(s.points[0])).SqrLength() <= r * r) return true;
    } else if (s.kind == ColliderShape::Kind::Polygon) {
      std::vector<Vec2> p;
      for (Vec2 v : s.points) p.push_back(w.Apply(v));
      // Segments have no inside, so an edge collider never contains a point.
      if (p.size() >= 3 && InConvex(p, worldPoint)) return true;
    }
  }
  return false;
}

void Collider2D::OnEnable() {
  if (auto* w = PhysicsWorld::Current()) w->AddCollider(this);
}

void Collider2D::OnDisable() {
  if (auto* w = PhysicsWorld::Current()) w->RemoveCollider(this);
}

// ---- shapes ----

void BoxCollider2D::GetShapes(std::vector<ColliderShape>& out) const {
  Vec2 c[4];
  LocalCorners(c);
  out.push_back({ColliderShape::Kind::Polygon, {c[0], c[1], c[2], c[3]}, 0});
}
bool BoxCollider2D::LocalCorners(Vec2 (&corners)[4]) const {
  // Absolute sizes keep the corners in one winding: size (2, -4) gives h = (1, 2) and corners (-1,
  // -2), (1, -2), (1, 2), (-1, 2) around the offset.
  Vec2 h = Vec2{std::fabs(size.x), std::fabs(size.y)} * 0.5f;
  corners[0] = offset + Vec2{-h.x, -h.y};
  corners[1] = offset + Vec2{h.x, -h.y};
  corners[2] = offset + Vec2{h.x, h.y};
  corners[3] = offset + Vec2{-h.x, h.y};
  return true;
}
uint64_t BoxCollider2D::ShapeKey() const { return Mix(Collider2D::ShapeKey(), size); }

void CircleCollider2D::GetShapes(std::vector<ColliderShape>& out) const {
  out.push_back({ColliderShape::Kind::Circle, {offset}, std::fabs(radius)});
}
uint64_t CircleCollider2D::ShapeKey() const { return Mix(Collider2D::ShapeKey(), radius); }

const EnumNames& NamesOf(CapsuleDirection2D) {
  static const EnumNames n = {{"Vertical", 0}, {"Horizontal", 1}};
  return n;
}

void CapsuleCollider2D::GetShapes(std::vector<ColliderShape>& out) const {
  Vec2 s{std::fabs(size.x), std::fabs(size.y)};
  bool vertical = direction == CapsuleDirection2D::Vertical;
  float r = (vertical ? s.x : s.y) * 0.5f;
  // A vertical size of (0.5, 1) gives r = 0.25 and half = 0.25: a middle box and two circles. A
  // vertical (2, 1) gives r = 1 and half clamped from -0.5 to 0, which leaves a single circle of
  // radius 1.
  float half = std::max(0.f, (vertical ? s.y : s.x) * 0.5f - r);  // centre to end-circle centre
  Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
  Vec2 side = vertical ? Vec2{1, 0} : Vec2{0, 1};
  if (half > 1e-6f) {
    Vec2 a = axis * half, b = side * r;
    out.push_back({ColliderShape::Kind::Polygon, {offset - a - b, offset + a - b, offset + a + b, offset - a + b}, 0});
  }
  out.push_back({ColliderShape::Kind::Circle, {offset + axis * half}, r});
  if (half > 1e-6f) out.push_back({ColliderShape::Kind::Circle, {offset - axis * half}, r});
}
uint64_t CapsuleCollider2D::ShapeKey() const { return Mix(Mix(Collider2D::ShapeKey(), size), float(int(direction))); }

void PolygonCollider2D::GetShapes(std::vector<ColliderShape>& out) const {
  std::vector<Vec2> moved;
  for (Vec2 p : points) moved.push_back(p + offset);
  std::vector<std::vector<Vec2>> pieces;
  ConvexPieces(moved, pieces);
  for (auto& piece : pieces) out.push_back({ColliderShape::Kind::Polygon, std::move(piece), 0});
}
uint64_t PolygonCollider2D::ShapeKey() const {
  uint64_t h = Mix(Collider2D::ShapeKey(), float(points.size()));
  for (Vec2 p : points) h = Mix(h, p);
  return h;
}

void EdgeCollider2D::GetShapes(std::vector<ColliderShape>& out) const {
  // Writing i + 1 < size, not i < size - 1, keeps an empty list from wrapping round. Steps no
  // longer than 1e-5 are dropped, as they have no usable direction.
  for (size_t i = 0; i + 1 < points.size(); ++i)
    if ((points[i + 1] - points[i]).SqrLength() > 1e-10f)
      out.push_back({ColliderShape::Kind::Segment, {points[i] + offset, points[i + 1] + offset}, 0});
}
uint64_t EdgeCollider2D::ShapeKey() const {
  uint64_t h = Mix(Collider2D::ShapeKey(), float(points.size()));
  for (Vec2 p : points) h = Mix(h, p);
  return h;
}

// ---- registration ----

WW_COMPONENT(Collider2D) { t.Field("offset", &Collider2D::offset).Field("isTrigger", &Collider2D::isTrigger); }
WW_COMPONENT(BoxCollider2D) { t.Inherit<Collider2D>().Field("size", &BoxCollider2D::size); }
WW_COMPONENT(CircleCollider2D) { t.Inherit<Collider2D>().Field("radius", &CircleCollider2D::radius); }
WW_COMPONENT(CapsuleCollider2D) {
  t.Inherit<Collider2D>().Field("size", &CapsuleCollider2D::size).Field("direction", &CapsuleCollider2D::direction);
}
WW_COMPONENT(PolygonCollider2D) { t.Inherit<Collider2D>().Field("points", &PolygonCollider2D::points); }
WW_COMPONENT(EdgeCollider2D) { t.Inherit<Collider2D>().Field("points", &EdgeCollider2D::points); }

}  // namespace ww
