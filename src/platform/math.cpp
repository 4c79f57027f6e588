/*
 * Implements the heavier vector, quaternion and scalar math. Rotations are built from half-angle
 * quaternions and read back as degrees by EulerAngles, which must mirror the order used in Euler.
 * The scalar helpers guard the inputs that would divide by zero or overflow an integer.
 */
#include "platform/math.h"

#include <limits>

namespace ww {

float Vec2::Angle(Vec2 from, Vec2 to) {
  float denom = std::sqrt(from.SqrLength() * to.SqrLength());
  if (denom < 1e-15f) return 0;
  // Rounding can push the cosine just past 1, where acos gives NaN.
  float d = mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f);
  return std::acos(d) * kRad2Deg;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  // 90 degrees about z has a half angle of 45 and gives about (0, 0, 0.707, 0.707).
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 d) {
  // z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

// In a * b the right-hand rotation applies first; swapping the operands changes the result.
Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  // Rotates without building a matrix, and holds for unit quaternions only. 90 degrees about z
  // turns (1, 0, 0) into (0, 1, 0).
  Vec3 t = Vec3::Cross(u, v) * 2.f;
  return v + t * w + Vec3::Cross(u, t);
}

namespace {
float Wrap360(float a) {
  // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
  a = std::fmod(a, 360.f);
  if (a < 0) a += 360.f;
  // Snap values that are 360 by rounding back to 0, and tiny drift to whole degrees.
  float r = std::round(a);
  if (std::fabs(a - r) < 1e-3f) a = r;
  if (a >= 360.f) a -= 360.f;
  return a;
}
}  // namespace

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
  float m12 = 2 * (y * z - w * x);  // row 1, col 2
  float sx = mathf::Clamp(-m12, -1.f, 1.f);
  float ax = std::asin(sx);
  float ay, az;
  if (std::fabs(sx) < 0.9999f) {
    ay = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
    az = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
  } else {
    // With x within about 0.8 degrees of straight up or down, y and z turn about the same axis and
    // cannot be told apart. All of the turn goes to y: {90, 30, 10} reads back as about {90, 20,
    // 0}.
    ay = std::atan2(-(2 * (x * z - w * y)), 1 - 2 * (y * y + z * z));
    az = 0;
  }
  return {Wrap360(ax * kRad2Deg), Wrap360(ay * kRad2Deg), Wrap360(az * kRad2Deg)};
}

namespace mathf {
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  // Approximates e^-x. From 0 towards 10 with no velocity, smoothTime 1 and deltaTime 0.1, the
  // step ends near 0.17 with velocity near 3.28.
  float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // A step that would pass the goal lands on it and stops there.
  if ((originalTo - current > 0.f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0;
  }
  return output;
}

int32_t TruncToInt(float v) {
  if (std::isnan(v)) return 0;
  // This literal rounds to 2147483648 as a float, so >= catches the first value whose cast would
  // be undefined.
  if (v >= 2147483647.f) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

int32_t SaturatingAdd(int32_t a, int32_t b) {
  // Added in 64 bits because signed 32-bit overflow is undefined.
  int64_t r = int64_t(a) + int64_t(b);
  if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (r < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(r);
}
}  // namespace mathf

}  // namespace ww
