/*
 * Checks the two conversions behind the menu's cooldown on tables of inputs: stored text to ticks,
 * where text that is not wholly a signed decimal integer gives no value, and ticks to a clock
 * text.
 */
#include "meta/menu_cooldown.h"

#include <gtest/gtest.h>

namespace meta_test {
using namespace wallward::cooldown;

TEST(MenuCooldown, StoredTicksAreDecimalIntegersOnly) {
  struct Case {
    const char* text;
    std::optional<int64_t> ticks;
  };
  // 9223372036854775808 is one more than int64_t can hold, so overflow must give nullopt, not a
  // wrapped number.
  for (Case c : {Case{"638000000000000000", 638000000000000000LL}, Case{"0", 0}, Case{"-5", -5}, Case{"+7", 7},
                 Case{"", std::nullopt}, Case{" 5", std::nullopt}, Case{"5 ", std::nullopt},
                 Case{"12:00", std::nullopt}, Case{"1e9", std::nullopt}, Case{"abc", std::nullopt},
                 Case{"+", std::nullopt}, Case{"9223372036854775808", std::nullopt}})
    EXPECT_EQ(ParseTicks(c.text), c.ticks) << '"' << c.text << '"';
}

TEST(MenuCooldown, RemainingTimeShowsHoursMinutesSecondsWithoutDays) {
  struct Case {
    int64_t seconds;
    const char* shown;
  };
  // 3600 * 25 + 61 is 25:01:01; the whole day drops out.
  for (Case c : {Case{600, "00:10:00"}, Case{599, "00:09:59"}, Case{1800, "00:30:00"}, Case{3600 * 25 + 61, "01:01:01"},
                 Case{0, "00:00:00"}})
    EXPECT_EQ(FormatRemaining(c.seconds * kTicksPerSecond), c.shown) << c.seconds;
  EXPECT_EQ(FormatRemaining(600 * kTicksPerSecond + kTicksPerSecond / 2), "00:10:00") << "part seconds are dropped";
}

}  // namespace meta_test
