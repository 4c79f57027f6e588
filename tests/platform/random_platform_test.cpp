/*
 * Checks the random source and the platform queries against fixed expectations. Seeds are
 * constants, so each run draws the same numbers, and the clock and platform answers are replaced
 * through override calls.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/platform_info.h"
#include "platform/random.h"

namespace {

TEST(RandomSource, IntegerRangeExcludesTheUpperBoundAndSeedsRepeat) {
  ww::Random r(42);
  std::set<int> seen;
  // With 2000 draws over four values, missing one by chance is practically impossible, so the set
  // shows both that 3 is reached and that 4 is not.
  for (int i = 0; i < 2000; ++i) seen.insert(r.Range(0, 4));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(r.Range(5, 5), 5);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(r.Range(5, 2), 5);
  ww::Random a(7), b(7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0.f, 1.f), b.Range(0.f, 1.f));
}

TEST(RandomSource, FloatRangeStaysWithinBothEnds) {
  ww::Random r(3);
  float lo = 1, hi = 0;
  for (int i = 0; i < 100000; ++i) {
    float v = r.Range(-2.f, 2.f);
    ASSERT_GE(v, -2.f);
    ASSERT_LE(v, 2.f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // The last 0.01 at each end is 1/400 of the range, about 250 of the 100000 draws.
  EXPECT_LT(lo, -1.99f);
  EXPECT_GT(hi, 1.99f);
}

TEST(PlatformQueries, ClockTicksCountHundredsOfNanosecondsSinceYearOne) {
  ww::PlatformInfo p;
  int64_t ticks = p.NowTicks();
  // 2020-01-01 and 2100-01-01 in ticks.
  EXPECT_GT(ticks, 637134336000000000LL);
  EXPECT_LT(ticks, 662380128000000000LL);
  p.OverrideNowTicks(5);
  EXPECT_EQ(p.NowTicks(), 5);
}

TEST(PlatformQueries, OverridesForTests) {
  ww::PlatformInfo p;
  EXPECT_FALSE(p.isAndroid());
  p.OverrideAndroid(true);
  EXPECT_TRUE(p.isAndroid());
  p.OverrideLanguage(true);
  EXPECT_TRUE(p.isPortuguese());
  p.OverrideLanguage(false);
  EXPECT_FALSE(p.isPortuguese());
  p.OpenURL("https://example.org/x");
  EXPECT_EQ(p.openedUrls().size(), 1u) << "recorded, never opened in tests";
}

}  // namespace
