// Enemies come out of the portal: they appear between its posts, drawn in front of its
// swirl and behind its posts, and walk out from there.
#include <gtest/gtest.h>

#include <set>

#include "core/global_value.h"
#include "core/pref_keys.h"
#include "enemies/smart_enemy_grounded.h"
#include "platform/skeleton_figure.h"
#include "platform/sprite.h"
#include "support/shipped_game.h"

namespace {

class ShippedPortal : public testsupport::ShippedGame {};

TEST_F(ShippedPortal, EnemiesStepOutFromBetweenItsPosts) {
  // The same level as in the load command below, set before the scene starts.
  wallward::GlobalValue::levelPlaying = 12;
  engine.prefs().SetInt(wallward::keys::GameMode100Idle, 1);
  Run("load 12");
  ww::GameObject* portal = engine.world().FindByPath("Portal");
  ww::GameObject* frame = engine.world().FindByPath("Portal/Frame");
  ASSERT_NE(portal, nullptr);
  ASSERT_NE(frame, nullptr);
  // The swirl is drawn by the portal object and the posts by its Frame child, so their layers
  // bound the enemy's from both sides.
  const int back = portal->GetComponent<ww::SpriteRenderer>()->sortingLayer;
  const int front = frame->GetComponent<ww::SpriteRenderer>()->sortingLayer;
  const float px = portal->transform().position().x;
  std::set<const wallward::SmartEnemyGrounded*> seen;
  // 1800 frames at 60 a second: half a minute of play.
  for (int f = 0; f < 60 * 30; ++f) {
    Run("step 1");
    for (auto* e : engine.world().FindObjectsOfType<wallward::SmartEnemyGrounded>()) {
      // Each enemy is measured once, in the first frame it is seen active, because it walks away
      // afterwards. The active test comes first so that a waiting enemy is not marked as seen too
      // early.
      if (!e->gameObject()->activeInHierarchy() || !seen.insert(e).second) continue;
      SCOPED_TRACE(e->gameObject()->name);
      const float x = e->transform().position().x;
      EXPECT_GT(x, px - 0.9f) << "appears outside the portal";
      EXPECT_LT(x, px + 0.9f) << "appears outside the portal";
      auto* figure = e->gameObject()->GetComponent<ww::SkeletonFigure>();
      ASSERT_NE(figure, nullptr);
      EXPECT_GT(figure->sortingLayer, back) << "drawn behind the swirl";
      EXPECT_LT(figure->sortingLayer, front) << "drawn over the posts";
    }
  }
  // Without this the test would pass even if no enemy appeared.
  EXPECT_GE(seen.size(), 3u);
}

}  // namespace
