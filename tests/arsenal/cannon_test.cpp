/*
 * Exercises Player_Cannon in a small simulated world: where it aims, what it launches, how its
 * speed and damage grow with upgrades, and how long it reloads. A typical test places an enemy and
 * a cannon, steps a few frames so that the cannon can find its target, calls Shoot and steps again
 * until a shell exists or lands. Tests that loop over cases end each round with Clear, because a
 * leftover enemy could be targeted by the next cannon and a leftover shell would be counted with
 * its shells.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "arsenal/aim_search.h"
#include "arsenal/player_cannon.h"
#include "arsenal/projectile.h"
#include "arsenal/the_fortrest.h"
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

class CannonTest : public ArsenalTest {
 protected:
  void SetUp() override {
    GameManagerObject();
    Ground();
    // Cannon() looks its shell up by name, so a name used in a test has to be registered here
    // first.
    for (const char* name : {"Shell", "Potion1", "Potion2", "Potion3", "Potion4"}) ArrowTemplate(name);
    Step();
  }
  // The fields are filled in after the component is added, and no frame is run here. Callers step
  // the world themselves before they expect a target or changed values.
  Player_Cannon* Cannon(ww::Vec2 at, const std::string& shell = "Shell", float yRotation = 0) {
    ww::GameObject* go = engine.world().CreateObject("Cannon");
    go->transform().setPosition({at.x, at.y, 0});
    go->transform().setRotation(ww::Quat::Euler({0, yRotation, 0}));
    ww::GameObject* barrel = engine.world().CreateObject("Barrel");
    barrel->transform().SetParent(&go->transform(), false);
    auto* c = go->AddComponent<Player_Cannon>();
    c->arrow = content().FindTemplate(shell);
    c->cannonBody = barrel;
    // Equal bounds leave a damage roll no room, so tests can expect exactly 20.
    c->weaponEffect.normalDamageMin = 20;
    c->weaponEffect.normalDamageMax = 20;
    return c;
  }
  std::vector<ArrowProjectile*> Shells() { return engine.world().FindObjectsOfType<ArrowProjectile>(); }
  void Clear() {
    for (auto* go : engine.world().FindObjectsOfType<Player_Cannon>()) ww::world().Destroy(go->gameObject());
    for (auto* go : engine.world().FindObjectsOfType<FixtureEnemy>()) ww::world().Destroy(go->gameObject());
    for (auto* a : Shells()) ww::world().Destroy(a->gameObject());
    Step();
  }
};

TEST_F(CannonTest, OrdinaryEnemiesAreAimedHalfAUnitHigherFlyersAndBossesNot) {
  // y is the expected aim height. The enemy's middle lies at -2, so a raised aim gives -2 + 0.5 =
  // -1.5, while an excepted enemy is aimed at -2 itself.
  struct Case {
    const char* name;
    float y;
  } cases[] = {{"[Enemy] Skeleton(Clone)", -1.5f},
               {"[BOSS] BOSS 6(Clone)", -2},
               {"[Enemy] Flying One Eye(Clone)", -2},
               {"[Enemy] Throw Bomber 1(Clone)", -2},
               // Aimed higher by archers, but not excepted by cannons.
               {"[BOSS] BOSS M5 Nightmare Rider(Clone)", -1.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Enemy(c.name, 5, -3);  // its middle at (5, -2)
    Player_Cannon* cannon = Cannon({0, 2});
    Step(3);
    ASSERT_TRUE(cannon->target);
    EXPECT_EQ(cannon->autoShootPoint, ww::Vec2(5, c.y));
    Clear();
  }
}

TEST_F(CannonTest, FiresOnePlainShellWhateverItIsAskedFor) {
  Enemy("[Enemy] Skeleton(Clone)", 9);
  Player_Cannon* cannon = Cannon({0, 2});
  // Poison here, and a triple freezing shot in the call below, give the cannon three requests to
  // ignore: one shell must come out and the effect must be back to NORMAL.
  cannon->weaponEffect.effectType = WEAPON_EFFECT::POISON;
  Step(3);
  cannon->Shoot(false, {0, 0}, ARCHER_FIRE_ARROWS::TRIPLE, ARCHER_ABILITY::FREEZE);
  Step(2);
  std::vector<ArrowProjectile*> shells = Shells();
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_EQ(cannon->weaponEffect.effectType, WEAPON_EFFECT::NORMAL);
  // The shell points at the cannon's own effect instead of holding a copy, so a later change to
  // that effect also reaches shells in flight.
  EXPECT_EQ(shells[0]->weaponEffect, &cannon->weaponEffect);

  // Repeats the angle search with the cannon's own values. This works after the shot because
  // neither the cannon nor the enemy has moved since.
  AimQuery q;
  q.from = ww::Vec2(cannon->transform().position());
  q.target = cannon->autoShootPoint;
  q.force = cannon->force;
  q.gravityY = ww::Physics2D::gravity().y * cannon->gravityScale;
  q.fixedStep = ww::Time::fixedDeltaTime();
  const float begin = SearchLaunchAngle(q).angle;
  ww::Vec2 v = shells[0]->rig->velocity;
  // The shell leaves three degrees above the angle found, for example 23 for a result of 20. Its
  // speed stays equal to force, so only the direction is shifted.
  EXPECT_NEAR(std::atan2(v.y, v.x) * ww::kRad2Deg, begin + 3.0f, 1e-3f);
  EXPECT_NEAR(v.Length(), cannon->force, 1e-3f);
  // The barrel's right axis goes along 10 x (the angle's direction) - F: only for the eye.
  ww::Vec2 barrel = (AngleToVector2(begin) * 10 - q.from).Normalized();
  ww::Vec3 right = cannon->cannonBody->transform().right();
  EXPECT_NEAR(right.x, barrel.x, 1e-4f);
  EXPECT_NEAR(right.y, barrel.y, 1e-4f);
  EXPECT_FALSE(cannon->isAvailable);
}

TEST_F(CannonTest, ShellsHitStandingEnemies) {
  for (float x : {4.f, 9.f, 13.f}) {
    SCOPED_TRACE(x);
    FixtureEnemy* enemy = Enemy("[Enemy] Skeleton(Clone)", x);
    Player_Cannon* cannon = Cannon({0, 3});
    Step(3);
    cannon->Shoot(false, {0, 0}, ARCHER_FIRE_ARROWS::ONE, ARCHER_ABILITY::NONE);
    // Two seconds of flight at 60 frames a second, enough for the farthest of the three distances.
    Step(120);
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_FLOAT_EQ(enemy->hits[0].damage, 20);
    Clear();
  }
}

TEST_F(CannonTest, NoFacingRuleAMirroredCannonShootsBehindIt) {
  FixtureEnemy* enemy = Enemy("[Enemy] Skeleton(Clone)", -8);
  // The cannon is given a half turn and the enemy stands to its left, at -8. The hit shows that
  // the rotation does not limit the side it can fire to.
  Player_Cannon* cannon = Cannon({0, 3}, "Shell", 180);
  Step(3);
  cannon->Shoot(false, {0, 0}, ARCHER_FIRE_ARROWS::ONE, ARCHER_ABILITY::NONE);
  EXPECT_FALSE(cannon->isTargetRight);
  Step(120);
  EXPECT_EQ(enemy->hits.size(), 1u);
}

TEST_F(CannonTest, EveryActivationRaisesTheLaunchSpeedAgain) {
  GlobalValue::LongShootExtra(0.2f);
  Player_Cannon* cannon = Cannon({0, 2});
  Step();
  // The numbers fit a starting force of 25: 25 * 0.2 = 5 is added to give 30. The next activation
  // works from 30, so it adds 6 and gives 36.
  EXPECT_FLOAT_EQ(cannon->force, 30);
  EXPECT_FLOAT_EQ(cannon->extraForce, 5);
  // No frame runs between the switch and the checks, so the raise has to happen during the
  // activation itself.
  cannon->gameObject()->SetActive(false);
  cannon->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(cannon->force, 36);
  EXPECT_FLOAT_EQ(cannon->extraForce, 6);
  // The targeting loop runs again after the reactivation.
  Enemy("[Enemy] Skeleton(Clone)", 6);
  Step(3);
  EXPECT_TRUE(cannon->target);
}

TEST_F(CannonTest, ReloadAndRequestsWithoutATarget) {
  Player_Cannon* cannon = Cannon({0, 2});
  Step(3);
  cannon->Shoot(false, {0, 0}, ARCHER_FIRE_ARROWS::ONE, ARCHER_ABILITY::NONE);
  Step(3);
  EXPECT_TRUE(Shells().empty()) << "nothing to aim at";
  Enemy("[Enemy] Skeleton(Clone)", 8);
  Step(2);
  cannon->Shoot(false, {0, 0}, ARCHER_FIRE_ARROWS::ONE, ARCHER_ABILITY::NONE);
  Step(2);
  ASSERT_FALSE(cannon->isAvailable);
  // Read up to two frames after the shot, which the tolerance of 2 / 60 allows for. The two-second
  // limit ends the loop if the cannon never becomes available again.
  const double firedAt = engine.time().time;
  while (!cannon->isAvailable && engine.time().time < firedAt + 2) Step();
  EXPECT_NEAR(engine.time().time - firedAt, 0.6, 2.0 / 60);
}

TEST_F(CannonTest, HistoryModeMultipliesTheDamageOnceInEveryKindOfBattle) {
  GlobalValue::isIncreasesCannon(3);
  // With an upgrade of 3, history mode gives 20 * 3 = 60. The last row sets the premium flag as
  // well and must still give 60, neither 20 nor 180.
  struct Case {
    int history;
    const char* flag;
    float expected;
  } cases[] = {{1, nullptr, 60}, {0, nullptr, 20}, {1, keys::isPremiumLevel, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.history << (c.flag ? c.flag : ""));
    SetPref(keys::isLevelHistoryMode, c.history);
    // Written in every round, also as 0, so that a flag from an earlier row cannot linger.
    SetPref(keys::isPremiumLevel, c.flag ? 1 : 0);
    Player_Cannon* cannon = Cannon({0, 2});
    // Several frames, so that a factor applied again on a later frame would show up as 180.
    Step(5);
    EXPECT_FLOAT_EQ(cannon->weaponEffect.normalDamageMin, c.expected);
    EXPECT_FLOAT_EQ(cannon->weaponEffect.normalDamageMax, c.expected);
    Clear();
  }
}

TEST_F(CannonTest, TheFourWeaponsFlasksDoTheirOwnDamageOrHeal) {
  ww::GameObject* f = engine.world().CreateObject("Fortress");
  auto* fortress = f->AddComponent<TheFortrest>();
  SetPref(keys::lifeStealX, 1);
  Step();
  // direct lists the extra damage a flask deals beside its ordinary hit. It is empty for Potion3,
  // which heals the fortress instead: 800 + 100 = 900.
  struct Case {
    const char* flask;
    std::vector<float> direct;
    float fortressAfter;
  } cases[] = {{"Potion1", {50}, 800}, {"Potion2", {150}, 800}, {"Potion3", {}, 900}, {"Potion4", {200}, 800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flask);
    // Kept below the maximum, since a healing flask has nothing to restore at full health.
    fortress->currentHealth = 800;
    FixtureEnemy* enemy = Enemy("[Enemy] Skeleton(Clone)", 8);
    Player_Cannon* weapon = Cannon({0, 3}, c.flask);
    Step(3);
    weapon->Shoot(false, {0, 0}, ARCHER_FIRE_ARROWS::ONE, ARCHER_ABILITY::NONE);
    Step(120);
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_EQ(enemy->directDamage, c.direct);
    EXPECT_FLOAT_EQ(fortress->currentHealth, c.fortressAfter);
    Clear();
  }
}

}  // namespace
