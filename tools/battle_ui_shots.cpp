// Draws the battle screens for the documentation (docs/screenshots/battle_ui_*.png) from the
// interface fixture scene, headless:   wallward_battle_ui_shots docs/screenshots
// The hud, the boost panel, pause, potions, the extra shop, victory, defeat, and two other
// screen shapes (a wide phone, a square-ish desktop window).
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arsenal/the_fortrest.h"
#include "battle_ui/menu_manager.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "driven_shots.h"
#include "platform/app_services.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/headless_driver.h"
#include "platform/time.h"

namespace {

namespace keys = wallward::keys;

// Plays scripted stretches of a battle through the headless driver and saves pictures along the
// way. Start loads the scene and has to run first, because the other scripts click and call into
// what it loaded. A failed command is only remembered, so a script carries on to its end and main
// turns the result into the exit code. Each script gets its own object, since Screens ends in
// victory and Defeat in game over.
class Shots : public tools::DrivenShots {
 public:
  explicit Shots(std::string out) : DrivenShots("battle_ui_shots", std::move(out), ww::AppOptions{}) {}

  // The battle at level 27, eight seconds in, the wall hurt, coins earned.
  void Start() {
    // Progress, coins and level are written before the load, so anything reading them while the
    // scene starts finds these values.
    engine_.prefs().SetInt(keys::LevelReached, 160);
    wallward::GlobalValue::SavedCoins(12450);
    wallward::GlobalValue::levelPlaying = 27;
    Run("load UiFixture");
    Run("run 1.2");
    // Menu() dereferences the MenuManager instance without a null check, so this waits until the
    // scene is loaded.
    Menu().specials.isEnableSpecialArcher = false;
    Menu().specials.isEnableSpecialLife = false;
    engine_.prefs().SetInt(keys::isLevelHistoryMode, 1);
    Run("run 8");
    // Set after the eight seconds, so the fighting until then cannot alter them. The wall's health
    // and its bar are written separately, with the same 640.
    wallward::GameManager::Instance->CoinBattle = 140;
    wallward::TheFortrest::Instance->currentHealth = 640;
    Menu().UpdateHealthbar(640, 1000);
    Run("run 2");
  }

  void Screens() {
    Click("UI/Actions/BoostButton");
    Click("UI/BoostPanel/Items/Triple");
    ww::Time::setTimeScale(1.5f);
    engine_.prefs().SetInt(keys::isChangeSpeed, 1);
    Run("run 3");
    Shot("hud");

    Click("UI/Actions/BoostButton");
    Run("step 2");
    Shot("boost_panel");
    // The same button puts the panel away again before the pause menu is opened.
    Click("UI/Actions/BoostButton");
    Run("step 2");

    Click("UI/PauseButton");
    Run("step 1");
    Shot("pause");
    Click("PauseUI/Panel/Resume");
    Run("step 1");

    Click("UI/Actions/PotionsButton");
    Run("step 1");
    Shot("potions");
    Click("PotionsPanel/Panel/Close");
    Click("UI/Actions/Shop2Button");
    Run("step 1");
    Shot("extra_shop");
    Click("ExtraPanel2/Panel/Close");
    Run("step 1");

    // Called directly instead of being won, and last, because the pictures above need a battle
    // still going.
    Run("call @GameManager GameManager Victory");
    Run("run 5");
    Shot("victory");
  }

  void Defeat() {
    Run("call @GameManager GameManager GameOver");
    Run("run 2");
    Shot("defeat");
  }

  void OtherShapes() {
    for (auto [w, h] : {std::pair{2400, 1080}, std::pair{1024, 768}}) {
      ww::Screen::SetSize(w, h);
      Run("step 1");
      const std::string size = std::to_string(w) + "x" + std::to_string(h);
      Shot("shape_" + size);
      Click("UI/Actions/PotionsButton");
      Run("step 1");
      Shot("shape_potions_" + size);
      Click("PotionsPanel/Panel/Close");
    }
    ww::Screen::SetSize(1280, 720);
  }

 private:
  // The quotes keep the path in one piece, as the root's name contains spaces.
  void Click(const std::string& path) { Run("click \"[UI] Battle Interface/" + path + "\""); }
  void Shot(const std::string& name) { ShotAs("battle_ui_" + name + ".png"); }
  wallward::MenuManager& Menu() { return *wallward::MenuManager::Instance.get(); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wallward_battle_ui_shots OUTPUT_FOLDER\n");
    return 2;
  }
  // The braces destroy each Shots, and its world, before the next one is built.
  bool ok = true;
  {
    Shots shots(argv[1]);
    shots.Start();
    shots.Screens();
    ok = ok && shots.ok();
  }
  {
    Shots shots(argv[1]);
    shots.Start();
    shots.Defeat();
    ok = ok && shots.ok();
  }
  {
    Shots shots(argv[1]);
    shots.Start();
    shots.OtherShapes();
    ok = ok && shots.ok();
  }
  return ok ? 0 : 1;
}
