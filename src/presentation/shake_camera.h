#pragma once
// Shakes the main camera for a moment when its object is enabled (after a delay) or
// on request. The amplitude decays every frame and the camera returns to its origin.
#include "platform/component.h"
#include "platform/math.h"

namespace wallward {

class ShakeCamera : public ww::Component {
 public:
  ww::Vec3 cameraOrigin;
  ww::Vec3 strength;
  ww::Vec3 strengthDefault;
  float decay = 0.8f;
  float shakeTime = 1;
  float shakeTimeDefault = 1;
  float delay = 0;
  bool isShaking = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void StartShake();

 private:
  ww::Routine ShakeAfterDelay();
};

}  // namespace wallward
