#pragma once
// The shipped main menu ("Menu") on the game's real content and engine services,
// driven through the headless driver as a player would, with a recording audio
// backend so that click sounds can be counted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../presentation/fake_audio.h"
#include "core/global_value.h"
#include "meta/main_menu_home_scene.h"
#include "meta/menu_call.h"
#include "platform/app_services.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/headless_driver.h"
#include "platform/time.h"
#include "support/shipped_game.h"

namespace meta_test {

class MenuTest : public testsupport::ShippedGame {
 protected:
  MenuTest() {
    audio = wallward::fakes::InstallFakeAudio(engine);
    wallward::GlobalValue::levelPlaying = 1;
    engine.platform().OverrideNowTicks(kNow);
  }
  ~MenuTest() override {
    engine.world().DestroyEverything();
    wallward::GlobalValue::levelPlaying = 1;
  }

  // Opens the menu and lets its first frames run (creation, start, the first update).
  void OpenMenu() {
    Run("load Menu");
    Step(2);
  }
  static std::string Q(const std::string& path) { return "\"Canvas/" + path + "\""; }
  void Click(const std::string& path) { Run("click " + Q(path)); }
  bool Active(const std::string& path) { return Run("active " + Q(path))["active"].get<bool>(); }
  std::string TextOf(const std::string& path) {
    return Run("get " + Q(path) + " Text text")["value"].get<std::string>();
  }
  bool Interactable(const std::string& path) {
    return Run("get " + Q(path) + " Button interactable")["value"].get<bool>();
  }
  void Back() {
    Run("key Escape");
    Step(2);
  }
  void Step(int n = 1) { Run("step " + std::to_string(n)); }
  void RunFor(double seconds) { Run("run " + std::to_string(seconds)); }
  std::string Scene() { return Run("scene")["scene"].get<std::string>(); }
  int Pref(const char* key, int def = 0) { return engine.prefs().GetInt(key, def); }
  void SetPref(const char* key, int v) { engine.prefs().SetInt(key, v); }
  int Clicks() const { return audio->CountShots("sfx/click"); }
  wallward::MainMenuHomeScene& Menu() { return *wallward::MainMenuHomeScene::Instance.get(); }
  // A level button on the map, by its number.
  static std::string LevelPath(int level) {
    const int world = (level - 1) / 10 + 1;
    return "MapUI/Strip/World " + std::to_string(world) + "/Levels/Level " + std::to_string(level);
  }

  static constexpr int64_t kNow = 638'000'000'000'000'000LL;
  wallward::fakes::FakeAudio* audio = nullptr;
};

}  // namespace meta_test
