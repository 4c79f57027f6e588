/*
 * Runs real battles frame by frame inside a test. The constructor loads the content and installs
 * the services, Open switches to a level's scene, and RunUntil advances time while the test
 * watches through the lookup helpers. The current level lives in a global outside the engine, so
 * the destructor puts it back for the next test.
 */
#pragma once
// The shipped battle scene with the application's services, headless, opened the way the
// menu opens a level (its kind-of-battle keys written first).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/battle_kind_keys.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "platform/app_services.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/preferences.h"
#include "platform/ui_widgets.h"
#include "waves/level_enemy_manager.h"

namespace content_test {

class ShippedBattle : public ::testing::Test {
 public:
  // Preferences are kept in memory, so no test sees another's keys, and the fixed seed makes the
  // random choices repeat from run to run.
  ShippedBattle() {
    engine.SetContent(std::make_unique<ww::ContentLibrary>(WALLWARD_CONTENT_DIR));
    std::vector<ww::DataProblem> problems;
    engine.content()->Open(problems);
    for (auto& p : problems) ADD_FAILURE() << p.ToString();
    engine.SetPreferences(std::make_unique<ww::MemoryPreferenceStore>());
    engine.random().Seed(5);
    ww::AppOptions o;
    o.headless = true;
    o.contentDir = WALLWARD_CONTENT_DIR;
    ww::InstallServices(engine, o);
  }
  ~ShippedBattle() override {
    engine.world().DestroyEverything();
    wallward::GlobalValue::levelPlaying = 1;
  }
  // The keys and the level number are written before the switch, so they are in place when the
  // scene's objects come up. Passing false leaves the keys as the test set them.
  void Open(int level, bool asTheMenuDoes = true) {
    if (asTheMenuDoes) wallward::WriteBattleKindKeysForLevel(engine.prefs(), level, true);
    wallward::GlobalValue::levelPlaying = level;
    std::string why;
    ASSERT_TRUE(engine.scenes().SwitchNow(std::to_string(level), &why)) << why;
  }
  // Runs up to `seconds` of frames, calling `each` after every frame until it answers true.
  bool RunUntil(double seconds, const std::function<bool()>& each) {
    // The frame count is cut to a whole number: 2 seconds gives 120 frames.
    for (int f = 0; f < int(seconds * 60); ++f) {
      engine.Frame(1.0f / 60);
      if (each()) return true;
    }
    return false;
  }
  bool Active(const char* path) {
    // A path that finds nothing counts as inactive, so callers may ask before the object exists.
    ww::GameObject* g = engine.world().FindByPath(path);
    return g && g->activeInHierarchy();
  }
  // The floating texts showing right now.
  std::set<std::string> TextsShown() {
    std::set<std::string> out;
    for (ww::Text* t : engine.world().FindObjectsOfType<ww::Text>())
      if (t->gameObject()->activeInHierarchy()) out.insert(t->text);
    return out;
  }
  template <class T>
  T* On(const char* path) {
    ww::GameObject* g = engine.world().FindByPath(path);
    return g ? g->GetComponent<T>() : nullptr;
  }

  wallward::GameManager* gm() { return wallward::GameManager::Instance.get(); }
  wallward::LevelEnemyManager* spawner() { return wallward::LevelEnemyManager::Instance.get(); }

  ww::Engine engine;
};

}  // namespace content_test
