#pragma once
// Shop prices, set in the scene editor. Survives every scene change so that the shop
// screens of any scene find it.
#include "platform/component.h"

namespace wallward {

class GameMode : public ww::Component {
 public:
  static inline ww::Ref<GameMode> Instance;
  // Prices above this (or below zero) are refused as a data fault: no level pays nearly as much.
  static constexpr int kMaxPrice = 1000000;

  int doubleArrowPrice = 1000;
  int tripleArrowPrice = 1000;
  int poisonArrowPrice = 1000;
  int freezeArrowPrice = 1000;
  int upgradeFortressPrice = 1000;
  int upgradeLongShootrice = 1000;
  int upgradeArcherPrice = 1000;
  int upgradeCannonPrice = 1000;
  int specialFirePrice = 1000;
  int specialDamagePrice = 1000;
  int specialShieldPrice = 1000;
  int specialSlowPrice = 1000;
  int isIncreasesFirePrice = 1000;
  int epicPoisonCloudPrice = 1000;
  int epicFireWeaponPrice = 1000;
  int epicLightningWeaponPrice = 1000;

  void Awake() override;
  void OnDestroy() override;
};

// Start-up step: creates or resets the keys that the first screens expect.
class MyInit : public ww::Component {
 public:
  void Awake() override;
};

}  // namespace wallward
