/*
 * Runs a table of battlefield snapshots through a default-constructed policy and compares the five
 * booster answers, with rows placed on both sides of the thresholds.
 */
#include "app/autoplay_booster_policy.h"

#include <gtest/gtest.h>

namespace wallward {
namespace {

struct PolicyCase {
  const char* what;
  BattleView view;
  bool damage, shield, slow, skill;
};

// The default thresholds: 3 enemies within 4 units of the wall, wall below 60 %, crowd of 4.
TEST(AutoplayBoosterPolicy, SavesTheStrongBoostersForDanger) {
  // The view's numbers are enemies, those near the wall, those attacking it, the boss flag and the
  // wall's health fraction. The first row has the wall at 0.1 but no enemies, so an empty field
  // outweighs a low wall.
  const PolicyCase cases[] = {
      {"empty field keeps every gauge", {0, 0, 0, false, 0.1f}, false, false, false, false},
      {"a few enemies far away", {3, 0, 0, false, 1.f}, false, false, false, false},
      {"a crowd far away earns only the bomb", {6, 0, 0, false, 1.f}, false, false, false, true},
      {"a boss on the field", {1, 0, 0, true, 1.f}, true, false, false, false},
      {"two at the wall are not yet a crowd", {2, 2, 0, false, 1.f}, false, false, false, false},
      {"three at the wall", {3, 3, 0, false, 1.f}, true, false, true, false},
      {"one attacking the wall", {1, 1, 1, false, 0.9f}, false, true, true, false},
      {"wall just below 60 %", {1, 0, 0, false, 0.59f}, true, false, false, false},
      {"wall at 60 % is not low", {1, 0, 0, false, 0.6f}, false, false, false, false},
  };
  const BoosterPolicy policy;
  for (const PolicyCase& c : cases) {
    SCOPED_TRACE(c.what);
    const BoosterChoice got = policy.Decide(c.view);
    EXPECT_EQ(got.damage, c.damage);
    EXPECT_EQ(got.shield, c.shield);
    EXPECT_EQ(got.slow, c.slow);
    EXPECT_EQ(got.skill, c.skill);
    // The archer boost has no column because a single enemy anywhere is enough for it.
    EXPECT_EQ(got.archer, c.view.enemies > 0);
  }
}

}  // namespace
}  // namespace wallward
