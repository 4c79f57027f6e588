/*
 * Throws the main camera to a random offset around a fixed origin each frame until a countdown
 * runs out, then puts it back. Enabling the object starts a delay that ends in StartShake, which
 * can also be called directly; it only arms the state that Update works through. Update wears down
 * strength and shakeTime as it goes, so Awake keeps copies from which each new shake starts.
 */
#include "presentation/shake_camera.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/time.h"

namespace wallward {

void ShakeCamera::Awake() {
  strengthDefault = strength;
  shakeTimeDefault = shakeTime;
}

void ShakeCamera::OnEnable() { StartCoroutine(ShakeAfterDelay()); }

ww::Routine ShakeCamera::ShakeAfterDelay() {
  co_await ww::WaitForSeconds(delay);
  StartShake();
}

void ShakeCamera::StartShake() {
  isShaking = true;
  // A call during a running shake restores full strength and time, so shakes restart and do not
  // add up.
  strength = strengthDefault;
  shakeTime = shakeTimeDefault;
}

void ShakeCamera::Update() {
  if (!isShaking) return;
  ww::Camera* cam = ww::Camera::main();
  if (!cam) return;
  ww::Transform& t = cam->transform();
  if (shakeTime > 0) {
    shakeTime -= ww::Time::deltaTime();
    auto& rnd = ww::random();
    // Drawn one axis at a time so the sequence does not depend on argument order.
    float dx = rnd.Range(-strength.x, strength.x);
    float dy = rnd.Range(-strength.y, strength.y);
    float dz = rnd.Range(-strength.z, strength.z);
    t.setPosition(cameraOrigin + ww::Vec3{dx, dy, dz});
    // The decay is per frame, not per second: at 0.8 the strength is down to 64% after two frames
    // and about 11% after ten.
    strength = strength * decay;
  } else {
    // Back to rest; a shake of zero strength ends here too.
    shakeTime = 0;
    t.setPosition(cameraOrigin);
    isShaking = false;
  }
}

WW_COMPONENT(ShakeCamera) {
  t.Field("cameraOrigin", &ShakeCamera::cameraOrigin)
      .Field("strength", &ShakeCamera::strength)
      .Field("decay", &ShakeCamera::decay)
      .Field("shakeTime", &ShakeCamera::shakeTime)
      .Field("delay", &ShakeCamera::delay)
      .Field("isShaking", &ShakeCamera::isShaking)
      .Op("StartShake", &ShakeCamera::StartShake);
}

}  // namespace wallward
