/*
 * Turns the level rules of the active scene into the state of one battle. StartBattle clears flags
 * kept from earlier battles, switches archers, cannons and weapons on or off, and writes the
 * level's flags to the stored preferences, where other classes such as Player_Archer read them.
 * RecordVictory later writes the results to the same preferences, using the level number that
 * StartBattle stored, so StartBattle has to run first.
 */
#include "arsenal/level_modes.h"

#include <algorithm>
#include <vector>

#include "arsenal/archer_manager.h"
#include "arsenal/player_archer.h"
#include "arsenal/player_cannon.h"
#include "core/global_value.h"
#include "core/level_rules.h"
#include "core/pref_keys.h"
#include "platform/analytics.h"
#include "platform/engine.h"

namespace wallward {

namespace {
int Pref(const char* key) { return ww::prefs().GetInt(key, 0); }
void Set(const char* key, int v) { ww::prefs().SetInt(key, v); }

// A slot beyond the list or an empty reference is skipped, so the rules may name more slots than
// the command has weapons.
void SetWeaponActive(const std::vector<ww::Ref<Player_Cannon>>& weapons, size_t index, bool on) {
  if (index < weapons.size())
    if (auto* w = weapons[index].get()) w->gameObject()->SetActive(on);
}

}  // namespace

void LevelModes::StartBattle(ArcherManager& command) {
  for (const char* k : {keys::isMiniGameWin, keys::maxCoin, keys::useAutoShieldBoost, keys::BigBallCanExplode,
                        keys::GunAndSpecialExplode, keys::isLevel501, keys::isLevel505, keys::isLevel509,
                        keys::isLevel511, keys::isLevel521})
    Set(k, 0);
  // Written only when the key is missing, so a value stored in an earlier battle survives.
  for (const char* k : {keys::IsGotGiftCoin2, keys::IsGotGiftCoin3, keys::IsGotGiftCoin4})
    if (!ww::prefs().HasKey(k)) Set(k, 0);

  SetupArcherRoster(command);
  SetupCannonRoster(command);

  Set(keys::objSpecialFire, 0);
  // The level must be known before the rules, the weapons and the epic set-up below, which all
  // look it up.
  sceneName = ww::scenes().activeSceneName();
  level = LevelOfScene(sceneName);
  const int L = level;
  const LevelRules& rules = RulesOfLevel(L);

  if (rules.boughtSpecials) command.boosters.LoadBoughtSpecials();

  // Set to 1 for a level already passed: with 7 levels passed, level 5 gives 1 and level 8 gives
  // 0.
  Set(keys::LessCoin, GlobalValue::LevelPass() >= L ? 1 : 0);

  SetupWeapons(command);

  // Without a first-win key the rule's own value counts; with one, the value is 1 once that key
  // holds 1 and 1000 before.
  Set(keys::maxCoin, rules.maxCoinFirstWinKey.empty()              ? rules.maxCoin
                     : Pref(rules.maxCoinFirstWinKey.c_str()) == 1 ? 1
                                                                   : 1000);
  if (rules.noAttack) {
    Set(keys::IsEnemyNoAttack, 1);
    Set(keys::IsPlayNoAttack, 1);
  }

  SetupPlayMode(command);
  command.boosters.SetupButtons(command);

  for (const char* k :
       {keys::isDamageBoosterEnabled, keys::isShieldBoosterEnabled, keys::isSlowBoosterEnabled, keys::isGetCoin50})
    Set(k, 0);
  if (rules.isGetCoin50 != 0) Set(keys::isGetCoin50, rules.isGetCoin50);

  if (Pref(keys::isMinigameDodge) == 1) ArcherBoosters::StartDodgeFire();

  Set(keys::isChallengeGame, rules.challenge ? 1 : 0);
  Set(keys::isLevelHistoryMode, rules.historyMode ? 1 : 0);

  for (const char* k : {keys::isFnishAndGoToNextGame, keys::isFnishAndGoToChallengeMap, keys::isFnishAndGoToEpicMap,
                        keys::isFnishAndGoToLegendaryMap})
    Set(k, 0);

  SetInitEpicMode();

  if (rules.legendary) {
    Set(keys::isPlayLegendaryGameMode, 1);
    command.boosters.HoldBackLegendaryItems();
    SetLevelFlags(rules);
  }
}

void LevelModes::SetInitEpicMode() const {
  const LevelRules& rules = RulesOfLevel(level);
  if (!rules.epic) return;
  Set(keys::isPlayEpicGameMode, 1);
  SetLevelFlags(rules);
}

// Only raises flags: a zero lifeStealX or an empty levelFlag leaves the stored value untouched.
void LevelModes::SetLevelFlags(const LevelRules& rules) {
  if (rules.lifeStealX > 0) Set(keys::lifeStealX, rules.lifeStealX);
  if (!rules.levelFlag.empty()) Set(rules.levelFlag.c_str(), 1);
}

void LevelModes::SetupArcherRoster(ArcherManager& command) const {
  const auto& archers = command.archers;
  const int count = int(archers.size());
  // The upper bound is never below the default, as std::clamp requires. With 2 default archers, 3
  // upgrades and a roster of 4, clamp(5, 2, 4) gives 4.
  const int n =
      std::clamp(defaultArchers + GlobalValue::UpgradeArcher(), defaultArchers, std::max(defaultArchers, count));
  // In these modes the whole roster fights, whatever the upgrades.
  const bool everyone = Pref(keys::isMinigameDodge) == 1 || Pref(keys::isDiscoveredLevel1) == 1 ||
                        Pref(keys::isPremiumLevel) == 1 || Pref(keys::isSwitchLevel) == 1;
  for (int i = 0; i < count; ++i)
    if (auto* a = archers[size_t(i)].get()) a->gameObject()->SetActive(everyone || i < n);
}

void LevelModes::SetupCannonRoster(ArcherManager& command) const {
  const auto& cannons = command.cannons;
  const int count = int(cannons.size());
  const int m = std::clamp(defaultCannon + GlobalValue::UpgradeCannon(), defaultCannon, std::max(defaultCannon, count));
  for (int i = 0; i < count; ++i)
    if (auto* c = cannons[size_t(i)].get()) c->gameObject()->SetActive(i < m);
}

void LevelModes::SetupWeapons(ArcherManager& command) const {
  const auto& weapons = command.weapons;
  const int L = level, R = GlobalValue::LevelPass();
  const std::vector<int>& unlocks = WeaponUnlockLevels();
  // A weapon is in when either the level played or the highest level passed reaches its unlock
  // level. One still locked is not switched off here but keeps its present state.
  for (size_t i = 0; i < unlocks.size(); ++i)
    if (L >= unlocks[i] || R >= unlocks[i]) SetWeaponActive(weapons, i, true);
  // Comes after the unlocks, so the level's ban wins over them.
  for (int slot : RulesOfLevel(L).weaponsOff) SetWeaponActive(weapons, size_t(slot), false);
}

void LevelModes::SetupPlayMode(ArcherManager& command) {
  // When both idle modes are stored, the full one wins.
  if (Pref(keys::GameMode100Idle) == 1) {
    fullAuto = true;
  } else if (Pref(keys::GameMode25Idle) == 1) {
    partialAuto = true;
    command.boosters.useAutomatically = false;
  }
}

void LevelModes::RecordVictory() const {
  const LevelRules& rules = RulesOfLevel(level);
  if (!rules.tutorialKey.empty() && Pref(rules.tutorialKey.c_str()) == 0) Set(rules.tutorialKey.c_str(), 1);
  // The key is checked and set along with the payment, so the gift coins are paid on the first
  // victory only.
  if (!rules.giftKey.empty() && Pref(rules.giftKey.c_str()) == 0) {
    Set(rules.giftKey.c_str(), 1);
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() + rules.giftCoins);
  }
  if (!rules.completionKey.empty()) Set(rules.completionKey.c_str(), 1);
  if (const auto& [event, parameter, value] = rules.analyticsEvent; !event.empty())
    ww::LogAnalyticsEvent(event, parameter, value);
}

}  // namespace wallward
