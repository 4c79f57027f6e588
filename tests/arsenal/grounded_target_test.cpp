#include <gtest/gtest.h>

#include "arsenal/arsenal_target_lookup.h"
#include "arsenal/player_archer.h"
#include "arsenal/projectile.h"
#include "arsenal_fixture.h"
#include "enemies/smart_enemy_grounded.h"

using namespace wallward;
using arsenal_test::ArsenalTest;

namespace {

// The arsenal against a real grounded enemy: whole body on a layer the arrows do not
// cast against, one hit zone on the enemy layer.
class GroundedTargetTest : public ArsenalTest {
 protected:
  void SetUp() override {
    GameManagerObject();
    Ground();
    ArrowTemplate("Arrow");
    ArrowTemplate("Potion2");
    // A walk speed of 0 and behaviours of NONE keep the enemy where it is placed, so the distances
    // in the tests hold. The zone's owner reference "." names the root object.
    AddTemplate(R"({"name":"[Enemy] Walker","components":[
        {"type":"BoxCollider2D","size":[0.8,1.6],"offset":[0,0.8]},
        {"type":"Controller2D","collisionMask":["Ground"]},
        {"type":"SmartEnemyGrounded","startBehavior":"NONE","attackType":"NONE","health":300,
         "walkSpeed":0,"healthBarOffset":[0,2]}],
      "children":[{"name":"Body","layer":"Enemy","position":[0,0.8,0],"components":[
        {"type":"BoxCollider2D","size":[0.6,1.4],"isTrigger":true},
        {"type":"CharacterBodyPart","owner":{"ref":"."},"_bodyPart":"BODY"}]}]})");
    Step();
  }
  SmartEnemyGrounded* Walker(float x) {
    ww::GameObject* go = ww::Instantiate(*content().FindTemplate("[Enemy] Walker"), {x, 0, 0}, ww::Quat::Identity());
    return go->GetComponent<SmartEnemyGrounded>();
  }
};

TEST_F(GroundedTargetTest, ArchersAimAtAndArrowsHurtAGroundedEnemy) {
  SmartEnemyGrounded* enemy = Walker(8);
  ww::GameObject* a = engine.world().CreateObject("Archer");
  a->transform().setPosition({0, 2, 0});
  a->transform().setRotation(ww::Quat::Euler({0, 180, 0}));
  auto* archer = a->AddComponent<Player_Archer>();
  archer->arrow = content().FindTemplate("Arrow");
  archer->weaponEffect.normalDamageMin = archer->weaponEffect.normalDamageMax = 10;
  Step(3);
  ASSERT_TRUE(archer->ThereIsEnemy);
  // Checked for null first, because the comparison below would also pass if both sides were null.
  ASSERT_NE(ArsenalTargetOn(enemy->gameObject()), nullptr);
  EXPECT_EQ(archer->target.get(), ArsenalTargetOn(enemy->gameObject()));
  EXPECT_EQ(archer->target->TargetName(), "[Enemy] Walker(Clone)");
  EXPECT_NEAR(archer->autoShootPoint.x, 8, 1e-3f);

  archer->Shoot(false, {0, 0}, ARCHER_FIRE_ARROWS::ONE, ARCHER_ABILITY::NONE);
  Step(120);
  EXPECT_EQ(enemy->currentHealth, 290);
  // The enemy is its own target: nothing is attached to it.
  EXPECT_EQ(ArsenalTargetOn(enemy->gameObject()), static_cast<IArsenalTarget*>(enemy));
}

TEST_F(GroundedTargetTest, FlasksDealTheirDirectDamageToAGroundedEnemy) {
  SmartEnemyGrounded* enemy = Walker(6);
  Step();
  WeaponEffect effect;
  effect.normalDamageMin = effect.normalDamageMax = 10;
  ww::GameObject* flask = ww::Instantiate(*content().FindTemplate("Potion2"), {3, 0.8f, 0}, ww::Quat::Identity());
  // At speed 30 without gravity the flask covers half a unit a frame. The zone begins at 6 - 0.3 =
  // 5.7, so the 2.7 units from x 3 take about six of the twelve frames. The effect is passed by
  // address and must stay alive for that time.
  flask->GetComponent<ArrowProjectile>()->Init({30, 0}, 0, &effect);
  Step(12);
  // The ordinary hit of 10 and the flask's own 150 both count, which leaves 140.
  EXPECT_EQ(enemy->currentHealth, 300 - 10 - 150);
}

TEST_F(GroundedTargetTest, ObjectsWithoutAnEnemyAreNoTargets) {
  // A bare object must yield null from both lookups, so callers have to check the result.
  ww::GameObject* rock = engine.world().CreateObject("Rock");
  EXPECT_EQ(ArsenalTargetOn(rock), nullptr);
  EXPECT_EQ(ArsenalTargetInParent(rock), nullptr);
}

}  // namespace
