/*
 * Switches effect objects off, or destroys them, once they have played. Each component arms itself
 * in OnEnable, so a reused object starts afresh whenever it is activated. The particle helper
 * polls from a routine, while the two animation components set a timer with Invoke.
 */
#include "presentation/effect_helpers.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/reflection.h"

namespace wallward {

float AnimationHelper::getAnimationLength(const ww::Animator* controller, const std::string& name) {
  if (!controller || !controller->isInitialized()) return 0;
  return controller->GetClipLength(name);
}

void AutoDisableParticleSystemHelper::OnEnable() {
  if (!myParticleSystem) myParticleSystem = gameObject()->GetComponent<ww::ParticleSystem>();
  StartCoroutine(DisableWhenDone());
}

ww::Routine AutoDisableParticleSystemHelper::DisableWhenDone() {
  while (true) {
    co_await ww::WaitForSeconds(timeDisable);
    ww::ParticleSystem* ps = myParticleSystem.get();
    if (ps && ps->IsAlive(true)) continue;
    if (OnlyDeactivate) gameObject()->SetActive(false);
    else ww::Destroy(gameObject());
    co_return;
  }
}

// OnEnable overwrites x and y with random values, so later only z is taken from here.
void AnimDisableAuto::Awake() { oriSize = transform().localScale(); }

void AnimDisableAuto::OnEnable() {
  if (!anim) anim = gameObject()->GetComponent<ww::Animator>();
  // A timer left from an earlier activation would otherwise cut the new run short.
  CancelInvoke();
  Invoke([this] { Disable(); }, AnimationHelper::getAnimationLength(anim.get(), clipName));
  auto& rnd = ww::random();
  // Width and height are drawn separately, so the proportions vary as well as the size. The sprite
  // index below relies on the integer Range leaving out its upper bound.
  float sx = rnd.Range(minScale.x, maxScale.x);
  float sy = rnd.Range(minScale.y, maxScale.y);
  transform().setLocalScale({sx, sy, oriSize.z});
  if (SpriteRandom && !RandomSprite.empty())
    SpriteRandom->sprite = RandomSprite[size_t(rnd.Range(0, int(RandomSprite.size())))];
}

void AnimDisableAuto::Disable() { gameObject()->SetActive(false); }

void SpineAnimation::Awake() {
  if (!skeletonAnimation) skeletonAnimation = gameObject()->GetComponent<ww::Animator>();
}

void SpineAnimation::OnEnable() {
  if (skeletonAnimation) skeletonAnimation->Play(animationName);
  CancelInvoke();
  Invoke([this] { gameObject()->SetActive(false); }, disableTime);
}

WW_COMPONENT(AutoDisableParticleSystemHelper) {
  t.Field("OnlyDeactivate", &AutoDisableParticleSystemHelper::OnlyDeactivate)
      .Field("timeDisable", &AutoDisableParticleSystemHelper::timeDisable)
      .Field("myParticleSystem", &AutoDisableParticleSystemHelper::myParticleSystem);
}

// World remaps references in registered fields when it copies an object, so anim and SpriteRandom
// must be listed. oriSize is measured by Awake instead.
WW_COMPONENT(AnimDisableAuto) {
  t.Field("anim", &AnimDisableAuto::anim)
      .Field("clipName", &AnimDisableAuto::clipName)
      .Field("minScale", &AnimDisableAuto::minScale)
      .Field("maxScale", &AnimDisableAuto::maxScale)
      .Field("RandomSprite", &AnimDisableAuto::RandomSprite)
      .Field("SpriteRandom", &AnimDisableAuto::SpriteRandom)
      .Op("Disable", &AnimDisableAuto::Disable);
}

WW_COMPONENT(SpineAnimation) {
  t.Field("animationName", &SpineAnimation::animationName)
      .Field("disableTime", &SpineAnimation::disableTime)
      .Field("skeletonAnimation", &SpineAnimation::skeletonAnimation);
}

}  // namespace wallward
