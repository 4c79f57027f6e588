#pragma once
// A quick answer for the trigger pass's commonest general shape test: a box standing
// square (an enemy's trigger) against a segment of level ground, which the general
// distance search of the physics library answers at a thousand instructions a pair. The
// pair touches when the skins (each shape's radius around its core) come within 10
// float epsilon. Only answers it is sure of are given: within a doubt band of the
// boundary the general test decides, so the pass's answers stay the library's.
#include <algorithm>
#include <cmath>

namespace ww::physics_detail {

enum class QuickAnswer { Apart, Touching, Unsure };

// Box core [lox, hix] x [loy, hiy] with skin `boxRadius`; segment (ax, ay)-(bx, by), not
// shorter than 5 mm, with skin `segmentRadius`. All in world units.
inline QuickAnswer BoxSegmentQuick(float lox, float loy, float hix, float hiy, float boxRadius, float ax, float ay,
                                   float bx, float by, float segmentRadius) {
  // Well above float rounding at level sizes, well below a step of any mover.
  constexpr float kDoubt = 1e-3f;
  // Gaps along the box's axes and the segment's normal: the shapes are convex, so the
  // largest is a lower bound of their distance, and all three below zero means they cross.
  const float gx = std::max(lox - std::max(ax, bx), std::min(ax, bx) - hix);
  const float gy = std::max(loy - std::max(ay, by), std::min(ay, by) - hiy);
  const float dx = bx - ax, dy = by - ay;
  const float length = std::sqrt(dx * dx + dy * dy);
  const float nx = -dy / length, ny = dx / length;
  const float centre = nx * (0.5f * (lox + hix) - ax) + ny * (0.5f * (loy + hiy) - ay);
  const float extent = std::fabs(nx) * 0.5f * (hix - lox) + std::fabs(ny) * 0.5f * (hiy - loy);
  const float gn = std::fabs(centre) - extent;
  const float gap = std::max({gx, gy, gn});
  if (gap > boxRadius + segmentRadius + kDoubt) return QuickAnswer::Apart;
  if (gap < -kDoubt) return QuickAnswer::Touching;
  return QuickAnswer::Unsure;
}

}  // namespace ww::physics_detail
