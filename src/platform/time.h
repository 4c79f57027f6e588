#pragma once
// Game time. Scaled time drives the game; unscaled time drives menus and real-time waits.
#include <cstdint>

namespace ww {

struct TimeState {
  double time = 0;          // scaled seconds since start
  double unscaledTime = 0;  // real seconds since start
  double fixedTime = 0;     // scaled seconds simulated by fixed steps
  float deltaTime = 0;      // scaled duration of this frame
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a stalled frame never simulates more than this
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

// Read-only view of the running engine's clock, plus the time-scale setter.
namespace Time {
float deltaTime();  // the fixed step while inside FixedUpdate
float unscaledDeltaTime();
float time();
float unscaledTime();
float fixedDeltaTime();
float timeScale();
void setTimeScale(float scale);
int64_t frameCount();
}  // namespace Time

}  // namespace ww
