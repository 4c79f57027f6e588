/*
 * Checks what surrounds an enemy: its health bar, the area that catches falls, the relay for
 * animation events and the interface through which the arsenal reads and harms it. Each test
 * spawns an enemy over flat ground, acts on it through a public call or by letting it move, and
 * reads the result from the companion object or the enemy. Bar tests depend on engine time,
 * because a hit starts a show period followed by a fade.
 */
#include "core/pref_keys.h"
#include "enemy_fixture.h"
#include "platform/sprite.h"

using namespace wallward;
using enemytest::EnemiesTest;

namespace {

// ---- the health bar ----

class HealthBar : public EnemiesTest {
 protected:
  void SetUp() override {
    EnemiesTest::SetUp();
    AddEnemyTemplate("[Enemy] A", {{"attackType", "NONE"}, {"health", 200}});
    OpenLevel(Ground("Ground", -20, 20));
    enemy = Spawn("[Enemy] A", {0, 0});
    // The bar pointer is read only after these steps, once the enemy has started up. With 200
    // health, a hit of 50 takes a quarter of the bar.
    Step(2);
    bar = enemy->healthBar.get();
  }
  float Alpha() const { return bar->barImage->color.a; }
  float Fill() const { return bar->healthBar->transform().localScale().x; }
  void Hit(float damage) { enemy->TakeDamage(damage, {0, 0}, {0, 0}, nullptr, BODYPART::BODY, nullptr); }
  SmartEnemyGrounded* enemy = nullptr;
  HealthBarEnemyNew* bar = nullptr;
};

TEST_F(HealthBar, IsInvisibleUntilTheFirstHitAndFollowsTheEnemy) {
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(Alpha(), 0);
  EXPECT_EQ(bar->backgroundImage->color.a, 0);
  EXPECT_EQ(Fill(), 1);
  Step(20);
  const ww::Vec3 p = enemy->transform().position();
  // The enemy walks 3 units a second, or 0.05 a frame, so 0.06 allows the bar to lag by one frame.
  EXPECT_NEAR(bar->transform().position().x, p.x, 0.06f);  // within a frame's walk
  EXPECT_NEAR(bar->transform().position().y, p.y + 1.5f, 1e-4);
}

TEST_F(HealthBar, ShowsAtEachHitStaysASecondAndFades) {
  Hit(50);
  EXPECT_EQ(Alpha(), 1);
  EXPECT_EQ(bar->backgroundImage->color, (ww::Color{0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(Fill(), 0.75f);
  const double first = engine.time().time;
  // Still inside the first hit's second, so the bar has not begun to fade when the next hit lands.
  StepUntil(first + 0.8);
  Hit(50);  // the second hit restarts the show time
  const double second = engine.time().time;
  EXPECT_FLOAT_EQ(Fill(), 0.5f);
  // Without the restart the bar would be gone by now: one second shown plus half a second of
  // fading.
  StepUntil(first + 1.5);
  EXPECT_EQ(Alpha(), 1);
  StepUntil(second + 1.25);
  EXPECT_GT(Alpha(), 0.2f);  // half-way through the fade
  EXPECT_LT(Alpha(), 0.8f);
  StepUntil(second + 1.6);
  EXPECT_EQ(Alpha(), 0);
  EXPECT_EQ(bar->barImage->color.r, 1);  // same colour, only transparent
  EXPECT_TRUE(bar->gameObject()->activeSelf());
}

TEST_F(HealthBar, AKillingHitHidesTheBarForGood) {
  Hit(500);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  // The plain fraction would be (200 - 500) / 200 = -1.5, which as a scale would draw a mirrored
  // bar.
  EXPECT_EQ(Fill(), 0);  // a negative fraction is shown as empty
  // 120 frames are 2 s, longer than showing and fading together, so a leftover timer would have
  // had time to bring the bar back.
  Step(120);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
}

TEST_F(HealthBar, TurnsWithTheEnemy) {
  ww::Vec3 s = bar->transform().localScale();
  enemy->transform().setLocalScale({-1, 1, 1});
  Step();
  // Only the sign of x follows the enemy. Taking the absolute value first makes the check
  // independent of the side the bar faced before.
  EXPECT_EQ(bar->transform().localScale().x, -std::fabs(s.x));
  EXPECT_EQ(bar->transform().localScale().y, s.y);
  enemy->transform().setLocalScale({1, 1, 1});
  Step();
  EXPECT_EQ(bar->transform().localScale().x, std::fabs(s.x));
}

class NoHealthBar : public EnemiesTest {
 protected:
  // Set in the constructor because GoogleTest runs it before SetUp, so the flag is in place before
  // any setup or template code.
  NoHealthBar() { withHealthBar = false; }
};

TEST_F(NoHealthBar, AnEnemyWithoutAHealthBarTemplateStillFights) {
  AddEnemyTemplate("[Enemy] A");
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* e = Spawn("[Enemy] A", {0, 0});
  Step(2);
  EXPECT_EQ(e->healthBar.get(), nullptr);
  e->TakeDamage(40, {0, 0}, {0, 0}, nullptr, BODYPART::BODY, nullptr);
  // The default health is 100, so 40 damage leaves 60 and the next hit kills. Both paths must cope
  // with a null bar.
  EXPECT_EQ(e->currentHealth, 60);
  e->TakeDamage(100, {0, 0}, {0, 0}, nullptr, BODYPART::BODY, nullptr);
  EXPECT_EQ(e->enemyState, ENEMYSTATE::DEATH);
}

// ---- the fall-out catcher ----

std::string FallOutArea() {
  // The area spans x from 20 to 40 and y from -9 to -7, just past the end of the ground, so an
  // enemy spawned at x = 30 drops into it.
  return R"({"name":"FallOut","position":[30,-8,0],"components":[
      {"type":"BoxCollider2D","size":[20,2],"isTrigger":true},{"type":"DetectEnemyFallOut"}]})";
}

TEST_F(EnemiesTest, AFallenEnemyIsPutBackTwoUnitsAboveTheSpawnPoint) {
  AddEnemyTemplate("[Enemy] A", {{"attackType", "NONE"}});
  OpenLevel(Ground("Ground", -20, 20) + "," + FallOutArea());
  SmartEnemyGrounded* e = Spawn("[Enemy] A", {30, 2});
  float lowest = 10;
  bool back = false;
  for (int i = 0; i < 120 && !back; ++i) {
    Step();
    const ww::Vec3 p = e->transform().position();
    lowest = std::min(lowest, p.y);
    // In these 2 s the enemy can walk only about 6 units from x = 30, so a negative x can only
    // come from being put back.
    back = p.x < 0;
  }
  ASSERT_TRUE(back);
  EXPECT_GT(lowest, -10);  // caught by the area, not by the deep-fall rule
  EXPECT_NEAR(e->transform().position().x, -8, 0.1f);
  // Two above the spawn point (-8, 3), less the frame's fall that followed.
  EXPECT_LE(e->transform().position().y, 5);
  EXPECT_GT(e->transform().position().y, 4);
}

TEST_F(EnemiesTest, ABodyZoneTouchingTheFallOutAreaDoesNothing) {
  AddEnemyTemplate("[Enemy] A", {{"attackType", "NONE"}});
  OpenLevel(Ground("Ground", -20, 20) + "," + FallOutArea());
  SmartEnemyGrounded* e = Spawn("[Enemy] A", {0, 0});
  Step();
  auto* area = engine.world().Find("FallOut")->GetComponent<DetectEnemyFallOut>();
  auto* zone = e->transform().Find("Head")->gameObject()->GetComponent<ww::Collider2D>();
  const ww::Vec3 before = e->transform().position();
  // The handler is called directly, so no physics step moves the enemy between the checks. A body
  // zone or null must leave it in place; only the enemy's own collider moves it.
  area->OnTriggerEnter2D(zone);
  EXPECT_EQ(e->transform().position(), before);
  area->OnTriggerEnter2D(nullptr);
  EXPECT_EQ(e->transform().position(), before);
  area->OnTriggerEnter2D(e->gameObject()->GetComponent<ww::Collider2D>());
  EXPECT_EQ(e->transform().position(), (ww::Vec3{-8, 5, 0}));
}

// ---- the animation relay ----

TEST_F(EnemiesTest, TheRelayForwardsStrikeAndShotEventsToTheEnemy) {
  AddEnemyTemplate("[Enemy] A", {{"attackType", "NONE"}});
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* e = Spawn("[Enemy] A", {0, 0});
  Step();
  ww::GameObject* child = engine.world().CreateObject("Art");
  child->transform().SetParent(&e->transform());
  auto* relay = child->AddComponent<AttackEventNew>();
  // Being a child of the enemy is not enough: the relay stays idle until its meleeAttack field is
  // set.
  relay->AnimMeleeAttackStart();  // no enemy set: nothing happens
  EXPECT_FALSE(e->attack.melee->meleeDamageObj->activeSelf());
  relay->meleeAttack = e;
  relay->AnimMeleeAttackStart();
  EXPECT_TRUE(e->attack.melee->meleeDamageObj->activeSelf());
  EXPECT_EQ(ww::prefs().GetInt(keys::useAutoShieldBoost), 1);
  relay->AnimMeleeAttackEnd();
  EXPECT_FALSE(e->attack.melee->meleeDamageObj->activeSelf());
  relay->AnimShoot();
  EXPECT_EQ(e->attack.range->shotsFired, 1);
}

// ---- what the arsenal sees ----

TEST_F(EnemiesTest, TheArsenalReadsAndSlowsTheEnemyThroughItsTargetContract) {
  AddEnemyTemplate("[Enemy] A", {{"soundHit", ww::Json::array({"hit1"})}, {"soundHitVol", 0.7}});
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* e = Spawn("[Enemy] A", {0, 0});
  Step(10);
  IArsenalTarget* t = e->gameObject()->GetComponent<IArsenalTarget>();
  // The enemy component implements the interface itself. The cast matters because a base part can
  // have another address than the whole object.
  ASSERT_EQ(t, static_cast<IArsenalTarget*>(e));
  EXPECT_EQ(t->TargetName(), "[Enemy] A(Clone)");
  EXPECT_EQ(t->TargetCurrentHealth(), 100);
  EXPECT_EQ(t->TargetHealthBarOffset(), (ww::Vec2{0, 1.5f}));
  // Read before the speed factor is halved below, so this is the full walking speed to the left.
  EXPECT_EQ(t->TargetVelocityX(), -3);
  EXPECT_EQ(t->TargetHitSounds(), std::vector<std::string>{"hit1"});
  EXPECT_FLOAT_EQ(t->TargetHitSoundVolume(), 0.7f);
  t->SetTargetMultipleSpeed(0.5f);
  EXPECT_EQ(t->TargetMultipleSpeed(), 0.5f);
  t->CheckDamagePerFrame(30.9f);
  // The fraction is dropped, not rounded: 30.9 takes 30 from 100, where rounding would leave 69.
  EXPECT_EQ(e->currentHealth, 70);
  EXPECT_EQ(ShownTexts().size(), 0u);  // direct damage shows no number
}

}  // namespace
