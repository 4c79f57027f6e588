/*
 * Runs alpha fades as routines that advance once per frame, and drives the black overlay with
 * them. Progress t goes from 0 to 1 by Step, and the eased value is written before each wait.
 * BlackScreenUI sets the starting alpha, then hands over to StartFade, which keeps one fade
 * running at a time.
 */
#include "presentation/fades.h"

#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/time.h"

namespace wallward {

namespace {
// A zero or negative duration (or a paused clock with it) must not stall the fade.
float Step(float duration) {
  // Written as a negation so that NaN is caught too. A step of 1 finishes the fade on the next
  // frame.
  if (!(duration > 0)) return 1;
  return ww::Time::deltaTime() / duration;
}
}  // namespace

float MMFade::SmoothStep(float from, float to, float t) {
  t = ww::mathf::Clamp01(t);
  // Starts and ends gently: t = 0.25 becomes 0.15625, and 0.5 stays 0.5.
  t = -2.f * t * t * t + 3.f * t * t;
  return to * t + from * (1.f - t);
}

ww::Routine MMFade::FadeCanvasGroup(ww::Ref<ww::CanvasGroup> group, float duration, float targetAlpha) {
  if (!group) co_return;
  const float a0 = group->alpha;
  float t = 0;
  while (true) {
    // Tested after each wait, since the group may be destroyed between frames.
    if (!group) co_return;
    if (t >= 1) {
      group->alpha = targetAlpha;
      co_return;
    }
    group->alpha = SmoothStep(a0, targetAlpha, t);
    t += Step(duration);
    co_await ww::NextFrame{};
  }
}

ww::Routine MMFade::FadeSpriteRenderer(ww::Ref<ww::SpriteRenderer> sprite, float duration, ww::Color color) {
  if (!sprite) co_return;
  const float a0 = sprite->color.a;
  float t = 0;
  while (true) {
    if (!sprite) co_return;
    if (t >= 1) {
      sprite->color = color;
      co_return;
    }
    sprite->color = {color.r, color.g, color.b, SmoothStep(a0, color.a, t)};
    t += Step(duration);
    co_await ww::NextFrame{};
  }
}

void BlackScreenUI::Awake() { instance = this; }

void BlackScreenUI::OnDestroy() {
  // A newer overlay may have taken the slot already; then it must stay.
  if (instance.get() == this) instance = nullptr;
}

void BlackScreenUI::Show(float timer) {
  if (!canvas) return;
  if (image) image->color = ww::Color::Black();
  // Must come before StartFade, because the routine takes its starting value from the group.
  canvas->alpha = 0;
  StartFade(1, timer);
}

void BlackScreenUI::Hide(float timer) {
  if (!canvas) return;
  canvas->alpha = 1;
  StartFade(0, timer);
}

void BlackScreenUI::StartFade(float targetAlpha, float duration) {
  // Two running fades would both write the alpha each frame.
  if (fade_) StopCoroutine(fade_);
  fade_ = StartCoroutine(MMFade::FadeCanvasGroup(canvas, duration, targetAlpha));
}

WW_COMPONENT(BlackScreenUI) {
  t.Field("canvas", &BlackScreenUI::canvas)
      .Field("image", &BlackScreenUI::image)
      .Op("Show", &BlackScreenUI::Show)
      .Op("Hide", &BlackScreenUI::Hide);
}

}  // namespace wallward
