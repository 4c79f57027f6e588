// Copies of one kind out of step: a spread of pace, place and walk phase that comes
// from the run's seed and the order of spawning, and averages to the kind's own pace.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "core/global_value.h"
#include "core/pref_keys.h"
#include "enemies/march_spread.h"
#include "enemies/smart_enemy_grounded.h"
#include "platform/animator.h"
#include "support/shipped_game.h"

namespace {

using wallward::kMarchShiftSpread;
using wallward::kMarchSpeedSpread;
using wallward::MarchStepFor;

TEST(MarchStep, SpreadsEvenlyAroundTheKindsPaceAndRepeatsUnderItsSeed) {
  for (uint64_t seed : {1ull, 2ull, 77ull, 123456789ull}) {
    SCOPED_TRACE(seed);
    // Any run of consecutive copies, short or long, from the start or later on.
    for (auto [from, count] : {std::pair<uint64_t, int>{0, 8}, {0, 40}, {13, 12}, {500, 25}}) {
      double sum = 0;
      for (int i = 0; i < count; ++i) {
        const auto s = MarchStepFor(seed, from + uint64_t(i));
        EXPECT_LE(std::fabs(s.speedFactor - 1), kMarchSpeedSpread + 1e-6f);
        EXPECT_LE(std::fabs(s.shift), kMarchShiftSpread + 1e-6f);
        EXPECT_GE(s.phase, 0.f);
        EXPECT_LT(s.phase, 1.f);
        sum += s.speedFactor;
        if (i > 0) {
          const auto before = MarchStepFor(seed, from + uint64_t(i) - 1);
          EXPECT_GT(std::fabs(s.speedFactor - before.speedFactor), 0.01f) << "copy " << i << " keeps step";
          EXPECT_GT(std::fabs(s.phase - before.phase), 0.05f) << "copy " << i << " keeps step";
        }
      }
      EXPECT_NEAR(sum / count, 1.0, kMarchSpeedSpread * 2.5 / count) << count << " from " << from;
    }
    EXPECT_EQ(MarchStepFor(seed, 5).speedFactor, MarchStepFor(seed, 5).speedFactor);
  }
  EXPECT_NE(MarchStepFor(1, 0).speedFactor, MarchStepFor(2, 0).speedFactor) << "another seed, another spread";
}

class ShippedMarch : public testsupport::ShippedGame {};

TEST_F(ShippedMarch, AWavesCopiesOfOneKindWalkOutOfStepAtTheKindsPaceOnAverage) {
  wallward::GlobalValue::levelPlaying = 1;
  engine.prefs().SetInt(wallward::keys::GameMode100Idle, 1);
  Run("load 3");
  // Every copy that comes out, by kind: its pace against the kind's, and where its walk
  // cycle was once it began.
  std::map<std::string, std::vector<float>> factors;
  std::map<const wallward::SmartEnemyGrounded*, float> phaseSeen;
  std::vector<float> phases;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    Run("step 1");
    for (auto* e : engine.world().FindObjectsOfType<wallward::SmartEnemyGrounded>()) {
      if (!e->gameObject()->activeInHierarchy() || phaseSeen.count(e)) continue;
      auto* spread = e->gameObject()->GetComponent<wallward::MarchSpread>();
      ASSERT_NE(spread, nullptr) << e->gameObject()->name;
      if (!e->anim || !spread->phased() || !e->anim->IsInState("Walk")) continue;
      phaseSeen[e] = e->anim->normalizedTime();
      phases.push_back(e->anim->normalizedTime());
      factors[e->gameObject()->name].push_back(e->movement.moveSpeed / e->movement.walkSpeed);
    }
  }
  size_t kindsWithGroups = 0;
  for (auto& [kind, f] : factors) {
    SCOPED_TRACE(kind);
    if (f.size() < 2) continue;
    ++kindsWithGroups;
    double sum = 0;
    for (size_t i = 0; i < f.size(); ++i) {
      sum += f[i];
      EXPECT_LE(std::fabs(f[i] - 1), kMarchSpeedSpread + 1e-5f);
    }
    EXPECT_NE(f[0], f[1]) << "two copies in a row walk at one pace";
    EXPECT_NEAR(sum / double(f.size()), 1.0, kMarchSpeedSpread * 2.5 / double(f.size()) + 0.005);
  }
  EXPECT_GT(kindsWithGroups, 0u);
  ASSERT_GE(phases.size(), 2u);
  EXPECT_NE(phases[0], phases[1]) << "two copies start their walk in step";
}

}  // namespace
