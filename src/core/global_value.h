#pragma once
// Typed access to the most-used progress keys, plus a few values that live as long
// as the process. Every accessor goes straight to the preference store: other
// scenes and the cloud restore write the same keys, so nothing may be cached here.
#include <string>

#include "core/pref_keys.h"
#include "platform/engine.h"

namespace wallward {

struct GlobalValue {
  GlobalValue() = delete;

  // Process-wide, not persisted.
  static inline int levelPlaying = 1;
  static inline int finishGameAtLevel = 170;
  static inline float timeSpeedScale = 1.5f;

#define WALLWARD_INT_KEY(Name, Def)                                 \
  static int Name() { return ww::prefs().GetInt(keys::Name, Def); } \
  static void Name(int v) { ww::prefs().SetInt(keys::Name, v); }
#define WALLWARD_FLOAT_KEY(Name, Def)                                   \
  static float Name() { return ww::prefs().GetFloat(keys::Name, Def); } \
  static void Name(float v) { ww::prefs().SetFloat(keys::Name, v); }

  // "Coins" and "LevelReached" carry other names in code.
  static int SavedCoins() { return ww::prefs().GetInt(keys::Coins, 0); }
  static void SavedCoins(int v) { ww::prefs().SetInt(keys::Coins, v); }
  static int LevelPass() { return ww::prefs().GetInt(keys::LevelReached, 0); }
  static void LevelPass(int v) { ww::prefs().SetInt(keys::LevelReached, v); }

  // Stored inverted so that an absent key means "on".
  static bool isSound() { return ww::prefs().GetInt(keys::isSound, 0) == 0; }
  static void isSound(bool on) { ww::prefs().SetInt(keys::isSound, on ? 0 : 1); }
  static bool isMusic() { return ww::prefs().GetInt(keys::isMusic, 0) == 0; }
  static void isMusic(bool on) { ww::prefs().SetInt(keys::isMusic, on ? 0 : 1); }

  // A new player owns three of each arrow boost.
  WALLWARD_INT_KEY(ItemDoubleArrow, 3)
  WALLWARD_INT_KEY(ItemTripleArrow, 3)
  WALLWARD_INT_KEY(ItemPoison, 3)
  WALLWARD_INT_KEY(ItemFreeze, 3)

  WALLWARD_INT_KEY(UpgradeLongShoot, 0)
  WALLWARD_INT_KEY(UpgradeArcher, 0)
  WALLWARD_INT_KEY(UpgradeStrongWall, 0)
  WALLWARD_INT_KEY(UpgradeCannon, 0)
  WALLWARD_FLOAT_KEY(LongShootExtra, 0.f)
  WALLWARD_FLOAT_KEY(StrongWallExtra, 0.f)

  WALLWARD_INT_KEY(SpecialFireEquipped, 0)
  WALLWARD_INT_KEY(SpecialFireUse, 0)
  WALLWARD_INT_KEY(SpecialShieldEquipped, 0)
  WALLWARD_INT_KEY(SpecialShieldUse, 0)
  WALLWARD_INT_KEY(SpecialSlowEquipped, 0)
  WALLWARD_INT_KEY(SpecialSlowUse, 0)
  WALLWARD_INT_KEY(SpecialDamageEquipped, 0)
  WALLWARD_INT_KEY(SpecialDamageUse, 0)
  WALLWARD_INT_KEY(PoisonCloudEquipped, 0)
  WALLWARD_INT_KEY(PoisonCloudUse, 0)
  WALLWARD_INT_KEY(FireSuperWeaponEquipped, 0)
  WALLWARD_INT_KEY(FireSuperWeaponUse, 0)
  WALLWARD_INT_KEY(LightningSuperWeaponEquipped, 0)
  WALLWARD_INT_KEY(LightningSuperWeaponUse, 0)

  WALLWARD_INT_KEY(isIncreasesFirePriceEquipped, 0)
  // Multipliers: 1 means not bought.
  WALLWARD_INT_KEY(isIncreasesFire, 1)
  WALLWARD_INT_KEY(isIncreasesWeapons, 1)
  WALLWARD_INT_KEY(isIncreasesArchers, 1)
  WALLWARD_INT_KEY(isIncreasesBomb, 1)
  WALLWARD_INT_KEY(isIncreasesSpecial, 1)
  WALLWARD_INT_KEY(isIncreasesBoostPoison, 1)
  WALLWARD_INT_KEY(isIncreasesCannon, 1)
  WALLWARD_INT_KEY(isIncreasesFireElixir, 1)
  WALLWARD_INT_KEY(isIncreasesPoisonElixir, 1)
  WALLWARD_INT_KEY(isIncreasesEletricElixir, 1)
  // A bonus in health points: 0 means not bought.
  WALLWARD_INT_KEY(isIncreasesLife, 0)

  WALLWARD_INT_KEY(isIncreasesWeaponsEquipped, 0)
  WALLWARD_INT_KEY(isIncreasesArchersEquipped, 0)
  WALLWARD_INT_KEY(isIncreasesBombEquipped, 0)
  WALLWARD_INT_KEY(isIncreasesSpecialEquipped, 0)
  WALLWARD_INT_KEY(isIncreasesBoostPoisonEquipped, 0)
  WALLWARD_INT_KEY(isIncreasesCannonEquipped, 0)
  WALLWARD_INT_KEY(isIncreasesLifeEquipped, 0)

#undef WALLWARD_INT_KEY
#undef WALLWARD_FLOAT_KEY

  // Stars of one main-map level, under "LevelStars" + the level in decimal.
  static std::string LevelStarKey(int level) { return std::string(keys::LevelStarsPrefix) + std::to_string(level); }
  static int LevelStar(int level) { return ww::prefs().GetInt(LevelStarKey(level), 0); }
  static void LevelStar(int level, int stars) { ww::prefs().SetInt(LevelStarKey(level), stars); }
};

}  // namespace wallward
