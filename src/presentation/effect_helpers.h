#pragma once
// Short-lived effects that switch themselves off: particle bursts, one-shot sprite
// animations with a random size and picture, and one-shot skeletal animations.
#include <string>
#include <vector>

#include "platform/animator.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/particle_system.h"
#include "platform/sprite.h"

namespace wallward {

struct AnimationHelper {
  // Length in seconds of the controller's first clip with that name; 0 when there is
  // none or the controller is not ready.
  static float getAnimationLength(const ww::Animator* controller, const std::string& name);
};

class AutoDisableParticleSystemHelper : public ww::Component {
 public:
  bool OnlyDeactivate = true;
  float timeDisable = 0.5f;
  ww::Ref<ww::ParticleSystem> myParticleSystem;  // unset: the object's own

  void OnEnable() override;

 private:
  ww::Routine DisableWhenDone();
};

class AnimDisableAuto : public ww::Component {
 public:
  ww::Ref<ww::Animator> anim;
  std::string clipName = "clipTrigger";
  ww::Vec2 minScale{0.5f, 0.5f};
  ww::Vec2 maxScale{1, 1};
  std::vector<std::string> RandomSprite;
  ww::Ref<ww::SpriteRenderer> SpriteRandom;
  ww::Vec3 oriSize;

  void Awake() override;
  void OnEnable() override;
  void Disable();
};

class SpineAnimation : public ww::Component {
 public:
  std::string animationName = "Fx3";
  float disableTime = 1;
  ww::Ref<ww::Animator> skeletonAnimation;

  void Awake() override;
  void OnEnable() override;
};

}  // namespace wallward
