#pragma once
// Fades: the eased alpha routines, and the full-screen black overlay that covers scene
// and panel switches.
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/math.h"
#include "platform/sprite.h"
#include "platform/ui_widgets.h"

namespace wallward {

struct MMFade {
  // The cubic ease 3t² − 2t³ from `from` to `to`, t clamped to 0..1.
  static float SmoothStep(float from, float to, float t);
  // Routines to start on the caller's own component; each ends early when its target
  // is destroyed, and lands exactly on the target value.
  static ww::Routine FadeCanvasGroup(ww::Ref<ww::CanvasGroup> group, float duration, float targetAlpha);
  // Only the alpha is eased; red, green and blue jump to the colour at once.
  static ww::Routine FadeSpriteRenderer(ww::Ref<ww::SpriteRenderer> sprite, float duration, ww::Color color);
};

class BlackScreenUI : public ww::Component {
 public:
  static inline ww::Ref<BlackScreenUI> instance;

  ww::Ref<ww::CanvasGroup> canvas;
  ww::Ref<ww::Image> image;

  void Awake() override;
  void OnDestroy() override;
  void Show(float timer);
  void Hide(float timer);

 private:
  // The newest fade takes over the overlay: Show then Hide in one frame is a black
  // flash that clears, and the overlay always ends where the last call aimed.
  void StartFade(float targetAlpha, float duration);
  ww::RoutineHandle fade_;
};

}  // namespace wallward
