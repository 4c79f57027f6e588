/*
 * Runs enemies in a small simulated world and checks how they strike, shoot, throw, detect targets
 * and call minions. A typical test adds templates, opens a level, spawns an enemy or a bare
 * component, then steps the engine and reads public state. Timing tests let the frames run and
 * note when a flag or counter changes. Others set the attack type to NONE and call the animation
 * events by hand, so that the enemy's own decisions add no strikes or shots. The fixtures further
 * down share their setup: a bomb thrower without random force, detector helpers, and a ready
 * minion caller.
 */
#include <cmath>

#include "arsenal/projectile.h"
#include "core/pref_keys.h"
#include "enemy_fixture.h"
#include "platform/rigidbody.h"

using namespace wallward;
using enemytest::EnemiesTest;
using enemytest::FixtureTarget;

namespace {

// Used as a tolerance: a change is seen only after the step in which it happened, so a measured
// time can be one frame off, about 0.0167 s.
constexpr double kFrame = 1.0 / 60;

// Finds the target by object name at each call and returns null if there is none, so callers
// assert before using the result.
FixtureTarget* TheTarget(ww::Engine& engine) {
  ww::GameObject* go = engine.world().Find("Fortress");
  return go ? go->GetComponent<FixtureTarget>() : nullptr;
}

// ---- melee ----

TEST_F(EnemiesTest, AMeleeEnemyDamagesTheTargetOnlyBetweenItsStrikeEvents) {
  // With a reach of only 0.9 the enemy must first walk from 0 towards the target at -4, which
  // leaves time to see the damage box still hidden.
  AddEnemyTemplate("[Enemy] Striker", {}, {{"detectDistance", 0.9}});
  OpenLevel(Ground("Ground", -20, 20) + "," + Target(-4));
  SmartEnemyGrounded* e = Spawn("[Enemy] Striker", {0, 0});
  FixtureTarget* target = TheTarget(engine);
  ASSERT_NE(target, nullptr);
  ww::GameObject* box = e->attack.melee->meleeDamageObj.get();

  struct Window {
    double on, off;
  };
  std::vector<Window> windows;
  bool wasOn = false;
  Step();
  EXPECT_FALSE(box->activeSelf());  // hidden until the first strike
  while (engine.time().time < 6) {
    Step();
    const bool on = box->activeSelf();
    // The end time stays at 1e9 until the box is hidden again, so a window still open when the
    // loop stops accepts hits up to its end.
    if (on && !wasOn) windows.push_back({engine.time().time, 1e9});
    if (!on && wasOn) windows.back().off = engine.time().time;
    wasOn = on;
  }
  // Three windows give two complete ones to compare. The last may be cut off by the 6 s limit, so
  // the loop below stops one short of it.
  ASSERT_GE(windows.size(), 3u);
  EXPECT_EQ(e->enemyState, ENEMYSTATE::ATTACK);
  EXPECT_NEAR(e->movement.velocity.x, 0, 1e-4);  // stands at the wall while striking
  for (size_t i = 0; i + 1 < windows.size(); ++i) {
    // From the start event (0.2 s into the clip) to the end event (0.4 s).
    EXPECT_NEAR(windows[i].off - windows[i].on, 0.2, kFrame + 1e-6);
    // Strikes come no faster than the rate allows.
    EXPECT_GT(windows[i + 1].on - windows[i].on, 1.0);
  }
  // The run can end inside the last window before its hit lands, so one hit fewer than windows is
  // accepted.
  ASSERT_GE(target->taken.size(), windows.size() - 1);
  for (const auto& hit : target->taken) {
    EXPECT_EQ(hit.damage, 25);
    bool inside = false;
    for (const Window& w : windows) inside |= hit.time >= w.on - 1e-9 && hit.time <= w.off + 1e-9;
    EXPECT_TRUE(inside) << "hit at " << hit.time;
  }
  EXPECT_EQ(ww::prefs().GetInt(keys::useAutoShieldBoost), 1);

  // Without a target in reach the enemy goes back to walking.
  TheTarget(engine)->gameObject()->SetActive(false);
  Step(90);
  EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK);
  EXPECT_LT(e->movement.velocity.x, -1);
}

// The name is compared as a whole, including the "(Clone)" that spawned objects carry.
struct OffsetCase {
  const char* name;
  ww::Vec2 offset;
};
class ImpactOffset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(ImpactOffset, ByTheEnemysName) {
  const ww::Vec2 got = EnemyMeleeAttack::ImpactOffset(GetParam().name);
  EXPECT_FLOAT_EQ(got.x, GetParam().offset.x);
  EXPECT_FLOAT_EQ(got.y, GetParam().offset.y);
}

// The last two rows pin the fallback of (-0.75, 0.5). "[BOSS] BOSS 7" is the start of a listed
// name, so matching by prefix would wrongly give it (-3.85, 1.75).
INSTANTIATE_TEST_SUITE_P(Table, ImpactOffset,
                         ::testing::Values(OffsetCase{"[Enemy] Pig 1(Clone)", {-1.25f, 1.3f}},
                                           OffsetCase{"[BOSS] BOSS 11(Clone)", {-1.35f, 1.75f}},
                                           OffsetCase{"[BOSS] BOSS 21(Clone)", {-1.9f, 1.25f}},
                                           OffsetCase{"[Enemy] M2 Barbarian(Clone)", {-2.0f, 1.3f}},
                                           OffsetCase{"[BOSS] BOSS M11 The Skeleton King(Clone)", {-2.5f, 1.75f}},
                                           OffsetCase{"[BOSS] BOSS 7 (24)(Clone)", {-3.85f, 1.75f}},
                                           OffsetCase{"[Enemy] M8 Mysterious Mage(Clone)", {-1.25f, 0.5f}},
                                           OffsetCase{"[Enemy] Mini Warrior(Clone)", {-0.45f, 0.2f}},
                                           OffsetCase{"[BOSS] BOSS M10 The Grim Reaper(Clone)", {-2.5f, 0.75f}},
                                           OffsetCase{"[BOSS] BOSS M18(Clone)", {-5.5f, 1.5f}},
                                           OffsetCase{"[BOSS] BOSS 7", {-0.75f, 0.5f}},  // names compare exactly
                                           OffsetCase{"[Enemy] Goblin(Clone)", {-0.75f, 0.5f}}));

TEST_F(EnemiesTest, TheStrikeEffectSitsAtTheNamedOffsetWhicheverWayTheEnemyFaces) {
  AddTemplate(R"({"name":"Spark"})");
  // NONE leaves the strike to the call below, and WALK_RIGHT turns the enemy to the side where a
  // mirrored offset would show up.
  AddEnemyTemplate("[Enemy] Mini Warrior", {{"attackType", "NONE"}, {"startBehavior", "WALK_RIGHT"}},
                   {{"DestroyEffect", {{"template", "Spark"}}}});
  OpenLevel(Ground("Ground", -20, 20));
  SpawnSystemHelper::PreloadObject(content().FindTemplate("Spark"), 1);
  SmartEnemyGrounded* e = Spawn("[Enemy] Mini Warrior", {2, 0});
  Step();
  ASSERT_TRUE(e->isFacingRight());
  e->AnimMeleeAttackStart();
  ww::GameObject* spark = engine.world().Find("Spark(Clone)");
  ASSERT_NE(spark, nullptr);
  EXPECT_TRUE(spark->activeSelf());
  // The table's x offset is not mirrored: facing right, the spark still sits 0.45 to the left. The
  // enemy has walked a step since spawning at 2, so its current position is read instead of
  // assuming 1.55.
  EXPECT_NEAR(spark->transform().position().x, e->transform().position().x - 0.45f, 1e-4);
  EXPECT_NEAR(spark->transform().position().y, e->transform().position().y + 0.2f, 1e-4);
  EXPECT_TRUE(e->attack.melee->meleeDamageObj->activeSelf());
  e->AnimMeleeAttackEnd();
  EXPECT_FALSE(e->attack.melee->meleeDamageObj->activeSelf());
}

// ---- ranged ----

TEST_F(EnemiesTest, ARangedEnemyFiresAtMostOnceASecond) {
  AddEnemyTemplate("[Enemy] Archer", {{"attackType", "RANGE"}});
  OpenLevel(Ground("Ground", -20, 20) + "," + Target(-6));
  SmartEnemyGrounded* e = Spawn("[Enemy] Archer", {0, 0});
  std::vector<double> shots;
  int fired = 0;
  while (engine.time().time < 6) {
    Step();
    // Comparing after each step both dates the shot and proves that no single frame fires two.
    if (e->attack.range->shotsFired != fired) {
      EXPECT_EQ(e->attack.range->shotsFired, fired + 1);
      fired = e->attack.range->shotsFired;
      shots.push_back(engine.time().time);
    }
  }
  ASSERT_GE(shots.size(), 3u);
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_GT(shots[i] - shots[i - 1], 1.0 - 1e-6) << i;
  EXPECT_EQ(e->enemyState, ENEMYSTATE::ATTACK);

  // Each bullet came from the muzzle, flying left with the enemy's damage.
  int initialized = 0;
  for (auto* b : engine.world().FindObjectsOfType<enemytest::BulletProbe>()) {
    initialized += b->initialized;
    // Probes that were never fired are skipped. The count must still equal the shots, so a bullet
    // reused or lost between shots would fail the test.
    if (!b->initialized) continue;
    EXPECT_EQ(b->direction, (ww::Vec2{-1, 0}));
    EXPECT_EQ(b->minDamage, 30);
    // A half turn may be read back as 180 or as -180, so only the size of the angle is compared.
    EXPECT_NEAR(std::fabs(b->transform().eulerAngles().z), 180, 0.5f);
  }
  EXPECT_EQ(initialized, fired);
}

TEST_F(EnemiesTest, AMultiShotSpacesItsShotsAndEndsTheAttackASecondAfterTheLast) {
  AddEnemyTemplate("[Enemy] Archer", {{"attackType", "NONE"}}, {}, {{"multiShoot", 3}, {"multiShootRate", 0.2}});
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* e = Spawn("[Enemy] Archer", {0, 0});
  Step();
  EnemyRangeAttack* range = e->attack.range.get();
  // Action starts the attack and its cool-down, while the first bullet comes from the AnimShoot
  // event. No step runs in between, so both count from the same time.
  range->Action();
  EXPECT_TRUE(range->isAttacking);
  EXPECT_FALSE(range->AllowAction());  // cool-down from now
  const double at = engine.time().time;
  e->AnimShoot();
  EXPECT_EQ(range->shotsFired, 1);
  // The first shot is entered by hand because it is fired inside AnimShoot, before the loop starts
  // watching the counter.
  std::vector<double> shots{0};
  double ended = -1;
  int fired = 1;
  while (engine.time().time < at + 3) {
    Step();
    if (range->shotsFired != fired) {
      fired = range->shotsFired;
      shots.push_back(engine.time().time - at);
    }
    // Starting from -1 keeps only the first moment at which the attack is over.
    if (ended < 0 && !range->isAttacking) ended = engine.time().time - at;
  }
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_NEAR(shots[1], 0.2, kFrame + 1e-6);
  EXPECT_NEAR(shots[2], 0.4, kFrame + 1e-6);
  // Shots leave at 0, 0.2 and 0.4. The 1.6 s are three gaps of 0.2 plus the closing second, so the
  // end is counted from 0.6, not from the last shot.
  EXPECT_NEAR(ended, 1.6, kFrame + 1e-6);
  EXPECT_TRUE(range->AllowAction());
}

TEST_F(EnemiesTest, WithoutAMuzzleShotsComeFromTheHipBone) {
  AddEnemyTemplate("[Enemy] Boned", {{"attackType", "NONE"}}, {}, {{"skeletonAnimation", {{"ref", "."}}}},
                   ww::Json::parse(R"([{"type":"SkeletonFigure","bones":[{"name":"root"},
                       {"name":"hip","parent":"root","position":[0.3,0.9]}]}])"));
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* e = Spawn("[Enemy] Boned", {1, 0});
  Step();
  EnemyRangeAttack* range = e->attack.range.get();
  // A negative index would mean that no hip bone was found, and the rest of the test would prove
  // nothing.
  ASSERT_GE(range->bone, 0);
  range->shootingPoint = nullptr;
  const ww::Vec3 hip = range->skeletonAnimation->GetBoneWorldPosition("hip");
  // If the hip lay at the enemy's own position, the checks below could not tell which of the two
  // the shot came from.
  EXPECT_NE(hip, e->transform().position());
  // The argument sets the direction, here right, whichever way the enemy itself is facing.
  range->Shoot(true);
  ww::GameObject* shot = nullptr;
  for (auto* b : engine.world().FindObjectsOfType<enemytest::BulletProbe>())
    if (b->initialized) shot = b->gameObject();
  ASSERT_NE(shot, nullptr);
  EXPECT_NEAR(shot->transform().position().x, hip.x, 1e-4);
  EXPECT_NEAR(shot->transform().position().y, hip.y, 1e-4);
  EXPECT_NEAR(shot->transform().eulerAngles().z, 0, 0.5f);  // facing right
}

TEST_F(EnemiesTest, TheArsenalsEnemyBulletIsAimedByTheShot) {
  AddTemplate(R"({"name":"Arrowhead","components":[{"type":"SimpleProjectile","Speed":0}]})");
  AddEnemyTemplate("[Enemy] Archer", {{"attackType", "NONE"}}, {}, {{"bullet", {{"template", "Arrowhead"}}}});
  OpenLevel(Ground("Ground", -20, 20));
  SpawnSystemHelper::PreloadObject(content().FindTemplate("Arrowhead"), 1);
  SmartEnemyGrounded* e = Spawn("[Enemy] Archer", {0, 0});
  Step();
  e->AnimShoot();
  ww::GameObject* shot = engine.world().Find("Arrowhead(Clone)");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(shot->activeSelf());
  // The lookup goes by the base class and finds the SimpleProjectile that the template added.
  auto* p = shot->GetComponent<Projectile>();
  EXPECT_EQ(p->Owner(), e->gameObject());
  EXPECT_EQ(p->Direction(), (ww::Vec2{-1, 0}));
  EXPECT_FALSE(p->Explosion);
}

// ---- throwing ----

class Throwing : public EnemiesTest {
 protected:
  // The base setup runs first because the templates are added to what it prepares. Equal minimum
  // and maximum force make each launch the same, and a gravity scale of 0 keeps the flight
  // straight, so the angle can be measured after the throw.
  void SetUp() override {
    EnemiesTest::SetUp();
    AddTemplate(R"({"name":"Bomb","components":[{"type":"Rigidbody2D","gravityScale":0},
                   {"type":"CircleCollider2D","radius":0.1,"isTrigger":true}]})");
    AddEnemyTemplate("[Enemy] Thrower", {{"attackType", "THROW"}, {"throwAttack", {{"ref", "."}}}}, {}, {},
                     ww::Json::parse(R"([{"type":"EnemyThrowAttack","_Grenade":{"template":"Bomb"},
                         "throwPosition":{"ref":"./Eye"},"checkPoint":{"ref":"./Eye"},"targetPlayer":["Fortress"],
                         "radiusDetectPlayer":3,"throwRate":0.5,"throwForceMin":300,"throwForceMax":300}])"));
  }
  // The thrown bomb's flight direction after one physics step, in degrees.
  float LaunchAngle(ww::GameObject* bomb) {
    // The launch force must have acted before the velocity is read. Without gravity the angle then
    // stays that of the launch.
    Step(2);
    const ww::Vec2 v = bomb->GetComponent<ww::Rigidbody2D>()->velocity;
    // Dividing by kDeg2Rad turns radians into degrees. A velocity in the direction (-1, 0.176)
    // gives about 170.
    return std::atan2(v.y, v.x) / ww::kDeg2Rad;
  }
};

TEST_F(Throwing, AThrowerLaunchesAtItsAngleFacingRightAndAt170FacingLeft) {
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* e = Spawn("[Enemy] Thrower", {0, 0});
  Step();
  EnemyThrowAttack* thrower = e->attack.thrower.get();
  ww::GameObject* left = thrower->Throw(false);
  ASSERT_NE(left, nullptr);
  // Read before LaunchAngle steps the world, since the bomb moves away from the throw position
  // afterwards.
  EXPECT_NEAR(left->transform().position().y, 0.8f, 1e-4);  // at the throw position
  EXPECT_NEAR(LaunchAngle(left), 170, 0.5f);
  EXPECT_LT(left->GetComponent<ww::Rigidbody2D>()->angularVelocity, 0);  // torque follows the x of the launch
  ww::GameObject* right = thrower->Throw(true);
  // The two sides are no mirror images: 60 to the right would mirror to 120, but the left throw
  // uses a flat 170.
  EXPECT_NEAR(LaunchAngle(right), 60, 0.5f);
  EXPECT_GT(right->GetComponent<ww::Rigidbody2D>()->angularVelocity, 0);

  thrower->_Grenade = nullptr;
  const float last = thrower->lastShoot;
  thrower->Action();  // nothing to throw: the cool-down does not start
  EXPECT_EQ(thrower->lastShoot, last);
  // Throw returns null when there is no grenade, so a caller has to check the result.
  EXPECT_EQ(thrower->Throw(true), nullptr);
}

TEST_F(Throwing, WithEnemyAttacksHeldAThrowerStandsWithoutThrowing) {
  OpenLevel(Ground("Ground", -20, 20) + "," + Target(-4));
  // The hold stops the throw but not the decision: the enemy still enters ATTACK, while its last
  // throw time stays at 0. The setting is read while running, as clearing it below takes effect
  // within two steps.
  ww::prefs().SetInt(keys::IsEnemyNoAttack, 1);
  SmartEnemyGrounded* e = Spawn("[Enemy] Thrower", {0, 0});
  StepUntil(3);
  EXPECT_EQ(e->enemyState, ENEMYSTATE::ATTACK);
  EXPECT_EQ(e->attack.thrower->lastShoot, 0);
  EXPECT_FALSE(e->anim->GetBool("throw"));
  ww::prefs().SetInt(keys::IsEnemyNoAttack, 0);
  Step(2);
  // The field holds engine time. The hold lasted until 3 s, so a value above 2.9 can only come
  // from after the release.
  EXPECT_GT(e->attack.thrower->lastShoot, 2.9f);
  EXPECT_TRUE(e->anim->GetBool("throw"));
  e->AnimThrow();
  EXPECT_NE(engine.world().Find("Bomb(Clone)"), nullptr);
  EXPECT_EQ(ww::prefs().GetInt(keys::useAutoShieldBoost), 1);
}

// ---- the target detector ----

class Detector : public EnemiesTest {
 protected:
  // Builds a bare detector without an enemy. From (0, 1) with distance 5 and width 2, its lines
  // end on a vertical segment at x = -5 or 5, from y = 0 to y = 2.
  CheckTargetHelper* Eye(const std::string& name, ww::Vec2 at, float distance) {
    ww::GameObject* go = engine.world().CreateObject(name);
    go->transform().setPosition({at.x, at.y, 0});
    auto* helper = go->AddComponent<CheckTargetHelper>();
    helper->detectDistance = distance;
    helper->width = 2;
    helper->numberLineCheck = 4;
    helper->targetLayer = ww::LayerMask::Of(ww::LayerMask::NameToLayer("Fortress"));
    return helper;
  }
  void Block(ww::Vec2 centre, ww::Vec2 size) {
    ww::GameObject* go = engine.world().CreateObject("Block");
    go->layer = ww::LayerMask::NameToLayer("Fortress");
    go->transform().setPosition({centre.x, centre.y, 0});
    go->AddComponent<ww::BoxCollider2D>()->size = size;
    // Moves the new collider into the physics world at once, so that a check made without a step
    // in between can hit it.
    ww::Physics2D::SyncTransforms();
  }
};

TEST_F(Detector, LinesFanOverASegmentAhead) {
  OpenLevel();
  CheckTargetHelper* eye = Eye("Eye", {0, 1}, 5);
  Step();
  // The lowest line ends at (-5, 0): a small target near its end is seen, one way only.
  Block({-4.9f, 0.1f}, {0.2f, 0.2f});
  // At x = -4.8 the lowest line is at y = 1 - 4.8 / 5 = 0.04, inside the block, which spans y from
  // 0 to 0.2.
  EXPECT_TRUE(eye->CheckTarget(-1));
  EXPECT_EQ(eye->dir, -1);
  EXPECT_NEAR(eye->limitUp.x, -5, 1e-5);
  EXPECT_NEAR(eye->limitUp.y, 2, 1e-5);
  EXPECT_FALSE(eye->CheckTarget(1));
  EXPECT_EQ(eye->dir, 1);
  // The manual check takes its own distance. With 3 the lines end at x = -3, short of the block's
  // near face at -4.8.
  EXPECT_TRUE(eye->CheckTargetManual(-1, 5));
  EXPECT_FALSE(eye->CheckTargetManual(-1, 3));  // too short to reach it
}

TEST_F(Detector, NothingAboveOrBeyondTheSegmentIsSeen) {
  OpenLevel();
  CheckTargetHelper* eye = Eye("Eye", {0, 1}, 5);
  Step();
  // The top line is at y = 1.98 here, below the block's lower edge at 2.5. The second block starts
  // at x = -6.25, beyond the line ends at -5.
  Block({-4.9f, 2.6f}, {0.2f, 0.2f});  // above the top line's end
  Block({-6.5f, 1}, {0.5f, 4});        // past the segment
  EXPECT_FALSE(eye->CheckTarget(-1));
}

TEST_F(Detector, MarksmenStopAtSlightlyDifferentDistancesFixedAtStart) {
  OpenLevel();
  std::vector<CheckTargetHelper*> eyes;
  // The object's name selects the variation, so detectors that all start from 5 end up with
  // different distances.
  for (int i = 0; i < 12; ++i) eyes.push_back(Eye("[Enemy] M14 Sharpshooter(Clone)", {0, float(i)}, 5));
  CheckTargetHelper* archer = Eye("[Enemy] M15 Archerman(Clone)", {0, 20}, 5);
  CheckTargetHelper* plain = Eye("[Enemy] Goblin(Clone)", {0, 30}, 5);
  Step();
  // Both start outside the allowed range, so the first detector replaces them.
  float lo = 100, hi = -100;
  for (auto* e : eyes) {
    EXPECT_GE(e->detectDistance, 2);
    EXPECT_LE(e->detectDistance, 9);
    lo = std::min(lo, e->detectDistance);
    hi = std::max(hi, e->detectDistance);
  }
  EXPECT_GT(hi - lo, 0.5f);  // not all the same
  EXPECT_GE(archer->detectDistance, 4);
  EXPECT_LE(archer->detectDistance, 6);
  EXPECT_EQ(plain->detectDistance, 5);
  const float fixed = eyes[0]->detectDistance;
  Step(10);
  // Neither further frames nor a check may draw a new distance, or a marksman's stopping point
  // would wander.
  eyes[0]->CheckTarget(1);
  EXPECT_EQ(eyes[0]->detectDistance, fixed);
}

// ---- calling minions ----

class Minions : public EnemiesTest {
 protected:
  void SetUp() override {
    EnemiesTest::SetUp();
    AddEnemyTemplate("[Enemy] Minion", {{"attackType", "NONE"}});
    OpenLevel(Ground("Ground", -20, 20));
    ww::GameObject* go = engine.world().CreateObject("Summoner");
    go->transform().setPosition({0, 0.5f, 0});
    caller = go->AddComponent<EnemyCallMinion>();
    caller->minion = content().FindTemplate("[Enemy] Minion");
    caller->layerAsGround = ww::LayerMask::Of(ww::LayerMask::NameToLayer("Ground"));
    caller->numberMinionMax = 2;
    // One step lets the caller start up and pick its pause before a test reads delaySpawn.
    Step();
  }
  EnemyCallMinion* caller = nullptr;
};

TEST_F(Minions, MinionsAppearOnTheGroundAheadWithinTheLimitAndThePause) {
  EXPECT_GE(caller->delaySpawn, 3);
  EXPECT_LE(caller->delaySpawn, 6);
  EXPECT_FALSE(caller->CanCallMinion());  // the first pause has not passed
  // The pause varies from 3 to 6 s, so the wait follows the chosen value, with 0.05 s, three
  // frames, to spare.
  StepUntil(caller->delaySpawn + 0.05);
  ASSERT_TRUE(caller->CanCallMinion());

  ww::GameObject* m = caller->CallMinion(true);
  ASSERT_NE(m, nullptr);
  EXPECT_GE(m->transform().position().x, 1 - 1e-4);
  EXPECT_LE(m->transform().position().x, 3 + 1e-4);
  EXPECT_NEAR(m->transform().position().y, 0.1f, 1e-4);
  EXPECT_FALSE(caller->isSpawning);
  EXPECT_EQ(caller->numberEnemyLive(), 1);
  EXPECT_NEAR(caller->lastCallTime, engine.time().time, 1e-4);
  EXPECT_FALSE(caller->CanCallMinion());  // a fresh pause

  // This succeeds although CanCallMinion has just said no: CallMinion does not check the pause
  // itself, so its user must ask first.
  ww::GameObject* left = caller->CallMinion(false);
  ASSERT_NE(left, nullptr);
  EXPECT_LE(left->transform().position().x, -1 + 1e-4);
  EXPECT_GE(left->transform().position().x, -3 - 1e-4);
  // Longer than the longest pause of 6 s, so only the limit of two can still refuse.
  StepUntil(engine.time().time + 6.1);
  EXPECT_FALSE(caller->CanCallMinion());  // two alive: the limit
  // An inactive minion no longer counts as alive, which frees its place without another pause.
  left->SetActive(false);
  EXPECT_EQ(caller->numberEnemyLive(), 1);
  EXPECT_TRUE(caller->CanCallMinion());
}

TEST_F(Minions, NoGroundThereMeansNoMinionAndNoFurtherCalls) {
  // Minions appear 1 to 3 units ahead, so from 19.5 the spot lies between 20.5 and 22.5, off the
  // ground whatever distance is drawn.
  caller->transform().setPosition({19.5f, 0.5f, 0});  // the ground ends at 20
  ww::Physics2D::SyncTransforms();
  StepUntil(6.1);
  EXPECT_EQ(caller->CallMinion(true), nullptr);
  // A failed call leaves this flag set, unlike a successful one, and that keeps later calls out.
  EXPECT_TRUE(caller->isSpawning);
  EXPECT_TRUE(caller->listEnemy.empty());
  EXPECT_FALSE(caller->CanCallMinion());
}

TEST_F(EnemiesTest, CallingMinionsHoldsTheAttackDecisionUntilAllowedAgain) {
  AddEnemyTemplate("[Enemy] Summoner");
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* e = Spawn("[Enemy] Summoner", {0, 0});
  Step();
  e->CallMinion();
  EXPECT_FALSE(e->attack.mayDecide);
  EXPECT_EQ(e->enemyState, ENEMYSTATE::ATTACK);
  EXPECT_TRUE(e->anim->GetBool("callMinion"));
  // Calling minions leaves the enemy unable to decide on attacks, so this release has to follow or
  // it stays held.
  e->AllowCheckAttack();
  EXPECT_TRUE(e->attack.mayDecide);
}

}  // namespace
