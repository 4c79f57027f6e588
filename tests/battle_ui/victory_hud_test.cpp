// The victory stars and the heads-up display.
#include "battle_ui_fixture.h"

#include "battle_ui/ui_ui.h"
#include "core/game_manager.h"
#include "core/pref_keys.h"
#include "waves/level_enemy_manager.h"

namespace battle_ui_test {
namespace keys = wallward::keys;

// In story levels the wall's remaining health decides: 600 still gives two stars and 601 gives
// three, while 0 gives none. Outside story mode health does not count, so even 1 of 1000 shows all
// three.
TEST_F(BattleUi, VictoryStarsFollowTheWallsAbsoluteHealth) {
  struct Case {
    bool story;
    float health;
    float maxHealth;
    int stars;
  };
  const Case cases[] = {
      {true, 401, 1000, 2}, {true, 600, 1000, 2},  {true, 601, 1000, 3}, {true, 350, 1000, 1},
      {true, 0, 1000, 0},   {true, 3500, 4000, 3}, {false, 1, 1000, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "story " << c.story << ", health " << c.health << "/" << c.maxHealth);
    LoadAndStart();
    SetPref(keys::isLevelHistoryMode, c.story ? 1 : 0);
    wallward::GlobalValue::levelPlaying = 12;
    // The stored 3 serves both kinds of case. A story win must replace it even with a worse
    // result, such as 1 star for 350 health; any other win must leave it as it was.
    wallward::GlobalValue::LevelStar(12, 3);  // an earlier, better result is overwritten
    Fortress().maxHealth = c.maxHealth;
    Fortress().currentHealth = c.health;
    Run("call @GameManager GameManager Victory");
    // Just past the two-second delay, so the screen is open but its stars are still to come. The
    // three seconds further down let them finish and the buttons appear.
    RunFor(2.1);
    ASSERT_TRUE(Active("VictotyUI"));
    EXPECT_FALSE(Active("VictotyUI/Panel/Buttons")) << "the buttons wait for the stars";
    RunFor(3);
    EXPECT_EQ(Active("VictotyUI/Panel/Star1"), c.stars >= 1);
    EXPECT_EQ(Active("VictotyUI/Panel/Star2"), c.stars >= 2);
    EXPECT_EQ(Active("VictotyUI/Panel/Star3"), c.stars >= 3);
    EXPECT_TRUE(Active("VictotyUI/Panel/Buttons"));
    EXPECT_EQ(wallward::GlobalValue::LevelStar(12), c.story ? c.stars : 3) << "stored for story levels only";
  }
}

TEST_F(BattleUi, AnEpicWinComesFromTheFallenWallNotFromTheBroadcast) {
  LoadAndStart();
  SetPref(keys::isPlayEpicGameMode, 1);
  // The damage is far above the wall's health, so it falls at once. In an epic battle that fall is
  // the win, and the game counts as ended before another frame runs.
  Fortress().TakeDamage(5000, {}, {}, nullptr, wallward::BODYPART::NONE, nullptr);
  EXPECT_EQ(Pref(keys::isGameEnd), 1);
  RunFor(2.1);
  EXPECT_TRUE(Active("VictotyUI")) << "the wall's own victory routine shows the screen";
  EXPECT_FALSE(Active("FailUI"));
}

TEST_F(BattleUi, AnEpicVictoryBroadcastAloneDoesNotOpenTheScreen) {
  LoadAndStart();
  SetPref(keys::isPlayEpicGameMode, 1);
  // In other battles this same call opens the screen after two seconds; in epic mode nothing may
  // have opened even after three.
  Run("call @GameManager GameManager Victory");
  RunFor(3);
  EXPECT_FALSE(Active("VictotyUI"));
}

TEST_F(BattleUi, StarsComeOneAfterAnotherWithASoundEach) {
  LoadAndStart();
  SetPref(keys::isLevelHistoryMode, 1);
  // Anything above 600 earns three stars, so the whole sequence can be watched.
  Fortress().currentHealth = 900;
  Run("call @GameManager GameManager Victory");
  // Stops right after the screen opens, so that each 0.6 s sample below finds one more star: 1, 2,
  // 3, and then still 3.
  RunFor(2.05);
  ASSERT_TRUE(Active("VictotyUI"));
  std::vector<int> starsSeen;
  for (int i = 0; i < 4; ++i) {
    RunFor(0.6);
    starsSeen.push_back(int(Active("VictotyUI/Panel/Star1")) + int(Active("VictotyUI/Panel/Star2")) +
                        int(Active("VictotyUI/Panel/Star3")));
  }
  EXPECT_EQ(starsSeen, (std::vector<int>{1, 2, 3, 3}));
}

TEST_F(BattleUi, MapButtonsOfTheVictoryScreenNeedProgressAndTheFinishedTutorial) {
  struct Case {
    int levelPass;
    int tutorial;
    bool shown;
  };
  // Both conditions must hold: level 20 is enough progress and 5 is not, and the tutorial value
  // has to be -1, since 20 with 0 still hides the button.
  for (const Case& c : {Case{5, -1, false}, Case{20, 0, false}, Case{20, -1, true}}) {
    SetPref(keys::LevelReached, c.levelPass);
    SetPref("TutorialGameModes", c.tutorial);
    LoadAndStart();
    Run("call @GameManager GameManager Victory");
    RunFor(2.2);
    EXPECT_EQ(Active("VictotyUI/Panel/MapButtons/EpicMap"), c.shown) << c.levelPass << " " << c.tutorial;
  }
}

TEST_F(BattleUi, HealthTextShowsTheMaximumARepairLifted) {
  SetPref(keys::LevelReached, 60);
  wallward::GlobalValue::SavedCoins(1000);
  LoadAndStart();
  ASSERT_FLOAT_EQ(Fortress().maxHealth, 1000);
  // The wall starts full, so a repair capped at the old maximum would change nothing. The purchase
  // raises health and maximum by 500 each, to 1500/1500, and costs 300 of the 1000 coins.
  Fortress().currentHealth = 1000;
  Click("UI/Actions/PotionsButton");
  ASSERT_TRUE(Active("PotionsPanel"));
  Click("PotionsPanel/Panel/Repair500/Buy");
  // No frame is stepped after the click, so the purchase has to refresh the text itself.
  EXPECT_EQ(TextOf("UI/Health/HealthBar/HealthText"), "1500/1500(1X)");
  EXPECT_FLOAT_EQ(Fortress().maxHealth, 1500);
  EXPECT_FALSE(Active("PotionsPanel"));
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(Coins(), 700);
}

TEST_F(BattleUi, HealthTextWritesFractionsAndTheLifeStealMultiplier) {
  LoadAndStart();
  // The multiplier is read when the bar is updated, so the preference has to be written before
  // each call. A fraction is kept, as in 812.5, while a whole number such as 750 gets no decimals.
  SetPref(keys::lifeStealX, 2);
  Menu().UpdateHealthbar(812.5f, 1000);
  EXPECT_EQ(TextOf("UI/Health/HealthBar/HealthText"), "812.5/1000(2X)");
  SetPref(keys::lifeStealX, 1);
  Menu().UpdateHealthbar(750, 1000);
  EXPECT_EQ(TextOf("UI/Health/HealthBar/HealthText"), "750/1000(1X)");
}

TEST_F(BattleUi, BarsApproachTheirTargetsAtAnyFrameRate) {
  LoadAndStart();
  auto* hud = Menu().uiControl.get();
  ASSERT_NE(hud, nullptr);
  // At speed 1 the gap to the target shrinks by a factor of e each second, which gives the 63%
  // expected below.
  hud->lerpSpeed = 1;
  auto* wave = hud->enemyWavePercentSlider.get();
  Menu().UpdateEnemyWavePercent(5, 20);
  // The target is the share of the wave reported: 5 of 20 is 0.25.
  EXPECT_FLOAT_EQ(hud->enemyWaveValue, 0.25f);
  // The spawner keeps reporting; hold the target still for the measurement.
  auto* spawner = wallward::LevelEnemyManager::Instance.get();
  spawner->StopAllCoroutines();
  // Empties the bar so the measurement starts from a known point. After one second it should stand
  // near 0.158, give or take 0.005.
  wave->SetValueWithoutNotify(0);
  RunFor(1);
  // One second closes about 63% of the distance (1 - 1/e).
  EXPECT_NEAR(wave->value, 0.25f * 0.632f, 0.25f * 0.02f);

  // Unclamped, the target would be -0.05.
  Menu().UpdateHealthbar(-50, 1000);
  EXPECT_FLOAT_EQ(hud->healthValue, 0.0f) << "clamped";
}

TEST_F(BattleUi, HudShowsTheLevelTitleAndTheBattlesCoins) {
  // The level is chosen before the load because the title is expected without any further update.
  wallward::GlobalValue::levelPlaying = 12;
  LoadAndStart();
  EXPECT_EQ(TextOf("UI/Progress/LevelName"), "LEVEL 12");
  wallward::GameManager::Instance->CoinBattle = 85;
  // The coin text follows the battle's counter from frame to frame, so it needs one step to catch
  // up.
  Step();
  EXPECT_EQ(TextOf("UI/Coins/CoinText"), "85");
}

// Every kind of battle has its own title; a key left by another kind changes nothing.
TEST_F(BattleUi, EachKindOfBattleHasItsOwnTitle) {
  struct Case {
    int level;
    const char* en;
    const char* pt;
  } cases[] = {
      {12, "LEVEL 12", "NÍVEL 12"},
      {503, "EPIC 2", "ÉPICO 2"},
      {511, "EPIC SPECIAL", "ÉPICO ESPECIAL"},
      {515, "LEGENDARY 2", "LENDÁRIO 2"},
      {521, "LEGENDARY SPECIAL", "LENDÁRIO ESPECIAL"},
      {701, "HIDDEN LEVEL 1", "NÍVEL OCULTO 1"},
      {703, "HIDDEN LEVEL 2", "NÍVEL OCULTO 2"},
      {709, "CHALLENGE 3", "DESAFIO 3"},
      {905, "HIDDEN CHALLENGE", "DESAFIO OCULTO"},
      {899, "PREMIUM LEVEL", "NÍVEL PREMIUM"},
      {903, "SWITCH LEVEL", "NÍVEL DO INTERRUPTOR"},
      {907, "MINI-GAME", "MINIJOGO"},
  };
  // The title depends on the level number and the language alone, so the table is checked without
  // loading a battle.
  for (const Case& c : cases) {
    EXPECT_EQ(wallward::UI_UI::BattleTitle(c.level, false), c.en) << c.level;
    EXPECT_EQ(wallward::UI_UI::BattleTitle(c.level, true), c.pt) << c.level;
  }
  // With the challenge key still at 1, level 12 must keep its ordinary title: the number decides,
  // not the key.
  SetPref(keys::GameModeChallenge, 1);  // left over from a challenge
  wallward::GlobalValue::levelPlaying = 12;
  LoadAndStart();
  EXPECT_EQ(TextOf("UI/Progress/LevelName"), "LEVEL 12");
}

}  // namespace battle_ui_test
