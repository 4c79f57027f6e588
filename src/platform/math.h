/*
 * Provides vectors, colors, quaternions and scalar helpers as plain values that are copied freely
 * and own nothing. Angles in the interface are degrees; the constants below convert them for the
 * radian-based standard functions. Most operations are inline, with the longer ones declared here
 * and defined separately. Normalizing and interpolating are bounded, so tiny vectors and
 * out-of-range factors give usable results.
 */
#pragma once
// Small value types shared by every engine service and the game code.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ww {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Exact comparison of both floats, with no tolerance; use mathf::Approximately on values that
  // have been through arithmetic.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  // Skips the square root, which is enough to compare lengths or to test for the zero vector.
  constexpr float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float l = Length();
    // A vector no longer than 1e-5 has no reliable direction and becomes exactly zero, which
    // avoids a division by zero. Callers that need a direction have to test for that result.
    return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static float Angle(Vec2 from, Vec2 to);  // unsigned, degrees
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  // z may be left out, so Vec3{x, y} lies in the z = 0 plane.
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}    // NOLINT: implicit like the engines we mimic
  // Drops z silently. A Vec3 passed where a Vec2 is expected compiles, so a distance taken that
  // way ignores depth.
  constexpr operator Vec2() const { return {x, y}; }  // NOLINT
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 Normalized() const {
    float l = Length();
    return l > 1e-5f ? Vec3{x / l, y / l, z / l} : Vec3{};
  }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of operands sets the sign: x cross y gives +z, y cross x gives -z. The quaternion
  // code relies on this.
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Color {
  // Channels are floats with 1 as full strength, and nothing here clamps them. A default Color is
  // opaque white, which leaves whatever it multiplies unchanged.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Rotation as a unit quaternion. Euler angles follow the convention the game
// data is written in: degrees, applied about z, then x, then y.
struct Quat {
  // The default is the identity rotation. Setting the members by hand must keep the length at 1,
  // since rotating a vector and Inverse both assume it.
  float x = 0, y = 0, z = 0, w = 1;
  static Quat Euler(Vec3 degrees);
  static Quat AngleAxis(float degrees, Vec3 axis);
  static constexpr Quat Identity() { return {}; }
  Vec3 EulerAngles() const;  // each in [0, 360)
  Quat operator*(const Quat& o) const;
  Vec3 operator*(Vec3 v) const;
  // Negating the vector part inverts a unit quaternion only; another length would need a division.
  Quat Inverse() const { return {-x, -y, -z, w}; }
};

namespace mathf {
// When the limits are crossed (lo > hi), lo wins.
inline float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
// t is held to 0..1, so this never extrapolates: Lerp(2, 6, 0.25) is 3 and Lerp(2, 6, 1.5) is 6.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float cur, float target, float maxDelta) {
  // Returns target itself once it is within reach, so repeated calls arrive instead of swinging
  // around it. From 0 to 1 by 0.4 the values are 0.4, 0.8 and 1.
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
// Zero counts as positive; the result is never 0.
inline float Sign(float v) { return v >= 0 ? 1.f : -1.f; }
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude: 1000000 and 1000000.5 count as equal, since 0.5
  // is below 1. Near zero a fixed floor of about 9.5e-7 takes over.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
// Critically damped spring towards target; the grounded movers smooth speed with it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
// Float to int truncating toward zero and saturating at the 32-bit limits (NaN gives 0).
int32_t TruncToInt(float v);
int32_t SaturatingAdd(int32_t a, int32_t b);
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  t = Clamp01(t);
  return a + (b - a) * t;
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  t = Clamp01(t);
  return a + (b - a) * t;
}
// Alpha is blended apart from the other channels, not multiplied into them.
inline Color Lerp(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace mathf

}  // namespace ww
