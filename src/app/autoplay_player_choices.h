#pragma once
// The choices the autoplay player makes on a battle's own selection: the items it buys
// for a legendary battle with the points the battle grants. Pure, so a table tests it.
#include <array>
#include <cstddef>

namespace wallward {

// The ten items of the legendary selection, by their number on the selection screen.
enum class LegendaryItem { Boost, Life, Slow, Shield, Archer, PoisonCloud, GunFire, GunEletric, Weapons, Cannon };

inline constexpr int kLegendaryItems = 10;
// What each item costs, by its number.
inline constexpr std::array<int, kLegendaryItems> kLegendaryItemCost{300, 300, 450, 450, 350, 850, 850, 1050, 450, 450};
// Points of an ordinary legendary battle and of the last one.
inline constexpr int kLegendaryPoints = 3000;
inline constexpr int kLegendaryPointsMaster = 4000;

struct LegendaryPicks {
  std::array<bool, kLegendaryItems> chosen{};
  int spent = 0;
  bool has(LegendaryItem i) const { return chosen[std::size_t(i)]; }
};

// Buys, in the order a player values them, every item the points still cover: the three
// boosters the selection withholds (shield, slow, extra archers), then the withheld
// weapons (fire gun, poison cloud, lightning gun). The arrow-boost and life buttons, the
// cannons and the weapons row are in the battle already and are not worth points.
LegendaryPicks ChooseLegendaryItems(int points);

}  // namespace wallward
