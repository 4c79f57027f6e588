#pragma once
// The interface fixture scene ("UiFixture": a wall, an archer command, a long wave
// and the battle interface) running on the game's real content and engine services,
// driven through the headless driver as a player or a script would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arsenal/archer_manager.h"
#include "arsenal/the_fortrest.h"
#include "battle_ui/menu_manager.h"
#include "core/global_value.h"
#include "platform/app_services.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/headless_driver.h"
#include "platform/time.h"
#include "support/shipped_game.h"

namespace battle_ui_test {

inline const std::string kUi = "\"[UI] Battle Interface/";

class BattleUi : public testsupport::ShippedGame {
 protected:
  BattleUi() { wallward::GlobalValue::levelPlaying = 1; }

  void Load() { Run("load UiFixture"); }
  // Past the get-ready second: the battle runs.
  void LoadAndStart() {
    Load();
    Run("run 1.2");
  }
  // A path under the interface's root, quoted for the driver.
  static std::string Ui(const std::string& path) { return kUi + path + "\""; }
  void Click(const std::string& path) { Run("click " + Ui(path)); }
  ww::Json TryClick(const std::string& path) { return driver->Execute("click " + Ui(path)); }
  bool Active(const std::string& path) { return Run("active " + Ui(path))["active"].get<bool>(); }
  std::string TextOf(const std::string& path) {
    return Run("get " + Ui(path) + " Text text")["value"].get<std::string>();
  }
  bool Interactable(const std::string& path) {
    return Run("get " + Ui(path) + " Button interactable")["value"].get<bool>();
  }
  void Step(int n = 1) { Run("step " + std::to_string(n)); }
  void RunFor(double seconds) { Run("run " + std::to_string(seconds)); }
  float TimeScale() const { return ww::Time::timeScale(); }
  int Pref(const char* key, int def = 0) { return engine.prefs().GetInt(key, def); }
  void SetPref(const char* key, int v) { engine.prefs().SetInt(key, v); }
  int Coins() { return wallward::GlobalValue::SavedCoins(); }
  wallward::TheFortrest& Fortress() { return *wallward::TheFortrest::Instance.get(); }
  wallward::ArcherManager& Archers() { return *wallward::ArcherManager::Instance.get(); }
  wallward::MenuManager& Menu() { return *wallward::MenuManager::Instance.get(); }
};

}  // namespace battle_ui_test
