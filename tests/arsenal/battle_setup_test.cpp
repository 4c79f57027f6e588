/*
 * Checks what opening a level writes to the preference store and what winning it adds. The tests
 * prepare the store, call Open to run the start sequence and, where needed, Win to finish the
 * battle, then read the keys back. The store outlives a single battle: the gift and challenge
 * tests rely on that for their second Open, while the table tests wipe it between rows.
 */
#include <gtest/gtest.h>

#include <map>

#include "arsenal/the_fortrest.h"
#include "command_fixture.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/platform_info.h"

using namespace wallward;
using arsenal_test::CommandTest;

namespace {

class SetupTest : public CommandTest {
 protected:
  // Needs an open level, since the GameManager instance is used without a check. The frame after
  // Victory lets pending work run before the test reads the store.
  void Win() {
    GameManager::Instance->StartGame();
    GameManager::Instance->Victory();
    Step();
  }
};

// One row of the start table, listing only the keys it checks. The maps order their keys by
// pointer, not by text, so nothing may depend on the order in which they are walked.
struct StartCase {
  const char* level;
  int reached;                        // "LevelReached"
  std::map<const char*, int> before;  // keys already in the store
  std::map<const char*, int> after;   // keys the start must leave
};

TEST_F(SetupTest, TheLevelDecidesCoinsTiersAndModes) {
  using namespace keys;
  // Several rows sit on either side of a limit: the coin cap is 300 on level 10 and 400 on 11, and
  // LessCoin on level 40 is 1 with 45 reached but 0 with 39. Levels 701, 703, 707 and 905 appear
  // twice, and having the completion key set beforehand drops their cap from 1000 to 1.
  const StartCase cases[] = {
      {"40", 45, {}, {{maxCoin, 400}, {LessCoin, 1}, {isGetCoin50, 0}, {isLevelHistoryMode, 1}}},
      {"40", 39, {}, {{LessCoin, 0}}},
      {"10", 0, {}, {{maxCoin, 300}, {LessCoin, 0}, {isLevelHistoryMode, 1}}},
      {"11", 0, {}, {{maxCoin, 400}}},
      {"41", 0, {}, {{maxCoin, 500}}},
      {"51", 0, {}, {{maxCoin, 500}, {isGetCoin50, 1}}},
      {"71", 0, {}, {{maxCoin, 600}, {isGetCoin50, 1}}},
      {"90", 0, {}, {{isGetCoin50, 1}}},
      {"91", 0, {}, {{maxCoin, 600}, {isGetCoin50, 2}}},
      {"250", 0, {}, {{isLevelHistoryMode, 1}}},
      // Premium: the discovered-level cap is overridden later in the sequence.
      {"899", 0, {}, {{maxCoin, 500}, {isLevelHistoryMode, 0}}},
      {"899", 0, {{PassedDiscoveredLevel1, 1}}, {{maxCoin, 500}}},
      {"701", 0, {}, {{maxCoin, 1000}, {isLevelHistoryMode, 0}}},
      {"701", 0, {{PassedDiscoveredLevel1, 1}}, {{maxCoin, 1}}},
      {"703", 0, {}, {{maxCoin, 1000}}},
      {"703", 0, {{PassedDiscoveredLevel2, 1}}, {{maxCoin, 1}}},
      {"903", 0, {}, {{maxCoin, 500}, {IsEnemyNoAttack, 1}, {IsPlayNoAttack, 1}}},
      {"707", 40, {}, {{maxCoin, 1000}, {isChallengeGame, 1}, {isLevelHistoryMode, 0}}},
      {"707", 40, {{Challenge2, 1}}, {{maxCoin, 1}, {isChallengeGame, 1}}},
      {"715", 0, {{Challenge6, 1}}, {{maxCoin, 1}}},
      {"905", 0, {}, {{maxCoin, 1000}, {isChallengeGame, 0}}},
      {"905", 0, {{ChallengeHiddenLevel, 1}}, {{maxCoin, 1}}},
      {"511", 0, {}, {{isPlayEpicGameMode, 1}, {lifeStealX, 4}, {isLevel511, 1}, {isLevelHistoryMode, 0}}},
      {"501", 0, {}, {{isPlayEpicGameMode, 1}, {isLevel501, 1}}},
      {"503", 0, {}, {{isPlayEpicGameMode, 1}, {isLevel501, 0}}},
      {"521", 0, {}, {{isPlayLegendaryGameMode, 1}, {isLevel521, 1}, {lifeStealX, 4}}},
      {"513", 0, {}, {{isPlayLegendaryGameMode, 1}, {isLevel521, 0}}},
      // What the start resets, and the gifts it creates only when absent.
      {"12",
       0,
       {{isMiniGameWin, 1},
        {BigBallCanExplode, 1},
        {isLevel509, 1},
        {isShieldBoosterEnabled, 1},
        {isFnishAndGoToNextGame, 1},
        {isFnishAndGoToEpicMap, 1},
        {objSpecialFire, 1},
        {IsGotGiftCoin3, 1}},
       {{isMiniGameWin, 0},
        {BigBallCanExplode, 0},
        {isLevel509, 0},
        {isShieldBoosterEnabled, 0},
        {isFnishAndGoToNextGame, 0},
        {isFnishAndGoToEpicMap, 0},
        {objSpecialFire, 0},
        {IsGotGiftCoin3, 1},
        {IsGotGiftCoin2, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " reached " << c.reached);
    // The wipe comes first, then the row's own values, then Open. Without the wipe a completion
    // key from an earlier row could lower a later row's cap.
    engine.prefs().DeleteAll();
    GlobalValue::LevelPass(c.reached);
    for (auto [k, v] : c.before) SetPref(k, v);
    Open(c.level);
    EXPECT_EQ(command()->modes.level, std::stoi(c.level));
    EXPECT_EQ(command()->modes.sceneName, c.level);
    // The default of -1 makes an absent key fail even where 0 is expected, so IsGotGiftCoin2 = 0
    // proves that the key was really written.
    for (auto [k, v] : c.after) EXPECT_EQ(Pref(k, -1), v) << k;
  }
}

TEST_F(SetupTest, GiftLevelsPayTheirCoinsOnce) {
  struct Case {
    const char* level;
    const char* key;
    int coins;
  } cases[] = {{"159", keys::IsGotGiftCoin2, 3000},
               {"165", keys::IsGotGiftCoin3, 5000},
               {"169", keys::IsGotGiftCoin4, 3000},
               {"160", nullptr, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    engine.prefs().DeleteAll();
    // Starting from 100 coins, level 159 must show 3100 after the first win and still 3100 after
    // the second. Level 160 has no gift and stays at 100.
    GlobalValue::SavedCoins(100);
    Open(c.level);
    Win();
    EXPECT_EQ(GlobalValue::SavedCoins(), 100 + c.coins);
    if (c.key) {
      EXPECT_EQ(Pref(c.key), 1);
    }
    // The store is not wiped here, so the gift key from the first win is still set.
    Open(c.level);
    Win();
    EXPECT_EQ(GlobalValue::SavedCoins(), 100 + c.coins) << "the second win pays no gift";
  }
}

TEST_F(SetupTest, VictoryRecordsCompletionsAndTutorials) {
  struct Case {
    const char* level;
    const char* key;
  } cases[] = {{"61", keys::isTutorialChallenge},
               {"95", keys::isTutorialEpic},
               {"141", keys::isTutorialLegendary},
               {"501", keys::Epic1},
               {"511", keys::EpicSpecial},
               {"513", keys::Legendary1},
               {"521", keys::LegendarySpecial},
               {"705", keys::Challenge1},
               {"715", keys::Challenge6},
               {"701", keys::PassedDiscoveredLevel1},
               {"703", keys::PassedDiscoveredLevel2},
               {"905", keys::ChallengeHiddenLevel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    engine.prefs().DeleteAll();
    Open(c.level);
    // Reading 0 after the start and 1 after the win shows that winning sets the key, not opening
    // the level.
    EXPECT_EQ(Pref(c.key), 0);
    Win();
    EXPECT_EQ(Pref(c.key), 1);
  }
}

// The start table sets Challenge2 by hand; here a real win sets it and the next start reads it
// back.
TEST_F(SetupTest, AChallengeWonOnceCapsItsNextBattleAtOneCoin) {
  Open("707");
  EXPECT_EQ(Pref(keys::maxCoin), 1000);
  Win();
  EXPECT_EQ(Pref(keys::Challenge2), 1);
  Open("707");
  EXPECT_EQ(Pref(keys::maxCoin), 1);
}

// Level 165 would otherwise pay 5000 and set IsGotGiftCoin3, so both staying 0 shows that the
// dodge key blocks the victory records.
TEST_F(SetupTest, TheDodgeRoundRecordsNothing) {
  SetPref(keys::isMinigameDodge, 1);
  GlobalValue::SavedCoins(0);
  Open("165");
  Win();
  EXPECT_EQ(Pref(keys::IsGotGiftCoin3), 0);
  EXPECT_EQ(GlobalValue::SavedCoins(), 0);
}

TEST_F(SetupTest, SpecialLevelsReportTheirCompletionButSendNothingOffAndroid) {
  struct Case {
    const char* level;
    ww::AnalyticsEvent event;
  } cases[] = {
      {"701", {"discovered_1_completed", "status", "discovered 1 completed"}},
      {"703", {"discovered_2_completed", "status", "discovered 2 completed"}},
      {"899", {"level_premium_completed", "status", "level premium completed"}},
      {"903", {"switch_minigame_completed", "status", "switch minigame"}},
      {"905", {"challenge_hidden_completed", "status", "challenge hidden level completed"}},
  };
  int sent = 0;
  analytics->transport = [&](const ww::AnalyticsEvent&) { ++sent; };
  for (bool android : {false, true}) {
    engine.platform().OverrideAndroid(android);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.level << (android ? " on Android" : ""));
      engine.prefs().DeleteAll();
      analytics->ClearRecorded();
      Open(c.level);
      Win();
      ww::AnalyticsEvent expected = c.event;
      // The event is recorded on both platforms and only its sent mark differs. Comparing whole
      // lists also fails if a second event appears.
      expected.sent = android;
      EXPECT_EQ(analytics->recorded(), std::vector<ww::AnalyticsEvent>{expected});
    }
  }
  // Five levels ran in each of two passes, and only the Android pass may reach the transport.
  EXPECT_EQ(sent, 5);
  engine.platform().OverrideAndroid(false);
  // An ordinary level reports nothing.
  analytics->ClearRecorded();
  Open("12");
  Win();
  EXPECT_TRUE(analytics->recorded().empty());
}

TEST_F(SetupTest, TheEpicSpecialLevelsFortressGetsItsExtraWall) {
  GlobalValue::StrongWallExtra(0.5f);
  Battle b = Units(2, 0, 0);
  // The text ends in a comma so that other entries can follow it in an object list.
  b.extraObjects =
      R"({"name":"Fortress","position":[-8,2,0],"layer":"Fortress","components":[{"type":"TheFortrest"}]},)";
  Open("511", b);
  Step();
  ASSERT_TRUE(TheFortrest::Instance);
  EXPECT_FLOAT_EQ(TheFortrest::Instance->maxHealth, 6500);
  // Current health must match the raised maximum, so the fortress starts the battle full and not
  // short by the extra wall.
  EXPECT_FLOAT_EQ(TheFortrest::Instance->currentHealth, 6500);
  EXPECT_EQ(Pref(keys::isPlayEpicGameMode), 1);
  EXPECT_EQ(Pref(keys::lifeStealX), 4);
}

}  // namespace
