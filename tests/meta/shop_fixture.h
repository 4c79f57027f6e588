#pragma once
// The shipped shop panel where the player meets it, driven through the headless driver:
// the splash scene first (it leaves the shop's prices, GameMode, alive for every later
// scene), then a scene with the shop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arsenal/archer_manager.h"
#include "arsenal/player_archer.h"
#include "arsenal/the_fortrest.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/app_services.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_driver.h"
#include "platform/ui_widgets.h"
#include "support/shipped_game.h"

namespace meta_test {

namespace keys = wallward::keys;

class ShopScene : public testsupport::ShippedGame {
 protected:
  ShopScene() { wallward::GlobalValue::levelPlaying = 1; }

  ww::Json Try(const std::string& line) { return driver->Execute(line); }
  void Step(int n = 1) { Run("step " + std::to_string(n)); }
  void RunFor(double seconds) { Run("run " + std::to_string(seconds)); }

  // The battle fixture scene with its end screens' shop open, after the splash.
  void OpenBattleShop() {
    Run("load Logo");
    Run("load UiFixture");
    Run("run 1.2");
    Run("call " + kMenu + " MenuManager OpenShop true");
    Step();
    ASSERT_TRUE(Active("")) << "the shop shows";
  }

  // Paths under the shop panel of the open scene.
  std::string root = "\"[UI] Battle Interface/Shop/ShopPanel";
  std::string P(const std::string& path) const { return root + (path.empty() ? "" : "/" + path) + "\""; }
  void Click(const std::string& path) { Run("click " + P(path)); }
  // A tab button, and the frame in which the page's cards start.
  void Tab(int i) {
    Click("Tabs/Tab" + std::to_string(i));
    Step();
  }
  bool TryClick(const std::string& path) { return Try("click " + P(path)).value("ok", false); }
  bool Active(const std::string& path) { return Run("active " + P(path))["active"].get<bool>(); }
  std::string TextOf(const std::string& path) {
    return Run("get " + P(path) + " Text text")["value"].get<std::string>();
  }
  std::string Sprite(const std::string& path) {
    return Run("get " + P(path) + " Image sprite")["value"].get<std::string>();
  }
  bool ButtonEnabled(const std::string& path) {
    ww::GameObject* go = engine.world().FindByPath(P(path).substr(1, P(path).size() - 2));
    EXPECT_NE(go, nullptr) << path;
    auto* b = go ? go->GetComponent<ww::Button>() : nullptr;
    return b && b->IsInteractable();
  }
  // How many of the first `n` dots of a card are lit.
  int LitDots(const std::string& card, int n = 5) {
    int lit = 0;
    for (int i = 1; i <= n; ++i) lit += Sprite(card + "/Dots/Dot" + std::to_string(i)) == "ui/dot_on";
    return lit;
  }
  int Pref(const char* key, int def = 0) { return engine.prefs().GetInt(key, def); }
  float PrefF(const char* key) { return engine.prefs().GetFloat(key, 0); }
  void SetPref(const char* key, int v) { engine.prefs().SetInt(key, v); }
  int Coins() { return wallward::GlobalValue::SavedCoins(); }
  void SetCoins(int c) { wallward::GlobalValue::SavedCoins(c); }

  int ActiveArchers() {
    int n = 0;
    for (auto& a : wallward::ArcherManager::Instance->archers)
      if (a && a->gameObject()->activeInHierarchy()) ++n;
    return n;
  }

  inline static const std::string kMenu = "\"[UI] Battle Interface\"";
};

}  // namespace meta_test
