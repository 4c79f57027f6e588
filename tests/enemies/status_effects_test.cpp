/*
 * Checks what poison, frost, fire, shock and the booster flags do to one enemy's health, speed and
 * effect state. Each test starts from the enemy spawned in SetUp, strikes it through Shoot or by
 * calling its effect methods directly, then runs frames with Step or StepUntil and reads its
 * state. The table tests apply two effects back to back with no frame between them. The booster
 * tests touch only saved preferences, and the enemy reacts in the frames that follow.
 */
#include "core/pref_keys.h"
#include "enemy_fixture.h"

using namespace wallward;
using enemytest::EnemiesTest;

namespace {

class Effects : public EnemiesTest {
 protected:
  // The order matters: the base sets up first, and the template and the level exist before Spawn
  // uses them. The health of 100000 outlasts every strike here, so tests that need a death lower
  // currentHealth themselves.
  void SetUp() override {
    EnemiesTest::SetUp();
    AddEnemyTemplate("[Enemy] Fixture", {{"health", 100000}});
    OpenLevel(Ground("Ground", -40, 40));
    enemy = Spawn("[Enemy] Fixture", {0, 0});
    Step();
  }
  // Fields other than the kind keep their WeaponEffect defaults, and some tests lean on those: the
  // elixir and killing tests never set a poison damage yet count on 80 a tick.
  WeaponEffect Arrow(WEAPON_EFFECT kind) {
    WeaponEffect w;
    w.effectType = kind;
    return w;
  }
  // A null effect is a plain hit. Passing zero damage leaves the effect as the only thing that can
  // change health.
  void Shoot(float damage, const WeaponEffect* w) {
    enemy->TakeDamage(damage, {0, 0}, {0, 0}, nullptr, BODYPART::BODY, w);
  }
  SmartEnemyGrounded* enemy = nullptr;
};

// The first tick comes one second after the hit, not with it. Five seconds at 80 give five
// separate losses of 80, and the loop runs to 7 seconds so that a sixth tick would be caught.
TEST_F(Effects, PoisonTicksFiveTimesASecondApartAndHalvesTheSpeedUntilTheEnd) {
  WeaponEffect poison = Arrow(WEAPON_EFFECT::POISON);
  poison.poisonTime = 5;
  poison.poisonDamagePerSec = 80;
  Shoot(0, &poison);
  const double hitAt = engine.time().time;
  EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::POISON);
  EXPECT_FLOAT_EQ(enemy->movement.speedFactor, 0.5f);
  std::vector<double> ticks;
  int last = enemy->currentHealth;
  while (engine.time().time < hitAt + 7) {
    Step();
    if (enemy->currentHealth != last) {
      EXPECT_EQ(last - enemy->currentHealth, 80);
      ticks.push_back(engine.time().time - hitAt);
      last = enemy->currentHealth;
      EXPECT_TRUE(Shown("80"));
    }
    // Half speed is checked only until the fifth tick, because the poison may end in that same
    // frame.
    if (ticks.size() < 5) {
      EXPECT_FLOAT_EQ(enemy->movement.speedFactor, 0.5f) << engine.time().time - hitAt;
    }
  }
  ASSERT_EQ(ticks.size(), 5u);
  // Tick 0 is due at 1 s and tick 4 at 5 s, each allowed one frame of lateness.
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], double(i + 1), 1.0 / 60 + 1e-6);
  EXPECT_FLOAT_EQ(enemy->movement.speedFactor, 1.f);
  EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::NONE);
  EXPECT_FALSE(enemy->anim->GetBool("isPoisoning"));
}

// 0.9 s holds no whole second, so there is no tick to wait for: the effect is gone before a single
// frame has run, and two seconds later the health is still untouched.
TEST_F(Effects, PoisonShorterThanASecondEndsAtOnceAndRestoresTheSpeed) {
  WeaponEffect poison = Arrow(WEAPON_EFFECT::POISON);
  poison.poisonTime = 0.9f;
  const int before = enemy->currentHealth;
  Shoot(0, &poison);
  EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::NONE);
  EXPECT_FLOAT_EQ(enemy->movement.speedFactor, 1.f);
  Step(120);
  EXPECT_EQ(enemy->currentHealth, before);
}

// A factor of 5 turns 80 into 400 a tick. Were the factor applied again at the second tick, that
// tick would take 2000 and the total would be 2400 instead of 800.
TEST_F(Effects, PoisonElixirMultipliesTheTicksFromTheFirstOn) {
  ww::prefs().SetInt(keys::isIncreasesPoisonElixir, 5);
  WeaponEffect poison = Arrow(WEAPON_EFFECT::POISON);
  poison.poisonTime = 2;
  const int before = enemy->currentHealth;
  Shoot(0, &poison);
  // The extra 0.02 s is a little more than one frame, enough for a tick that lands a frame late.
  StepUntil(engine.time().time + 1.02);
  EXPECT_EQ(before - enemy->currentHealth, 400);
  EXPECT_TRUE(Shown("400"));
  StepUntil(engine.time().time + 1.0);
  EXPECT_EQ(before - enemy->currentHealth, 800);  // multiplied once, not again
}

TEST_F(Effects, PoisonKillsAtItsTick) {
  // Two ticks of 80 take 100 to 20 and then to -60. Health is not clamped at zero, so the
  // overshoot stays visible.
  enemy->currentHealth = 100;
  WeaponEffect poison = Arrow(WEAPON_EFFECT::POISON);
  Shoot(0, &poison);
  StepUntil(engine.time().time + 2.02);
  EXPECT_EQ(enemy->enemyState, ENEMYSTATE::DEATH);
  EXPECT_EQ(enemy->currentHealth, -60);
}

TEST_F(Effects, FrostStopsWalkingForItsTimeButGravityStillActs) {
  // The enemy needs to be walking first, or a standstill under frost would prove nothing. Negative
  // x is its walking direction.
  Step(30);
  ASSERT_LT(enemy->movement.velocity.x, -1);
  WeaponEffect frost = Arrow(WEAPON_EFFECT::FREEZE);
  frost.freezeTime = 1;
  Shoot(0, &frost);
  EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::FREEZE);
  EXPECT_TRUE(enemy->anim->GetBool("isFreezing"));
  // Forty frames are about 0.67 s, still inside the one second of frost. The 0.4 s waited later
  // carries the clock past its end.
  Step(40);
  EXPECT_NEAR(enemy->movement.velocity.x, 0, 0.05f);
  EXPECT_TRUE(enemy->movement.controller->collisions.below);
  StepUntil(engine.time().time + 0.4);
  EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::NONE);
  EXPECT_FALSE(enemy->anim->GetBool("isFreezing"));
  Step(30);
  EXPECT_LT(enemy->movement.velocity.x, -1);
}

// An electric weapon hit sets no effect state, unlike a direct call to Shoking, which the table
// below uses. Both hits cost just their 10 damage.
TEST_F(Effects, PlainAndElectricHitsBehaveTheSame) {
  WeaponEffect shock = Arrow(WEAPON_EFFECT::ELECTRIC);
  Shoot(10, &shock);
  EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::NONE);
  Shoot(10, nullptr);
  EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::NONE);
  EXPECT_EQ(enemy->currentHealth, 100000 - 20);
}

// ---- the replacement table ----

enum class Op { Freeze, Burn, Poison, Shock };

// One row of the table: the second effect is applied over the first, and expected is the state
// straight afterwards. With secondCanTakeHold false, the enemy is made immune to the second kind.
struct Replacement {
  Op first;
  Op second;
  bool secondCanTakeHold;
  ENEMYEFFECT expected;
};

class ReplacementTable : public Effects, public ::testing::WithParamInterface<Replacement> {
 protected:
  // Burn, poison and shock are given no damage, so health plays no part, and the 30 second frost
  // and poison cannot run out during a case.
  void Apply(Op op) {
    switch (op) {
      case Op::Freeze: enemy->Freeze(30, nullptr); break;
      case Op::Burn: enemy->Burning(0, nullptr); break;
      case Op::Poison: enemy->Poison(0, 30, nullptr); break;
      case Op::Shock: enemy->Shoking(0, nullptr); break;
    }
  }
  void Forbid(Op op) {
    switch (op) {
      case Op::Freeze: enemy->status.canBeFreeze = false; break;
      case Op::Burn: enemy->status.canBeBurn = false; break;
      case Op::Poison: enemy->status.canBePoison = false; break;
      case Op::Shock: enemy->status.canBeShock = false; break;
    }
  }
};

TEST_P(ReplacementTable, SecondEffectReplacesOrYields) {
  const Replacement& r = GetParam();
  Apply(r.first);
  // Immunity is set only after the first effect has landed. In the row with poison twice,
  // forbidding it earlier would stop the first poison too, and the expected POISON could not come
  // about.
  if (!r.secondCanTakeHold) Forbid(r.second);
  Apply(r.second);
  EXPECT_EQ(enemy->enemyEffect, r.expected);
}

// An effect that cannot take hold may still end the one before it: forbidden frost puts out a fire
// and forbidden poison ends a shock, both leaving NONE. Poison is the weaker side elsewhere: it
// does not displace burning, and a forbidden second poison leaves the first in place.
INSTANTIATE_TEST_SUITE_P(Table, ReplacementTable,
                         ::testing::Values(
                             // Frost on a burning enemy that cannot freeze ends the burning.
                             Replacement{Op::Burn, Op::Freeze, false, ENEMYEFFECT::NONE},
                             Replacement{Op::Burn, Op::Freeze, true, ENEMYEFFECT::FREEZE},
                             Replacement{Op::Burn, Op::Burn, true, ENEMYEFFECT::BURNING},
                             Replacement{Op::Burn, Op::Poison, true, ENEMYEFFECT::BURNING},
                             Replacement{Op::Burn, Op::Shock, true, ENEMYEFFECT::SHOKING},
                             Replacement{Op::Freeze, Op::Freeze, true, ENEMYEFFECT::FREEZE},
                             Replacement{Op::Freeze, Op::Burn, true, ENEMYEFFECT::BURNING},
                             Replacement{Op::Freeze, Op::Burn, false, ENEMYEFFECT::NONE},   // thawed all the same
                             Replacement{Op::Freeze, Op::Poison, true, ENEMYEFFECT::NONE},  // poison only thaws
                             Replacement{Op::Freeze, Op::Shock, true, ENEMYEFFECT::SHOKING},
                             Replacement{Op::Shock, Op::Freeze, true, ENEMYEFFECT::FREEZE},
                             Replacement{Op::Shock, Op::Burn, true, ENEMYEFFECT::BURNING},
                             Replacement{Op::Shock, Op::Poison, true, ENEMYEFFECT::POISON},
                             Replacement{Op::Shock, Op::Poison, false, ENEMYEFFECT::NONE},
                             Replacement{Op::Shock, Op::Shock, true, ENEMYEFFECT::SHOKING},
                             Replacement{Op::Poison, Op::Freeze, true, ENEMYEFFECT::FREEZE},
                             Replacement{Op::Poison, Op::Burn, true, ENEMYEFFECT::BURNING},
                             Replacement{Op::Poison, Op::Poison, true, ENEMYEFFECT::POISON},
                             Replacement{Op::Poison, Op::Shock, true, ENEMYEFFECT::SHOKING},
                             Replacement{Op::Poison, Op::Poison, false, ENEMYEFFECT::POISON}));

// The burn routine wakes about a second after the burn began, when frost has already replaced it.
// It must not clear an effect that is no longer its own. The check falls about 1.37 s after the
// burn, well within the 3 s of frost.
TEST_F(Effects, BurnThenFrostWithinTheSecondStaysFrozen) {
  enemy->Burning(2, nullptr);
  Step(10);
  enemy->Freeze(3, nullptr);
  StepUntil(engine.time().time + 1.2);  // the burn routine has woken meanwhile
  EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::FREEZE);
}

// The fraction is dropped each frame: 2.7 takes 2, so ten frames cost 20, where rounding would
// cost 30.
TEST_F(Effects, BurningAndShockDrainWholeNumbersEachFrame) {
  const int before = enemy->currentHealth;
  enemy->Burning(2.7f, nullptr);
  Step(10);
  EXPECT_EQ(before - enemy->currentHealth, 20);
  // The burn has to be over before mid is read, or its drain would be counted with the shock's 6
  // frames of 3.
  StepUntil(engine.time().time + 1.1);
  EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::NONE);
  const int mid = enemy->currentHealth;
  enemy->Shoking(3, nullptr);
  Step(6);
  EXPECT_EQ(mid - enemy->currentHealth, 18);
  const float x = enemy->transform().position().x;
  Step(6);
  EXPECT_EQ(enemy->transform().position().x, x);  // a shocked enemy stands still
  StepUntil(engine.time().time + 2.0);
  EXPECT_EQ(enemy->enemyEffect, ENEMYEFFECT::NONE);
}

// At 10 a frame, 50 health is gone after five frames, yet the body stays active until the burn's
// full second has passed. enemyState turns to DEATH at once, while isDead is still false.
TEST_F(Effects, ABodyThatDiesBurningGoesAtTheEndOfItsBurnSecond) {
  enemy->currentHealth = 50;
  enemy->Burning(10, nullptr);
  const double burnAt = engine.time().time;
  Step(6);
  EXPECT_EQ(enemy->enemyState, ENEMYSTATE::DEATH);
  EXPECT_FALSE(enemy->isDead);  // the burn routine owns the body
  while (enemy->gameObject()->activeSelf() && engine.time().time < burnAt + 3) Step();
  // The wait above gives up after 3 s, so a body that is never removed fails here instead of
  // hanging the test.
  EXPECT_NEAR(engine.time().time - burnAt, 1.0, 1.0 / 60 + 1e-6);
}

// ---- boosters ----

TEST_F(Effects, DamageBoosterStrikesEachEnemyOncePerActivation) {
  // The flag stays on for five frames but costs 1000 once, not 5000.
  auto& prefs = ww::prefs();
  const int before = enemy->currentHealth;
  prefs.SetInt(keys::isDamageBoosterEnabled, 1);
  Step(5);
  EXPECT_EQ(before - enemy->currentHealth, 1000);
  EXPECT_TRUE(Shown("1000"));
  EXPECT_TRUE(enemy->anim->GetBool("hit"));
  // An enemy that appears while the booster is on is struck too.
  SmartEnemyGrounded* late = Spawn("[Enemy] Fixture", {5, 0});
  Step(3);
  EXPECT_EQ(late->currentHealth, 100000 - 1000);
  // Only after the booster went off and on again does it strike again.
  prefs.SetInt(keys::isDamageBoosterEnabled, 0);
  // This frame runs with the flag off, which separates the two activations. The total then becomes
  // 2000, one strike for each.
  Step();
  prefs.SetInt(keys::isDamageBoosterEnabled, 1);
  Step();
  EXPECT_EQ(before - enemy->currentHealth, 2000);
}

// Frost does not shield against the booster: the 1000 is still taken, but the hit flag that an
// unfrozen enemy gets stays off.
TEST_F(Effects, DamageBoosterOnAFrozenEnemyHurtsWithoutTheHitFlag) {
  enemy->Freeze(10, nullptr);
  ww::prefs().SetInt(keys::isDamageBoosterEnabled, 1);
  const int before = enemy->currentHealth;
  Step();
  EXPECT_EQ(before - enemy->currentHealth, 1000);
  EXPECT_FALSE(enemy->anim->GetBool("hit"));
}

// With isIncreasesSpecial at 3, the usual 1000 becomes 3000, and the number shown on screen is the
// multiplied one.
TEST_F(Effects, DamageBoosterIsMultipliedInUpgradedMode) {
  ww::prefs().SetInt(keys::isLevelHistoryMode, 1);
  ww::prefs().SetInt(keys::isIncreasesSpecial, 3);
  ww::prefs().SetInt(keys::isDamageBoosterEnabled, 1);
  const int before = enemy->currentHealth;
  Step();
  EXPECT_EQ(before - enemy->currentHealth, 3000);
  EXPECT_TRUE(Shown("3000"));
}

// The long poison is there to set the factor to 0.5 before the booster forces it to 0. Switching
// the booster off gives 1, not the 0.5 from before, though the poison has time left.
TEST_F(Effects, SlowBoosterStopsLivingEnemiesAndRestoresFullSpeed) {
  WeaponEffect poison = Arrow(WEAPON_EFFECT::POISON);
  poison.poisonTime = 30;
  Shoot(0, &poison);
  ww::prefs().SetInt(keys::isSlowBoosterEnabled, 1);
  Step(20);
  EXPECT_FLOAT_EQ(enemy->movement.speedFactor, 0);
  EXPECT_TRUE(enemy->movement.slowedByBooster);
  const float x = enemy->transform().position().x;
  Step(10);
  EXPECT_EQ(enemy->transform().position().x, x);
  ww::prefs().SetInt(keys::isSlowBoosterEnabled, 0);
  Step();
  EXPECT_FLOAT_EQ(enemy->movement.speedFactor, 1);  // full speed, poisoned or not
  EXPECT_FALSE(enemy->movement.slowedByBooster);
}

// The plain fixture is not used here: this template adds a figure to tint and the Ice and Poison
// children that iceFX and poisonedFX refer to. Pure blue and pure green make each tint easy to
// tell from the untinted white.
TEST_F(Effects, EffectDisplayShowsFrostAndPoisonAndTints) {
  AddTemplate(R"({"name":"[Enemy] Shown","layer":"Enemy","components":[
      {"type":"BoxCollider2D","size":[0.8,1.6],"offset":[0,0.8]},
      {"type":"Controller2D","collisionMask":["Ground"]},
      {"type":"Animator","controller":"FixtureEnemy"},
      {"type":"SkeletonFigure"},
      {"type":"SmartEnemyGrounded","anim":{"ref":"."},"controller":{"ref":"."},"toNameEnemy":{"ref":"."},
       "entityRenderer":{"ref":"."},"iceFX":{"ref":"./Ice"},"poisonedFX":{"ref":"./Poison"},
       "poisonedColor":[0,1,0,1],"freeColor":[0,0,1,1],"attackType":"NONE","health":1000}],
      "children":[{"name":"Ice"},{"name":"Poison"}]})");
  SmartEnemyGrounded* e = Spawn("[Enemy] Shown", {8, 0});
  Step();
  auto* figure = e->entityRenderer.get();
  EXPECT_FALSE(e->iceFX->activeSelf());
  EXPECT_EQ(figure->GetColor(), ww::Color::White());
  e->Freeze(5, nullptr);
  Step();
  EXPECT_TRUE(e->iceFX->activeSelf());
  EXPECT_FALSE(e->poisonedFX->activeSelf());
  EXPECT_EQ(figure->GetColor(), (ww::Color{0, 0, 1, 1}));
  e->Burning(0, nullptr);  // thaws
  Step();
  EXPECT_FALSE(e->iceFX->activeSelf());
  EXPECT_EQ(figure->GetColor(), ww::Color::White());
  // Poison does not take hold on a burning enemy, so the one second burn must finish first. With
  // the frame before it, this makes 61 frames.
  Step(60);  // the burn is over
  e->Poison(1, 5, nullptr);
  Step();
  EXPECT_TRUE(e->poisonedFX->activeSelf());
  EXPECT_EQ(figure->GetColor(), (ww::Color{0, 1, 0, 1}));
}

}  // namespace
