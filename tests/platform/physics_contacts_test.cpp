#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "physics_fixture.h"
#include "platform/camera.h"
#include "platform/driver_commands.h"
#include "platform/render.h"

using namespace ww;
using physics_test::PhysicsTest;
using physics_test::Probe;

namespace {

constexpr int kGround = 8, kEnemy = 9, kEffect = 14;

// A trigger area at the origin and an enemy part that walks through it by its
// transform alone (no body), as enemies do.
class TriggerTest : public PhysicsTest {
 protected:
  BoxCollider2D* area = Box("FireWall", {0, 0}, {2, 2}, kEffect);
  Probe* areaProbe = area->gameObject()->AddComponent<Probe>();
  BoxCollider2D* enemy = Box("body", {-5, 0}, {1, 1}, kEnemy);
  Probe* enemyProbe = enemy->gameObject()->AddComponent<Probe>();

  void SetUp() override { area->isTrigger = true; }
  void MoveEnemy(float x) { enemy->transform().setPosition({x, 0, 0}); }
};

TEST_F(TriggerTest, EnemyMovedByTransformEntersAndLeaves) {
  Frames(3);
  EXPECT_TRUE(areaProbe->log.empty());
  MoveEnemy(-1);
  Frames(2);
  EXPECT_EQ(areaProbe->log, (std::vector<std::string>{"enter:body"}));
  EXPECT_EQ(enemyProbe->log, (std::vector<std::string>{"enter:FireWall"}));
  MoveEnemy(0.5f);  // still inside: nothing new
  Frames(3);
  EXPECT_EQ(areaProbe->log.size(), 1u);
  MoveEnemy(3);
  Frames(2);
  EXPECT_EQ(areaProbe->log, (std::vector<std::string>{"enter:body", "exit:body"}));
  EXPECT_EQ(enemyProbe->log, (std::vector<std::string>{"enter:FireWall", "exit:FireWall"}));
}

TEST_F(TriggerTest, OverlapMustBeExactNotJustBoxes) {
  // A round area: the enemy sits in the corner of its bounding box, outside the circle.
  area->SetEnabled(false);
  auto* round = Circle("Round", {0, 0}, 2, kEffect);
  round->isTrigger = true;
  auto* p = round->gameObject()->AddComponent<Probe>();
  MoveEnemy(2.1f);
  enemy->transform().setPosition({2.1f, 2.1f, 0});
  Frames(2);
  EXPECT_TRUE(p->log.empty());
  enemy->transform().setPosition({1.5f, 1.5f, 0});
  Frames(2);
  EXPECT_EQ(p->log, (std::vector<std::string>{"enter:body"}));
}

TEST_F(TriggerTest, SwitchingTheAreaOffAndOnReportsThoseInsideAgain) {
  MoveEnemy(0);
  Frames(2);
  ASSERT_EQ(areaProbe->Count("enter:body"), 1);
  area->SetEnabled(false);
  Frames(30);
  area->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(areaProbe->Count("enter:body"), 2);
  EXPECT_EQ(areaProbe->Count("exit:body"), 1);
  // Off and on within one frame still counts as leaving and coming back.
  area->SetEnabled(false);
  area->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(areaProbe->Count("enter:body"), 3);
}

TEST_F(TriggerTest, ADeadEnemyWithItsCollidersOffMakesNoContacts) {
  MoveEnemy(0);
  Frames(2);
  enemy->SetEnabled(false);
  Frames(2);
  MoveEnemy(5);
  Frames(2);
  MoveEnemy(0);
  Frames(5);
  EXPECT_EQ(areaProbe->Count("enter:body"), 1);
  // Not even queries see it.
  EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}, LayerMask::Of(kEnemy)).empty());
}

TEST_F(TriggerTest, DestroyedColliderLeavesNoDanglingContact) {
  MoveEnemy(0);
  Frames(2);
  Destroy(enemy->gameObject());
  Frames(3);
  EXPECT_EQ(areaProbe->Count("enter:body"), 1);
  EXPECT_EQ(areaProbe->Count("exit:body"), 0);  // a destroyed collider sends no exit
}

TEST_F(TriggerTest, HandlersMaySwitchThingsOffDuringDelivery) {
  // The area switches itself off on the first entry (the gun's damage window).
  struct OneShot : Component {
    Collider2D* self = nullptr;
    int hits = 0;
    void OnTriggerEnter2D(Collider2D*) override {
      ++hits;
      self->SetEnabled(false);
    }
  };
  auto* shot = area->gameObject()->AddComponent<OneShot>();
  shot->self = area;
  auto* second = Box("head", {0, 0.5f}, {0.5f, 0.5f}, kEnemy);
  (void)second;
  MoveEnemy(0);
  Frames(3);
  EXPECT_GE(shot->hits, 1);
  EXPECT_LE(shot->hits, 2);  // both parts were found in the same pass
  Frames(3);
  int after = shot->hits;
  Frames(10);
  EXPECT_EQ(shot->hits, after);
}

TEST_F(TriggerTest, LayerMatrixSilencesPairs) {
  physics->SetLayerCollision(kEffect, kEnemy, false);
  MoveEnemy(0);
  Frames(3);
  EXPECT_TRUE(areaProbe->log.empty());
  physics->SetLayerCollision(kEffect, kEnemy, true);
  Frames(2);
  EXPECT_EQ(areaProbe->Count("enter:body"), 1);
}

TEST_F(TriggerTest, TwoTriggersReportEachOtherOnce) {
  enemy->isTrigger = true;
  MoveEnemy(0);
  Frames(2);
  EXPECT_EQ(areaProbe->log, (std::vector<std::string>{"enter:body"}));
  EXPECT_EQ(enemyProbe->log, (std::vector<std::string>{"enter:FireWall"}));
}

// A hollow trigger is several convex pieces; a bar across both its arms touches two of
// them, and standing still for a while must not repeat or lose the pair.
TEST_F(PhysicsTest, APairOfManyPiecesIsOnePair) {
  for (bool barIsTrigger : {false, true}) {
    SCOPED_TRACE(barIsTrigger ? "trigger bar" : "solid bar");
    const float y = barIsTrigger ? 20.f : 0.f;
    auto* cup = Object("Cup", {0, y}, kEffect)->AddComponent<PolygonCollider2D>();
    cup->points = {{-2, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {-1, 1}, {-1, 2}, {-2, 2}};
    cup->isTrigger = true;
    auto* cupProbe = cup->gameObject()->AddComponent<Probe>();
    auto* bar = Box("Bar", {0, y + 1.5f}, {4, 0.4f}, kEnemy);
    bar->isTrigger = barIsTrigger;
    auto* barProbe = bar->gameObject()->AddComponent<Probe>();
    Frames(6);
    EXPECT_EQ(cupProbe->log, (std::vector<std::string>{"enter:Bar"}));
    EXPECT_EQ(barProbe->log, (std::vector<std::string>{"enter:Cup"}));
    bar->transform().setPosition({0, y + 3, 0});  // above both arms
    Frames(3);
    bar->transform().setPosition({1.5f, y + 1.5f, 0});  // back, on one arm only
    Frames(3);
    bar->transform().setPosition({0, y + 1.5f, 0});  // both arms again: still the same pair
    Frames(3);
    EXPECT_EQ(cupProbe->log, (std::vector<std::string>{"enter:Bar", "exit:Bar", "enter:Bar"}));
    EXPECT_EQ(barProbe->log, (std::vector<std::string>{"enter:Cup", "exit:Cup", "enter:Cup"}));
  }
}

// Colliders take whichever slots are free; a step's entries and exits still come in query order.
TEST_F(TriggerTest, EntriesAndExitsOfOneStepComeInQueryOrderWhateverSlotsTheyTook) {
  auto* a = Box("a", {20, 0}, {0.5f, 0.5f}, kEnemy);
  auto* b = Box("b", {22, 0}, {0.5f, 0.5f}, kEnemy);
  auto* c = Box("c", {24, 0}, {0.5f, 0.5f}, kEnemy);
  Frames(2);
  b->SetEnabled(false);  // frees its slot for d; back on, it takes a new one and keeps its place
  Frames(1);
  auto* d = Box("d", {26, 0}, {0.5f, 0.5f}, kEnemy);
  Frames(1);
  b->SetEnabled(true);
  Frames(1);
  for (Collider2D* part : std::vector<Collider2D*>{d, c, b, a}) part->transform().setPosition({0, 0, 0});
  Frames(2);
  EXPECT_EQ(areaProbe->log, (std::vector<std::string>{"enter:a", "enter:b", "enter:c", "enter:d"}));
  areaProbe->log.clear();
  for (Collider2D* part : std::vector<Collider2D*>{c, a, d, b}) part->transform().setPosition({30, 0, 0});
  Frames(2);
  EXPECT_EQ(areaProbe->log, (std::vector<std::string>{"exit:a", "exit:b", "exit:c", "exit:d"}));
}

// A part switched off frees its slot, and a new part may take it before the next step: the
// old pair ends and the new one begins, on both sides; neither is taken for the other.
TEST_F(TriggerTest, APartInTheSlotOfOneSwitchedOffMakesANewPair) {
  MoveEnemy(0);
  Frames(2);
  enemy->SetEnabled(false);
  auto* next = Box("next", {0, 0}, {0.5f, 0.5f}, kEnemy);
  auto* nextProbe = next->gameObject()->AddComponent<Probe>();
  Frames(2);
  EXPECT_EQ(areaProbe->log, (std::vector<std::string>{"enter:body", "exit:body", "enter:next"}));
  EXPECT_EQ(enemyProbe->log, (std::vector<std::string>{"enter:FireWall", "exit:FireWall"}));
  EXPECT_EQ(nextProbe->log, (std::vector<std::string>{"enter:FireWall"}));
}

TEST_F(TriggerTest, BodyObjectHearsItsChildColliders) {
  GameObject* root = Object("Enemy", {-5, 0}, kEnemy);
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->bodyType = RigidbodyType2D::Kinematic;
  auto* rootProbe = root->AddComponent<Probe>();
  GameObject* part = Object("head", {}, kEnemy);
  part->transform().SetParent(&root->transform(), false);
  part->AddComponent<CircleCollider2D>()->radius = 0.3f;
  auto* partProbe = part->AddComponent<Probe>();
  root->transform().setPosition({0, 0, 0});
  Frames(2);
  EXPECT_EQ(rootProbe->Count("enter:FireWall"), 1);
  EXPECT_EQ(partProbe->Count("enter:FireWall"), 1);
  EXPECT_EQ(areaProbe->Count("enter:head"), 1);
}

TEST_F(TriggerTest, NoFixedStepsWhilePaused) {
  Time::setTimeScale(0);
  MoveEnemy(0);
  Frames(10);
  EXPECT_TRUE(areaProbe->log.empty());
  Time::setTimeScale(1);
  Frames(2);
  EXPECT_EQ(areaProbe->Count("enter:body"), 1);
}

// The pass must notice a pair whichever side moves, by transform or on a body, while a
// pair whose two sides stand still keeps its state.
TEST_F(TriggerTest, EitherSideMovingMakesAndEndsThePairWhileStillPairsStay) {
  struct Case {
    const char* name;
    bool areaMoves, moverHasBody;
  };
  const Case cases[] = {{"enemy walks by its transform", false, false},
                        {"enemy on a kinematic body", false, true},
                        {"area sweeps by its transform", true, false},
                        {"area on a kinematic body", true, true}};
  float y = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    y += 10;
    auto* zone = Box("Zone", {0, y}, {2, 2}, kEffect);
    zone->isTrigger = true;
    auto* zoneProbe = zone->gameObject()->AddComponent<Probe>();
    auto* walker = Box("walker", {-5, y}, {1, 1}, kEnemy);
    auto* sitter = Box("sitter", {0.5f, y}, {0.5f, 0.5f}, kEnemy);  // inside all along
    (void)sitter;
    GameObject* mover = c.areaMoves ? zone->gameObject() : walker->gameObject();
    if (c.moverHasBody) mover->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    Frames(2);
    ASSERT_EQ(zoneProbe->log, (std::vector<std::string>{"enter:sitter"}));
    zoneProbe->log.clear();
    // Close in a little each frame, from either side.
    for (int i = 0; i < 30; ++i) {
      const float gap = 5 - 0.2f * float(i);
      if (c.areaMoves) zone->transform().setPosition({-5 + gap, y, 0});
      else walker->transform().setPosition({-gap, y, 0});
      Frames(1);
    }
    std::vector<std::string> expected{"enter:walker"};
    if (c.areaMoves) expected = {"exit:sitter", "enter:walker"};  // the zone left the sitter behind
    EXPECT_EQ(zoneProbe->log, expected);
    // And apart again.
    if (c.areaMoves) zone->transform().setPosition({5, y, 0});
    else walker->transform().setPosition({5, y, 0});
    Frames(2);
    EXPECT_EQ(zoneProbe->Count("exit:walker"), 1);
  }
}

TEST_F(TriggerTest, PartsSwitchedOffTogetherLeaveInTheOrderTheyWentOff) {
  auto* head = Box("head", {0, 0.5f}, {0.5f, 0.5f}, kEnemy);
  MoveEnemy(0);
  Frames(2);
  ASSERT_EQ(areaProbe->log, (std::vector<std::string>{"enter:body", "enter:head"}));
  head->SetEnabled(false);
  enemy->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(areaProbe->log, (std::vector<std::string>{"enter:body", "enter:head", "exit:head", "exit:body"}));
  // Back on and off again before any step: one exit each, no entry in between.
  enemy->SetEnabled(true);
  Frames(2);
  enemy->SetEnabled(false);
  enemy->SetEnabled(true);
  enemy->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(areaProbe->Count("enter:body"), 2);
  EXPECT_EQ(areaProbe->Count("exit:body"), 2);
}

// What the hooks have said must always match an exact overlap query of each area, in a
// crowd of boxes, turned boxes and circles where some walk, some jump and some stand.
class InsideSet : public Component {
 public:
  std::set<Collider2D*> inside;
  bool doubled = false;
  void OnTriggerEnter2D(Collider2D* other) override { doubled |= !inside.insert(other).second; }
  void OnTriggerExit2D(Collider2D* other) override { doubled |= inside.erase(other) != 1; }
};

// The pass keeps its shapes in order along x from one step to the next; what it finds must
// not depend on that, whether shapes pass each other by a little, jump, come and go one at a
// time, go and come in the same step (as many as before, in another order) or all jump at once.
TEST_F(PhysicsTest, TriggerPairsMatchExactQueriesInAMovingCrowd) {
  struct Case {
    const char* name;
    bool switching;  // parts go off and on
    bool scatter;    // now and then the whole crowd jumps
  };
  const Case cases[] = {
      {"walking, some jumping", false, false},
      {"parts switched off and on", true, false},
      {"the whole crowd jumps at once", false, true},
  };
  for (size_t ci = 0; ci < std::size(cases); ++ci) {
    const Case& cs = cases[ci];
    SCOPED_TRACE(cs.name);
    const float y0 = 20.f * float(ci);  // each case on a strip of its own
    Random rnd(5);
    struct Area {
      BoxCollider2D* box;
      InsideSet* set;
      float angle;
    };
    std::vector<Area> areas;
    for (int i = 0; i < 12; ++i) {
      auto* b = Box("Area", {rnd.Range(-6.f, 6.f), y0 + rnd.Range(-1.f, 1.f)},
                    {rnd.Range(0.3f, 2.f), rnd.Range(0.3f, 2.f)}, kEffect);
      b->isTrigger = true;
      const float angle = i % 3 == 0 ? 30.f * float(i) : 0.f;  // some turned: the general test
      b->transform().setEulerAngles({0, 0, angle});
      areas.push_back({b, b->gameObject()->AddComponent<InsideSet>(), angle});
    }
    std::vector<Collider2D*> crowd;
    for (int i = 0; i < 60; ++i) {
      Vec2 p{rnd.Range(-7.f, 7.f), y0 + rnd.Range(-1.5f, 1.5f)};
      Collider2D* c;
      if (i % 3 == 0) c = Circle("Part", p, rnd.Range(0.1f, 0.6f), kEnemy);
      else c = Box("Part", p, {rnd.Range(0.2f, 1.f), rnd.Range(0.2f, 1.f)}, kEnemy);
      if (i % 5 == 1) c->transform().setEulerAngles({0, 0, 20});
      if (i % 4 == 2) c->gameObject()->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
      crowd.push_back(c);
    }
    for (int f = 0; f < 120; ++f) {
      for (size_t i = 0; i < crowd.size(); ++i) {
        if (i % 3 == 2) continue;  // these stand still
        Vec3 p = crowd[i]->transform().position();
        p.x += i % 7 == 0 && f % 20 == 0 ? rnd.Range(-4.f, 4.f) : rnd.Range(-0.12f, 0.08f);
        crowd[i]->transform().setPosition(p);
      }
      if (f % 30 == 15) {  // an area moves too
        Vec3 p = areas[size_t(f / 30)].box->transform().position();
        areas[size_t(f / 30)].box->transform().setPosition({p.x + 1.5f, p.y, 0});
      }
      if (cs.switching) {
        // Every third step one part goes off; every other one that is off comes back on,
        // often in the same step as another goes.
        if (f % 3 == 0) crowd[size_t(rnd.Range(0, 60))]->SetEnabled(false);
        if (f % 2 == 0)
          for (Collider2D* c : crowd)
            if (!c->enabled() && rnd.Range(0, 3) == 0) {
              c->SetEnabled(true);
              break;
            }
      }
      if (cs.scatter && f % 10 == 5)
        for (Collider2D* c : crowd) c->transform().setPosition({rnd.Range(-7.f, 7.f), y0 + rnd.Range(-1.5f, 1.5f), 0});
      engine.Step(1, 0.02f);  // one fixed step a frame: the hooks are up to date after each
      if (f % 6 != 0 && !cs.switching) continue;
      for (const Area& a : areas) {
        Vec3 c = a.box->transform().position();
        std::set<Collider2D*> expect;
        for (Collider2D* o :
             Physics2D::OverlapBoxAll({c.x, c.y}, a.box->size, a.angle, LayerMask::Of(kEnemy) | LayerMask::Of(kEffect)))
          if (o != a.box) expect.insert(o);
        ASSERT_EQ(a.set->inside, expect) << "frame " << f;
        ASSERT_FALSE(a.set->doubled);
      }
    }
  }
}

// ---- bodies ----

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, GravityScaleAndVelocity) {
  GameObject* go = Object("Arrow", {0, 10});
  auto* rb = go->AddComponent<Rigidbody2D>();
  go->AddComponent<CircleCollider2D>()->radius = 0.1f;
  rb->gravityScale = 2;
  rb->velocity = {3, 0};
  Frames(60);  // one second: fifty steps
  Vec3 p = go->transform().position();
  EXPECT_NEAR(p.x, 3, 0.05);
  EXPECT_NEAR(rb->velocity.y, -9.81f * 2, 0.05);
  EXPECT_NEAR(p.y, 10 - 0.5f * 9.81f * 2, 0.3);
  // Kinematic: no gravity, velocity kept, zeroed on request.
  rb->setIsKinematic(true);
  rb->velocity = {};
  Frames(30);
  Vec3 q = go->transform().position();
  EXPECT_NEAR(q.x, p.x, 1e-4);
  EXPECT_NEAR(q.y, p.y, 1e-4);
}

// Game code queries in Update, after the frame's steps: a fast ball is found where
// the steps took it, not where the previous frame left it.
TEST_F(BodyTest, QueriesAfterAStepFindFastBodiesWhereTheyAre) {
  GameObject* go = Object("Ball", {0, 0});
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  go->AddComponent<CircleCollider2D>()->radius = 0.2f;
  Frames(2);
  rb->velocity = {40, 0};  // 0.8 units a step
  struct Looker : Component {
    GameObject* ball = nullptr;
    Collider2D* seen = nullptr;
    void Update() override {
      Vec3 p = ball->transform().position();
      seen = Physics2D::OverlapPoint({p.x, p.y});
    }
  };
  auto* looker = Object("Looker")->AddComponent<Looker>();
  looker->ball = go;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    EXPECT_NE(looker->seen, nullptr) << "frame " << i << " at x = " << go->transform().position().x;
  }
  EXPECT_GT(go->transform().position().x, 2);
}

TEST_F(BodyTest, TransformMovesAreFollowedByTheBody) {
  GameObject* go = Object("Ball", {0, 0});
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  go->AddComponent<CircleCollider2D>();
  Frames(5);
  go->transform().setPosition({7, 1, 0});
  Frames(5);
  EXPECT_NEAR(go->transform().position().x, 7, 1e-4);
  EXPECT_EQ(Physics2D::OverlapPoint({7, 1}), go->GetComponent<Collider2D>());
}

TEST_F(BodyTest, ForceActsOverOneStepAndImpulseAtOnce) {
  GameObject* go = Object("Puck", {0, 0});
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  rb->mass = 2;
  go->AddComponent<CircleCollider2D>()->radius = 0.25f;
  Frames(1);
  rb->AddForce({100, 0});
  Frames(2);                                             // 1/30 s: at least one step
  EXPECT_NEAR(rb->velocity.x, 100 / 2.f * 0.02f, 1e-3);  // a = F/m for one 0.02 s step
  rb->AddForce({0, 4}, ForceMode2D::Impulse);
  Frames(2);
  EXPECT_NEAR(rb->velocity.y, 2, 1e-3);
}

TEST_F(BodyTest, MirroredBodyKeepsItsMirrorWhileTurning) {
  GameObject* go = Object("Flipped", {0, 0});
  go->transform().setEulerAngles({0, 180, 0});
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  auto* box = go->AddComponent<BoxCollider2D>();
  box->offset = {1, 0};
  box->size = {0.5f, 0.5f};
  Frames(2);
  EXPECT_EQ(Physics2D::OverlapPoint({-1, 0}), box);
  rb->angularVelocity = 90;  // a quarter turn per second
  Frames(60);
  Vec3 right = go->transform().right();
  EXPECT_LT(right.y, -0.9f);  // turned counter-clockwise from (-1, 0)
  // It turns about its centre of mass, the box: the box stays, the origin swings round it.
  Physics2D::SyncTransforms();
  Vec2 c = box->bounds().center();
  EXPECT_NEAR(c.x, -1, 1e-3);
  EXPECT_NEAR(c.y, 0, 1e-3);
  Vec3 origin = go->transform().position();
  EXPECT_NEAR(origin.x, c.x - right.x, 1e-3);  // the mirrored offset (1, 0) lies along `right`
  EXPECT_NEAR(origin.y, c.y - right.y, 1e-3);
  EXPECT_EQ(Physics2D::OverlapPoint({-1, 0}), box);
}

// The big ball: turned, pushed by a relative force and a torque, hits a box and
// reports the box and where it hit.
TEST_F(BodyTest, BallPushedByRelativeForceAndTorqueHitsABox) {
  auto* wall = Box("body", {-4, -1.5f}, {1, 4}, kEnemy);
  auto* wallProbe = wall->gameObject()->AddComponent<Probe>();
  GameObject* ball = Object("BigBall", {0, 0});
  auto* rb = ball->AddComponent<Rigidbody2D>();
  rb->bodyType = RigidbodyType2D::Kinematic;
  rb->mass = 1;
  rb->gravityScale = 1;
  ball->AddComponent<CircleCollider2D>()->radius = 0.5f;
  auto* ballProbe = ball->AddComponent<Probe>();
  Frames(2);

  // Activation: dynamic, turned to -170 degrees, then -800 x right given in the body's own axes.
  rb->setIsKinematic(false);
  ball->transform().setEulerAngles({0, 0, -170});
  Vec3 r = ball->transform().right();
  rb->AddRelativeForce(Vec2{r.x, r.y} * -800.f);
  rb->AddTorque(-100 * r.x);
  Frames(1);  // exactly one step
  // In world terms the force is about (-751.8, -273.6), acting for one 0.02 s step.
  EXPECT_NEAR(rb->velocity.x, -751.8f * 0.02f, 0.05);
  EXPECT_NEAR(rb->velocity.y, -273.6f * 0.02f - 9.81f * 0.02f, 0.05);
  EXPECT_GT(rb->angularVelocity, 0);  // r.x < 0: the torque is positive

  for (int i = 0; i < 240 && ballProbe->hits.empty(); ++i) Frames(1);
  ASSERT_EQ(ballProbe->hits.size(), 1u);
  const Collision2D& hit = ballProbe->hits[0];
  EXPECT_EQ(hit.collider, wall);
  EXPECT_EQ(hit.gameObject, wall->gameObject());
  EXPECT_EQ(hit.otherCollider, ball->GetComponent<Collider2D>());
  EXPECT_EQ(hit.otherRigidbody, rb);
  ASSERT_GE(hit.contactCount(), 1);
  EXPECT_NEAR(hit.point().x, -3.5f, 0.05);    // the wall's right face
  EXPECT_GT(hit.contacts[0].normal.x, 0.9f);  // pointing from the wall to the ball
  EXPECT_GT(hit.relativeVelocity.x, 0);       // the wall seen from the ball comes from the left
  // The struck side hears it too, with the roles swapped.
  ASSERT_EQ(wallProbe->hits.size(), 1u);
  EXPECT_EQ(wallProbe->hits[0].collider, ball->GetComponent<Collider2D>());
  EXPECT_EQ(wallProbe->hits[0].otherCollider, wall);
}

TEST_F(BodyTest, DynamicBodyLandsOnSlopeAndGroundWithoutFallingThrough) {
  Box("Ground", {0, -0.5f}, {20, 1}, kGround);
  GameObject* go = Object("Crate", {0, 5});
  go->AddComponent<Rigidbody2D>();
  go->AddComponent<BoxCollider2D>();
  auto* probe = go->AddComponent<Probe>();
  Frames(180);
  EXPECT_NEAR(go->transform().position().y, 0.5f, 0.03);
  EXPECT_EQ(probe->Count("hit:Ground"), 1);
}

TEST_F(BodyTest, SwitchingTheBodyOffMakesItsCollidersStatic) {
  GameObject* go = Object("Ball", {0, 5});
  auto* rb = go->AddComponent<Rigidbody2D>();
  auto* col = go->AddComponent<CircleCollider2D>();
  Frames(10);
  float y = go->transform().position().y;
  EXPECT_LT(y, 5);
  EXPECT_EQ(col->attachedRigidbody(), rb);
  rb->SetEnabled(false);
  Frames(10);
  EXPECT_EQ(go->transform().position().y, y);
  EXPECT_EQ(col->attachedRigidbody(), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0, y}), col);
}

// ---- taps ----

TEST_F(PhysicsTest, PressOnAColliderReachesItsObject) {
  auto* tile = Box("Tile", {2, 2}, {1, 1});
  auto* probe = tile->gameObject()->AddComponent<Probe>();
  auto* other = Box("Other", {5, 2}, {1, 1})->gameObject()->AddComponent<Probe>();
  physics->screenToWorld = [](Vec2 s) { return s / 100.f; };
  engine.input().Queue({InputEvent::Type::PointerDown, {210, 190}});
  Frames(1);
  EXPECT_EQ(probe->Count("press"), 1);
  EXPECT_EQ(other->Count("press"), 0);
  engine.input().Queue({InputEvent::Type::PointerUp, {210, 190}});
  Frames(2);
  EXPECT_EQ(probe->Count("press"), 1);
  // A press the interface took (it says so during Update) is not a tap on the world.
  struct Widget : Component {
    void Update() override {
      if (input().GetMouseButtonDown()) input().pressConsumedByUI = true;
    }
  };
  Object("Button")->AddComponent<Widget>();
  engine.input().Queue({InputEvent::Type::PointerDown, {210, 190}});
  Frames(1);
  EXPECT_EQ(probe->Count("press"), 1);
}

TEST_F(PhysicsTest, PressGoesToTheColliderNearestTheCamera) {
  auto* back = Box("Back", {0, 0}, {2, 2});
  back->transform().setPosition({0, 0, 1});
  auto* front = Box("Front", {0, 0}, {1, 1});
  front->transform().setPosition({0, 0, -1});
  auto* pb = back->gameObject()->AddComponent<Probe>();
  auto* pf = front->gameObject()->AddComponent<Probe>();
  engine.input().Queue({InputEvent::Type::PointerDown, {0.2f, 0.2f}});
  Frames(1);
  EXPECT_EQ(pf->Count("press"), 1);
  EXPECT_EQ(pb->Count("press"), 0);
}

TEST_F(PhysicsTest, PressesGoThroughTheMainCamera) {
  Screen::SetSize(1280, 720);
  GameObject* cam = Object("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->orthographicSize = 5;  // 72 pixels a unit
  cam->transform().setPosition({10, 0, -10});
  auto* centre = Box("Centre", {10, 0}, {1, 1})->gameObject()->AddComponent<Probe>();
  auto* right = Box("Right", {12, 0}, {1, 1})->gameObject()->AddComponent<Probe>();
  engine.input().Queue({InputEvent::Type::PointerDown, {640, 360}});
  Frames(1);
  engine.input().Queue({InputEvent::Type::PointerUp, {640, 360}});
  Frames(1);
  EXPECT_EQ(centre->Count("press"), 1);
  EXPECT_EQ(right->Count("press"), 0);
  engine.input().Queue({InputEvent::Type::PointerDown, {640 + 144, 360}});  // two units right
  Frames(1);
  EXPECT_EQ(centre->Count("press"), 1);
  EXPECT_EQ(right->Count("press"), 1);
}

// ---- debug drawing ----

TEST_F(PhysicsTest, DebugOutlinesReachTheRenderersFrameOnlyWhenSwitchedOn) {
  engine.AddService(std::make_unique<Renderer>(true, 320, 180));
  Box("Ground", {0, -1}, {6, 1});
  Circle("Ball", {0, 1}, 0.5f);
  Frames(1);
  EXPECT_TRUE(Renderer::current()->drawList().shapes.empty());
  physics->SetDebugDraw(true);
  Frames(1);
  const auto& shapes = Renderer::current()->drawList().shapes;
  ASSERT_EQ(shapes.size(), 2u);
  for (const ShapeDraw& s : shapes) EXPECT_FALSE(s.filled);
  Screen::SetSize(1280, 720);
}

TEST_F(PhysicsTest, DriverSwitchesTheOutlines) {
  const DriverCommand* cmd = FindDriverCommand("physics.debug");
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ((*cmd)(engine, {"on"})["debugDraw"], true);
  EXPECT_TRUE(physics->debugDraw());
  (*cmd)(engine, {"off"});
  EXPECT_FALSE(physics->debugDraw());
  EXPECT_THROW((*cmd)(engine, {"maybe"}), DriverError);
  EXPECT_THROW((*cmd)(engine, {}), DriverError);
}

}  // namespace
