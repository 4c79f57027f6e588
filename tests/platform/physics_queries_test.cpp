/*
 * Checks the spatial queries of Physics2D (rays, segments, circle casts, overlaps and a box test
 * that rules hits out) and then how collider shapes keep up with their transforms. The tests build
 * scenes with the fixture's helpers and compare the answers with values worked out by hand, or
 * with a second query over the same scene. Rays and filters are also tried with seeded random
 * input, and counters make sure that enough of those samples meet something. Tests that move a
 * collider after a query run a frame or call SyncTransforms before querying again. The last two
 * tests build an Engine of their own, to cover a missing physics world and one that is added late.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_fixture.h"
#include "platform/draw_list.h"

using namespace ww;
using physics_test::PhysicsTest;

namespace {

// These numbers must agree with the engine's layer names: the mask test compares GetMask("Ground",
// "Enemy") with bits 8 and 9.
constexpr int kGround = 8, kEnemy = 9, kIgnoreRaycast = 2;

// A miss is false as a bool and gets a name of its own, so gameObject is not followed and a failed
// cast shows up as a readable mismatch.
std::string NameOf(const RaycastHit2D& h) { return h ? h.gameObject->name : "(none)"; }

// The slab is made in a member initializer, so it exists before the test body runs and is older
// than any collider a test adds. That matters where ties go to the earlier collider.
class RayTest : public PhysicsTest {
 protected:
  // Flat ground whose top is at y = 0, from x = -10 to 10.
  BoxCollider2D* ground = Box("Ground", {0, -0.5f}, {20, 1}, kGround);
};

TEST_F(RayTest, FlatGroundGivesDistanceNormalAndPoint) {
  RaycastHit2D hit = Physics2D::Raycast({1, 2}, {0, -1}, 5, LayerMask::Of(kGround));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 2, 1e-4);
  // The fraction is the share of the ray's length that was used: 2 units of 5 give 0.4.
  EXPECT_NEAR(hit.fraction, 2.f / 5, 1e-5);
  EXPECT_NEAR(hit.point.x, 1, 1e-5);
  EXPECT_NEAR(hit.point.y, 0, 1e-4);
  EXPECT_NEAR(hit.normal.x, 0, 1e-5);
  EXPECT_NEAR(hit.normal.y, 1, 1e-5);
  EXPECT_EQ(hit.collider, ground);
  EXPECT_EQ(hit.gameObject, ground->gameObject());
  EXPECT_EQ(hit.transform, &ground->transform());
}

// Level geometry that has stood still for a frame is answered from a grid instead of
// the search tree: every ray must come out the same, to the bit.
TEST_F(RayTest, SettledGeometryAnswersRaysExactlyAsBefore) {
  // Blocks stand every 1.6 units from x = -9 to 8.6, at heights cycling through 0.4, 0.7, 1.0 and
  // 1.3.
  for (int i = 0; i < 12; ++i) Box("Block", {-9.f + 1.6f * i, 0.4f + 0.3f * float(i % 4)}, {0.8f, 0.5f}, kGround);
  auto* slope = Object("Slope", {0, 0}, kGround)->AddComponent<PolygonCollider2D>();
  slope->points = {{2, 0}, {6, 0}, {6, 2.3f}};
  auto* edge = Object("Ledge", {0, 3}, kGround)->AddComponent<EdgeCollider2D>();
  edge->points = {{-4, 0}, {-1, 0.5f}, {2, 0}};
  Circle("Rock", {-6, 2}, 0.6f, kGround)->isTrigger = true;
  Box("Twin A", {7, 2}, {1, 1}, kGround);
  Box("Twin B", {7, 2}, {1, 1}, kGround);  // same place: ties go to the older
  Box("Walker", {3, 1}, {0.5f, 1.5f}, kEnemy);

  Random rnd(11);
  struct Ray {
    Vec2 o, d;
    float len;
    LayerMask mask;
  };
  // The checks after the loop refer to rays 2 and 3 by index, so the order of these fixed rays
  // matters; new ones belong after them.
  std::vector<Ray> rays = {{{1, 2}, {0, -1}, 5, LayerMask::Of(kGround)},
                           {{0, 0.5f}, {1, 0}, 0.1f, LayerMask::Of(kGround)},  // short, in the open
                           {{0, -0.5f}, {0, -1}, 1, LayerMask::Of(kGround)},   // starts inside
                           {{7, 2}, {1, 0}, 3, LayerMask::Of(kGround)},        // inside both twins
                           {{-20, 2.1f}, {1, 0}, 40, LayerMask::Of(kGround)},  // crosses everything
                           {{-6, 5}, {0, -1}, PhysicsWorld::kInfinity, LayerMask::All()},
                           {{3, 5}, {0, -1}, 10, LayerMask::Of(kGround) | LayerMask::Of(kEnemy)},
                           {{30, 30}, {-1, -1}, 100, LayerMask::All()}};
  // Two thirds of the random rays see the ground layer alone. One in ten may be up to 30 units
  // long, while the rest stay within 1.5, so both long crossings and short local rays are covered.
  for (int i = 0; i < 400; ++i) {
    Vec2 d{rnd.Range(-1.f, 1.f), rnd.Range(-1.f, 1.f)};
    rays.push_back({{rnd.Range(-11.f, 11.f), rnd.Range(-1.5f, 4.f)},
                    d,
                    rnd.Range(0.01f, i % 10 == 0 ? 30.f : 1.5f),
                    i % 3 ? LayerMask::Of(kGround) : LayerMask::All()});
  }
  auto castAll = [&] {
    std::vector<RaycastHit2D> out;
    for (const Ray& r : rays) out.push_back(Physics2D::Raycast(r.o, r.d, r.len, r.mask));
    return out;
  };
  // This cast must come before the first frame, while nothing has yet stood still. The same rays
  // are cast again after three frames, and the results are compared with EXPECT_EQ because even a
  // rounding difference counts as a failure.
  std::vector<RaycastHit2D> fresh = castAll();
  Frames(3);
  std::vector<RaycastHit2D> settled = castAll();
  int hits = 0;
  for (size_t i = 0; i < rays.size(); ++i) {
    SCOPED_TRACE("ray " + std::to_string(i));
    EXPECT_EQ(settled[i].collider, fresh[i].collider);
    EXPECT_EQ(settled[i].distance, fresh[i].distance);
    EXPECT_EQ(settled[i].normal, fresh[i].normal);
    EXPECT_EQ(settled[i].point, fresh[i].point);
    hits += fresh[i] ? 1 : 0;
  }
  EXPECT_GT(hits, 100);  // the rays do meet things
  // Ray 3 starts at the centre of both twins, so both are hit at distance zero and only their age
  // can decide.
  EXPECT_EQ(NameOf(settled[3]), "Twin A");
  EXPECT_EQ(settled[2].distance, 0);

  // Moving a piece of the level is seen at once, grid or not.
  ground->transform().setPosition({0, -3.5f, 0});
  Physics2D::SyncTransforms();
  // At x = -9.9 the ray passes left of the first block, which ends at x = -9.4, so only the ground
  // can answer. Its centre is now at -3.5 and its top at -3, 2 units below the start at -1.
  RaycastHit2D low = Physics2D::Raycast({-9.9f, -1}, {0, -1}, 5, LayerMask::Of(kGround));
  ASSERT_TRUE(low);
  EXPECT_NEAR(low.distance, 2, 1e-4);
  // After more frames at rest the moved ground must give the same distance, not its old place.
  Frames(3);
  EXPECT_NEAR(Physics2D::Raycast({-9.9f, -1}, {0, -1}, 5, LayerMask::Of(kGround)).distance, 2, 1e-4);
  ground->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(Physics2D::Raycast({-9.9f, -1}, {0, -1}, 5, LayerMask::Of(kGround)));
  Frames(3);
  EXPECT_FALSE(Physics2D::Raycast({-9.9f, -1}, {0, -1}, 5, LayerMask::Of(kGround)));
}

// A circle overlap that leaves colliders out before its shape test answers exactly the full
// answer with those colliders taken out, in the same order.
TEST_F(RayTest, AFilteredCircleOverlapIsTheFullOneFiltered) {
  for (int i = 0; i < 10; ++i) Box("Block", {-9.f + 2.f * i, 0.4f + 0.3f * float(i % 3)}, {0.8f, 0.5f}, kGround);
  for (int i = 0; i < 6; ++i) {
    GameObject* e = Object(i % 2 ? "Target" : "Other", {-6.f + 2.5f * i, 1}, kEnemy);
    e->AddComponent<CircleCollider2D>()->radius = 0.3f;
    auto* part = Object("Part", {0, 0.8f}, kEnemy);
    part->transform().SetParent(&e->transform(), false);
    part->AddComponent<BoxCollider2D>()->isTrigger = true;
  }
  // The filter reads the name of the collider's own object, so a Part box is left out even when
  // its parent is a Target. With the enemy mask Ground is out as well, which leaves the Target
  // circles.
  auto keep = [](Collider2D& c) { return c.gameObject()->name == "Target" || c.gameObject()->name == "Ground"; };
  Random rnd(3);
  int kept = 0;
  for (int i = 0; i < 200; ++i) {
    const Vec2 c{rnd.Range(-12.f, 12.f), rnd.Range(-2.f, 4.f)};
    // Radii start at zero, and every tenth circle may grow to 15, enough to take in much of the
    // scene at once.
    const float r = rnd.Range(0.f, i % 10 ? 3.f : 15.f);
    const LayerMask mask = i % 2 ? LayerMask::All() : LayerMask::Of(kEnemy);
    std::vector<Collider2D*> full = Physics2D::OverlapCircleAll(c, r, mask), expected;
    // Walking the full answer from front to back keeps its order, so comparing the vectors checks
    // the order as well as the members.
    for (Collider2D* x : full)
      if (keep(*x)) expected.push_back(x);
    EXPECT_EQ(Physics2D::OverlapCircleAll(c, r, mask, keep), expected) << "circle " << i;
    kept += int(expected.size());
  }
  // Without this floor the test could pass by comparing empty lists.
  EXPECT_GT(kept, 50);
}

// "Nothing can touch this box" must never be said where a cast inside the box hits: not for
// settled level geometry (answered from its grid), a walker moved every frame (its tree), a
// body the step moves, nor a collider moved in this frame before any query.
TEST_F(RayTest, NothingNearABoxMeansEveryCastInsideItMisses) {
  for (int i = 0; i < 8; ++i) Box("Block", {-9.f + 2.3f * i, 0.4f + 0.3f * float(i % 3)}, {0.8f, 0.5f}, kGround);
  auto* edge = Object("Ledge", {0, 3}, kGround)->AddComponent<EdgeCollider2D>();
  edge->points = {{-4, 0}, {-1, 0.5f}, {2, 0}};
  Circle("Rock", {-6, 2.5f}, 0.4f, kGround);
  BoxCollider2D* walker = Box("Walker", {3, 1}, {0.5f, 1.5f}, kEnemy);
  BoxCollider2D* faller = Box("Faller", {-2, 6}, {0.6f, 0.6f}, kEnemy);
  // The faller starts at y = 6 and is moved by the physics step. The first corner of each box is
  // drawn up to y = 7, so the samples can reach it.
  faller->gameObject()->AddComponent<Rigidbody2D>();
  const LayerMask masks[] = {LayerMask::Of(kGround), LayerMask::Of(kEnemy), LayerMask::All()};
  Random rnd(5);
  int empty = 0, near = 0;
  for (int frame = 0; frame < 12; ++frame) {
    walker->transform().Translate({0.21f, 0, 0});  // moved before this frame's first query
    for (int i = 0; i < 150; ++i) {
      const Vec2 a{rnd.Range(-11.f, 11.f), rnd.Range(-1.5f, 7.f)};
      const Vec2 b = a + Vec2{rnd.Range(-1.5f, 1.5f), rnd.Range(-1.5f, 1.5f)};
      const LayerMask mask = masks[i % 3];
      // The second corner may lie on any side of the first, so the box's low and high corners are
      // sorted out per axis.
      const Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
      // Only the answer "no" is a promise. A "yes" may still mean that nothing is hit, so those
      // boxes are counted and skipped.
      if (Physics2D::MayTouchBox(lo, hi, mask)) {
        ++near;
        continue;
      }
      ++empty;
      SCOPED_TRACE("frame " + std::to_string(frame) + " box " + std::to_string(i));
      // Every cast here stays within the box: one diagonal in both directions, the other diagonal,
      // the bottom edge and a single point.
      EXPECT_FALSE(Physics2D::Linecast(a, b, mask));
      EXPECT_FALSE(Physics2D::Linecast(b, a, mask));
      EXPECT_FALSE(Physics2D::Linecast({lo.x, hi.y}, {hi.x, lo.y}, mask));
      EXPECT_FALSE(Physics2D::Raycast(lo, {1, 0}, hi.x - lo.x, mask));
      EXPECT_FALSE(Physics2D::Linecast(lo, lo, mask));  // a point
    }
    Frames(1);
  }
  // There are 12 frames of 150 boxes, 1800 in all. Both floors are needed: a test that always said
  // "near" would never reach the casts, and one that never did would leave that side untried.
  EXPECT_GT(empty, 300);
  EXPECT_GT(near, 300);
  // A shape within the box, or only reaching into it, is near; a layer left out is not.
  EXPECT_TRUE(Physics2D::MayTouchBox({-9.1f, 0.3f}, {-8.9f, 0.5f}, LayerMask::Of(kGround)));
  // The first block spans x from -9.4 to -8.6 and y from 0.15 to 0.65, so this box, ending at x =
  // -9, reaches 0.4 into it.
  EXPECT_TRUE(Physics2D::MayTouchBox({-12, 0.5f}, {-9.f, 0.6f}, LayerMask::Of(kGround)));
  EXPECT_FALSE(Physics2D::MayTouchBox({-9.1f, 0.3f}, {-8.9f, 0.5f}, LayerMask::Of(kEnemy)));
  EXPECT_FALSE(Physics2D::MayTouchBox({40, 40}, {41, 41}, LayerMask::All()));
}

TEST_F(RayTest, TooShortOrPointingAwayMisses) {
  // The ground is exactly 2 below the start, so a length of 1.99 ends just above it.
  EXPECT_FALSE(Physics2D::Raycast({1, 2}, {0, -1}, 1.99f, LayerMask::Of(kGround)));
  EXPECT_FALSE(Physics2D::Raycast({1, 2}, {0, 1}, 100, LayerMask::Of(kGround)));
  EXPECT_FALSE(Physics2D::Raycast({1, 2}, {0, -1}, 5, LayerMask::Of(kEnemy)));
}

TEST_F(RayTest, UnlimitedLengthReachesFarGround) {
  // With no length and no mask given, the ray has no limit and uses the default layers, which
  // include the ground's.
  RaycastHit2D hit = Physics2D::Raycast({0, 100}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 100, 1e-3);
}

TEST_F(RayTest, ThirtyDegreeSlopeNormal) {
  // A ramp rising to the right at 30 degrees from (2, 0).
  auto* slope = Object("Slope", {0, 0}, kGround)->AddComponent<PolygonCollider2D>();
  // A run of 4 units at 30 degrees rises by 4 * 0.577, about 2.31.
  float h = 4 * std::tan(30 * kDeg2Rad);
  slope->points = {{2, 0}, {6, 0}, {6, h}};
  RaycastHit2D hit = Physics2D::Raycast({4, 3}, {0, -1}, 10, LayerMask::Of(kGround));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, slope);
  // At x = 4 the ray is 2 units into the ramp, so the surface is at 2 * 0.577, about 1.155. The
  // ground's top at y = 0 lies below it and must not win.
  EXPECT_NEAR(hit.point.y, 2 * std::tan(30 * kDeg2Rad), 1e-4);
  EXPECT_NEAR(Vec2::Angle(hit.normal, {0, 1}), 30, 1e-3);
  EXPECT_LT(hit.normal.x, 0);
  // A horizontal ray walking into the slope sees the same face.
  RaycastHit2D side = Physics2D::Raycast({1, 0.2f}, {1, 0}, 5, LayerMask::Of(kGround));
  ASSERT_TRUE(side);
  EXPECT_NEAR(Vec2::Angle(side.normal, {0, 1}), 30, 1e-3);
  // The ramp reaches the ray's height of 0.2 after 0.2 / 0.577, about 0.346 units, so the hit is
  // near x = 2.346.
  EXPECT_NEAR(side.point.x, 2 + 0.2f / std::tan(30 * kDeg2Rad), 1e-4);
}

TEST_F(RayTest, StartInsideAColliderHitsAtDistanceZero) {
  RaycastHit2D hit = Physics2D::Raycast({0, -0.5f}, {1, 0}, 3, LayerMask::Of(kGround));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, ground);
  EXPECT_EQ(hit.distance, 0);
  EXPECT_EQ(hit.fraction, 0);
  EXPECT_EQ(hit.point, (Vec2{0, -0.5f}));
  // There is no surface to take a normal from, so it is the reverse of the ray's direction, and
  // the point is the start itself.
  EXPECT_EQ(hit.normal, (Vec2{-1, 0}));
  // So does a line that starts inside, and a zero-length one.
  EXPECT_EQ(Physics2D::Linecast({0, -0.5f}, {0, 5}, LayerMask::Of(kGround)).distance, 0);
  EXPECT_TRUE(Physics2D::Linecast({0, -0.5f}, {0, -0.5f}, LayerMask::Of(kGround)));
}

TEST_F(RayTest, DegenerateCastsDoNotHitOrCrash) {
  EXPECT_FALSE(Physics2D::Raycast({0, 2}, {0, 0}, 5));
  // The ground does lie below this start, so it is the zero, negative or NaN length that must turn
  // a sure hit into a miss.
  EXPECT_FALSE(Physics2D::Raycast({0, 2}, {0, -1}, 0));
  EXPECT_FALSE(Physics2D::Raycast({0, 2}, {0, -1}, -3));
  EXPECT_FALSE(Physics2D::Raycast({NAN, 2}, {0, -1}, 5));
  EXPECT_FALSE(Physics2D::Raycast({0, 2}, {0, -1}, NAN));
  // A segment without length misses here because (0, 2) is in the open; the same kind of call
  // inside the ground does hit.
  EXPECT_FALSE(Physics2D::Linecast({0, 2}, {0, 2}));
  EXPECT_FALSE(Physics2D::CircleCast({0, 2}, 0.5f, {0, 0}, 3));
}

TEST_F(RayTest, MasksAndTheDefaultRayLayers) {
  // Hidden covers y from 1 to 2 above the ground, so a ray falling from y = 3 at x = 0 meets it
  // first whenever its layer is in the mask.
  Box("Hidden", {0, 1.5f}, {1, 1}, kIgnoreRaycast);
  Box("Wall", {3, 1.5f}, {1, 1}, kEnemy);
  EXPECT_FALSE(Physics2D::DefaultRaycastLayers().Contains(kIgnoreRaycast));
  EXPECT_TRUE(Physics2D::DefaultRaycastLayers().Contains(kGround));
  // The default layers look through the ignored box to the ground below it.
  EXPECT_EQ(NameOf(Physics2D::Raycast({0, 3}, {0, -1})), "Ground");
  // An explicit mask may still ask for it.
  EXPECT_EQ(NameOf(Physics2D::Raycast({0, 3}, {0, -1}, 10, LayerMask::Of(kIgnoreRaycast))), "Hidden");
  EXPECT_EQ(NameOf(Physics2D::Raycast({0, 3}, {0, -1}, 10, Physics2D::AllLayers)), "Hidden");
  // Masks select by the object's layer.
  EXPECT_EQ(NameOf(Physics2D::Raycast({-1, 1.5f}, {1, 0}, 10, LayerMask::GetMask("Enemy"))), "Wall");
  // At y = 1.5 the ray runs above the ground, and the two boxes in its way are on layers this mask
  // leaves out.
  EXPECT_FALSE(Physics2D::Raycast({-1, 1.5f}, {1, 0}, 10, LayerMask::GetMask("Ground", "Player")));
  EXPECT_EQ(LayerMask::GetMask("Ground", "Enemy").value, (1u << 8) | (1u << 9));
}

TEST_F(RayTest, NearestOfSeveralWinsAndTiesGoToTheEarlierCollider) {
  Box("Near", {2, 1}, {1, 1}, kGround);
  Box("Far", {5, 1}, {1, 1}, kGround);
  EXPECT_EQ(NameOf(Physics2D::Raycast({0, 1}, {1, 0}, 10)), "Near");
  // Coming from the right, the ray meets Far's face at x = 5.5 first, so nearness counts along the
  // ray, not by age or position.
  EXPECT_EQ(NameOf(Physics2D::Raycast({8, 1}, {-1, 0}, 10)), "Far");
  Box("Twin", {2, 1}, {1, 1}, kGround);  // exactly where "Near" is
  EXPECT_EQ(NameOf(Physics2D::Raycast({0, 1}, {1, 0}, 10)), "Near");
}

TEST_F(RayTest, LinecastReportsFractionOfTheSegment) {
  RaycastHit2D hit = Physics2D::Linecast({2, 4}, {2, -4}, LayerMask::Of(kGround));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 4, 1e-4);
  // The segment is 8 long and meets the ground after 4, hence one half.
  EXPECT_NEAR(hit.fraction, 0.5f, 1e-5);
  EXPECT_FALSE(Physics2D::Linecast({2, 4}, {2, 0.01f}, LayerMask::Of(kGround)));
}

TEST_F(RayTest, EdgeChainsAreSolidFromBothSides) {
  auto* edge = Object("Line", {0, 5}, kEnemy)->AddComponent<EdgeCollider2D>();
  edge->points = {{-2, 0}, {0, 1}, {2, 0}};
  // The points are relative to the object at y = 5, so this side falls from (0, 6) to (2, 5) and
  // stands at 5.5 where x = 1. Each ray must get a normal that faces back towards it.
  RaycastHit2D down = Physics2D::Raycast({1, 9}, {0, -1}, 10, LayerMask::Of(kEnemy));
  ASSERT_TRUE(down);
  EXPECT_NEAR(down.point.y, 5.5f, 1e-4);
  EXPECT_GT(down.normal.y, 0);
  RaycastHit2D up = Physics2D::Raycast({1, 3}, {0, 1}, 10, LayerMask::Of(kEnemy));
  ASSERT_TRUE(up);
  EXPECT_NEAR(up.point.y, 5.5f, 1e-4);
  EXPECT_LT(up.normal.y, 0);
}

TEST_F(RayTest, TriggersAreSeenUnlessTheSettingSaysNo) {
  auto* area = Box("Area", {0, 2}, {1, 1}, kEnemy);
  area->isTrigger = true;
  EXPECT_TRUE(Physics2D::queriesHitTriggers());
  EXPECT_EQ(NameOf(Physics2D::Raycast({0, 4}, {0, -1}, 10)), "Area");
  Physics2D::setQueriesHitTriggers(false);
  EXPECT_EQ(NameOf(Physics2D::Raycast({0, 4}, {0, -1}, 10)), "Ground");
  // The small circle does not reach down to the ground, so an empty answer shows that overlaps
  // obey the setting too.
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 2}, 0.1f).empty());
}

TEST_F(RayTest, DisabledAndInactiveCollidersAreInvisible) {
  auto* box = Box("Box", {0, 2}, {1, 1}, kEnemy);
  EXPECT_TRUE(Physics2D::Raycast({0, 4}, {0, -1}, 10, LayerMask::Of(kEnemy)));
  box->SetEnabled(false);
  EXPECT_FALSE(Physics2D::Raycast({0, 4}, {0, -1}, 10, LayerMask::Of(kEnemy)));
  box->SetEnabled(true);
  EXPECT_TRUE(Physics2D::Raycast({0, 4}, {0, -1}, 10, LayerMask::Of(kEnemy)));
  box->gameObject()->SetActive(false);
  EXPECT_FALSE(Physics2D::Raycast({0, 4}, {0, -1}, 10, LayerMask::Of(kEnemy)));
  // The object is made active again first, so the last miss is due to its destruction and not to
  // its being inactive. A frame runs between Destroy and that check.
  box->gameObject()->SetActive(true);
  Destroy(box->gameObject());
  Frames(1);
  EXPECT_FALSE(Physics2D::Raycast({0, 4}, {0, -1}, 10, LayerMask::Of(kEnemy)));
}

TEST_F(RayTest, CircleCastStopsWhereTheCircleTouches) {
  RaycastHit2D hit = Physics2D::CircleCast({0, 3}, 0.5f, {0, -1}, 10, LayerMask::Of(kGround));
  ASSERT_TRUE(hit);
  // Box2D keeps a 0.01 skin round polygons; the cast stops on it.
  EXPECT_NEAR(hit.distance, 2.5f, 0.02f);
  // The centroid is the circle's centre when it touches, one radius above the surface; the point
  // lies on the surface itself.
  EXPECT_NEAR(hit.centroid.y, 0.5f, 0.02f);
  EXPECT_NEAR(hit.point.y, 0, 0.02f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3);
  // After 2 units the circle's lowest point is at y = 0.5, still clear of the ground. In the next
  // line the circle already reaches into the ground at its start, so the distance is zero.
  EXPECT_FALSE(Physics2D::CircleCast({0, 3}, 0.5f, {0, -1}, 2, LayerMask::Of(kGround)));
  EXPECT_EQ(Physics2D::CircleCast({0, 0.2f}, 0.5f, {1, 0}, 2, LayerMask::Of(kGround)).distance, 0);
}

// ---- overlaps ----

class OverlapTest : public PhysicsTest {};

// The nearest corner of CornerOut, (11, 11), is about 15.56 from the origin and so out of reach;
// that of CornerIn, (9.9, 9.9), is about 14.0. JustOut comes no closer than 15.05, while A reaches
// in to 14.7.
TEST_F(OverlapTest, CircleOverlapIsExactAndInCreationOrder) {
  // Boxes whose corners sit inside the radius-15 circle's bounding box but outside the circle.
  Box("CornerOut", {11.5f, 11.5f}, {1, 1}, kEnemy);
  auto* b = Box("B", {-3, 0}, {1, 1}, kEnemy);
  auto* a = Circle("A", {14.9f, 0}, 0.2f, kEnemy);
  Box("OtherLayer", {0, 1}, {1, 1}, kGround);
  auto* c = Box("CornerIn", {10.4f, 10.4f}, {1, 1}, kEnemy);
  Circle("JustOut", {0, -15.25f}, 0.2f, kEnemy);
  auto* d = Circle("Offset", {20, 20}, 0.2f, kEnemy);
  d->offset = {-30.5f, -20};  // centre at (-10.5, 0)
  std::vector<Collider2D*> got = Physics2D::OverlapCircleAll({0, 0}, 15, LayerMask::Of(kEnemy));
  EXPECT_EQ(got, (std::vector<Collider2D*>{b, a, c, d}));
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 15, LayerMask::Of(kEnemy)), b);
  // Without the enemy mask, OtherLayer joins the four found above.
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 15).size(), 5u);
}

TEST_F(OverlapTest, OverlapPointFindsEveryColliderHoldingThePoint) {
  auto* big = Box("Big", {0, 0}, {4, 4});
  auto* small = Circle("Small", {0.5f, 0}, 0.5f);
  EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0.1f}), (std::vector<Collider2D*>{big, small}));
  EXPECT_EQ(Physics2D::OverlapPoint({-1.5f, 0}), big);
  EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0}), nullptr);
}

TEST_F(OverlapTest, OverlapBoxHonoursAngle) {
  Circle("Dot", {1.2f, 1.2f}, 0.05f);
  EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 0).empty());
  // The dot lies about 1.70 from the origin along the diagonal. The bar's half length of 2 covers
  // that once it is turned by 45 degrees, while the upright box ends at 1 on each axis.
  EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {4, 0.2f}, 45).size(), 1u);
}

// ---- colliders follow transforms ----

class FollowTest : public PhysicsTest {};

TEST_F(FollowTest, ChildColliderFollowsParentMoveRotationAndScale) {
  GameObject* parent = Object("Parent", {10, 0});
  GameObject* child = Object("Child");
  child->transform().SetParent(&parent->transform(), false);
  child->transform().setLocalPosition({2, 0, 0});
  auto* box = child->AddComponent<BoxCollider2D>();
  EXPECT_EQ(Physics2D::OverlapPoint({12, 0}), box);
  parent->transform().setEulerAngles({0, 0, 90});
  parent->transform().setLocalScale({2, 2, 1});
  Physics2D::SyncTransforms();
  EXPECT_EQ(Physics2D::OverlapPoint({12, 0}), nullptr);
  // The child's local (2, 0) is doubled to (4, 0), turned by 90 degrees to (0, 4) and added to the
  // parent's (10, 0).
  EXPECT_EQ(Physics2D::OverlapPoint({10, 4}), box);
  Bounds b = box->bounds();
  EXPECT_NEAR(b.size().x, 2, 1e-4);
  EXPECT_NEAR(b.center().y, 4, 1e-4);
}

TEST_F(FollowTest, TurnAboutYMirrorsTheOffset) {
  GameObject* enemy = Object("Enemy", {0, 0});
  auto* box = enemy->AddComponent<BoxCollider2D>();
  box->offset = {1, 0};
  box->size = {1, 1};
  EXPECT_NEAR(box->bounds().center().x, 1, 1e-5);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), box);
  enemy->transform().setEulerAngles({0, 180, 0});
  // The bounds are read before SyncTransforms and must already show the turn; the overlap queries
  // are checked only after it.
  EXPECT_NEAR(box->bounds().center().x, -1, 1e-5);
  Physics2D::SyncTransforms();
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({-1, 0}), box);
}

TEST_F(FollowTest, QueriesSeeMovesFromTheNextFrameOrAfterSync) {
  auto* box = Box("Box", {0, 0}, {1, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
  box->transform().setPosition({5, 0, 0});
  Frames(1);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), box);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(FollowTest, BoundsOfASwitchedOffColliderStillFollowTheObject) {
  auto* box = Box("Box", {3, 4}, {2, 1});
  box->SetEnabled(false);
  Bounds b = box->bounds();
  EXPECT_NEAR(b.min.x, 2, 1e-5);
  EXPECT_NEAR(b.max.y, 4.5f, 1e-5);
  // Expand changes the whole size, so each side moves by half: 0.03 less moves the left side from
  // 2 to 2.015 and the top from 4.5 to 4.485.
  b.Expand(-0.03f);
  EXPECT_NEAR(b.min.x, 2.015f, 1e-5);
  EXPECT_NEAR(b.max.y, 4.485f, 1e-5);
}

TEST_F(FollowTest, CapsuleAndConcavePolygonCoverTheirOutlines) {
  auto* cap = Object("Capsule", {0, 0})->AddComponent<CapsuleCollider2D>();
  cap->size = {1, 3};
  EXPECT_EQ(Physics2D::OverlapPoint({0, 1.45f}), cap);
  // The upper round end has radius 0.5 about (0, 1). This point is about 0.64 from there, so it
  // misses although it lies within the capsule's 1 by 3 box.
  EXPECT_EQ(Physics2D::OverlapPoint({0.45f, 1.45f}), nullptr);  // outside the round end
  auto* poly = Object("L", {10, 0})->AddComponent<PolygonCollider2D>();
  // In world terms the upright arm covers x from 10 to 11 and the foot y from 0 to 1, so the two
  // points found below lie in different arms.
  poly->points = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
  Physics2D::SyncTransforms();
  EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 2.5f}), poly);
  EXPECT_EQ(Physics2D::OverlapPoint({12.5f, 0.5f}), poly);
  EXPECT_EQ(Physics2D::OverlapPoint({12, 2}), nullptr);  // the notch
}

TEST_F(FollowTest, DegenerateShapesAreSkipped) {
  auto* flat = Box("Flat", {0, 0}, {0, 0});
  auto* poly = Object("Line", {0, 0})->AddComponent<PolygonCollider2D>();
  // Three points on one line enclose no area. Both this outline and the box of no size pass
  // through the queried origin, yet neither may be found.
  poly->points = {{0, 0}, {1, 1}, {2, 2}};
  Frames(2);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  // A box that had no size gets its shape once it has one.
  flat->size = {1, 1};
  Physics2D::SyncTransforms();
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), flat);
}

TEST_F(FollowTest, DebugDrawingIsOffUntilSwitchedOn) {
  Box("Box", {0, 0}, {1, 1});
  Circle("Ball", {3, 0}, 0.5f);
  Physics2D::SyncTransforms();
  DrawList list;
  physics->DebugDraw(list);
  EXPECT_TRUE(list.shapes.empty());
  physics->SetDebugDraw(true);
  // The list is still empty from the first call, so the two shapes counted next come from this
  // call alone, in the order the colliders were made.
  physics->DebugDraw(list);
  ASSERT_EQ(list.shapes.size(), 2u);
  EXPECT_EQ(list.shapes[0].kind, ShapeDraw::Kind::Polygon);
  EXPECT_EQ(list.shapes[1].kind, ShapeDraw::Kind::Circle);
  // The first point of a circle's drawing is its centre.
  EXPECT_NEAR(list.shapes[1].points[0].x, 3, 1e-5);
}

// No PhysicsWorld is added to this engine. Colliders can still be made, queries answer with a miss
// or an empty list, and gravity still reads as its usual value.
TEST(PhysicsWithoutWorld, QueriesMissQuietly) {
  Engine engine;
  engine.world().CreateObject("Box")->AddComponent<BoxCollider2D>();
  EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}));
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 3).empty());
  EXPECT_NEAR(Physics2D::gravity().y, -9.81f, 1e-6);
}

// The service must pick up colliders that exist when it is added. The query comes straight
// afterwards, with no frame in between to help.
TEST(PhysicsLateWorld, CollidersMadeBeforeTheServiceAreFound) {
  Engine engine;
  auto* box = engine.world().CreateObject("Box")->AddComponent<BoxCollider2D>();
  engine.AddService(std::make_unique<PhysicsWorld>());
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
}

}  // namespace
