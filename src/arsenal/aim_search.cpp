#include "arsenal/aim_search.h"

#include <cmath>

namespace wallward {

ww::Vec2 AngleToVector2(float degree) {
  float r = degree * ww::kDeg2Rad;
  return {std::cos(r), std::sin(r)};
}

float Vector2ToAngle(ww::Vec2 v) { return std::atan2(v.y, v.x) * 57.29578f; }

namespace {
// The search has no natural bound of its own: it ends because gravity pulls the
// path down. These caps lie far beyond any real shot (200 s of flight, ten full
// turns of the bow) and only stop a hang on nonsense settings (gravity up, a zero
// sampling step).
constexpr long kMaxSamplesPerPath = 100000;
constexpr int kMaxAngles = 3600;
constexpr float kStart = 2147483648.f;
}  // namespace

AimResult SearchLaunchAngle(const AimQuery& q) {
  AimResult r;
  float beginAngle = Vector2ToAngle(q.target - q.from);
  const float dt = q.fixedStep * q.stepCheck;
  const float g = q.gravityY;
  float best = kStart;
  float x1 = q.from.x, y1 = q.from.y;
  for (;;) {
    float m = kStart;
    ww::Vec2 prev = q.from;
    ww::Vec2 v = AngleToVector2(beginAngle) * q.force;
    for (long k = 0; k < kMaxSamplesPerPath; ++k) {
      float tau = dt * float(k);
      x1 = q.from.x + v.x * tau;
      y1 = q.from.y + v.y * tau + 0.5f * g * tau * tau;
      float dx = q.target.x - x1, dy = q.target.y - y1;
      float d = std::sqrt(dx * dx + dy * dy);
      if (d < m) m = d;
      ++r.samples;
      if (y1 < prev.y && y1 < q.target.y) break;  // falling, and already below the aim point
      prev = {x1, y1};
    }
    ++r.anglesTried;
    if (m < best && r.anglesTried < kMaxAngles) {
      best = m;
      beginAngle += q.targetRight ? q.stepAngle : -q.stepAngle;
    } else {
      break;
    }
  }
  r.angle = beginAngle;
  r.closest = best;
  r.last = {x1, y1};
  return r;
}

}  // namespace wallward
