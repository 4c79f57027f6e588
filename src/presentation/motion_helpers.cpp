/*
 * Moves things a little at a time from the frame hooks: two spinners, a parallax scroller and a
 * camera sizer. The scroller keeps one distance x, from which its three layers derive their
 * texture offsets at their own speeds. The camera sizer recomputes its result from scratch on each
 * run, so repeating it does not add up.
 */
#include "presentation/motion_helpers.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace wallward {

void Auto_Rotate::Update() { transform().Rotate({0, 0, speed * ww::Time::deltaTime()}); }

void RotateAround::Update() {
  if (isStop) return;
  // The sign of speed is dropped and rotateType alone sets the direction: speed -0.5 with Clk
  // still turns by -0.5 a frame.
  float step = std::fabs(speed);
  transform().Rotate({0, 0, rotateType == RotateType::Clk ? -step : step});
}

void BackGroundControllerX::Start() {
  target = ww::Camera::main();
  if (target) startPosX = target->transform().position().x;
}

void BackGroundControllerX::FixedUpdate() {
  // This and Update test different values of timeBase, so x advances in one of them at most.
  if (timeBase == 0) Advance(ww::Time::fixedDeltaTime());
}

void BackGroundControllerX::Update() {
  if (timeBase == 1) Advance(ww::Time::deltaTime());
}

void BackGroundControllerX::Advance(float step) {
  // Auto scrolling sums up steps, while following sets x afresh from the camera's distance to its
  // starting point and ignores step.
  if (autoScrolling) x += step * autoScrollingSpeed;
  else if (target) x = target->transform().position().x - startPosX;
  auto scroll = [this](ww::SpriteRenderer* layer, float speed) {
    // Only the fraction is kept: x = 25 at speed 0.1 gives 2.5, so the offset is 0.5.
    if (layer) layer->textureOffset = {std::fmod(x * speed, 1.f), layer->textureOffset.y};
  };
  scroll(Background.get(), speedBG);
  scroll(Midground.get(), speedMG);
  scroll(Forceground.get(), speedFG);
}

void FixedWidthCamera::Start() {
  ww::Camera* cam = gameObject()->GetComponent<ww::Camera>();
  if (!cam) cam = ww::Camera::main();
  if (!cam) return;
  // With sizeSort 9, a 1080 x 1920 screen gives a half height of 16; 1920 x 1080 gives about 5.06,
  // which a minHalfHeight of 6 would raise to 6.
  cam->orthographicSize = std::max(sizeSort / float(ww::Screen::width()) * float(ww::Screen::height()), minHalfHeight);
}

WW_COMPONENT(Auto_Rotate) { t.Field("speed", &Auto_Rotate::speed); }

WW_COMPONENT(RotateAround) {
  t.Field("rotateType", &RotateAround::rotateType)
      .Field("speed", &RotateAround::speed)
      .Field("isStop", &RotateAround::isStop);
}

WW_COMPONENT(BackGroundControllerX) {
  t.Field("autoScrolling", &BackGroundControllerX::autoScrolling)
      .Field("autoScrollingSpeed", &BackGroundControllerX::autoScrollingSpeed)
      .Field("timeBase", &BackGroundControllerX::timeBase)
      .Field("Background", &BackGroundControllerX::Background)
      .Field("speedBG", &BackGroundControllerX::speedBG)
      .Field("Midground", &BackGroundControllerX::Midground)
      .Field("speedMG", &BackGroundControllerX::speedMG)
      .Field("Forceground", &BackGroundControllerX::Forceground)
      .Field("speedFG", &BackGroundControllerX::speedFG);
}

WW_COMPONENT(FixedWidthCamera) {
  t.Field("sizeSort", &FixedWidthCamera::sizeSort).Field("minHalfHeight", &FixedWidthCamera::minHalfHeight);
}

}  // namespace wallward
