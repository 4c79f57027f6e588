#include "app/upgrade_profile.h"

#include <algorithm>
#include <vector>

#include "core/game_mode.h"
#include "core/pref_keys.h"
#include "platform/preferences.h"

namespace wallward {

namespace {
// One card of the shop: its bought count, how far it goes, and what else a purchase writes.
struct Card {
  const char* countKey;
  int ShopPrices::*price;
  int maximum;
  const char* extraKey;  // null: none
  enum class Extra { None, AddFloat, SetInt } extra;
  float extraValue;
  int unlockLevel;  // "LevelReached" at which its shop page opens
};

// In the order a careful player buys them: more archers, a stronger wall, longer shots,
// cannons; then the one-time specials and epic weapons once their pages open.
const std::vector<Card>& Cards() {
  static const std::vector<Card> cards = {
      {keys::UpgradeArcher, &ShopPrices::upgradeArcher, kUpgradeSteps, nullptr, Card::Extra::None, 0, 0},
      {keys::UpgradeStrongWall, &ShopPrices::upgradeFortress, kUpgradeSteps, keys::StrongWallExtra, Card::Extra::AddFloat, 0.2f, 0},
      {keys::UpgradeLongShoot, &ShopPrices::upgradeLongShoot, kUpgradeSteps, keys::LongShootExtra, Card::Extra::AddFloat, 0.1f, 0},
      {keys::UpgradeCannon, &ShopPrices::upgradeCannon, kUpgradeSteps, nullptr, Card::Extra::None, 0, 0},
      {keys::SpecialShieldEquipped, &ShopPrices::specialShield, 1, keys::SpecialShieldUse, Card::Extra::SetInt, 1, kSpecialPageLevel},
      {keys::SpecialSlowEquipped, &ShopPrices::specialSlow, 1, keys::SpecialSlowUse, Card::Extra::SetInt, 1, kSpecialPageLevel},
      {keys::SpecialDamageEquipped, &ShopPrices::specialDamage, 1, keys::SpecialDamageUse, Card::Extra::SetInt, 1, kSpecialPageLevel},
      {keys::SpecialFireEquipped, &ShopPrices::specialFire, 1, keys::SpecialFireUse, Card::Extra::SetInt, 1, kSpecialPageLevel},
      {keys::FireSuperWeaponEquipped, &ShopPrices::epicFireWeapon, 1, keys::FireSuperWeaponUse, Card::Extra::SetInt, 1, kEpicPageLevel},
      {keys::LightningSuperWeaponEquipped, &ShopPrices::epicLightningWeapon, 1, keys::LightningSuperWeaponUse, Card::Extra::SetInt, 1, kEpicPageLevel},
      {keys::PoisonCloudEquipped, &ShopPrices::epicPoisonCloud, 1, keys::PoisonCloudUse, Card::Extra::SetInt, 1, kEpicPageLevel},
      {keys::isIncreasesFirePriceEquipped, &ShopPrices::increasesFire, 1, keys::isIncreasesFire, Card::Extra::SetInt, 10, kEpicPageLevel},
  };
  return cards;
}

void Apply(const Card& c, ww::PreferenceStore& p) {
  p.SetInt(c.countKey, p.GetInt(c.countKey, 0) + 1);
  if (c.extra == Card::Extra::AddFloat) p.SetFloat(c.extraKey, p.GetFloat(c.extraKey, 0) + c.extraValue);
  else if (c.extra == Card::Extra::SetInt) p.SetInt(c.extraKey, int(c.extraValue));
}
}  // namespace

const char* ProfileName(UpgradeProfile p) {
  switch (p) {
    case UpgradeProfile::None: return "none";
    case UpgradeProfile::Affordable: return "affordable";
    case UpgradeProfile::Full: return "full";
  }
  return "none";
}

std::optional<UpgradeProfile> ProfileFromName(const std::string& name) {
  for (UpgradeProfile p : {UpgradeProfile::None, UpgradeProfile::Affordable, UpgradeProfile::Full})
    if (name == ProfileName(p)) return p;
  return std::nullopt;
}

ShopPrices ShopPrices::Current() {
  ShopPrices s;
  if (GameMode* g = GameMode::Instance.get()) {
    s.upgradeLongShoot = g->upgradeLongShootrice;
    s.upgradeArcher = g->upgradeArcherPrice;
    s.upgradeFortress = g->upgradeFortressPrice;
    s.upgradeCannon = g->upgradeCannonPrice;
    s.specialFire = g->specialFirePrice;
    s.specialShield = g->specialShieldPrice;
    s.specialSlow = g->specialSlowPrice;
    s.specialDamage = g->specialDamagePrice;
    s.epicFireWeapon = g->epicFireWeaponPrice;
    s.epicLightningWeapon = g->epicLightningWeaponPrice;
    s.epicPoisonCloud = g->epicPoisonCloudPrice;
    s.increasesFire = g->isIncreasesFirePrice;
  }
  return s;
}

int ApplyProfile(UpgradeProfile profile, ww::PreferenceStore& p, const ShopPrices& prices) {
  int bought = 0;
  if (profile == UpgradeProfile::None) return 0;
  if (profile == UpgradeProfile::Full) {
    // Everything sold out, as a player who bought every card would have it.
    for (const Card& c : Cards())
      while (p.GetInt(c.countKey, 0) < c.maximum) {
        Apply(c, p);
        ++bought;
      }
    return bought;
  }
  // As affordable: buy the least-bought card that is open and affordable, until none is.
  const int reached = p.GetInt(keys::LevelReached, 0);
  for (;;) {
    const Card* pick = nullptr;
    const int coins = p.GetInt(keys::Coins, 0);
    for (const Card& c : Cards()) {
      const int have = p.GetInt(c.countKey, 0);
      if (have >= c.maximum || reached < c.unlockLevel) continue;
      const int price = std::max(0, prices.*(c.price));
      if (coins < price) continue;
      if (!pick || have < p.GetInt(pick->countKey, 0)) pick = &c;
    }
    if (!pick) return bought;
    p.SetInt(keys::Coins, coins - std::max(0, prices.*(pick->price)));
    Apply(*pick, p);
    ++bought;
  }
}

}  // namespace wallward
