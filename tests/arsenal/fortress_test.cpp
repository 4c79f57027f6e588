/*
 * Tests the fortress: its starting health, its answer to hits, and how its fall ends the battle. A
 * test opens a scene whose name is the level number, strikes the fortress through TakeDamage, then
 * reads the fortress, the recording menu and the game manager. Preferences that shape the starting
 * health must be set before the scene opens.
 */
#include <gtest/gtest.h>

#include "arsenal/the_fortrest.h"
#include "arsenal_fixture.h"
#include "core/global_value.h"
#include "core/pref_keys.h"

using namespace wallward;
using arsenal_test::ArsenalTest;

namespace {

class FortressTest : public ArsenalTest {
 protected:
  // Opens a battle scene named `scene` holding the fortress and the battle menu.
  TheFortrest* Open(const std::string& scene) {
    AddScene(scene, R"({"objects":[
        {"name":"GameManager","components":[{"type":"GameManager"}]},
        {"name":"Menu","components":[{"type":"RecordingMenu"}]},
        {"name":"Fortress","position":[-8,2,0],"layer":"Fortress",
         "components":[{"type":"TheFortrest","shakeX":true}]}]})");
    Switch(scene);
    Step();
    return TheFortrest::Instance.get();
  }
  // Looked up at each call, because a test may open several scenes and a kept pointer would belong
  // to an earlier one.
  arsenal_test::RecordingMenu* menu() { return engine.world().FindObjectOfType<arsenal_test::RecordingMenu>(); }
};

struct HealthCase {
  const char* name;
  const char* scene;
  float wall;        // "StrongWallExtra"
  int life;          // "isIncreasesLife"
  const char* flag;  // a kind-of-battle key set to 1, or null
  float expected;
};

TEST_F(FortressTest, MaximumHealthFromUpgradesAndLevel) {
  // The wall upgrade adds a fraction of the basic 1000, not of the sum with the life bonus: level
  // 12 gives 1000 + 3000 + 0.2 * 1000 = 4200, and level 703 gives 1000 + 3000 + 500 = 4500.
  const HealthCase cases[] = {
      {"epic special", "511", 0.5f, 0, nullptr, 6500},
      {"epic 509", "509", 0, 3000, nullptr, 4000},
      {"history level with the life bonus", "12", 0.2f, 3000, keys::isLevelHistoryMode, 4200},
      {"discovered level 2", "703", 0.5f, 3000, keys::isDiscoveredLevel2, 4500},
      {"switch level ignores upgrades", "903", 0.5f, 3000, keys::isSwitchLevel, 1000},
      {"premium level ignores upgrades", "899", 1.0f, 0, keys::isPremiumLevel, 1000},
      {"discovered level 1: one hit", "701", 0.5f, 0, keys::isDiscoveredLevel1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the kind-of-battle flag left by the previous row, which would otherwise still count
    // in this one.
    engine.prefs().DeleteAll();
    GlobalValue::StrongWallExtra(c.wall);
    GlobalValue::isIncreasesLife(c.life);
    if (c.flag) SetPref(c.flag, 1);
    TheFortrest* f = Open(c.scene);
    ASSERT_TRUE(f);
    EXPECT_FLOAT_EQ(f->maxHealth, c.expected);
    EXPECT_FLOAT_EQ(f->currentHealth, c.expected);
    // Stops here on an empty record, since back() on an empty container is undefined.
    ASSERT_FALSE(menu()->healthbar.empty());
    EXPECT_FLOAT_EQ(menu()->healthbar.back().first, c.expected);
    EXPECT_FLOAT_EQ(menu()->healthbar.back().second, c.expected);
  }
}

TEST_F(FortressTest, HitLowersHealthShakesAndComesBackToRest) {
  TheFortrest* f = Open("12");
  f->TakeDamage(50.5f, {}, {}, nullptr, BODYPART::NONE, nullptr);
  EXPECT_FLOAT_EQ(f->currentHealth, 949.5f);
  EXPECT_FLOAT_EQ(menu()->healthbar.back().first, 949.5f);
  // Gathered over ten frames, because a shake may pass through the rest position in a single one.
  bool moved = false;
  for (int i = 0; i < 10; ++i) {
    Step();
    moved = moved || f->transform().position().x != -8.f;
    EXPECT_FLOAT_EQ(f->transform().position().y, 2.f);  // shakeY is off
  }
  EXPECT_TRUE(moved);
  Step(20);
  EXPECT_EQ(f->transform().position(), ww::Vec3(-8, 2, 0));
}

TEST_F(FortressTest, ShieldSwallowsHits) {
  TheFortrest* f = Open("12");
  // Switched on after the scene has opened, so the shield must be honoured at the moment of the
  // hit.
  SetPref(keys::isShieldBoosterEnabled, 1);
  // An unchanged count shows that a swallowed hit does not even redraw the health bar.
  size_t bars = menu()->healthbar.size();
  f->TakeDamage(50, {}, {}, nullptr, BODYPART::NONE, nullptr);
  EXPECT_FLOAT_EQ(f->currentHealth, 1000);
  EXPECT_EQ(menu()->healthbar.size(), bars);
  Step();
  EXPECT_EQ(f->transform().position(), ww::Vec3(-8, 2, 0));
}

TEST_F(FortressTest, FallLosesTheBattleOnce) {
  TheFortrest* f = Open("12");
  GameManager::Instance->StartGame();
  // Leaves 1 of 1000, so the battle goes on; the next point brings health to exactly 0, which
  // already counts as the fall.
  f->TakeDamage(999, {}, {}, nullptr, BODYPART::NONE, nullptr);
  EXPECT_EQ(GameManager::Instance->State, GameState::Playing);
  f->TakeDamage(1, {}, {}, nullptr, BODYPART::NONE, nullptr);
  EXPECT_EQ(GameManager::Instance->State, GameState::GameOver);
  EXPECT_EQ(Pref(keys::isGameEnd), 1);
  f->TakeDamage(10, {}, {}, nullptr, BODYPART::NONE, nullptr);  // still counted, no second end
  EXPECT_FLOAT_EQ(f->currentHealth, -10);
  EXPECT_EQ(GameManager::Instance->State, GameState::GameOver);
}

TEST_F(FortressTest, DiscoveredLevelOneEndsAtTheFirstHit) {
  // Set before opening, as this flag makes the starting health 1; the hit of 5 is then more than
  // enough.
  SetPref(keys::isDiscoveredLevel1, 1);
  TheFortrest* f = Open("701");
  GameManager::Instance->StartGame();
  f->TakeDamage(5, {}, {}, nullptr, BODYPART::NONE, nullptr);
  EXPECT_EQ(GameManager::Instance->State, GameState::GameOver);
}

TEST_F(FortressTest, InEpicModeTheFallIsAVictoryWithoutCoins) {
  SetPref(keys::isPlayEpicGameMode, 1);
  TheFortrest* f = Open("503");
  GameManager::Instance->StartGame();
  // Battle coins and time scale start away from their expected end values, so the checks prove
  // that the victory resets them to 0 and 1. The saved coins must stay as they were, so the 700
  // are not banked.
  GameManager::Instance->CoinBattle = 700;
  int coins = GlobalValue::SavedCoins();
  ww::Time::setTimeScale(1.5f);
  f->TakeDamage(2000, {}, {}, nullptr, BODYPART::NONE, nullptr);
  EXPECT_EQ(GameManager::Instance->State, GameState::Success);
  EXPECT_EQ(GameManager::Instance->CoinBattle, 0);
  EXPECT_EQ(menu()->victoryRoutines, 1);
  EXPECT_FLOAT_EQ(ww::Time::timeScale(), 1);
  EXPECT_EQ(GlobalValue::SavedCoins(), coins);
}

}  // namespace
