#include "core/game_mode.h"

#include "core/pref_keys.h"
#include "platform/engine.h"
#include "platform/reflection.h"

namespace wallward {

void GameMode::Awake() {
  // The newest configuration replaces the older one, which would otherwise survive
  // every later scene alongside it.
  if (GameMode* old = Instance.get(); old && old != this) ww::world().Destroy(old->gameObject());
  Instance = this;
  ww::world().DontDestroyOnLoad(gameObject());
}

void GameMode::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void MyInit::Awake() {
  auto& p = ww::prefs();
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
  if (!p.HasKey(keys::removeInterstitialAds)) p.SetInt(keys::removeInterstitialAds, 0);
}

WW_COMPONENT(GameMode) {
  t.Field("doubleArrowPrice", &GameMode::doubleArrowPrice)
      .Field("tripleArrowPrice", &GameMode::tripleArrowPrice)
      .Field("poisonArrowPrice", &GameMode::poisonArrowPrice)
      .Field("freezeArrowPrice", &GameMode::freezeArrowPrice)
      .Field("upgradeFortressPrice", &GameMode::upgradeFortressPrice)
      .Field("upgradeLongShootrice", &GameMode::upgradeLongShootrice)
      .Field("upgradeArcherPrice", &GameMode::upgradeArcherPrice)
      .Field("upgradeCannonPrice", &GameMode::upgradeCannonPrice)
      .Field("specialFirePrice", &GameMode::specialFirePrice)
      .Field("specialDamagePrice", &GameMode::specialDamagePrice)
      .Field("specialShieldPrice", &GameMode::specialShieldPrice)
      .Field("specialSlowPrice", &GameMode::specialSlowPrice)
      .Field("isIncreasesFirePrice", &GameMode::isIncreasesFirePrice)
      .Field("epicPoisonCloudPrice", &GameMode::epicPoisonCloudPrice)
      .Field("epicFireWeaponPrice", &GameMode::epicFireWeaponPrice)
      .Field("epicLightningWeaponPrice", &GameMode::epicLightningWeaponPrice);
}

WW_COMPONENT(MyInit) {}

}  // namespace wallward
