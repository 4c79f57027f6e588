/*
 * Turns a level number into a kind of battle and stores the preference flags that kind needs.
 * WriteBattleKindKeysForLevel drives the path: it clears the shared flags, asks KindOfLevel for
 * the kind, then calls that kind's writer. The writers set their own flags and rely on the reset
 * for the others, so one called without the reset leaves older flags standing.
 */
#include "core/battle_kind_keys.h"

#include "core/pref_keys.h"
#include "platform/preferences.h"

namespace wallward {

namespace {
// Both ends are inclusive. With oddOnly, even numbers inside the range fail: for 501 to 511, 505
// passes and 506 does not.
bool Between(int l, int from, int to, bool oddOnly) { return l >= from && l <= to && (!oddOnly || l % 2 == 1); }
}  // namespace

// The ranges do not overlap, so the order of the tests does not affect the result. Numbers in the
// gaps, such as 0, 251, 502, 512 and 702, end as Other.
BattleKind KindOfLevel(int level) {
  if (level >= 1 && level <= 250) return BattleKind::Story;
  if (Between(level, 501, 511, true)) return BattleKind::Epic;
  if (Between(level, 513, 521, true)) return BattleKind::Legendary;
  if (level == 700 || level == 701) return BattleKind::Discovered1;
  if (level == 703) return BattleKind::Discovered2;
  if (Between(level, 705, 715, true)) return BattleKind::Challenge;
  if (level == 905) return BattleKind::HiddenChallenge;
  if (level == 899) return BattleKind::Premium;
  if (level == 903) return BattleKind::Switch;
  if (level == 907) return BattleKind::Dodge;
  return BattleKind::Other;
}

void ResetBattleKindKeys(ww::PreferenceStore& p) {
  p.SetInt(keys::removeInterstitialAds, 1);
  // The idle-mode keys are left out of this list, so the stored automatic mode outlives the reset.
  for (const char* k : {keys::GameModeChallenge, keys::isMinigameDodge, keys::isPremiumLevel, keys::isDiscoveredLevel1,
                        keys::isDiscoveredLevel2, keys::isChallengeGame, keys::isLevelHistoryMode,
                        keys::isPlayEpicGameMode, keys::isPlayLegendaryGameMode, keys::isSwitchLevel,
                        keys::IsEnemyNoAttack, keys::IsPlayNoAttack})
    p.SetInt(k, 0);
}

void WritePartialIdleKeys(ww::PreferenceStore& p) {
  // The value must be -1 and not 0, because PlayerChoseFullIdle tests for exactly -1 and would
  // read 0 as full mode.
  p.SetInt(keys::GameMode100Idle, -1);
  p.SetInt(keys::GameMode25Idle, 1);
  p.SetInt(keys::isMinigameDodge, 0);
  p.SetInt(keys::isDiscoveredLevel1, 0);
  p.SetInt(keys::isDiscoveredLevel2, 0);
}

void WriteFullIdleKeys(ww::PreferenceStore& p) {
  p.SetInt(keys::GameMode100Idle, 1);
  p.SetInt(keys::GameMode25Idle, 0);
  p.SetInt(keys::isMinigameDodge, 0);
  p.SetInt(keys::isDiscoveredLevel1, 0);
  p.SetInt(keys::isDiscoveredLevel2, 0);
}

// The level writers store their own mode under this same key, so ask before one of them runs.
bool PlayerChoseFullIdle(const ww::PreferenceStore& p) { return p.GetInt(keys::GameMode100Idle, 0) != -1; }

void WriteStoryLevelKeys(ww::PreferenceStore& p, bool fullIdle) {
  if (fullIdle) WriteFullIdleKeys(p);
  else WritePartialIdleKeys(p);
}

void WriteEpicLevelKeys(ww::PreferenceStore& p) { WriteFullIdleKeys(p); }

void WriteLegendaryLevelKeys(ww::PreferenceStore& p) { WritePartialIdleKeys(p); }

namespace {
// WritePartialIdleKeys would put both discovered flags back to 0, so its mode values are repeated
// here.
void WriteDiscoveredKeys(ww::PreferenceStore& p, int first, int second) {
  p.SetInt(keys::isDiscoveredLevel1, first);
  p.SetInt(keys::isDiscoveredLevel2, second);
  p.SetInt(keys::isMinigameDodge, 0);
  p.SetInt(keys::isShowInterstitialAd, 1);
  p.SetInt(keys::GameMode100Idle, -1);
  p.SetInt(keys::GameMode25Idle, 1);
}
}  // namespace

void WriteDiscoveredLevel1Keys(ww::PreferenceStore& p) { WriteDiscoveredKeys(p, 1, 0); }

void WriteDiscoveredLevel2Keys(ww::PreferenceStore& p) { WriteDiscoveredKeys(p, 0, 1); }

void WriteChallengeLevelKeys(ww::PreferenceStore& p) {
  p.SetInt(keys::GameModeChallenge, 1);
  WritePartialIdleKeys(p);
  p.SetInt(keys::isTutorialChallenge, -1);
}

// A hidden challenge keeps whatever idle mode was stored before it.
void WriteHiddenChallengeLevelKeys(ww::PreferenceStore&) {}

void WritePremiumLevelKeys(ww::PreferenceStore& p) {
  p.SetInt(keys::isPremiumLevel, 1);
  WritePartialIdleKeys(p);
}

void WriteSwitchLevelKeys(ww::PreferenceStore& p) {
  p.SetInt(keys::isSwitchLevel, 1);
  p.SetInt(keys::IsEnemyNoAttack, 1);
  p.SetInt(keys::IsPlayNoAttack, 1);
  WritePartialIdleKeys(p);
}

void WriteDodgeRoundKeys(ww::PreferenceStore& p) {
  // Set directly, since both idle-mode writers clear this flag.
  p.SetInt(keys::isMinigameDodge, 1);
  p.SetInt(keys::isShowInterstitialAd, 1);
  p.SetInt(keys::GameMode100Idle, -1);
  p.SetInt(keys::GameMode25Idle, 1);
  p.SetInt(keys::isDiscoveredLevel1, 0);
  p.SetInt(keys::isDiscoveredLevel2, 0);
}

void WriteBattleKindKeysForLevel(ww::PreferenceStore& p, int level, bool fullIdle) {
  // The reset must come first because it zeroes flags the writers set. For level 903 it clears
  // isSwitchLevel and the writer then stores 1; the reverse order would lose the switch.
  ResetBattleKindKeys(p);
  switch (KindOfLevel(level)) {
    case BattleKind::Story:
    case BattleKind::Other: WriteStoryLevelKeys(p, fullIdle); break;
    case BattleKind::Epic: WriteEpicLevelKeys(p); break;
    case BattleKind::Legendary: WriteLegendaryLevelKeys(p); break;
    case BattleKind::Discovered1: WriteDiscoveredLevel1Keys(p); break;
    case BattleKind::Discovered2: WriteDiscoveredLevel2Keys(p); break;
    case BattleKind::Challenge: WriteChallengeLevelKeys(p); break;
    case BattleKind::HiddenChallenge: WriteHiddenChallengeLevelKeys(p); break;
    case BattleKind::Premium: WritePremiumLevelKeys(p); break;
    case BattleKind::Switch: WriteSwitchLevelKeys(p); break;
    case BattleKind::Dodge: WriteDodgeRoundKeys(p); break;
  }
}

}  // namespace wallward
