#pragma once
// The launch-angle search shared by archers and cannons: start on the straight line
// to the aim point and raise the bow one step at a time, re-simulating the whole
// trajectory under gravity for every angle, while the closest approach keeps
// improving. Plain math, no engine state, so it can be measured on its own.
#include "platform/math.h"

namespace wallward {

// (cos, sin) of an angle in degrees, counter-clockwise from +x.
ww::Vec2 AngleToVector2(float degree);
// The direction's angle in degrees, in (-180, 180].
float Vector2ToAngle(ww::Vec2 v);

struct AimQuery {
  ww::Vec2 from;            // launch point
  ww::Vec2 target;          // aim point
  float force = 25;         // launch speed, units per second
  float gravityY = -9.81f;  // the physics gravity's y times the projectile's gravity scale
  float fixedStep = 0.02f;  // length of one fixed physics step, seconds
  float stepCheck = 0.1f;   // sampling step, in fixed steps
  float stepAngle = 1;      // degrees per tried angle
  bool targetRight = true;  // raise towards +90 (right) or towards +90 from 180 (left)
};

struct AimResult {
  float angle = 0;    // one step past the angle whose path came closest
  float closest = 0;  // closest approach of the best angle
  int anglesTried = 0;
  long samples = 0;
  ww::Vec2 last;  // the last sampled point (the units keep it as x1, y1)
};

AimResult SearchLaunchAngle(const AimQuery& q);

}  // namespace wallward
