/*
 * Writes fixed groups of integers into the stored preferences. A key left out of a group keeps
 * whatever the previous battle stored there.
 */
#include "meta/menu_mode_keys.h"

#include "core/pref_keys.h"
#include "platform/engine.h"

namespace wallward::menu_keys {

namespace {
void Set(const char* key, int v) { ww::prefs().SetInt(key, v); }
}  // namespace

void ResetKindOfBattle() {
  Set(keys::removeInterstitialAds, 1);
  for (const char* k : {keys::GameModeChallenge, keys::isMinigameDodge, keys::isPremiumLevel, keys::isDiscoveredLevel1,
                        keys::isDiscoveredLevel2, keys::isChallengeGame, keys::isLevelHistoryMode,
                        keys::isPlayEpicGameMode, keys::isPlayLegendaryGameMode, keys::isSwitchLevel,
                        keys::IsEnemyNoAttack, keys::IsPlayNoAttack})
    Set(k, 0);
}

// Both idle keys are written in each choice, so an earlier choice cannot stay on beside the new
// one. The full key goes to -1 here, while SetFullIdle puts 0 in the partial key.
void SetPartialIdle() {
  Set(keys::GameMode100Idle, -1);
  Set(keys::GameMode25Idle, 1);
  Set(keys::isMinigameDodge, 0);
  Set(keys::isDiscoveredLevel1, 0);
  Set(keys::isDiscoveredLevel2, 0);
}

void SetFullIdle() {
  Set(keys::GameMode100Idle, 1);
  Set(keys::GameMode25Idle, 0);
  Set(keys::isMinigameDodge, 0);
  Set(keys::isDiscoveredLevel1, 0);
  Set(keys::isDiscoveredLevel2, 0);
}

}  // namespace wallward::menu_keys
