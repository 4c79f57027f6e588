#pragma once
// A careful player at the shop: with the coins saved, buys card after card through the
// cards' own buy buttons, always the least-bought of the open, affordable cards (in the
// order archers, wall, range, cannons, then specials and epic items), until nothing more
// can be bought. The autoplay runner buys this way before each battle.
#include <string>
#include <vector>

namespace ww {
class GameObject;
}

namespace wallward {

// Name of the shop panel's template under content/templates.
inline constexpr char kShopTemplate[] = "[UI] Shop";

// Shows every page of the shop under `shop`, brings each card up to date and buys;
// returns the number of purchases made.
int BuyAffordable(ww::GameObject& shop);

// The buying order of the items, by the key that counts their purchases.
const std::vector<std::string>& ShopBuyingOrder();

}  // namespace wallward
