#pragma once
// How a body lies once its death has played: each at its own slight angle rather than
// all at one, resting on the ground whatever the size of its kind (the shared death
// pose is drawn for a figure of height one, so a giant's body would float and a
// goblin's sink), and fading out before it is cleared instead of vanishing.
// The look only: the body is cleared at the time the rules say.
#include <cstdint>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace ww {
class SkeletonFigure;
}

namespace wallward {

class CorpseRest : public ww::Component {
 public:
  static constexpr float kTiltSpread = 9;   // ± degrees about the shared lying angle
  static constexpr float kLyingAngle = 88;  // the shared death's hip turn, degrees
  static constexpr float kFade = 0.8f;      // seconds of fading before the body goes

  // Starts resting `figure`, to be cleared `clearAfter` seconds from now; `index` picks
  // its angle (the copy's number in the battle, so it repeats with the run).
  void Begin(ww::SkeletonFigure& figure, float clearAfter, uint64_t index);
  void Update() override;
  void OnDisable() override;

  float tilt() const { return tilt_; }
  float alpha() const;

 private:
  void Pose(ww::SkeletonFigure& figure);
  ww::Ref<ww::SkeletonFigure> figure_;
  int callback_ = 0;
  float tilt_ = 0;
  float left_ = 0;
  float baseAlpha_ = 1;
};

}  // namespace wallward
