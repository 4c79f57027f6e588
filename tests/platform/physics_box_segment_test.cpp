#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <random>

#include "platform/physics_box_segment.h"

using ww::physics_detail::BoxSegmentQuick;
using ww::physics_detail::QuickAnswer;

namespace {

// What the physics library's general test says of a box core (as the trigger pass holds
// it: a square polygon with its skin) and a two-sided segment.
bool LibraryAnswer(float lox, float loy, float hix, float hiy, b2Vec2 a, b2Vec2 b) {
  b2PolygonShape box;
  box.SetAsBox(0.5f * (hix - lox), 0.5f * (hiy - loy), {0.5f * (lox + hix), 0.5f * (loy + hiy)}, 0);
  b2EdgeShape edge;
  edge.SetTwoSided(a, b);
  const b2Transform id(b2Vec2(0, 0), b2Rot(0));
  return b2TestOverlap(&box, 0, &edge, 0, id, id);
}

QuickAnswer Quick(float lox, float loy, float hix, float hiy, b2Vec2 a, b2Vec2 b) {
  return BoxSegmentQuick(lox, loy, hix, hiy, b2_polygonRadius, a.x, a.y, b.x, b.y, b2_polygonRadius);
}

// Boxes of enemy size around flat, sloped and steep ground at level coordinates, most of
// them within a few skins of touching: every sure answer must be the library's.
TEST(BoxSegmentQuickTest, SureAnswersAreTheLibrarysNearAndFar) {
  struct Case {
    const char* name;
    b2Vec2 a, b;
  };
  const Case cases[] = {{"flat ground", {-40, -3}, {60, -3}},
                        {"a slope", {10, -3}, {25, 1.5f}},
                        {"a steep wall", {30, -3}, {30.5f, 6}},
                        {"a short ledge", {-12.2f, 0.4f}, {-11.6f, 0.4f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 rnd(11);
    std::uniform_real_distribution<float> t(0, 1), size(0.2f, 1.2f), near(-0.05f, 0.05f);
    int sure = 0, total = 0;
    for (int i = 0; i < 20000; ++i) {
      // A point on the segment, then the box put near it: crossing, resting within the
      // skins, or just clear of them.
      const float s = t(rnd);
      const b2Vec2 p = c.a + s * (c.b - c.a);
      const float w = size(rnd), h = size(rnd);
      const float lox = p.x - w * t(rnd) + near(rnd), loy = p.y - h * t(rnd) + (i % 3 == 0 ? h * t(rnd) : near(rnd));
      const float hix = lox + w, hiy = loy + h;
      const QuickAnswer q = Quick(lox, loy, hix, hiy, c.a, c.b);
      ++total;
      if (q == QuickAnswer::Unsure) continue;
      ++sure;
      ASSERT_EQ(q == QuickAnswer::Touching, LibraryAnswer(lox, loy, hix, hiy, c.a, c.b))
          << "box " << lox << "," << loy << " - " << hix << "," << hiy;
    }
    EXPECT_GT(sure, total * 3 / 4);  // the quick answer is worth asking
  }
}

TEST(BoxSegmentQuickTest, PlainCases) {
  struct Case {
    const char* name;
    float lox, loy, hix, hiy;
    QuickAnswer want;
  };
  const b2Vec2 a{-5, 0}, b{5, 0};
  const Case cases[] = {
      {"standing in the ground", -0.5f, -0.1f, 0.5f, 1, QuickAnswer::Touching},
      {"a hand above it", -0.5f, 0.1f, 0.5f, 1, QuickAnswer::Apart},
      {"resting on the skins", -0.5f, 0.015f, 0.5f, 1, QuickAnswer::Unsure},
      {"past its end", 5.2f, -0.5f, 6, 0.5f, QuickAnswer::Apart},
      {"across its end", 4.5f, -0.5f, 6, 0.5f, QuickAnswer::Touching},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Quick(c.lox, c.loy, c.hix, c.hiy, a, b), c.want);
    if (c.want != QuickAnswer::Unsure) {
      EXPECT_EQ(LibraryAnswer(c.lox, c.loy, c.hix, c.hiy, a, b), c.want == QuickAnswer::Touching);
    }
  }
}

}  // namespace
