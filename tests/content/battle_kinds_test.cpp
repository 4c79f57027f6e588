// Kinds of battle in the shipped battle scene: what one battle leaves in the store must not
// decide the next, and a spawner runs its waves once and stops at a game over.
#include <algorithm>

#include "battle_ui/ui_ui.h"
#include "core/pref_keys.h"
#include "meta/select_to_legendary_game.h"
#include "platform/headless_driver.h"
#include "shipped_battle.h"

namespace {

using content_test::ShippedBattle;
using wallward::GameState;
namespace keys = wallward::keys;

// An epic flag left over from an earlier battle makes the spawner start itself as well as
// on the battle's start: it still plays each enemy once.
TEST_F(ShippedBattle, TheSpawnerRunsItsWavesOnceWhateverTheKeysSay) {
  engine.prefs().SetInt(keys::isPlayEpicGameMode, 1);
  engine.prefs().SetInt(keys::isLevelHistoryMode, 1);
  Open(1, /*asTheMenuDoes=*/false);
  int most = 0;
  RunUntil(70, [&] {
    if (spawner()) most = std::max(most, spawner()->currentSpawn);
    return false;
  });
  ASSERT_NE(spawner(), nullptr);
  EXPECT_GT(most, 0);
  EXPECT_LE(most, spawner()->totalEnemy);
}

// Legendary battles hold their spawner until the items are chosen; a game over after that
// (the wall falls, the player gives up) still stops the waves.
TEST_F(ShippedBattle, AGameOverStopsAHeldSpawner) {
  Open(513);
  RunUntil(2, [] { return false; });
  auto* screen =
      dynamic_cast<wallward::SelectToLegendaryGame*>(ww::HeadlessDriver::ResolvePath(engine, "@SelectToLegendaryGame")
                                                         ->GetComponentByTypeName("SelectToLegendaryGame"));
  ASSERT_NE(screen, nullptr);
  screen->GoItemLegendaryMode();
  ASSERT_TRUE(RunUntil(60, [&] { return spawner() && spawner()->currentSpawn >= 3; }));
  ASSERT_NE(gm(), nullptr);
  gm()->GameOver();
  const int spawnedAtTheEnd = spawner()->currentSpawn;
  ASSERT_LT(spawnedAtTheEnd, spawner()->totalEnemy);
  RunUntil(30, [] { return false; });
  EXPECT_EQ(spawner()->currentSpawn, spawnedAtTheEnd);
}

// The battle scene serves levels past the map's last waves; such a battle is never won
// and writes no progress.
TEST_F(ShippedBattle, ALevelWithoutWavesIsNeverWon) {
  Open(200);
  RunUntil(15, [] { return false; });
  ASSERT_NE(gm(), nullptr);
  EXPECT_NE(gm()->State, GameState::Success);
  EXPECT_FALSE(engine.prefs().HasKey(keys::LevelReached));
  EXPECT_TRUE(Active("Canvas/Notice")) << "the notice says why nothing comes";
}

// The epic and legendary specials steal four times the life; the health text says so
// from the start, although the battle's set-up writes the factor after the wall drew it.
TEST_F(ShippedBattle, TheSpecialBattlesShowTheirTitleAndLifeSteal) {
  for (int level : {511, 521}) {
    SCOPED_TRACE(level);
    Open(level);
    RunUntil(2, [] { return false; });
    auto hud = engine.world().FindObjectsOfType<wallward::UI_UI>();
    ASSERT_EQ(hud.size(), 1u);
    ASSERT_NE(hud[0]->health.get(), nullptr);
    EXPECT_NE(hud[0]->health->text.find("(4X)"), std::string::npos) << hud[0]->health->text;
    ASSERT_NE(hud[0]->levelName.get(), nullptr);
    EXPECT_EQ(hud[0]->levelName->text, level == 511 ? "EPIC SPECIAL" : "LEGENDARY SPECIAL");
    engine.world().DestroyEverything();
  }
}

}  // namespace
