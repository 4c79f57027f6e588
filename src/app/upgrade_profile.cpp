/*
 * Moves a preference store to an upgrade profile by one of two routes. The full profile writes a
 * fixed table of cards straight into the store, while the affordable one lets a temporary shop
 * panel do the buying. ApplyProfile picks the route, and the result is the number of purchases
 * either way.
 */
#include "app/upgrade_profile.h"

#include <vector>

#include "core/pref_keys.h"
#include "meta/shop_buyer.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/preferences.h"
#include "platform/world.h"

namespace wallward {

namespace {
// What buying a card to its end writes: its bought count, and the item's other key.
struct SoldOut {
  const char* countKey;
  int maximum;
  const char* extraKey;  // null: none
  enum class Extra { None, AddFloat, SetInt } extra;
  // Added on every purchase for AddFloat, cast to int and written for SetInt. Five wall steps of
  // 0.2 add 1.0 in all.
  float extraValue;
};

const std::vector<SoldOut>& Cards() {
  static const std::vector<SoldOut> cards = {
      {keys::UpgradeArcher, kUpgradeSteps, nullptr, SoldOut::Extra::None, 0},
      {keys::UpgradeStrongWall, kUpgradeSteps, keys::StrongWallExtra, SoldOut::Extra::AddFloat, 0.2f},
      {keys::UpgradeLongShoot, kUpgradeSteps, keys::LongShootExtra, SoldOut::Extra::AddFloat, 0.1f},
      {keys::UpgradeCannon, kUpgradeSteps, nullptr, SoldOut::Extra::None, 0},
      {keys::SpecialShieldEquipped, 1, keys::SpecialShieldUse, SoldOut::Extra::SetInt, 1},
      {keys::SpecialSlowEquipped, 1, keys::SpecialSlowUse, SoldOut::Extra::SetInt, 1},
      {keys::SpecialDamageEquipped, 1, keys::SpecialDamageUse, SoldOut::Extra::SetInt, 1},
      {keys::SpecialFireEquipped, 1, keys::SpecialFireUse, SoldOut::Extra::SetInt, 1},
      {keys::FireSuperWeaponEquipped, 1, keys::FireSuperWeaponUse, SoldOut::Extra::SetInt, 1},
      {keys::LightningSuperWeaponEquipped, 1, keys::LightningSuperWeaponUse, SoldOut::Extra::SetInt, 1},
      {keys::PoisonCloudEquipped, 1, keys::PoisonCloudUse, SoldOut::Extra::SetInt, 1},
      {keys::isIncreasesFirePriceEquipped, 1, keys::isIncreasesFire, SoldOut::Extra::SetInt, 10},
  };
  return cards;
}
}  // namespace

const char* ProfileName(UpgradeProfile p) {
  switch (p) {
    case UpgradeProfile::None: return "none";
    case UpgradeProfile::Affordable: return "affordable";
    case UpgradeProfile::Full: return "full";
  }
  // Reached only by a value outside the enum, which reads as no upgrades.
  return "none";
}

std::optional<UpgradeProfile> ProfileFromName(const std::string& name) {
  for (UpgradeProfile p : {UpgradeProfile::None, UpgradeProfile::Affordable, UpgradeProfile::Full})
    if (name == ProfileName(p)) return p;
  return std::nullopt;
}

// Continues from the stored count: an archer card at 3 of 5 gets two purchases. A card already at
// its maximum is passed over, extra key included, so a second call changes nothing and returns 0.
int SellOutEverything(ww::PreferenceStore& p) {
  int bought = 0;
  for (const SoldOut& c : Cards())
    while (p.GetInt(c.countKey, 0) < c.maximum) {
      p.SetInt(c.countKey, p.GetInt(c.countKey, 0) + 1);
      if (c.extra == SoldOut::Extra::AddFloat) p.SetFloat(c.extraKey, p.GetFloat(c.extraKey, 0) + c.extraValue);
      else if (c.extra == SoldOut::Extra::SetInt) p.SetInt(c.extraKey, int(c.extraValue));
      ++bought;
    }
  return bought;
}

int ApplyProfile(UpgradeProfile profile, ww::Engine& engine) {
  switch (profile) {
    case UpgradeProfile::None: return 0;
    case UpgradeProfile::Full: return SellOutEverything(engine.prefs());
    case UpgradeProfile::Affordable: break;
  }
  ww::ContentLibrary* content = engine.content();
  ww::GameObject* tmpl = content ? content->FindTemplate(kShopTemplate) : nullptr;
  // Without content or the shop template nothing is bought, and the caller sees the same 0 as when
  // no card was affordable.
  if (!tmpl) return 0;
  ww::GameObject* shop = engine.world().Instantiate(*tmpl);
  const int bought = BuyAffordable(*shop);
  // The panel exists only for the purchases; their count is taken before it goes.
  engine.world().Destroy(shop);
  return bought;
}

}  // namespace wallward
