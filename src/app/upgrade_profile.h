#pragma once
// How far the autoplay player has upgraded before each battle: not at all, as far as the
// coins earned so far pay for at the shop, or fully. "affordable" buys at the shop panel
// the player has (its cards, their prices from GameMode, their locks and maxima).
#include <optional>
#include <string>

namespace ww {
class Engine;
class PreferenceStore;
}  // namespace ww

namespace wallward {

enum class UpgradeProfile { None, Affordable, Full };

const char* ProfileName(UpgradeProfile p);
std::optional<UpgradeProfile> ProfileFromName(const std::string& name);

// Purchases until an upgrade card is sold out (the cards' maximum in the shop's content).
inline constexpr int kUpgradeSteps = 5;

// Brings the store to the profile before a battle; returns the number of purchases made.
// "affordable" opens a copy of the shop panel in the engine's current scene, buys through
// its cards and closes it again; "full" writes every card sold out, without paying.
int ApplyProfile(UpgradeProfile profile, ww::Engine& engine);

// The keys of a player who bought every card to its end, in the store given.
int SellOutEverything(ww::PreferenceStore& prefs);

}  // namespace wallward
