/*
 * Turns a level number into the preference keys that describe its kind of battle.
 * WriteBattleKindKeysForLevel first clears the mode keys, then looks up the kind and runs the one
 * writer that belongs to it. The writers share the preference store and set only part of the keys,
 * so they rely on that reset having run before them.
 */
#include "core/battle_kind_keys.h"

#include "core/level_rules.h"
#include "core/pref_keys.h"
#include "platform/preferences.h"

namespace wallward {

// The argument's value is ignored; its type alone selects this list.
const std::vector<std::pair<std::string, int>>& NamesOf(BattleKind) {
  static const std::vector<std::pair<std::string, int>> names = {
      {"Story", int(BattleKind::Story)},
      {"Epic", int(BattleKind::Epic)},
      {"Legendary", int(BattleKind::Legendary)},
      {"Discovered1", int(BattleKind::Discovered1)},
      {"Discovered2", int(BattleKind::Discovered2)},
      {"Challenge", int(BattleKind::Challenge)},
      {"HiddenChallenge", int(BattleKind::HiddenChallenge)},
      {"Premium", int(BattleKind::Premium)},
      {"Switch", int(BattleKind::Switch)},
      {"Dodge", int(BattleKind::Dodge)},
      {"Other", int(BattleKind::Other)},
  };
  return names;
}

BattleKind KindOfLevel(int level) { return RulesOfLevel(level).kind; }

// This has to run before a writer, since it would wipe the mode keys a writer sets to 1. The two
// idle keys are not touched here, so they keep their values until a writer changes them.
void ResetBattleKindKeys(ww::PreferenceStore& p) {
  p.SetInt(keys::removeInterstitialAds, 1);
  for (const char* k :
       {keys::GameModeChallenge, keys::isMinigameDodge, keys::isPremiumLevel, keys::isDiscoveredLevel1,
        keys::isDiscoveredLevel2, keys::isChallengeGame, keys::isLevelHistoryMode, keys::isPlayEpicGameMode,
        keys::isPlayLegendaryGameMode, keys::isSwitchLevel, keys::IsEnemyNoAttack, keys::IsPlayNoAttack})
    p.SetInt(k, 0);
}

void WritePartialIdleKeys(ww::PreferenceStore& p) {
  // The value is -1 and not 0 because PlayerChoseFullIdle takes 0, its default for an absent key,
  // as full idle.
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

// The answer follows whichever writer last set this key: after a legendary level it is false,
// after an epic one true.
bool PlayerChoseFullIdle(const ww::PreferenceStore& p) { return p.GetInt(keys::GameMode100Idle, 0) != -1; }

void WriteStoryLevelKeys(ww::PreferenceStore& p, bool fullIdle) {
  if (fullIdle) WriteFullIdleKeys(p);
  else WritePartialIdleKeys(p);
}

void WriteEpicLevelKeys(ww::PreferenceStore& p) { WriteFullIdleKeys(p); }

void WriteLegendaryLevelKeys(ww::PreferenceStore& p) { WritePartialIdleKeys(p); }

namespace {
// The idle keys are written directly here: calling WritePartialIdleKeys after the first two lines
// would set both discovered keys back to 0.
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
  // GameModeChallenge survives this call, which clears only the dodge and discovered keys.
  WritePartialIdleKeys(p);
  p.SetInt(keys::isTutorialChallenge, -1);
}

// With nothing written, a hidden challenge runs with the mode keys at 0 and the idle keys of
// whatever was written before.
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
  p.SetInt(keys::isMinigameDodge, 1);
  p.SetInt(keys::isShowInterstitialAd, 1);
  p.SetInt(keys::GameMode100Idle, -1);
  p.SetInt(keys::GameMode25Idle, 1);
  p.SetInt(keys::isDiscoveredLevel1, 0);
  p.SetInt(keys::isDiscoveredLevel2, 0);
}

void WriteBattleKindKeysForLevel(ww::PreferenceStore& p, int level, bool fullIdle) {
  ResetBattleKindKeys(p);
  // Only Story and Other use fullIdle. For a Challenge level with fullIdle true, the reset puts
  // GameModeChallenge at 0, the writer raises it to 1, and the idle keys still end at -1 and 1.
  // There is no default case, so a new kind needs its own line here to get any keys beyond the
  // reset.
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
