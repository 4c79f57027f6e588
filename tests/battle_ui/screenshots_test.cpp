// Renders the battle screens for the documentation. Not part of the normal run:
//   WALLWARD_SHOTS=docs/screenshots ./test_battle_ui --gtest_also_run_disabled_tests --gtest_filter='*Screens*'
#include <cstdlib>

#include "battle_ui_fixture.h"
#include "core/game_manager.h"
#include "core/pref_keys.h"
#include "platform/camera.h"

namespace battle_ui_test {
namespace keys = wallward::keys;

// Puts a battle into a presentable state and saves named pictures of it. Without the output folder
// the skip in SetUp returns before anything is loaded, and the test body does not run.
class Screens : public BattleUi {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("WALLWARD_SHOTS");
    if (!dir) GTEST_SKIP() << "set WALLWARD_SHOTS to the output folder";
    out = dir;
    SetPref(keys::LevelReached, 160);
    wallward::GlobalValue::SavedCoins(12450);
    wallward::GlobalValue::levelPlaying = 27;
    LoadAndStart();
    Menu().isEnableSpecialArcher = false;
    Menu().isEnableSpecialLife = false;
    SetPref(keys::isLevelHistoryMode, 1);
    RunFor(8);
    wallward::GameManager::Instance->CoinBattle = 140;
    // The wall's health is written directly, so the bar is told separately. It glides towards its
    // target, and the two seconds below let it settle near 64% before a picture is taken.
    Fortress().currentHealth = 640;
    Menu().UpdateHealthbar(640, 1000);
    RunFor(2);
  }
  // With docs/screenshots as the folder, "hud" becomes docs/screenshots/battle_ui_hud.png.
  void Shot(const std::string& name) { Run("screenshot " + out + "/battle_ui_" + name + ".png"); }
  std::string out;
};

// All pictures come from one running battle, so each panel is closed before the next one opens.
// Victory comes last because it ends the battle.
TEST_F(Screens, DISABLED_RenderScreens) {
  // The battle with a boost running at the fast speed.
  Click("UI/Actions/BoostButton");
  Click("UI/BoostPanel/Items/Triple");
  // Set after the item is used, because using one closes the panel and puts the speed back to
  // normal.
  ww::Time::setTimeScale(1.5f);
  SetPref(keys::isChangeSpeed, 1);
  RunFor(3);
  Shot("hud");

  Click("UI/Actions/BoostButton");
  Step(2);
  Shot("boost_panel");
  Click("UI/Actions/BoostButton");
  Step(2);

  Click("UI/PauseButton");
  Step();
  Shot("pause");
  Click("PauseUI/Panel/Resume");
  Step();

  Click("UI/Actions/PotionsButton");
  Step();
  Shot("potions");
  Click("PotionsPanel/Panel/Close");
  Click("UI/Actions/Shop2Button");
  Step();
  Shot("extra_shop");
  Click("ExtraPanel2/Panel/Close");
  Step();

  Run("call @GameManager GameManager Victory");
  RunFor(5);
  Shot("victory");
}

TEST_F(Screens, DISABLED_RenderDefeat) {
  Run("call @GameManager GameManager GameOver");
  // The defeat screen needs one and a half seconds to appear.
  RunFor(2);
  Shot("defeat");
}

}  // namespace battle_ui_test

namespace battle_ui_test {

// Other screen shapes: a wide phone and a square-ish desktop window.
TEST_F(Screens, DISABLED_RenderOtherShapes) {
  for (auto [w, h] : {std::pair{2400, 1080}, std::pair{1024, 768}}) {
    ww::Screen::SetSize(w, h);
    // A frame has to pass for the screen to be drawn at its new size before the picture is taken.
    Step();
    Shot("shape_" + std::to_string(w) + "x" + std::to_string(h));
    Click("UI/Actions/PotionsButton");
    Step();
    Shot("shape_potions_" + std::to_string(w) + "x" + std::to_string(h));
    Click("PotionsPanel/Panel/Close");
  }
  // The screen size is global and would otherwise carry over into tests that run later in the same
  // process.
  ww::Screen::SetSize(1280, 720);
}

}  // namespace battle_ui_test
