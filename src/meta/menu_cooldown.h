#pragma once
// The mini-games' cooldown as the menu shows it: the stored end moment (a count of
// 100-nanosecond ticks since 1 January of year 1, in decimal) and the remaining time
// as hh:mm:ss.
#include <cstdint>
#include <optional>
#include <string>

namespace wallward::cooldown {

inline constexpr int64_t kTicksPerSecond = 10'000'000LL;

// The stored text as ticks: optional sign, decimal digits and nothing else, within
// 64 bits. Anything else (spaces, letters, an empty text, an overflow) is none.
std::optional<int64_t> ParseTicks(const std::string& text);

// Hours, minutes and seconds of a positive remaining time, two digits each (whole
// days are not shown); partial seconds are dropped.
std::string FormatRemaining(int64_t remainingTicks);

}  // namespace wallward::cooldown
