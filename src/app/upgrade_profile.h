#pragma once
// How far the autoplay player has upgraded before each battle: not at all, as far as the
// coins earned so far pay for at the shop's prices, or fully. Purchases follow the shop's
// rule (enough coins: pay and apply; otherwise nothing) and write the keys the shop writes.
#include <optional>
#include <string>

namespace ww {
class PreferenceStore;
}

namespace wallward {

enum class UpgradeProfile { None, Affordable, Full };

const char* ProfileName(UpgradeProfile p);
std::optional<UpgradeProfile> ProfileFromName(const std::string& name);

// Shop prices: the scene's GameMode when one exists, its defaults otherwise.
struct ShopPrices {
  int upgradeLongShoot = 1000, upgradeArcher = 1000, upgradeFortress = 1000, upgradeCannon = 1000;
  int specialFire = 1000, specialShield = 1000, specialSlow = 1000, specialDamage = 1000;
  int epicFireWeapon = 1000, epicLightningWeapon = 1000, epicPoisonCloud = 1000, increasesFire = 1000;
  static ShopPrices Current();
};

// Shop pages unlock with progress ("LevelReached"); the player buys nothing on a locked page.
inline constexpr int kSpecialPageLevel = 57;
inline constexpr int kEpicPageLevel = 97;
// Purchases until an upgrade card is sold out.
inline constexpr int kUpgradeSteps = 5;

// Brings the store to the profile before a battle; returns the number of purchases made.
int ApplyProfile(UpgradeProfile profile, ww::PreferenceStore& prefs, const ShopPrices& prices);

}  // namespace wallward
