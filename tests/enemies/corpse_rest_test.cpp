// A body once its death has played: on the ground at its own angle whatever the size
// of its kind, its weapon lying on the ground, fading out before it is cleared.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/global_value.h"
#include "core/pref_keys.h"
#include "enemies/controller_2d.h"
#include "enemies/corpse_rest.h"
#include "enemies/smart_enemy_grounded.h"
#include "platform/animator.h"
#include "platform/skeleton_figure.h"
#include "support/shipped_game.h"

namespace {

using wallward::CorpseRest;
using wallward::SmartEnemyGrounded;

class ShippedCorpses : public testsupport::ShippedGame {
 protected:
  SmartEnemyGrounded* NextWalker(const std::set<SmartEnemyGrounded*>& done) {
    for (int i = 0; i < 60 * 40; ++i) {
      for (auto* e : engine.world().FindObjectsOfType<SmartEnemyGrounded>())
        if (e->gameObject()->activeInHierarchy() && e->currentHealth > 0 && !done.count(e) && e->anim &&
            e->anim->IsInState("Walk") && e->movement.controller && e->movement.controller->collisions.below)
          return e;
      Run("step 1");
    }
    return nullptr;
  }
};

TEST_F(ShippedCorpses, ABodyRestsOnTheGroundAtItsOwnAngleThenFadesAndGoes) {
  wallward::GlobalValue::levelPlaying = 10;
  Run("load 10");  // small walkers and the big first boss
  std::set<SmartEnemyGrounded*> done;
  std::set<float> tilts;
  for (int n = 0; n < 3; ++n) {
    SmartEnemyGrounded* e = NextWalker(done);
    ASSERT_NE(e, nullptr) << "enemy " << n;
    done.insert(e);
    SCOPED_TRACE(e->gameObject()->name);
    ww::SkeletonFigure& figure = *e->skeleton;
    const float ground = e->transform().position().y;
    e->TakeDamage(float(e->currentHealth) + 1, {0, 0}, ww::Vec2(e->transform().position()), nullptr,
                  wallward::BODYPART::NONE, nullptr);
    ASSERT_EQ(e->enemyState, wallward::ENEMYSTATE::DEATH);
    auto* rest = e->gameObject()->GetComponent<CorpseRest>();
    ASSERT_NE(rest, nullptr);
    tilts.insert(rest->tilt());
    const float clip = e->anim->GetClipLength("Die");
    Run("run " + std::to_string(clip + 0.1f));
    ASSERT_TRUE(e->gameObject()->activeInHierarchy()) << "the body stays a while";
    // Lying: the torso's lowest edge on the ground, not above nor under it.
    const int body = figure.FindBone("body");
    const auto& torso = figure.bones[size_t(body)];
    const float hipHeight = figure.GetBoneWorldPosition("hip").y - ground;
    EXPECT_NEAR(hipHeight - torso.size.x * (1 - torso.pivot.x), 0, 0.12f) << "hip " << hipHeight;
    // The weapon's far end is not in the ground.
    if (int w = figure.FindBone("weapon"); w >= 0) {
      const auto& weapon = figure.bones[size_t(w)];
      const float deg = figure.GetBoneWorldRotation(w) * 3.14159265f / 180;
      const float reach = weapon.size.y * weapon.pivot.y;  // from the grip down the part
      const float tipY = figure.GetBoneWorldPosition(w).y - std::cos(deg) * reach;
      EXPECT_GT(tipY - ground, -0.1f) << "the weapon goes into the ground";
    }
    EXPECT_EQ(rest->alpha(), 1);
    // It fades before it goes, and it goes.
    float lastAlpha = 1;
    bool faded = false;
    for (int f = 0; f < 60 * 4 && e->gameObject()->activeInHierarchy(); ++f) {
      Run("step 1");
      if (!e->gameObject()->activeInHierarchy()) break;
      EXPECT_LE(figure.GetColor().a, lastAlpha + 1e-6f);
      lastAlpha = figure.GetColor().a;
      faded = faded || lastAlpha < 0.5f;
    }
    EXPECT_FALSE(e->gameObject()->activeInHierarchy());
    EXPECT_TRUE(faded);
  }
  EXPECT_EQ(tilts.size(), 3u) << "the bodies lie at one angle";
}

}  // namespace
