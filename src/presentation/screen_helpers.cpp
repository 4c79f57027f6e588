/*
 * Small components that mostly act once, when their scene starts. The hint classes compare the
 * player's passed levels with a limit and then show, hide or time out their objects. The bow aim
 * is the exception: it hooks a callback into the skeleton figure at Start, feeds it through
 * SetAnimIK and must unhook it when destroyed.
 */
#include "presentation/screen_helpers.h"

#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/time.h"

namespace wallward {

void Tutorial::Start() {
  if (canvasG) canvasG->alpha = 0;
  // With 7 or fewer levels passed, the button waits for ShowTutorial along with the hint; from 8
  // on it is switched on at once and no hint is scheduled.
  if (GlobalValue::LevelPass() <= 7) Invoke([this] { ShowTutorial(); }, timeDelay);
  else if (objButtonImpulse) objButtonImpulse->SetActive(true);
}

void Tutorial::ShowTutorial() {
  if (objButtonImpulse) objButtonImpulse->SetActive(true);
  if (canvasG) canvasG->alpha = 1;
  if (objTutorial) objTutorial->SetActive(true);
  ww::prefs().SetInt(keys::isChangeSpeed, 1);
  // Nothing in this class sets the scale back, so whatever closes the hint has to do it.
  ww::Time::setTimeScale(0);
}

void CloseTutorial::Start() {
  if (GlobalValue::LevelPass() > 0) gameObject()->SetActive(false);
}

void DisableDialog::Start() {
  // Hiding at once needs both conditions: with myCurrentLevel 3 and the flag set, a player with 3
  // levels passed does not get the dialog. With the flag clear it is destroyed after
  // timeToDestroy, whatever the level.
  if (GlobalValue::LevelPass() >= myCurrentLevel && isDisabledDialog) gameObject()->SetActive(false);
  else ww::Destroy(gameObject(), timeToDestroy);
}

void LanguageController::Start() {
  // The language is read once, here; a later change shows only when the component starts anew.
  bool pt = ww::platform().isPortuguese();
  if (text1) text1->text = pt ? PTtext1 : ENtext1;
  if (text2) text2->text = pt ? PTtext2 : ENtext2;
}

void Analytics::Awake() {
  auto& p = ww::platform();
  p.targetFrameRate = 60;
  if (p.isAndroid()) p.keepScreenOn = true;
}

void PlayerSetIKPosition::Start() {
  if (!skeletonAnimation) skeletonAnimation = gameObject()->GetComponent<ww::SkeletonFigure>();
  ww::SkeletonFigure* figure = skeletonAnimation.get();
  if (!figure) return;
  bone = figure->FindBone(boneName);
  // Runs inside the figure's pose step, after the clip and before world positions.
  callback_ = figure->AddLocalUpdate([this](ww::SkeletonFigure& f) {
    // targetPosition is read on each call, so SetAnimIK takes effect without registering again. A
    // negative bone index leaves the pose alone.
    if (bone >= 0) f.SetBoneLocalPosition(bone, ww::Vec2{targetPosition.x, targetPosition.y});
  });
}

void PlayerSetIKPosition::OnDestroy() {
  // The callback captures this, and the figure may outlive the component, so it has to be removed
  // here.
  if (ww::SkeletonFigure* figure = skeletonAnimation.get(); figure && callback_ >= 0)
    figure->RemoveLocalUpdate(callback_);
  callback_ = -1;
}

// With the object at (2, 1), a pos of (5, 3) is stored as (3, 2). The offset stays fixed until the
// next call, so the aim moves along with the object.
void PlayerSetIKPosition::SetAnimIK(ww::Vec3 pos) { targetPosition = pos - transform().position(); }

WW_COMPONENT(Tutorial) {
  t.Field("canvasG", &Tutorial::canvasG)
      .Field("textTutorial", &Tutorial::textTutorial)
      .Field("objTutorial", &Tutorial::objTutorial)
      .Field("timeDelay", &Tutorial::timeDelay)
      .Field("objButtonImpulse", &Tutorial::objButtonImpulse)
      .Op("ShowTutorial", &Tutorial::ShowTutorial);
}

WW_COMPONENT(CloseTutorial) {}

WW_COMPONENT(DisableDialog) {
  t.Field("timeToDestroy", &DisableDialog::timeToDestroy)
      .Field("myCurrentLevel", &DisableDialog::myCurrentLevel)
      .Field("isDisabledDialog", &DisableDialog::isDisabledDialog);
}

WW_COMPONENT(LanguageController) {
  t.Field("PTtext1", &LanguageController::PTtext1)
      .Field("PTtext2", &LanguageController::PTtext2)
      .Field("ENtext1", &LanguageController::ENtext1)
      .Field("ENtext2", &LanguageController::ENtext2)
      .Field("text1", &LanguageController::text1)
      .Field("text2", &LanguageController::text2);
}

WW_COMPONENT(Analytics) {}

WW_COMPONENT(PlayerSetIKPosition) {
  t.Field("boneName", &PlayerSetIKPosition::boneName)
      .Field("targetPosition", &PlayerSetIKPosition::targetPosition)
      .Field("skeletonAnimation", &PlayerSetIKPosition::skeletonAnimation)
      .Op("SetAnimIK", &PlayerSetIKPosition::SetAnimIK);
}

}  // namespace wallward
