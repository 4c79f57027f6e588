/*
 * Keeps one shop-price configuration alive across scenes and prepares the preference keys at
 * start-up. The newest GameMode takes over Instance and removes its predecessor, while MyInit
 * creates missing lasting keys and zeroes the temporary ones. The two components do not call each
 * other and share no state.
 */
#include "core/game_mode.h"

#include "core/pref_keys.h"
#include "platform/engine.h"
#include "platform/reflection.h"

namespace wallward {

void GameMode::Awake() {
  // The newest configuration replaces the older one, which would otherwise survive
  // every later scene alongside it.
  if (GameMode* old = Instance.get(); old && old != this) ww::world().Destroy(old->gameObject());
  // Assigned after the old object is handed to Destroy. Since OnDestroy compares Instance with
  // itself, the older one cannot clear this value whenever its removal takes place.
  Instance = this;
  ww::world().DontDestroyOnLoad(gameObject());
}

void GameMode::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void MyInit::Awake() {
  auto& p = ww::prefs();
  // Keys behind a HasKey test are only created when absent, so a stored value survives the next
  // start. The unguarded ones go back to 0 each time.
  if (!p.HasKey(keys::isFnishAndGoToNextGame)) p.SetInt(keys::isFnishAndGoToNextGame, 0);
  p.SetInt(keys::isLoadAdVideo, 0);
  if (!p.HasKey(keys::currentWord)) p.SetInt(keys::currentWord, 1);
  if (!p.HasKey(keys::isFirstGameOver)) p.SetInt(keys::isFirstGameOver, 0);
  p.SetInt(keys::isRewardedVideo, 0);
  p.SetInt(keys::isRewardedCoinSmall, 0);
  p.SetInt(keys::isRewardedCoinMedium, 0);
  p.SetInt(keys::isRewardedCoinBig, 0);
  p.SetInt(keys::isShieldBoosterEnabled, 0);
  p.SetInt(keys::isSlowBoosterEnabled, 0);
  p.SetInt(keys::isDamageBoosterEnabled, 0);
  p.SetInt(keys::isUpdateLevelUnlock, 0);
  // ResetBattleKindKeys stores 1 under this key, and the guard keeps that value at later starts.
  if (!p.HasKey(keys::removeInterstitialAds)) p.SetInt(keys::removeInterstitialAds, 0);
}

WW_COMPONENT(GameMode) {
  // The bounds go with each price: 0 and 1000000 are accepted, -1 and 1000001 are refused.
  t.Field("doubleArrowPrice", &GameMode::doubleArrowPrice, 0, GameMode::kMaxPrice)
      .Field("tripleArrowPrice", &GameMode::tripleArrowPrice, 0, GameMode::kMaxPrice)
      .Field("poisonArrowPrice", &GameMode::poisonArrowPrice, 0, GameMode::kMaxPrice)
      .Field("freezeArrowPrice", &GameMode::freezeArrowPrice, 0, GameMode::kMaxPrice)
      .Field("upgradeFortressPrice", &GameMode::upgradeFortressPrice, 0, GameMode::kMaxPrice)
      .Field("upgradeLongShootrice", &GameMode::upgradeLongShootrice, 0, GameMode::kMaxPrice)
      .Field("upgradeArcherPrice", &GameMode::upgradeArcherPrice, 0, GameMode::kMaxPrice)
      .Field("upgradeCannonPrice", &GameMode::upgradeCannonPrice, 0, GameMode::kMaxPrice)
      .Field("specialFirePrice", &GameMode::specialFirePrice, 0, GameMode::kMaxPrice)
      .Field("specialDamagePrice", &GameMode::specialDamagePrice, 0, GameMode::kMaxPrice)
      .Field("specialShieldPrice", &GameMode::specialShieldPrice, 0, GameMode::kMaxPrice)
      .Field("specialSlowPrice", &GameMode::specialSlowPrice, 0, GameMode::kMaxPrice)
      .Field("isIncreasesFirePrice", &GameMode::isIncreasesFirePrice, 0, GameMode::kMaxPrice)
      .Field("epicPoisonCloudPrice", &GameMode::epicPoisonCloudPrice, 0, GameMode::kMaxPrice)
      .Field("epicFireWeaponPrice", &GameMode::epicFireWeaponPrice, 0, GameMode::kMaxPrice)
      .Field("epicLightningWeaponPrice", &GameMode::epicLightningWeaponPrice, 0, GameMode::kMaxPrice);
}

WW_COMPONENT(MyInit) {}

}  // namespace wallward
