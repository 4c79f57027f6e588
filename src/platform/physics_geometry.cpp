/*
 * Holds the arithmetic of 2D affine maps and cuts outlines into convex pieces. A map is kept as
 * the images of the two unit axes plus an offset, so composing and inverting work column by
 * column. `ConvexPieces` drops repeated points, turns the outline counter-clockwise, then passes a
 * small convex one on whole or clips it into triangles. The cross-product tests it uses read a
 * left turn as positive, so they depend on that turning. Pieces are appended to `out`, which is
 * not cleared.
 */
#include "platform/physics_geometry.h"

#include <cmath>

#include "platform/transform.h"

namespace ww {

bool Affine2::Near(const Affine2& o, float eps) const {
  auto n = [eps](Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps; };
  return n(ax, o.ax) && n(ay, o.ay) && n(t, o.t);
}

Affine2 Affine2::Inverse() const {
  float d = Det();
  // A collapsed map has no inverse, and dividing by its determinant would blow up; only the offset
  // is undone.
  if (std::fabs(d) < 1e-12f) return {{1, 0}, {0, 1}, -t};
  float inv = 1.f / d;
  Affine2 r;
  r.ax = Vec2{ay.y, -ax.y} * inv;
  r.ay = Vec2{-ay.x, ax.x} * inv;
  // The offset is undone after the axes: scale 2 with offset (4, 0) inverts to scale 0.5 with
  // offset (-2, 0).
  r.t = -(r.ax * t.x + r.ay * t.y);
  return r;
}

Affine2 Affine2::operator*(const Affine2& o) const { return {ApplyVector(o.ax), ApplyVector(o.ay), Apply(o.t)}; }

// The projection onto the world plane of the transform's world axes (the same as
// projecting TransformPoint of the origin and the unit axes).
Affine2 Affine2::Of(const Transform& tr) {
  const Transform::WorldAxes& f = tr.worldAxes();
  return {Vec2{f.axis[0].x, f.axis[0].y}, Vec2{f.axis[1].x, f.axis[1].y}, Vec2{f.origin.x, f.origin.y}};
}

Affine2 Affine2::Rigid(Vec2 p, float a) {
  float c = std::cos(a), s = std::sin(a);
  return {{c, s}, {-s, c}, p};
}

namespace {
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    Vec2 u = p[i], v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

bool IsConvexCcw(const std::vector<Vec2>& p) {
  for (size_t i = 0, n = p.size(); i < n; ++i)
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
  return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

void ConvexPieces(const std::vector<Vec2>& polygon, std::vector<std::vector<Vec2>>& out) {
  std::vector<Vec2> p;
  for (Vec2 v : polygon)
    if (p.empty() || (v - p.back()).SqrLength() > 1e-10f) p.push_back(v);
  while (p.size() > 1 && (p.front() - p.back()).SqrLength() <= 1e-10f) p.pop_back();
  if (p.size() < 3) return;
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  // A convex outline of 9 corners, none flat, is clipped into 7 triangles.
  if (IsConvexCcw(p) && p.size() <= 8) {
    out.push_back(p);
    return;
  }
  // Ear clipping into triangles; good enough for level outlines of a few dozen points.
  std::vector<Vec2> rest = p;
  size_t guard = rest.size() * rest.size() + 8;
  while (rest.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0, n = rest.size(); i < n; ++i) {
      Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
      if (Cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
      bool empty = true;
      for (size_t k = 0; k < n && empty; ++k) {
        // The ear's own corners lie on its edges, which `InTriangle` counts as inside, so testing
        // them would reject every ear.
        if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
        if (InTriangle(rest[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      // Indices and `n` are stale after this, so the scan starts over.
      rest.erase(rest.begin() + long(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // self-intersecting outline: keep what was cut so far
  }
  if (rest.size() == 3 && Cross(rest[0], rest[1], rest[2]) > 1e-9f) out.push_back(rest);
}

}  // namespace ww
