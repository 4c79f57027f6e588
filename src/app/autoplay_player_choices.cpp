/*
 * Buys legendary items greedily in a fixed order of worth.
 */
#include "app/autoplay_player_choices.h"

namespace wallward {

LegendaryPicks ChooseLegendaryItems(int points) {
  static constexpr LegendaryItem kOrder[] = {LegendaryItem::Shield,      LegendaryItem::Slow,
                                             LegendaryItem::Archer,      LegendaryItem::GunFire,
                                             LegendaryItem::PoisonCloud, LegendaryItem::GunEletric};
  LegendaryPicks p;
  for (LegendaryItem item : kOrder) {
    const int cost = kLegendaryItemCost[std::size_t(item)];
    // A dear item is passed over, not the end: 3000 points buy the first five for 2950 and skip
    // the 1050 one; 4000 buy all six.
    if (points - p.spent < cost) continue;
    p.chosen[std::size_t(item)] = true;
    p.spent += cost;
  }
  return p;
}

}  // namespace wallward
