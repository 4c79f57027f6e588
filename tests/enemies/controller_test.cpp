#include <gtest/gtest.h>

#include <cmath>

#include "enemies/controller_2d.h"
#include "platform/collider.h"
#include "platform/physics.h"
#include "support/engine_fixture.h"

using namespace wallward;
using ww::Vec2;
using ww::Vec3;

namespace {

constexpr int kGround = 8, kPlatform = 15;

class MoverTest : public wwtest::EngineTest {
 protected:
  ww::PhysicsWorld* physics = engine.AddService(std::make_unique<ww::PhysicsWorld>());

  ww::GameObject* Box(const std::string& name, Vec2 centre, Vec2 size, int layer, const std::string& tag = "Untagged") {
    ww::GameObject* go = engine.world().CreateObject(name);
    go->layer = layer;
    go->tag = tag;
    go->transform().setPosition({centre.x, centre.y, 0});
    go->AddComponent<ww::BoxCollider2D>()->size = size;
    return go;
  }
  // A ramp rising to the right from (x0, 0) at `degrees`, `run` wide.
  void Ramp(float x0, float run, float degrees) {
    ww::GameObject* go = engine.world().CreateObject("Ramp");
    go->layer = kGround;
    auto* p = go->AddComponent<ww::PolygonCollider2D>();
    p->points = {{x0, 0}, {x0 + run, 0}, {x0 + run, run * std::tan(degrees * ww::kDeg2Rad)}};
  }
  // A 1 x 1 body whose bottom is at `bottom`.
  Controller2D* Body(Vec2 centreX_bottom) {
    ww::GameObject* go = engine.world().CreateObject("Body");
    go->layer = 9;
    go->transform().setPosition({centreX_bottom.x, centreX_bottom.y, 0});
    auto* box = go->AddComponent<ww::BoxCollider2D>();
    box->size = {1, 1};
    box->offset = {0, 0.5f};
    auto* c = go->AddComponent<Controller2D>();
    c->boxcollider = box;
    c->collisionMask = ww::LayerMask::Of(kGround) | ww::LayerMask::Of(kPlatform);
    return c;
  }
  float Bottom(Controller2D* c) { return c->transform().position().y; }
  void Settle() { ww::Physics2D::SyncTransforms(); }
};

// The rays start one skin inside the box, so the box comes to rest on the ground with
// its ray origins 0.015 above it.
TEST_F(MoverTest, RestingOnFlatGroundSettlesWithTheRaysOneSkinAboveIt) {
  Box("Ground", {0, -0.5f}, {40, 1}, kGround);
  Controller2D* c = Body({0, 0.1f});
  Settle();
  c->Move(Vec3{0, -0.5f, 0}, Vec2{0, 0});
  EXPECT_TRUE(c->collisions.below);
  EXPECT_NEAR(Bottom(c), 0, 1e-4);
  c->UpdateRaycastOrigins();
  EXPECT_NEAR(c->raycastOrigins.bottomLeft.y, 0.015f, 1e-4);
  EXPECT_EQ(c->collisions.hitBelowObj.get()->name, "Ground");
  // Keeps resting there under further pulls.
  for (int i = 0; i < 5; ++i) c->Move(Vec3{0, -0.1f, 0}, Vec2{0, 0});
  EXPECT_NEAR(Bottom(c), 0, 1e-4);
  EXPECT_TRUE(c->collisions.isGrounedAhead);
}

TEST_F(MoverTest, TinyStepStillProbesAheadForAWall) {
  Box("Ground", {0, -0.5f}, {40, 1}, kGround);
  Box("Wall", {0.6f, 2}, {0.1f, 4}, kGround);  // its face 0.05 in front of the box
  Controller2D* c = Body({0, 0});
  Settle();
  c->Move(Vec3{0.01f, 0, 0}, Vec2{0, 0});
  EXPECT_TRUE(c->collisions.right);
  EXPECT_TRUE(c->isWall);
  // The box closes the gap to the wall and stops at its face.
  EXPECT_NEAR(c->transform().position().x + 0.5f, 0.55f, 1e-4);
  c->Move(Vec3{0.01f, 0, 0}, Vec2{0, 0});
  EXPECT_NEAR(c->transform().position().x + 0.5f, 0.55f, 1e-4);
}

TEST_F(MoverTest, WalkingUpThirtyDegreesKeepsTheSlopeSpeed) {
  Box("Ground", {-10, -0.5f}, {20, 1}, kGround);
  Ramp(0, 20, 30);
  Controller2D* c = Body({-1.0f, 0.015f});
  Settle();
  const float step = 3.0f / 60;
  // Walk onto the slope, then measure a few moves on it.
  for (int i = 0; i < 60; ++i) c->Move(Vec3{step, -35.f / 60 / 60, 0}, Vec2{0, 0});
  ASSERT_TRUE(c->collisions.climbingSlope);
  for (int i = 0; i < 10; ++i) {
    Vec3 before = c->transform().position();
    c->Move(Vec3{step, -35.f / 60 / 60, 0}, Vec2{0, 0});
    Vec3 d = c->transform().position() - before;
    EXPECT_TRUE(c->collisions.climbingSlope);
    EXPECT_TRUE(c->collisions.below);
    EXPECT_NEAR(c->collisions.slopeAngle, 30, 1e-2);
    EXPECT_NEAR(d.x, std::cos(30 * ww::kDeg2Rad) * step, 1e-4);
    EXPECT_NEAR(d.y, std::sin(30 * ww::kDeg2Rad) * step, 1e-4);
  }
}

TEST_F(MoverTest, SlopeSteeperThanTheLimitIsAWall) {
  Box("Ground", {-10, -0.5f}, {20, 1}, kGround);
  Ramp(0.6f, 2, 81);
  Controller2D* c = Body({0, 0.015f});
  Settle();
  for (int i = 0; i < 30; ++i) c->Move(Vec3{0.05f, -0.01f, 0}, Vec2{0, 0});
  EXPECT_TRUE(c->collisions.right);
  EXPECT_FALSE(c->collisions.climbingSlope);
  EXPECT_NEAR(c->transform().position().x + 0.5f, 0.6f, 0.02f);
  EXPECT_NEAR(Bottom(c), 0, 1e-3);
}

TEST_F(MoverTest, DescendingASlopeFollowsIt) {
  // A ramp falling to the right: walk down it without leaving it.
  ww::GameObject* go = engine.world().CreateObject("Down");
  go->layer = kGround;
  go->AddComponent<ww::PolygonCollider2D>()->points = {{-10, 0}, {10, 0}, {-10, 20 * std::tan(30 * ww::kDeg2Rad)}};
  Controller2D* c = Body({-4, 0});
  c->transform().setPosition({-4, 14 * std::tan(30 * ww::kDeg2Rad) + 0.3f, 0});
  Settle();
  for (int i = 0; i < 5; ++i) c->Move(Vec3{0, -0.2f, 0}, Vec2{0, 0});  // land
  for (int i = 0; i < 20; ++i) {
    c->Move(Vec3{0.05f, -0.01f, 0}, Vec2{0, 0});
    EXPECT_TRUE(c->collisions.below) << i;
  }
  EXPECT_TRUE(c->collisions.descendingSlope);
  EXPECT_NEAR(c->collisions.slopeAngle, 30, 1e-2);
}

TEST_F(MoverTest, OneWayPlatformPassesUpwardAndHoldsFromAbove) {
  Box("Ground", {0, -0.5f}, {40, 1}, kGround);
  Box("Ledge", {0, 2.1f}, {6, 0.2f}, kPlatform, "Through");
  Controller2D* c = Body({0, 0.015f});
  Settle();
  // Jump up through it.
  c->Move(Vec3{0, 2.5f, 0}, Vec2{0, 0});
  EXPECT_FALSE(c->collisions.above);
  EXPECT_NEAR(Bottom(c), 2.515f, 1e-4);
  // Fall back onto it.
  c->Move(Vec3{0, -0.4f, 0}, Vec2{0, 0});
  EXPECT_TRUE(c->collisions.below);
  EXPECT_NEAR(Bottom(c), 2.2f, 1e-4);
}

TEST_F(MoverTest, DroppingThroughAPlatformIgnoresItForAFifthOfASecond) {
  Box("Ground", {0, -0.5f}, {40, 1}, kGround);
  Box("Ledge", {0, 2.1f}, {6, 0.2f}, kPlatform, "Through");
  Controller2D* c = Body({0, 2.2f});
  Settle();
  c->Move(Vec3{0, -0.1f, 0}, Vec2{0, -1});
  EXPECT_TRUE(c->collisions.fallingThroughPlatform);
  EXPECT_FALSE(c->collisions.below);
  // Still falling through on the next frames, without input.
  Step(1);
  c->Move(Vec3{0, -0.2f, 0}, Vec2{0, 0});
  EXPECT_FALSE(c->collisions.below);
  // After 0.2 s the flag clears; the body lands on the ground.
  Step(13);
  EXPECT_FALSE(c->collisions.fallingThroughPlatform);
  c->Move(Vec3{0, -3, 0}, Vec2{0, 0});
  EXPECT_TRUE(c->collisions.below);
  EXPECT_NEAR(Bottom(c), 0, 1e-4);
}

TEST_F(MoverTest, HalfTurnedBodyCastsFromTheSideItMovesTo) {
  Box("Ground", {0, -0.5f}, {40, 1}, kGround);
  Box("Wall", {-1.0f, 2}, {0.2f, 4}, kGround);  // face at x = -0.9
  Controller2D* c = Body({0, 0.015f});
  c->transform().setEulerAngles({0, 180, 0});
  Settle();
  c->Move(Vec3{-0.5f, 0, 0}, Vec2{0, 0});
  EXPECT_EQ(c->collisions.faceDir, -1);
  EXPECT_TRUE(c->collisions.left);
  EXPECT_NEAR(c->transform().position().x - 0.5f, -0.9f, 0.02f);
}

TEST_F(MoverTest, GroundAheadProbeSeesTheGap) {
  Box("Left", {-5, -0.5f}, {10, 1}, kGround);  // ends at x = 0
  Controller2D* c = Body({0.4f, 0});
  Settle();
  c->Move(Vec3{-0.01f, -0.01f, 0}, Vec2{0, 0});
  EXPECT_TRUE(c->collisions.isGrounedAhead);
  c->Move(Vec3{0.01f, -0.01f, 0}, Vec2{0, 0});  // the right corner is past the edge
  EXPECT_FALSE(c->collisions.isGrounedAhead);
}

// Every move stays within its ray budget: one per side ray, one per vertical ray and
// three more (slope below, climb re-check, ground ahead).
TEST_F(MoverTest, RayBudgetHoldsOnEveryKindOfMove) {
  Box("Ground", {-10, -0.5f}, {20, 1}, kGround);
  Ramp(0, 20, 30);
  Box("Ledge", {-6, 2.1f}, {2, 0.2f}, kPlatform, "Through");
  Controller2D* c = Body({-8, 3});
  c->horizontalRayCount = 5;
  c->verticalRayCount = 3;
  Settle();
  int worst = 0;
  Vec3 v{0.05f, -0.1f, 0};
  for (int i = 0; i < 400; ++i) {
    c->Move(v, Vec2{0, i % 50 == 0 ? -1.f : 0.f});
    worst = std::max(worst, c->raysCast);
    if (i % 97 == 0) v.y = 0.3f;
    else v.y = -0.05f;
  }
  EXPECT_LE(worst, 5 + 3 + 3);
  EXPECT_GT(worst, 0);
}

TEST_F(MoverTest, RayCountsBelowTwoAreRaised) {
  Controller2D* c = Body({0, 0});
  c->horizontalRayCount = 0;
  c->verticalRayCount = 1;
  c->CalculateRaySpacing();
  EXPECT_EQ(c->horizontalRayCount, 2);
  EXPECT_EQ(c->verticalRayCount, 2);
  EXPECT_NEAR(c->horizontalRaySpacing, 1 - 0.03f, 1e-5);
}

}  // namespace
