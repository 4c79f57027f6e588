// An archer on the wall is seen to draw before each shot and to release at it: its
// string arm, riding on the aim, is pulled back while it waits and snaps forward as
// the arrow leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/animator.h"
#include "platform/skeleton_figure.h"
#include "support/shipped_game.h"

namespace {

class ShippedArcher : public testsupport::ShippedGame {};

TEST_F(ShippedArcher, DrawsBeforeEachShotAndReleasesAtIt) {
  wallward::GlobalValue::levelPlaying = 12;
  engine.prefs().SetInt(wallward::keys::GameMode100Idle, 1);
  Run("load 12");
  ww::GameObject* archer = engine.world().FindByPath("Archers/Archer 1");
  ASSERT_NE(archer, nullptr);
  auto* figure = archer->GetComponent<ww::SkeletonFigure>();
  auto* anim = archer->GetComponent<ww::Animator>();
  const int string = figure->FindBone("armBack"), bow = figure->FindBone("armFront");
  // How far the string hand is pulled back from the bow, degrees, frame by frame.
  std::vector<float> pull;
  std::vector<size_t> shots;
  bool shooting = false;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    Run("step 1");
    pull.push_back(figure->GetBoneLocalRotation(bow) - figure->GetBoneLocalRotation(string));
    const bool now = anim->IsInState("Shoot");
    if (now && !shooting) shots.push_back(pull.size() - 1);
    shooting = now;
  }
  ASSERT_GE(shots.size(), 5u) << "the archer shoots at the first waves";
  for (size_t s : shots) {
    if (s < 6 || s + 6 >= pull.size()) continue;
    SCOPED_TRACE("shot at frame " + std::to_string(s));
    float before = 0, after = 1e9f;
    for (size_t f = s - 6; f < s; ++f) before = std::max(before, pull[f]);
    for (size_t f = s; f < s + 6; ++f) after = std::min(after, pull[f]);
    EXPECT_GT(before, 55) << "not drawn before the shot";
    EXPECT_LT(after, 15) << "not released at the shot";
  }
}

}  // namespace
