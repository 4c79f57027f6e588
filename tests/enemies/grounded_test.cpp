/*
 * Checks how a grounded enemy moves and reacts over time: walking, climbing, falling out of the
 * level, turning on a tap, stun and knock-back, and the removal of its body. Most tests add a
 * template, open a level, spawn and then step the engine, comparing positions, velocities or the
 * clock before and after. Many switch attacks off with attackType NONE so that walking is not
 * interrupted. Effects of a call such as a knock-back are often read at once, whereas smoothing,
 * timers and input need steps to show. Loops that wait for an event have a time limit, so a
 * missing event fails the test and does not hang it.
 */
#include <cmath>

#include "core/pref_keys.h"
#include "enemy_fixture.h"
#include "platform/input.h"
#include "waves/level_enemy_manager.h"

using namespace wallward;
using enemytest::EnemiesTest;

namespace {

// The length of one step, used for distances per step and as the slack of timed checks, since an
// event is seen at the first step after it falls due.
constexpr float kDt = 1.0f / 60;

// A ramp rising to the right from (x0, 0) at `degrees`, `run` wide.
std::string Ramp(float x0, float run, float degrees) {
  // The top follows from the width and the angle: 20 wide at 30 degrees rises about 11.55. The
  // points are the foot, the lower right corner and the top right corner.
  const float h = run * std::tan(degrees * ww::kDeg2Rad);
  return R"({"name":"Ramp","layer":"Ground","components":[{"type":"PolygonCollider2D","points":[[)" +
         std::to_string(x0) + ",0],[" + std::to_string(x0 + run) + ",0],[" + std::to_string(x0 + run) + "," +
         std::to_string(h) + "]]}]}";
}

// Only queues the press and the release; the enemies see them when the engine next steps, so
// callers step before checking.
void Tap() {
  ww::input().Queue({ww::InputEvent::Type::PointerDown, {100, 100}});
  ww::input().Queue({ww::InputEvent::Type::PointerUp, {100, 100}});
}

// ---- facing and walking ----

TEST_F(EnemiesTest, StartTurnsTheEnemyToItsWalkingDirection) {
  AddEnemyTemplate("[Enemy] R", {{"startBehavior", "WALK_RIGHT"}});
  AddEnemyTemplate("[Enemy] L", {{"startBehavior", "WALK_LEFT"}});
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* right = Spawn("[Enemy] R", {-5, 0});     // art faces left
  SmartEnemyGrounded* left = Spawn("[Enemy] L", {5, 0}, 180);  // placed facing right
  // Both enemies are placed facing away from their walking direction, so neither check can pass
  // unless the start turns them.
  Step();
  EXPECT_TRUE(right->isFacingRight());
  EXPECT_NEAR(right->transform().eulerAngles().y, 180, 0.5f);
  EXPECT_EQ(right->movement.direction, (ww::Vec2{1, 0}));
  EXPECT_FALSE(left->isFacingRight());
  EXPECT_EQ(left->movement.direction, (ww::Vec2{-1, 0}));
  EXPECT_EQ(right->nameEnemy, "[Enemy] R(Clone)");
  const float xr = right->transform().position().x, xl = left->transform().position().x;
  Step(30);
  EXPECT_GT(right->transform().position().x, xr + 0.5f);
  EXPECT_LT(left->transform().position().x, xl - 0.5f);
}

TEST_F(EnemiesTest, SpeedIsSmoothedTowardsTheWalkSpeedAndSlightlyLowerWhenFast) {
  AddEnemyTemplate("[Enemy] A", {{"attackType", "NONE"}});
  OpenLevel(Ground("Ground", -40, 40));
  SmartEnemyGrounded* e = Spawn("[Enemy] A", {20, 0});
  Step(2);
  EXPECT_GT(e->movement.velocity.x, -3);  // eases in rather than jumping to full speed
  Step(60);
  EXPECT_NEAR(e->movement.velocity.x, -3, 1e-3);
  EXPECT_TRUE(e->movement.controller->collisions.below);
  EXPECT_EQ(e->movement.velocity.y, 0);  // resting on the ground
  ww::Time::setTimeScale(1.5f);
  Step(60);
  // With time running at 1.5 the target falls from 3 to 2.85, that is 3 × 0.95. The steps before
  // this give the smoothed velocity time to reach it.
  EXPECT_NEAR(e->movement.targetVelocityX, -2.85f, 1e-5);
  EXPECT_NEAR(e->movement.velocity.x, -2.85f, 1e-3);
}

TEST_F(EnemiesTest, AnEnemyWalkingUpAThirtyDegreeSlopeKeepsTheSlopeSpeed) {
  AddEnemyTemplate("[Enemy] Climber", {{"startBehavior", "WALK_RIGHT"}, {"attackType", "NONE"}});
  OpenLevel(Ground("Flat", -20, 0) + "," + Ramp(0, 20, 30));
  SmartEnemyGrounded* e = Spawn("[Enemy] Climber", {-3, 0});
  // From x = -3 at 3 units/s the foot of the ramp is about a second away, so 1.5 seconds bring the
  // enemy well onto the slope.
  Step(90);  // onto the slope at full speed
  ASSERT_TRUE(e->movement.controller->collisions.climbingSlope);
  for (int i = 0; i < 20; ++i) {
    const ww::Vec3 before = e->transform().position();
    Step();
    const ww::Vec3 d = e->transform().position() - before;
    EXPECT_TRUE(e->movement.controller->collisions.climbingSlope);
    EXPECT_TRUE(e->movement.controller->collisions.below);
    // The walk speed is kept along the slope. One step covers 3/60 = 0.05, split into about 0.043
    // across and 0.025 up; keeping the full 0.05 across would make climbing faster than walking.
    EXPECT_NEAR(d.x, std::cos(30 * ww::kDeg2Rad) * 3 * kDt, 1e-3);
    EXPECT_NEAR(d.y, std::sin(30 * ww::kDeg2Rad) * 3 * kDt, 1e-3);
    EXPECT_NEAR(std::hypot(d.x, d.y), 3 * kDt, 1e-3);
  }
}

TEST_F(EnemiesTest, NothingMovesBeforeTheBattleStarts) {
  AddEnemyTemplate("[Enemy] A");
  OpenLevel(Ground("Ground", -20, 20), /*start=*/false);
  // Placed two units above the ground, so gravity as well as walking would be noticed.
  SmartEnemyGrounded* e = Spawn("[Enemy] A", {0, 2});
  Step(30);
  EXPECT_EQ(e->transform().position(), (ww::Vec3{0, 2, 0}));
}

// ---- falling out of the level ----

TEST_F(EnemiesTest, ABodyThatFellBelowMinusFifteenReturnsAboveTheSpawnPointOnce) {
  AddEnemyTemplate("[Enemy] A", {{"attackType", "NONE"}});
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* e = Spawn("[Enemy] A", {30, 2});  // over the void
  int returns = 0;
  float lowest = 0;
  for (int i = 0; i < 240; ++i) {
    const ww::Vec3 before = e->transform().position();
    Step();
    const ww::Vec3 now = e->transform().position();
    lowest = std::min(lowest, now.y);
    // No ordinary movement climbs from below -14 to above 0 in one step, so this jump marks the
    // return.
    if (before.y < -14 && now.y > 0) {
      ++returns;
      // One unit above the spawn point (-8, 3), then the step's own fall.
      EXPECT_NEAR(now.x, -8, 0.1f);
      EXPECT_NEAR(now.y, 4, 0.05f);
      // The flag drops in the step that puts the enemy back and rises in the next, so one fall
      // gives one return and a later fall can be caught again.
      EXPECT_FALSE(e->movement.fallReturnArmed);
      Step();
      EXPECT_TRUE(e->movement.fallReturnArmed);  // re-armed on the next frame
    }
  }
  EXPECT_EQ(returns, 1);
  EXPECT_GT(lowest, -16);
  EXPECT_TRUE(e->movement.controller->collisions.below);  // back on the ground, walking on
  EXPECT_LT(e->transform().position().x, -8);
}

TEST_F(EnemiesTest, FallRecoveryUsesTheWaveSpawnersSpawnPosition) {
  AddEnemyTemplate("[Enemy] A", {{"attackType", "NONE"}});
  OpenLevel(Ground("Ground", -20, 20));
  ww::GameObject* go = engine.world().CreateObject("LevelEnemyManager");
  auto* spawner = go->AddComponent<LevelEnemyManager>();
  // Differs from the spawn point (-8, 3) used without a spawner, so the landing place shows which
  // of the two was taken.
  spawner->spawnPosition = {6, 0};
  ASSERT_EQ(LevelEnemyManager::Instance.get(), spawner);
  // Starts just above the limit of -15 and over the void, so it crosses within the first steps. It
  // comes back one unit above the spawner's point, at about (6, 1), and three steps of walking
  // move it at most 0.15.
  SmartEnemyGrounded* e = Spawn("[Enemy] A", {30, -14.99f});
  Step(3);
  EXPECT_NEAR(e->transform().position().x, 6, 0.2f);
  EXPECT_NEAR(e->transform().position().y, 1, 0.1f);
}

// ---- the dodge round ----

TEST_F(EnemiesTest, InTheDodgeRoundATapTurnsEveryLivingEnemy) {
  AddEnemyTemplate("[Enemy] A", {{"attackType", "NONE"}});
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* walker = Spawn("[Enemy] A", {0, 0});
  SmartEnemyGrounded* stunned = Spawn("[Enemy] A", {4, 0});
  SmartEnemyGrounded* shocked = Spawn("[Enemy] A", {8, 0});
  SmartEnemyGrounded* dead = Spawn("[Enemy] A", {12, 0});
  // All four are left facing left before three of them are stunned, shocked and killed, so a turn
  // to the right can come only from the tap.
  Step(10);
  stunned->StunManuallyOn();
  shocked->Shoking(0, nullptr);
  dead->TakeDamage(1000, {0, 0}, {0, 0}, nullptr, BODYPART::BODY, nullptr);

  Tap();  // without the round a tap does nothing
  Step(2);
  EXPECT_FALSE(walker->isFacingRight());

  ww::prefs().SetInt(keys::isMinigameDodge, 1);
  Tap();
  Step(2);
  EXPECT_TRUE(walker->isFacingRight());
  EXPECT_EQ(walker->movement.direction, (ww::Vec2{1, 0}));
  EXPECT_TRUE(stunned->isFacingRight());  // standing still, turned all the same
  EXPECT_FALSE(shocked->isFacingRight());
  EXPECT_FALSE(dead->isFacingRight());
  // The turn is immediate but the velocity is smoothed, so it takes a while to swing from walking
  // left to walking right.
  Step(40);
  EXPECT_GT(walker->movement.velocity.x, 2);  // walks the other way now
  // A tap reverses the present facing, so the second one brings the walker back to the left.
  Tap();
  Step(2);
  EXPECT_FALSE(walker->isFacingRight());
}

// ---- hits, stun, knock-back ----

TEST_F(EnemiesTest, StunHoldsTheEnemyForItsTimeAndIgnoresHitsMeanwhile) {
  AddEnemyTemplate("[Enemy] A", {{"attackType", "NONE"}, {"hitBehavior", "CANKNOCKBACK"}});
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* e = Spawn("[Enemy] A", {0, 0});
  Step(40);
  e->Stun(1);
  EXPECT_TRUE(e->movement.stunned);
  EXPECT_TRUE(e->anim->GetBool("stun"));
  // The clock is read right after the stun began; the wait below gives up 3 seconds later if the
  // stun does not end.
  const double at = engine.time().time;
  Step(30);
  EXPECT_NEAR(e->movement.velocity.x, 0, 0.05f);
  e->TakeDamage(5, {4, 6}, {0, 0}, nullptr, BODYPART::BODY, nullptr);
  // Being stunned blocks the push but not the damage: 5 of the 100 health is still lost.
  EXPECT_NE(e->movement.velocity.x, 4);  // no knock-back while stunned
  EXPECT_EQ(e->currentHealth, 95);
  while (e->movement.stunned && engine.time().time < at + 3) Step();
  EXPECT_NEAR(engine.time().time - at, 1.0, kDt + 1e-6);
  Step(40);
  EXPECT_LT(e->movement.velocity.x, -2);

  // The manual stun takes no duration. It holds through the steps and ends within the call to
  // StunManuallyOff.
  e->StunManuallyOn();
  Step(40);
  EXPECT_TRUE(e->movement.stunned);
  e->StunManuallyOff();
  EXPECT_FALSE(e->movement.stunned);
}

TEST_F(EnemiesTest, KnockBackOnlyForEnemiesThatAllowIt) {
  AddEnemyTemplate("[Enemy] Light", {{"attackType", "NONE"}, {"hitBehavior", "CANKNOCKBACK"}});
  AddEnemyTemplate("[Enemy] Heavy", {{"attackType", "NONE"}});
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* light = Spawn("[Enemy] Light", {0, 0});
  SmartEnemyGrounded* heavy = Spawn("[Enemy] Heavy", {5, 0});
  Step(40);
  const float heavyVx = heavy->movement.velocity.x;
  light->TakeDamage(5, {4, 6}, {0, 0}, nullptr, BODYPART::BODY, nullptr);
  heavy->TakeDamage(5, {4, 6}, {0, 0}, nullptr, BODYPART::BODY, nullptr);
  // The push replaces the velocity instead of adding to it: the enemy was walking at about -3, yet
  // the result is exactly 4. SetForce below behaves the same way.
  EXPECT_EQ(light->movement.velocity, (ww::Vec3{4, 6, 0}));
  EXPECT_EQ(heavy->movement.velocity.x, heavyVx);
  const ww::Vec3 at = light->transform().position();
  Step(3);
  EXPECT_GT(light->transform().position().y, at.y + 0.1f);  // thrown up and back
  EXPECT_GT(light->transform().position().x, at.x + 0.05f);
  light->SetForce(-1, 2);
  EXPECT_EQ(light->movement.velocity, (ww::Vec3{-1, 2, 0}));
}

struct ReactionCase {
  const char* name;
  bool poisoned;
  bool reacts;
};
class HitReaction : public EnemiesTest, public ::testing::WithParamInterface<ReactionCase> {};

// The reaction depends on the enemy's name and on poison. The Basic Skeleton and the Goblin react
// unless poisoned, while the Barbarian, the Skeleton King and the Sharpshooter do not react even
// when healthy.
TEST_P(HitReaction, PlaysTheHitAnimationByKind) {
  const ReactionCase& c = GetParam();
  AddEnemyTemplate(c.name, {{"attackType", "NONE"}});
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* e = Spawn(c.name, {0, 0});
  Step();
  if (c.poisoned) e->Poison(0, 30, nullptr);
  e->TakeDamage(5, {0, 0}, {0, 0}, nullptr, BODYPART::BODY, nullptr);
  EXPECT_EQ(e->anim->GetBool("hit"), c.reacts);
}

INSTANTIATE_TEST_SUITE_P(Names, HitReaction,
                         ::testing::Values(ReactionCase{"[Enemy] M1 Basic Skeleton", false, true},
                                           ReactionCase{"[Enemy] M1 Basic Skeleton", true, false},
                                           ReactionCase{"[Enemy] M2 Barbarian", false, false},
                                           ReactionCase{"[BOSS] BOSS M11 The Skeleton King", false, false},
                                           ReactionCase{"[Enemy] M14 Sharpshooter", false, false},
                                           ReactionCase{"[Enemy] Goblin", false, true},
                                           ReactionCase{"[Enemy] Goblin", true, false}));

// The limit is strict: 400 - 100 = 300 is exactly three quarters and keeps the rate of 4, while
// 299 drops it to 0. Each change is followed by a step before the rate is read. Healing to 599
// does not bring the pause back, so the switch is one-way.
TEST_F(EnemiesTest, TheSkeletonKingStrikesWithoutPauseBelowThreeQuarters) {
  AddEnemyTemplate("[BOSS] BOSS M11 The Skeleton King", {{"health", 400}});
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* king = Spawn("[BOSS] BOSS M11 The Skeleton King", {0, 0});
  Step(2);
  EXPECT_TRUE(king->attack.kingPacesMelee);
  EXPECT_EQ(king->attack.melee->meleeRate, 4);
  king->TakeDamage(100, {0, 0}, {0, 0}, nullptr, BODYPART::BODY, nullptr);  // exactly 3/4 left
  Step();
  EXPECT_EQ(king->attack.melee->meleeRate, 4);
  king->TakeDamage(1, {0, 0}, {0, 0}, nullptr, BODYPART::BODY, nullptr);
  Step();
  EXPECT_FALSE(king->attack.kingPacesMelee);
  EXPECT_EQ(king->attack.melee->meleeRate, 0);
  king->CheckDamagePerFrame(-300);  // healed: the rule stays off
  Step();
  EXPECT_EQ(king->attack.melee->meleeRate, 0);
}

// ---- death and disposal ----

struct DisposalCase {
  const char* name;
  const char* dieBehavior;
  double removedAfter;  // seconds after the killing hit
};
class Disposal : public EnemiesTest, public ::testing::WithParamInterface<DisposalCase> {};

// An ordinary body stays 2 seconds beyond its 0.5 s clip, a boss goes when the clip ends, and
// DESTROY removes the body within the killing hit, so the waiting loop does not run at all.
TEST_P(Disposal, TheBodyIsRemovedAfterItsDeath) {
  const DisposalCase& c = GetParam();
  AddTemplate(R"({"name":"Smoke"})");
  AddEnemyTemplate(c.name, {{"dieBehavior", c.dieBehavior},
                            {"objFXEnemyDie", {{"template", "Smoke"}}},
                            {"spawnDisableFX", {{"ref", "./Eye"}}}});
  OpenLevel(Ground("Ground", -20, 20));
  SpawnSystemHelper::PreloadObject(content().FindTemplate("Smoke"), 2);
  SmartEnemyGrounded* e = Spawn(c.name, {0, 0});
  Step(10);
  e->TakeDamage(1000, {0, 0}, {0, 0}, nullptr, BODYPART::BODY, nullptr);
  EXPECT_TRUE(e->anim->GetBool("isDead"));
  const double at = engine.time().time;
  // Taken while the body is still there, because the smoke is expected 0.75 to the right of this
  // point once the body goes.
  const ww::Vec3 eye = e->transform().Find("Eye")->position();
  while (e->gameObject()->activeSelf() && engine.time().time < at + 5) {
    EXPECT_FALSE(e->isPlaying);
    Step();
  }
  EXPECT_FALSE(e->gameObject()->activeSelf());
  EXPECT_NEAR(engine.time().time - at, c.removedAfter, kDt + 1e-6);
  if (c.removedAfter > 0) {
    ww::GameObject* smoke = nullptr;
    for (auto* go : engine.world().FindAll("Smoke(Clone)"))
      if (go->activeSelf()) smoke = go;
    ASSERT_NE(smoke, nullptr);
    EXPECT_NEAR(smoke->transform().position().x, eye.x + 0.75f, 1e-4);
    EXPECT_NEAR(smoke->transform().position().y, eye.y, 1e-4);
  }
}

// The fixture's "Die" clip lasts 0.5 s.
INSTANTIATE_TEST_SUITE_P(Kinds, Disposal,
                         ::testing::Values(DisposalCase{"[Enemy] A", "NORMAL", 2.5},
                                           DisposalCase{"[BOSS] BOSS 3", "NORMAL", 0.5},
                                           DisposalCase{"[Enemy] A", "DESTROY", 0.0}));

TEST_F(EnemiesTest, ARagdollDeathIsClearedOnceTheBodyHasSettled) {
  AddEnemyTemplate("[Enemy] Limp", {{"dieBehavior", "RAGDOLL"}, {"skeleton", {{"ref", "."}}}}, {}, {},
                   ww::Json::array({{{"type", "SkeletonFigure"}, {"ragdollSettleTime", 1.5}}}));
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* e = Spawn("[Enemy] Limp", {0, 0});
  Step(2);
  e->TakeDamage(1000, {0, 0}, {0, 0}, nullptr, BODYPART::BODY, nullptr);
  EXPECT_TRUE(e->skeleton->isRagdoll());
  // The two checks bracket the settle time of 1.5 s: at 1.4 the body is still there, at 1.6 it is
  // gone.
  StepUntil(engine.time().time + 1.4);
  EXPECT_TRUE(e->gameObject()->activeSelf());
  StepUntil(engine.time().time + 0.2);
  EXPECT_FALSE(e->gameObject()->activeSelf());
}

TEST_F(EnemiesTest, DeathHappensOnceEvenWhenPoisonOutlivesABurningDeath) {
  AddEnemyTemplate("[Enemy] A", {{"health", 300}});
  OpenLevel(Ground("Ground", -20, 20));
  // Without a cap a kill pays nothing, and a low one could hide a second payment. At 10000 a
  // second death would show as 100 coins.
  ww::prefs().SetInt(keys::maxCoin, 10000);
  SmartEnemyGrounded* e = Spawn("[Enemy] A", {0, 0});
  Step();
  e->Poison(250, 5, nullptr);  // its routine keeps ticking after the fire takes over
  e->Burning(60, nullptr);     // dies within the burn's second
  StepUntil(engine.time().time + 0.9);
  ASSERT_EQ(e->enemyState, ENEMYSTATE::DEATH);
  const int coins = GameManager::Instance->CoinBattle;
  const int points = GameManager::Instance->Point;
  EXPECT_EQ(coins, 50);
  // Long enough for any remaining poison to strike the dead body and for the body to be cleared:
  // death came within 0.9 s and removal takes 2.5 s more, which is less than the 3.9 s passed.
  StepUntil(engine.time().time + 3);
  EXPECT_EQ(GameManager::Instance->CoinBattle, coins);
  EXPECT_EQ(GameManager::Instance->Point, points);
  EXPECT_FALSE(e->gameObject()->activeSelf());
}

}  // namespace
