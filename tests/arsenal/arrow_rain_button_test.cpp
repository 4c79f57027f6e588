// The arrow-rain button: when it may be pressed, and what it shows meanwhile.
#include <gtest/gtest.h>

#include "arsenal/arrow_rain_btn.h"
#include "arsenal/arrow_rain_controller.h"
#include "arsenal_fixture.h"
#include "core/game_manager.h"
#include "core/pref_keys.h"
#include "platform/ui_widgets.h"

namespace {

using namespace wallward;
using arsenal_test::ArsenalTest;

// Open has to run first in each test: it loads the scene and fills the pointers below, which are
// null until then.
class ArrowRainButton : public ArsenalTest {
 protected:
  void Open() {
    AddScene("12", R"({"objects":[
        {"name":"GameManager","components":[{"type":"GameManager"}]},
        {"name":"Begin","components":[{"type":"ParticleSystem","rate":20}]},
        {"name":"End","components":[{"type":"ParticleSystem","rate":30}]},
        {"name":"Rain","components":[{"type":"ArrowRainController","beginFX":{"ref":"Begin"},"endFX":{"ref":"End"}}]},
        {"name":"Canvas","components":[{"type":"Canvas"},{"type":"RectTransform"}],"children":[
          {"name":"RainButton","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"},
            {"type":"ArrowRainBtn","button":{"ref":"Canvas/RainButton","component":"Button"},
             "cooldownFill":{"ref":"Canvas/RainButton/Charge","component":"Image"},
             "cooldownText":{"ref":"Canvas/RainButton/Timer","component":"Text"},"firstCharge":8,"cooldown":20}],
           "children":[
             {"name":"Charge","components":[{"type":"RectTransform"},{"type":"Image","fillMethod":"Radial360"}]},
             {"name":"Timer","components":[{"type":"RectTransform"},{"type":"Text"}]}]}]}]})");
    Switch("12");
    Step();
    // The pointers lead into the loaded scene, so a test that opens twice gets all of them fetched
    // again here.
    rain = ArrowRainController::Instance.get();
    ww::GameObject* b = engine.world().FindByPath("Canvas/RainButton");
    btn = b->GetComponent<ArrowRainBtn>();
    button = b->GetComponent<ww::Button>();
    fill = engine.world().FindByPath("Canvas/RainButton/Charge")->GetComponent<ww::Image>();
    timer = engine.world().FindByPath("Canvas/RainButton/Timer")->GetComponent<ww::Text>();
    // The first charge is measured from this moment: at shown + 2, six of the eight seconds in
    // firstCharge remain.
    shown = engine.time().time;
  }
  ArrowRainController* rain = nullptr;
  ArrowRainBtn* btn = nullptr;
  ww::Button* button = nullptr;
  ww::Image* fill = nullptr;
  ww::Text* timer = nullptr;
  double shown = 0;
};

TEST_F(ArrowRainButton, ChargesFirstThenAfterEachVolley) {
  Open();
  GameManager::Instance->StartGame();
  // Charging: not pressable, a press does nothing, the sweep and the seconds shrink.
  StepUntil(shown + 2);
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(timer->text, "6");
  // The sweep is the share still to wait, 6 / 8 = 0.75; the tolerance absorbs the part of a frame
  // by which the clock may miss two seconds.
  EXPECT_NEAR(fill->fillAmount, 0.75f, 0.01f);
  // Shoot is called on the component, past the button, so this checks its own guard and not just
  // the greyed button.
  btn->Shoot();
  EXPECT_FALSE(rain->isShooting);

  // Full: pressable, nothing over it; a press starts the volley.
  StepUntil(shown + 8.05);
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(timer->text, "");
  EXPECT_EQ(fill->fillAmount, 0);
  btn->Shoot();
  EXPECT_TRUE(rain->isShooting);
  const double fired = engine.time().time;

  // While it falls the button is covered and silent.
  StepUntil(fired + 3);
  // A full cover with no number tells the volley apart from a charge, which shows both a sweep and
  // seconds.
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(fill->fillAmount, 1);
  EXPECT_EQ(timer->text, "");

  // The next charge counts from the volley's end (7.5 s after the press).
  StepUntil(fired + 7.6);
  EXPECT_FALSE(rain->isShooting);
  EXPECT_FALSE(button->interactable);
  // About 0.1 s of the new charge has gone, so 19.9 s remain; the text reads 20, where cutting off
  // the fraction would give 19.
  EXPECT_EQ(timer->text, "20");
  // 19.9 and 20.1 seconds after the volley's end enclose the cooldown of 20.
  StepUntil(fired + 7.5 + 19.9);
  EXPECT_FALSE(btn->IsReady());
  StepUntil(fired + 7.5 + 20.1);
  EXPECT_TRUE(btn->IsReady());
  EXPECT_TRUE(button->interactable);
}

TEST_F(ArrowRainButton, StaysClearOutsideTheRunningBattle) {
  Open();
  // Nine seconds outlast the first charge of eight, so the state of the battle is what still holds
  // the button back.
  StepUntil(shown + 9);
  EXPECT_FALSE(btn->IsReady());  // the battle has not started
  btn->Shoot();
  EXPECT_FALSE(rain->isShooting);
  GameManager::Instance->StartGame();
  Step();
  // One step after the start is enough, which shows that the charge ran on while the battle was
  // waiting.
  EXPECT_TRUE(btn->IsReady());
  GameManager::Instance->Victory();
  Step();
  EXPECT_FALSE(btn->IsReady());
  EXPECT_FALSE(button->interactable);
  btn->Shoot();
  EXPECT_FALSE(rain->isShooting);
}

TEST_F(ArrowRainButton, HidesWhereThePlayerAttacksOrOnlyDodges) {
  for (const char* mode : {keys::isPlayEpicGameMode, keys::isMinigameDodge}) {
    SCOPED_TRACE(mode);
    // Without the wipe the first mode's key would still be set in the second round and could hide
    // the button by itself.
    engine.prefs().DeleteAll();
    SetPref(mode, 1);
    Open();
    EXPECT_FALSE(btn->gameObject()->activeSelf());
  }
}

}  // namespace
