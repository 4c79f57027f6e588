/*
 * Spends the saved coins through the shop's own cards. BuyAffordable opens the pages, sorts and
 * refreshes the cards, then buys one step per round until no card qualifies. The sort matters
 * because ties between equally bought cards go to the earlier one.
 */
#include "meta/shop_buyer.h"

#include <algorithm>

#include "core/global_value.h"
#include "core/pref_keys.h"
#include "meta/shop_cards.h"
#include "meta/shop_manager.h"
#include "platform/game_object.h"

namespace wallward {

const std::vector<std::string>& ShopBuyingOrder() {
  static const std::vector<std::string> order = {keys::UpgradeArcher,           keys::UpgradeStrongWall,
                                                 keys::UpgradeLongShoot,        keys::UpgradeCannon,
                                                 keys::SpecialShieldEquipped,   keys::SpecialSlowEquipped,
                                                 keys::SpecialDamageEquipped,   keys::SpecialFireEquipped,
                                                 keys::FireSuperWeaponEquipped, keys::LightningSuperWeaponEquipped,
                                                 keys::PoisonCloudEquipped,     keys::isIncreasesFirePriceEquipped};
  return order;
}

namespace {
// A key missing from the order ranks 12, one past the last entry, and so sorts behind all listed
// cards.
size_t Rank(const ShopCard& c) {
  const auto& order = ShopBuyingOrder();
  return size_t(std::find(order.begin(), order.end(), c.ItemKey()) - order.begin());
}
}  // namespace

int BuyAffordable(ww::GameObject& shop) {
  // Every page open at once, as a player would leaf through them; the locks still hide
  // the buy buttons of the pages not yet reached.
  for (ShopManager* m : shop.GetComponentsInChildren<ShopManager>(true))
    for (auto& page : m->shopPanels) m->ActivePanel(page.get());
  std::vector<ShopCard*> cards = shop.GetComponentsInChildren<ShopCard>(true);
  std::stable_sort(cards.begin(), cards.end(),
                   [](const ShopCard* a, const ShopCard* b) { return Rank(*a) < Rank(*b); });
  // The loop compares the cards' own copies of the bought count, so these must be loaded first.
  for (ShopCard* c : cards) c->Refresh();

  int bought = 0;
  for (;;) {
    // Read afresh each round, since Upgrade() lowers the saved coins.
    const int coins = GlobalValue::SavedCoins();
    ShopCard* pick = nullptr;
    for (ShopCard* c : cards) {
      if (!c->BuyButtonLive() || c->Bought() >= c->maxUpgrade || c->coinPrice > coins) continue;
      // Strictly less keeps the first of equals: with archers and wall both at 1 the archers win;
      // at 2 and 1 the wall does.
      if (!pick || c->Bought() < pick->Bought()) pick = c;
    }
    if (!pick) return bought;
    pick->Upgrade();
    if (GlobalValue::SavedCoins() == coins && pick->coinPrice > 0) return bought;  // refused after all
    ++bought;
    if (bought > 1000) return bought;  // a free card with no maximum would buy forever
  }
}

}  // namespace wallward
