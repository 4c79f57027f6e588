#pragma once
// The progress record copied to the cloud: one JSON object whose members are the
// fields below, in this order. Everything else on the device (settings, tutorials,
// cloud flags, cooldowns, per-battle keys, elixirs) stays out of it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wallward {

// Members after `LevelStar`, in record order: type, member (and key), key default.
#define WALLWARD_PLAYER_DATA_SCALARS(X)     \
  X(int, removeInterstitialAds, 0)          \
  X(int, PassedDiscoveredLevel1, 0)         \
  X(int, PassedDiscoveredLevel2, 0)         \
  X(int, Challenge1, 0)                     \
  X(int, Challenge2, 0)                     \
  X(int, Challenge3, 0)                     \
  X(int, Challenge4, 0)                     \
  X(int, Challenge5, 0)                     \
  X(int, Challenge6, 0)                     \
  X(int, finishMiniGameMemory, 0)           \
  X(int, finishMiniGameDodge, 0)            \
  X(int, UpgradeArcher, 0)                  \
  X(int, UpgradeLongShoot, 0)               \
  X(float, LongShootExtra, 0)               \
  X(int, UpgradeStrongWall, 0)              \
  X(float, StrongWallExtra, 0)              \
  X(int, UpgradeCannon, 0)                  \
  X(int, SpecialFireEquipped, 0)            \
  X(int, SpecialFireUse, 0)                 \
  X(int, SpecialShieldEquipped, 0)          \
  X(int, SpecialShieldUse, 0)               \
  X(int, SpecialSlowEquipped, 0)            \
  X(int, SpecialSlowUse, 0)                 \
  X(int, SpecialDamageEquipped, 0)          \
  X(int, SpecialDamageUse, 0)               \
  X(int, ItemDoubleArrow, 3)                \
  X(int, ItemTripleArrow, 3)                \
  X(int, ItemPoison, 3)                     \
  X(int, ItemFreeze, 3)                     \
  X(int, ChallengeHiddenLevel, 0)           \
  X(int, isIncreasesFirePriceEquipped, 0)   \
  X(int, isIncreasesFire, 1)                \
  X(int, PoisonCloudEquipped, 0)            \
  X(int, PoisonCloudUse, 0)                 \
  X(int, FireSuperWeaponEquipped, 0)        \
  X(int, FireSuperWeaponUse, 0)             \
  X(int, LightningSuperWeaponEquipped, 0)   \
  X(int, LightningSuperWeaponUse, 0)        \
  X(int, isIncreasesWeaponsEquipped, 0)     \
  X(int, isIncreasesWeapons, 1)             \
  X(int, isIncreasesArchersEquipped, 0)     \
  X(int, isIncreasesArchers, 1)             \
  X(int, isIncreasesBombEquipped, 0)        \
  X(int, isIncreasesBomb, 1)                \
  X(int, isIncreasesSpecialEquipped, 0)     \
  X(int, isIncreasesSpecial, 1)             \
  X(int, isIncreasesBoostPoisonEquipped, 0) \
  X(int, isIncreasesBoostPoison, 1)         \
  X(int, isIncreasesCannonEquipped, 0)      \
  X(int, isIncreasesCannon, 1)              \
  X(int, isIncreasesLifeEquipped, 0)        \
  X(int, isIncreasesLife, 0)                \
  X(int, Epic1, 0)                          \
  X(int, Epic2, 0)                          \
  X(int, Epic3, 0)                          \
  X(int, Epic4, 0)                          \
  X(int, Epic5, 0)                          \
  X(int, EpicSpecial, 0)                    \
  X(int, Legendary1, 0)                     \
  X(int, Legendary2, 0)                     \
  X(int, Legendary3, 0)                     \
  X(int, Legendary4, 0)                     \
  X(int, LegendarySpecial, 0)

struct PlayerData {
  int SavedCoins = 0;          // "Coins"
  int LevelPass = 0;           // "LevelReached"
  std::vector<int> LevelStar;  // [0, stars of level 1 .. LevelPass]
#define WALLWARD_PLAYER_DATA_FIELD(T, name, def) T name = 0;
  WALLWARD_PLAYER_DATA_SCALARS(WALLWARD_PLAYER_DATA_FIELD)
#undef WALLWARD_PLAYER_DATA_FIELD

  PlayerData() = default;
#define WALLWARD_PLAYER_DATA_PARAM(T, name, def) , T name##_
  PlayerData(int SavedCoins_, int LevelPass_,
             std::vector<int> LevelStar_ WALLWARD_PLAYER_DATA_SCALARS(WALLWARD_PLAYER_DATA_PARAM));
#undef WALLWARD_PLAYER_DATA_PARAM

  bool operator==(const PlayerData&) const = default;

  // Number of members in the record, `LevelStar` counted once.
  static constexpr int kMemberCount = 66;
  // Member names in record order.
  static const std::vector<std::string>& MemberNames();

  // The record from the device's preference keys (defaults as the game reads them).
  static PlayerData FromPreferences();
  // Writes "Coins", "LevelReached", the stars of levels 1..LevelPass, then every
  // other member in record order. Keys outside the record stay as they are.
  void ToPreferences() const;

  // UTF-8 JSON text; floats written so that they read back to the same value.
  std::string ToJson() const;
  // A record from JSON text. Missing members read as 0; anything malformed (not
  // JSON, not an object, a member of the wrong type or out of range, too few stars)
  // gives nullopt and the reason in `error`.
  static std::optional<PlayerData> FromJson(const std::string& text, std::string* error = nullptr);

  // Highest "LevelReached" a record may carry; the main map has 170 levels and the
  // battle table reaches 250, so anything far above is damage, not progress.
  static constexpr int kMaxLevelPass = 1000;
};

}  // namespace wallward
