/*
 * Checks how the stored keys that decide the kind of the next battle are cleared and written. The
 * tests fill an in-memory store with leftovers of other battles, run the reset or the writer for
 * one level, and read every kind flag back. The remaining tests cover the mapping from level
 * number to kind and the player's choice between full and partial idle mode.
 */
#include "core/battle_kind_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/pref_keys.h"
#include "platform/preferences.h"

using namespace wallward;

namespace {

// Both the reset test and the level test walk this list, so a flag missing here could stay stale
// unnoticed. The two idle mode keys are left out because they hold a chosen mode, which the reset
// must keep.
const char* const kKindFlags[] = {keys::GameModeChallenge,  keys::isMinigameDodge,    keys::isPremiumLevel,
                                  keys::isDiscoveredLevel1, keys::isDiscoveredLevel2, keys::isChallengeGame,
                                  keys::isLevelHistoryMode, keys::isPlayEpicGameMode, keys::isPlayLegendaryGameMode,
                                  keys::isSwitchLevel,      keys::IsEnemyNoAttack,    keys::IsPlayNoAttack};

// A store as the switch level, an epic and a discovered battle leave it.
void LeaveStaleKeys(ww::PreferenceStore& p) {
  for (const char* k : kKindFlags) p.SetInt(k, 1);
  p.SetInt(keys::GameMode100Idle, 1);
  p.SetInt(keys::GameMode25Idle, 0);
}

TEST(BattleKindKeys, TheResetClearsEveryKindOfBattleFlag) {
  ww::MemoryPreferenceStore p;
  LeaveStaleKeys(p);
  ResetBattleKindKeys(p);
  // The default of -9 tells a key that was never written from one stored as 0; the flag must
  // really be stored.
  for (const char* k : kKindFlags) EXPECT_EQ(p.GetInt(k, -9), 0) << k;
  EXPECT_EQ(p.GetInt(keys::removeInterstitialAds), 1);
  EXPECT_EQ(p.GetInt(keys::GameMode100Idle), 1) << "the chosen mode is not a kind of battle";
}

// Each level's button after the menu's reset: the keys it sets and nothing stale beside them.
TEST(BattleKindKeys, EachKindOfLevelWritesItsButtonsKeys) {
  struct Case {
    int level;
    bool fullIdle;
    BattleKind kind;
    std::map<std::string, int> set;  // every other kind flag reads 0
  };
  // Only the story rows follow fullIdle. Level 501 gets the full mode although fullIdle is false,
  // and 513 the partial mode although it is true. A mode that is off is stored as -1 or 0,
  // depending on the key.
  const Case cases[] = {
      {37, true, BattleKind::Story, {{keys::GameMode100Idle, 1}, {keys::GameMode25Idle, 0}}},
      {37, false, BattleKind::Story, {{keys::GameMode100Idle, -1}, {keys::GameMode25Idle, 1}}},
      {501, false, BattleKind::Epic, {{keys::GameMode100Idle, 1}, {keys::GameMode25Idle, 0}}},
      {513, true, BattleKind::Legendary, {{keys::GameMode100Idle, -1}, {keys::GameMode25Idle, 1}}},
      {701,
       true,
       BattleKind::Discovered1,
       {{keys::isDiscoveredLevel1, 1}, {keys::isShowInterstitialAd, 1}, {keys::GameMode100Idle, -1}}},
      {703,
       true,
       BattleKind::Discovered2,
       {{keys::isDiscoveredLevel2, 1}, {keys::isShowInterstitialAd, 1}, {keys::GameMode25Idle, 1}}},
      {709,
       true,
       BattleKind::Challenge,
       {{keys::GameModeChallenge, 1}, {keys::isTutorialChallenge, -1}, {keys::GameMode100Idle, -1}}},
      {899, true, BattleKind::Premium, {{keys::isPremiumLevel, 1}, {keys::GameMode100Idle, -1}}},
      {903,
       true,
       BattleKind::Switch,
       {{keys::isSwitchLevel, 1}, {keys::IsEnemyNoAttack, 1}, {keys::IsPlayNoAttack, 1}, {keys::GameMode25Idle, 1}}},
      {905, true, BattleKind::HiddenChallenge, {{keys::GameMode100Idle, 1}}},  // keeps the mode it finds
      {907, true, BattleKind::Dodge, {{keys::isMinigameDodge, 1}, {keys::GameMode100Idle, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_EQ(KindOfLevel(c.level), c.kind);
    ww::MemoryPreferenceStore p;
    LeaveStaleKeys(p);
    // No reset is called here, so the writer itself has to clear the stale flags that do not
    // belong to this level.
    WriteBattleKindKeysForLevel(p, c.level, c.fullIdle);
    for (const char* k : kKindFlags) {
      if (!c.set.count(k)) {
        EXPECT_EQ(p.GetInt(k, -9), 0) << k;
      }
    }
    for (const auto& [k, v] : c.set) EXPECT_EQ(p.GetInt(k, -9), v) << k;
  }
}

// An empty store counts as full. Writing the full keys after the partial ones must undo the
// partial choice, not just add to it.
TEST(BattleKindKeys, TheLastChosenModeIsFullUnlessPartialWasChosen) {
  ww::MemoryPreferenceStore p;
  EXPECT_TRUE(PlayerChoseFullIdle(p));
  WritePartialIdleKeys(p);
  EXPECT_FALSE(PlayerChoseFullIdle(p));
  WriteFullIdleKeys(p);
  EXPECT_TRUE(PlayerChoseFullIdle(p));
}

// Known numbers have gaps between them: 501 is Epic but 502 is nothing, and 702 lies between the
// two discovered levels 701 and 703. A simple from-to test over the 700s would therefore be wrong.
TEST(BattleKindKeys, NumbersOutsideTheBattleRangesAreNoKnownKind) {
  for (int level : {0, -3, 251, 500, 502, 523, 702, 706, 900, 999})
    EXPECT_EQ(KindOfLevel(level), BattleKind::Other) << level;
}

}  // namespace
