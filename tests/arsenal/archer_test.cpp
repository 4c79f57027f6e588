/*
 * Checks a single archer from sensing an enemy to the arrow's hit, without a command deciding when
 * it shoots. Once stepped, the archer locks a target and keeps autoShootPoint up to date; Shoot
 * then accepts or refuses the request, aims for two frames using the launch angle search, looses
 * the arrows and starts the reload. The tests read the archer's public fields, the arrows in the
 * world and the hits noted by the fixture enemy. Flags for the kind of battle are stored before
 * the archer is created, since they shape its force and damage. Loops destroy their enemies,
 * archers and arrows so that no case can lock on to leftovers of the one before.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "arsenal/aim_search.h"
#include "arsenal/player_archer.h"
#include "arsenal/projectile.h"
#include "arsenal_fixture.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/physics.h"
#include "platform/rigidbody.h"
#include "platform/time.h"

using namespace wallward;
using arsenal_test::ArsenalTest;
using arsenal_test::FixtureEnemy;

namespace {

// Supplies a ground, the arrow template and archers with known damage, so that each test only adds
// its enemies and flags.
class ArcherTest : public ArsenalTest {
 protected:
  // The arrow template has to be registered before an archer is made, because Archer looks it up
  // by name.
  void SetUp() override {
    GameManagerObject();
    Ground();
    ArrowTemplate("Arrow");
    Step();
  }
  // An archer on the wall top; facing right is a half turn about the vertical axis.
  Player_Archer* Archer(ww::Vec2 at, bool facingRight = true) {
    ww::GameObject* go = engine.world().CreateObject("Archer");
    go->transform().setPosition({at.x, at.y, 0});
    if (facingRight) go->transform().setRotation(ww::Quat::Euler({0, 180, 0}));
    auto* a = go->AddComponent<Player_Archer>();
    a->arrow = content().FindTemplate("Arrow");
    // Equal minimum and maximum take chance out of the damage, so tests can compare exact numbers.
    a->weaponEffect.normalDamageMin = 10;
    a->weaponEffect.normalDamageMax = 10;
    return a;
  }
  std::vector<ArrowProjectile*> Arrows() { return engine.world().FindObjectsOfType<ArrowProjectile>(); }
  // The result lies between -180 and 180 degrees, so it can differ by a full turn from an angle
  // written another way.
  static float AngleOf(ww::Vec2 v) { return std::atan2(v.y, v.x) * ww::kRad2Deg; }
  // Two frames of aiming after the request, then the arrows are out.
  void WaitForShot() { Step(2); }
};

TEST_F(ArcherTest, SearchedShotHitsAStandingEnemy) {
  struct Case {
    float distance, wall;
  } cases[] = {{10, 2}, {4, 2}, {14, 3}, {10, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.distance << " from height " << c.wall);
    FixtureEnemy* enemy = Enemy("[Enemy] Skeleton(Clone)", c.distance);
    Player_Archer* archer = Archer({0, c.wall});
    Step(2);
    ASSERT_TRUE(archer->ThereIsEnemy);
    EXPECT_EQ(archer->autoShootPoint, ww::Vec2(c.distance, 1));
    archer->Shoot(false, {0, 0}, ARCHER_FIRE_ARROWS::ONE, ARCHER_ABILITY::NONE);
    // Two seconds at 60 frames a second, enough for the two frames of aiming and the whole flight.
    Step(120);
    // Exactly one hit: an arrow that kept striking the same body would be caught here as well as a
    // miss.
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_EQ(enemy->hits[0].part, BODYPART::BODY);
    EXPECT_FLOAT_EQ(enemy->hits[0].damage, 10);
    // An enemy left alive would keep competing for the next archer's lock, and a stray arrow could
    // hit the next enemy.
    ww::world().Destroy(enemy->gameObject());
    ww::world().Destroy(archer->gameObject());
    for (auto* a : Arrows()) ww::world().Destroy(a->gameObject());
    Step();
  }
}

// Calls the search directly, with no scene objects. It raises the angle degree by degree while the
// path gets closer to the target and ends on the first angle that is worse, so the answer is one
// step past the best one.
TEST_F(ArcherTest, SearchStartsOnTheLineAndStopsOneStepPastTheClosestPath) {
  AimQuery q;
  q.from = {0, 0};
  q.target = {10, 0};
  q.gravityY = -9.81f * 3.5f;
  // Angles start at 0, so trying 0 to 18 makes 19 tries and an answer of 18.
  const AimResult r = SearchLaunchAngle(q);
  // Every tried angle is a whole degree from 0; the last tried one is the answer.
  EXPECT_FLOAT_EQ(r.angle, float(r.anglesTried - 1));
  // Flat ground at 25 units/s under 3.5 g: the 10-unit shot wants about 16-17 degrees.
  EXPECT_GT(r.angle, 15);
  // From sin(2a) = 34.335 * 10 / 625 = 0.55, a is about 16.7 degrees. The extra step past the best
  // whole degree lands a little higher, and the bounds leave room for that and for the path being
  // computed in steps.
  EXPECT_LT(r.angle, 20);
  AimQuery one = q;
  // To the left the bow starts near 180 and comes down towards the vertical.
  one.target = {-10, 0};
  // The side is a separate input and is not worked out from the target, so a caller has to change
  // both together. The result is the mirror image: 18 degrees to the right becomes 162 to the
  // left.
  one.targetRight = false;
  const AimResult left = SearchLaunchAngle(one);
  EXPECT_NEAR(left.angle, 180 - r.angle, 1e-3f);
}

// Repeats the archer's own search with the same inputs and compares each arrow with it. Loosing
// three arrows must not change their speed, their gravity or the effect they point to.
TEST_F(ArcherTest, TripleShotLoosesThreeArrowsAboveTheSearchedAngle) {
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "target to the right" : "target to the left");
    const float x = right ? 10.f : -10.f;
    FixtureEnemy* enemy = Enemy("[Enemy] Skeleton(Clone)", x);
    Player_Archer* archer = Archer({0, 2}, right);
    Step(2);
    archer->Shoot(false, {0, 0}, ARCHER_FIRE_ARROWS::TRIPLE, ARCHER_ABILITY::FREEZE);
    Step();
    EXPECT_TRUE(Arrows().empty()) << "aiming takes two frames";
    Step();
    std::vector<ArrowProjectile*> arrows = Arrows();
    ASSERT_EQ(arrows.size(), 3u);

    // Each input is read from the live archer or the engine. A copied constant here would make the
    // expected angle drift away from the real one as soon as force, gravity or the time step
    // changed.
    AimQuery q;
    q.from = ww::Vec2(archer->transform().position());
    q.target = archer->autoShootPoint;
    q.force = archer->force;
    q.gravityY = ww::Physics2D::gravity().y * archer->gravityScale;
    q.fixedStep = ww::Time::fixedDeltaTime();
    q.targetRight = right;
    const float begin = SearchLaunchAngle(q).angle;
    // Listed in the order the arrows are created and added in the same sense on both sides: a
    // searched 20 gives 24.5, 23 and 21.5, a searched 160 gives 164.5, 163 and 161.5.
    const float offsets[] = {4.5f, 3.0f, 1.5f};
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(arrows[i]->rig);
      // Read in the frame the arrows appear. Gravity would soon change both length and direction,
      // and neither comparison would hold.
      ww::Vec2 v = arrows[i]->rig->velocity;
      EXPECT_NEAR(v.Length(), archer->force, 1e-3f);
      // The same direction, whichever turn the angles are written in.
      float diff = std::remainder(AngleOf(v) - (begin + offsets[i]), 360.f);
      EXPECT_NEAR(diff, 0, 1e-3f) << "begin " << begin;
      EXPECT_EQ(arrows[i]->weaponEffect, &archer->weaponEffect);
      EXPECT_FLOAT_EQ(arrows[i]->rig->gravityScale, archer->gravityScale);
    }
    // The ability passed to Shoot is written into the archer's own effect, which the arrows share
    // by pointer.
    EXPECT_EQ(archer->weaponEffect.effectType, WEAPON_EFFECT::FREEZE);
    EXPECT_FALSE(archer->isAvailable);
    ww::world().Destroy(enemy->gameObject());
    ww::world().Destroy(archer->gameObject());
    for (auto* a : Arrows()) ww::world().Destroy(a->gameObject());
    Step();
  }
}

// An arrow holds a pointer to the archer's effect and no copy, so the second request, with no
// ability, turns the effect of the first arrow back to normal as well.
TEST_F(ArcherTest, ArrowsInFlightFollowTheArchersLaterEffect) {
  Enemy("[Enemy] Skeleton(Clone)", 12);
  Player_Archer* archer = Archer({0, 2});
  // A zero rate leaves only the fixed tenth of a second, so the archer is ready again well within
  // the 20 frames stepped below.
  archer->shootRate = 0;
  Step(2);
  archer->Shoot(false, {0, 0}, ARCHER_FIRE_ARROWS::ONE, ARCHER_ABILITY::FREEZE);
  WaitForShot();
  ASSERT_EQ(Arrows().size(), 1u);
  // Points into the archer, not the arrow, so it can still be read at the end even if the arrow is
  // gone by then.
  const WeaponEffect* inFlight = Arrows()[0]->weaponEffect;
  Step(20);
  ASSERT_TRUE(archer->isAvailable);
  archer->Shoot(false, {0, 0}, ARCHER_FIRE_ARROWS::ONE, ARCHER_ABILITY::NONE);
  Step(3);
  EXPECT_EQ(inFlight->effectType, WEAPON_EFFECT::NORMAL);
}

// The busy time checked is 0.6 s: the rate of 0.5 plus 0.1.
TEST_F(ArcherTest, ReloadKeepsTheArcherBusyForItsRatePlusTwoTenths) {
  Enemy("[Enemy] Skeleton(Clone)", 10);
  Player_Archer* archer = Archer({0, 2});
  archer->shootRate = 0.5f;
  Step(2);
  archer->Shoot(false, {0, 0}, ARCHER_FIRE_ARROWS::ONE, ARCHER_ABILITY::NONE);
  Step(3);
  ASSERT_FALSE(archer->isAvailable);
  const double firedAt = engine.time().time;
  // A request while reloading is ignored.
  archer->Shoot(false, {0, 0}, ARCHER_FIRE_ARROWS::ONE, ARCHER_ABILITY::NONE);
  // Enough frames for a second arrow to appear if the request had been accepted or queued.
  Step(3);
  EXPECT_EQ(Arrows().size(), 1u);
  while (!archer->isAvailable && engine.time().time < firedAt + 2) Step();
  // The tolerance of two frames covers reading the start time after the shot and noticing the end
  // on a frame. The loop above gives up after 2 s, so an archer that never reloads fails here and
  // does not hang the run.
  EXPECT_NEAR(engine.time().time - firedAt, 0.6, 2.0 / 60);
}

// The lock outlasts nearer arrivals and ends with the target's death. With the enemies at 4 and 6
// both dead, the search still picks the one at 4 as nearest, rejects it and does not go on to the
// living one at 9.
TEST_F(ArcherTest, TargetingTakesTheNearestLivingEnemyAndStaysOnIt) {
  FixtureEnemy* far = Enemy("[Enemy] Skeleton(Clone)", 9);
  FixtureEnemy* near = Enemy("[Enemy] Skeleton(Clone)", 6);
  Player_Archer* archer = Archer({0, 2});
  Step(2);
  EXPECT_EQ(archer->target.get(), near);
  // A nearer newcomer does not take the lock away.
  FixtureEnemy* nearer = Enemy("[Enemy] Skeleton(Clone)", 4);
  Step(3);
  EXPECT_EQ(archer->target.get(), near);
  // Once the locked one dies, the nearest is taken; a dead nearest leaves the archer blind.
  near->currentHealth = 0;
  nearer->currentHealth = 0;
  Step(3);
  EXPECT_EQ(archer->target.get(), nullptr);
  EXPECT_FALSE(archer->ThereIsEnemy);
  // Only once the dead are out of the world does the search reach the enemy at 9.
  ww::world().Destroy(nearer->gameObject());
  ww::world().Destroy(near->gameObject());
  Step(3);
  EXPECT_EQ(archer->target.get(), far);
  EXPECT_TRUE(archer->ThereIsEnemy);
  // Out of range (15 units) there is nothing to aim at.
  far->transform().setPosition({20, 1, 0});
  far->currentHealth = 0;
  Step(3);
  EXPECT_FALSE(archer->ThereIsEnemy);
}

// The enemies differ in nothing but their name, so the name alone decides the offset. An enemy
// placed at height 2 is aimed at height 3, which makes 3.5 for the flyer and 4 for BOSS 6.
TEST_F(ArcherTest, FlyersAndBigBossesAreAimedHigher) {
  struct Case {
    const char* name;
    float offset;
  } cases[] = {{"[Enemy] Skeleton(Clone)", 0},
               {"[Enemy] Flying One Eye(Clone)", 0.5f},
               {"[BOSS] BOSS M5 Nightmare Rider(Clone)", 0.5f},
               {"[Enemy] Throw Bomber 1(Clone)", 0.5f},
               {"[BOSS] BOSS 6(Clone)", 1.0f},
               {"[BOSS] BOSS 23(Clone)", 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureEnemy* e = Enemy(c.name, 7, 2);
    Player_Archer* archer = Archer({0, 2});
    Step(2);
    EXPECT_EQ(archer->autoShootPoint, ww::Vec2(7, 3 + c.offset));
    ww::world().Destroy(e->gameObject());
    ww::world().Destroy(archer->gameObject());
    Step();
  }
}

// Sensing ignores the facing, so the archer does have a target. The refusal happens in Shoot and
// costs nothing: the archer stays available and no reload begins.
TEST_F(ArcherTest, TargetBehindTheArcherIsRefused) {
  Enemy("[Enemy] Skeleton(Clone)", 8);
  Player_Archer* archer = Archer({0, 2}, /*facingRight=*/false);
  Step(2);
  ASSERT_TRUE(archer->ThereIsEnemy);
  archer->Shoot(false, {0, 0}, ARCHER_FIRE_ARROWS::ONE, ARCHER_ABILITY::NONE);
  Step(4);
  EXPECT_TRUE(Arrows().empty());
  EXPECT_TRUE(archer->isAvailable);
  // Without the facing rule it shoots.
  archer->onlyShootTargetInFront = false;
  archer->Shoot(false, {0, 0}, ARCHER_FIRE_ARROWS::DOUBLE, ARCHER_ABILITY::NONE);
  Step(4);
  EXPECT_EQ(Arrows().size(), 2u);
}

// The base is 25. With no flag 5 is added, the dodge battle adds the stored 0.2 and the switch
// level 0.4, while the last two ignore the stored extra. extraForce has to carry exactly the part
// above 25.
TEST_F(ArcherTest, LaunchSpeedByKindOfBattle) {
  GlobalValue::LongShootExtra(0.2f);
  struct Case {
    const char* flag;
    float expected;
  } cases[] = {{nullptr, 30},
               {keys::isMinigameDodge, 25.2f},
               {keys::isSwitchLevel, 25.4f},
               {keys::isPremiumLevel, 25},
               {keys::isDiscoveredLevel1, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag ? c.flag : "history");
    for (const char* k : {keys::isMinigameDodge, keys::isSwitchLevel, keys::isPremiumLevel, keys::isDiscoveredLevel1})
      SetPref(k, 0);
    if (c.flag) SetPref(c.flag, 1);
    Player_Archer* archer = Archer({0, 2});
    Step();
    EXPECT_FLOAT_EQ(archer->force, c.expected);
    EXPECT_NEAR(archer->extraForce, c.expected - 25, 1e-5f);
    ww::world().Destroy(archer->gameObject());
    Step();
  }
}

// In history mode the damage is 10 * 3 = 30 and the poison 80 * 2 = 160. A premium level cancels
// the first but keeps the second, so the two boosts do not share one condition.
TEST_F(ArcherTest, HistoryModeMultipliesTheDamageOnceExceptInSpecialBattles) {
  GlobalValue::isIncreasesArchers(3);
  GlobalValue::isIncreasesBoostPoison(2);
  struct Case {
    int history;
    const char* flag;
    float min, poison;
  } cases[] = {{1, nullptr, 30, 160}, {0, nullptr, 10, 80}, {1, keys::isPremiumLevel, 10, 160}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.history << (c.flag ? c.flag : ""));
    SetPref(keys::isLevelHistoryMode, c.history);
    SetPref(keys::isPremiumLevel, 0);
    if (c.flag) SetPref(c.flag, 1);
    Player_Archer* archer = Archer({0, 2});
    // Several frames on purpose: a multiplier applied again each frame would already give 90 after
    // the second.
    Step(5);
    EXPECT_FLOAT_EQ(archer->weaponEffect.normalDamageMin, c.min);
    EXPECT_FLOAT_EQ(archer->weaponEffect.normalDamageMax, c.min);
    EXPECT_FLOAT_EQ(archer->weaponEffect.poisonDamagePerSec, c.poison);
    ww::world().Destroy(archer->gameObject());
    Step();
  }
}

}  // namespace

namespace {

// The end poses: whether the archer's own routines go on after the battle's end.
TEST_F(ArcherTest, EndOfBattleStopsTheArchersExceptAFailInTheEpicOrDodgeBattles) {
  struct Case {
    bool victory;
    const char* flag;
    bool keepsTracking;
  } cases[] = {{true, nullptr, false},
               {false, nullptr, false},
               {true, keys::isPlayEpicGameMode, false},
               {false, keys::isPlayEpicGameMode, true},
               {false, keys::isMinigameDodge, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.victory ? "victory" : "fail") << " " << (c.flag ? c.flag : ""));
    SetPref(keys::isPlayEpicGameMode, 0);
    SetPref(keys::isMinigameDodge, 0);
    if (c.flag) SetPref(c.flag, 1);
    FixtureEnemy* enemy = Enemy("[Enemy] Skeleton(Clone)", 6);
    Player_Archer* archer = Archer({0, 2});
    Step(2);
    ASSERT_EQ(archer->autoShootPoint.x, 6);
    if (c.victory) archer->Victory();
    else archer->Fail();
    enemy->transform().setPosition({7, 1, 0});
    Step(2);
    EXPECT_EQ(archer->autoShootPoint.x, c.keepsTracking ? 7 : 6);
    ww::world().Destroy(enemy->gameObject());
    ww::world().Destroy(archer->gameObject());
    Step();
  }
}

}  // namespace
