/*
 * Checks how an enemy takes damage, dies and pays its reward, using small levels built from JSON
 * templates. Damage comes by two routes: TakeDamage for hits, directly or through a body zone, and
 * CheckDamagePerFrame for fire, which names no zone. Both lower the same health and can lead to
 * the same death, which then changes coins, points or the battle's state in GameManager. Tests add
 * their templates before opening the level, then spawn and step once so that the enemy has started
 * before it is hit. Preferences that alter damage or rewards are set before the blow they should
 * affect.
 */
#include <cfloat>
#include <climits>
#include <cmath>

#include "core/pref_keys.h"
#include "enemy_fixture.h"

using namespace wallward;
using enemytest::EnemiesTest;

namespace {

constexpr ww::Color kYellow{1, 0.92f, 0.016f, 1};

// One enemy with 1000 health stands on flat ground, already stepped once, so the tests can hit it
// straight away and read round numbers.
class EnemyCore : public EnemiesTest {
 protected:
  void SetUp() override {
    EnemiesTest::SetUp();
    AddEnemyTemplate("[Enemy] Fixture", {{"health", 1000}});
    OpenLevel(Ground("Ground", -20, 20));
    enemy = Spawn("[Enemy] Fixture", {0, 0});
    Step();
  }
  // The name must be that of a child carrying a CharacterBodyPart, such as "Head" or "Body"; the
  // result of the lookup is used without a check.
  CharacterBodyPart* Zone(const std::string& name) {
    return enemy->transform().Find(name)->gameObject()->GetComponent<CharacterBodyPart>();
  }
  SmartEnemyGrounded* enemy = nullptr;
};

// The head zone turns 40 into 120, leaving 880, and the number shown is the tripled one. The body
// zone passes 40 on unchanged, leaving 840. The enemy remembers the zone of its latest hit.
TEST_F(EnemyCore, HeadZoneTriplesTheDamageAndShowsTheNumberInYellow) {
  ASSERT_EQ(enemy->currentHealth, 1000);
  Zone("Head")->TakeDamage(40, {0, 0}, {0, 1.4f}, nullptr, nullptr, 0, 0, 0);
  EXPECT_EQ(enemy->currentHealth, 880);
  EXPECT_EQ(enemy->_bodyPart, BODYPART::HEAD);
  auto texts = ShownTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "120");
  EXPECT_EQ(texts[0]->color, kYellow);

  Zone("Body")->TakeDamage(40, {0, 0}, {0, 0.6f}, nullptr, nullptr, 0, 0, 0);
  EXPECT_EQ(enemy->currentHealth, 840);
  EXPECT_EQ(enemy->_bodyPart, BODYPART::BODY);
  EXPECT_TRUE(Shown("40"));
}

TEST_F(EnemyCore, DamageIsTruncatedButShownWithItsFraction) {
  enemy->TakeDamage(37.9f, {0, 0}, {0, 0}, nullptr, BODYPART::NONE, nullptr);
  // The fraction is cut off, not rounded: 37.9 takes 37 and leaves 963, where rounding would leave
  // 962.
  EXPECT_EQ(enemy->currentHealth, 1000 - 37);
  EXPECT_TRUE(Shown("37.9"));
  enemy->TakeDamage(0, {0, 0}, {0, 0}, nullptr, BODYPART::NONE, nullptr);
  // The one number still counted is the 37.9 from the hit before.
  EXPECT_EQ(ShownTexts().size(), 1u);  // no number for a hit of 0
}

TEST_F(EnemyCore, HugeAndOddDamageSaturatesInsteadOfOverflowing) {
  // The largest float through a head zone (times three: infinity) kills without wrapping.
  Zone("Head")->TakeDamage(FLT_MAX, {0, 0}, {0, 1.4f}, nullptr, nullptr, 0, 0, 0);
  // Infinity has no int value, so the damage is held at INT_MAX before it is subtracted. 1000 -
  // INT_MAX still fits in an int, and being negative it kills.
  EXPECT_EQ(enemy->currentHealth, 1000 - INT_MAX);
  EXPECT_EQ(enemy->enemyState, ENEMYSTATE::DEATH);

  // The first enemy is dead and ignores further damage, so the remaining extremes need a living
  // one made from the same template.
  ww::GameObject* t = content().FindTemplate("[Enemy] Fixture");
  auto* other = ww::Instantiate(*t, {3, 0, 0}, ww::Quat::Identity())->GetComponent<SmartEnemyGrounded>();
  Step();
  other->CheckDamagePerFrame(std::nanf(""));  // no damage at all
  EXPECT_EQ(other->currentHealth, 1000);
  // Negative damage heals. Adding the largest heal to 1000 would pass the top of an int, so the
  // sum is held at INT_MAX.
  other->CheckDamagePerFrame(-FLT_MAX);  // a heal as large as can be stays within range
  EXPECT_EQ(other->currentHealth, INT_MAX);
}

// With the flag set, a hit of 50 shows its number but leaves 1000 health, while the per-frame
// route still takes its 30 and leaves 970.
TEST_F(EnemyCore, AWonMiniGameShowsNumbersButKeepsHealthExceptForFire) {
  ww::prefs().SetInt(keys::isMiniGameWin, 1);
  enemy->TakeDamage(50, {0, 0}, {0, 0}, nullptr, BODYPART::NONE, nullptr);
  EXPECT_EQ(enemy->currentHealth, 1000);
  EXPECT_TRUE(Shown("50"));
  enemy->CheckDamagePerFrame(30);
  EXPECT_EQ(enemy->currentHealth, 970);
}

// The facing answer is kept for the rotation it was asked about; each change of the world
// rotation (the enemy's own or its parent's, a turn that differs only in the sign of a zero)
// gives the answer a fresh look would give.
TEST_F(EnemyCore, FacingFollowsEveryChangeOfTheWorldRotation) {
  ww::GameObject* holder = ww::world().CreateObject("Holder");
  // The cases run in order on one enemy, and the order matters: each rotation is judged right
  // after the answer for the one before it was kept. Shuffling them could hide a stale answer.
  struct Case {
    const char* what;
    bool parented;
    ww::Quat own, parent;
  };
  const ww::Quat half = ww::Quat::Euler({0, 180, 0});
  const ww::Quat none{};
  // The tolerance is half a degree around 180: 179.7 is 0.3 away and counts as facing right, 179.4
  // is 0.6 away and does not. In the last case the two half turns add up to a full one, so the
  // enemy faces left again.
  const Case cases[] = {
      {"turned right", false, half, none},
      {"asked again", false, half, none},
      {"back to the left", false, none, none},
      {"nearly a half turn", false, ww::Quat::Euler({0, 179.7f, 0}), none},
      {"just past the tolerance", false, ww::Quat::Euler({0, 179.4f, 0}), none},
      {"half turn with negative zeros", false, ww::Quat{-0.f, half.y, -0.f, half.w}, none},
      {"half turn the other way", false, ww::Quat::Euler({0, -180, 0}), none},
      {"turned by its parent", true, none, half},
      {"parent turns back", true, none, none},
      {"both turned", true, half, half},
  };
  for (const Case& c : cases) {
    enemy->transform().SetParent(c.parented ? &holder->transform() : nullptr);
    holder->transform().setRotation(c.parent);
    // Set after the parent has been changed, so the case's own value stands whatever the change of
    // parent did to the local rotation.
    enemy->transform().setLocalRotation(c.own);
    // The expected answer is worked out from the current world angle rather than written in the
    // table, so it shares nothing with the kept answer.
    const bool fresh = std::fabs(enemy->transform().eulerAngles().y - 180.f) < 0.5f;
    EXPECT_EQ(enemy->isFacingRight(), fresh) << c.what;
  }
}

TEST_F(EnemyCore, HitsOnADeadOrStoppedEnemyAreIgnored) {
  enemy->movement.stopped = true;
  enemy->TakeDamage(50, {0, 0}, {0, 0}, nullptr, BODYPART::NONE, nullptr);
  EXPECT_EQ(enemy->currentHealth, 1000);
  enemy->movement.stopped = false;
  enemy->TakeDamage(2000, {0, 0}, {0, 0}, nullptr, BODYPART::NONE, nullptr);
  // Whatever the killing blow left is the reference; the two later calls must not move it. The
  // second hit names the head, so a recorded zone would also betray a hit that was not ignored.
  int left = enemy->currentHealth;
  enemy->TakeDamage(50, {0, 0}, {0, 0}, nullptr, BODYPART::HEAD, nullptr);
  enemy->CheckDamagePerFrame(50);
  EXPECT_EQ(enemy->currentHealth, left);
  EXPECT_EQ(enemy->_bodyPart, BODYPART::NONE);
}

TEST_F(EnemyCore, DeathSwitchesOffEveryColliderAndStopsListening) {
  auto& listeners = GameManager::Instance->listeners;
  // Counts entries instead of looking for one, so that an enemy registered twice would show as
  // well.
  auto listed = [&] {
    int n = 0;
    for (auto& l : listeners)
      if (l.get() == static_cast<IListener*>(enemy)) ++n;
    return n;
  };
  EXPECT_EQ(listed(), 1);  // registered itself when it became active
  enemy->TakeDamage(5000, {0, 0}, {0, 0}, nullptr, BODYPART::NONE, nullptr);
  // The argument true takes in inactive children too, so a collider on a hidden part must also be
  // off.
  for (auto* c : enemy->gameObject()->GetComponentsInChildren<ww::Collider2D>(true)) EXPECT_FALSE(c->enabled());
  EXPECT_FALSE(enemy->isPlaying);
  EXPECT_EQ(listed(), 0);
  EXPECT_EQ(enemy->enemyState, ENEMYSTATE::DEATH);
}

// Fire carries no zone, so the last one hit decides the points. The head hit takes 30 of 1000, the
// fire does the killing, and the reward is 20 instead of the 5 a body kill pays.
TEST_F(EnemyCore, KillByFireAfterAHeadHitPaysHeadShotPoints) {
  Zone("Head")->TakeDamage(10, {0, 0}, {0, 1.4f}, nullptr, nullptr, 0, 0, 0);
  enemy->CheckDamagePerFrame(5000);
  EXPECT_EQ(GameManager::Instance->Point, 20);
}

// ---- rewards ----

struct CoinCase {
  const char* name;  // template name; the copy's name adds "(Clone)"
  // The first three values are written to the preferences maxCoin, LessCoin and isGetCoin50;
  // coinsBefore is what the battle already holds when the enemy dies.
  int maxCoin, lessCoin, tier, coinsBefore;
  int coinsAfter;
};

class Rewards : public EnemiesTest, public ::testing::WithParamInterface<CoinCase> {};

// Each row is one kill by a body hit, so the points stay at 5 while the coins vary with the name
// and the preferences.
TEST_P(Rewards, KillPaysBattleCoinsWithinTheCap) {
  const CoinCase& c = GetParam();
  AddEnemyTemplate(c.name);
  OpenLevel(Ground("Ground", -20, 20));
  ww::prefs().SetInt(keys::maxCoin, c.maxCoin);
  ww::prefs().SetInt(keys::LessCoin, c.lessCoin);
  ww::prefs().SetInt(keys::isGetCoin50, c.tier);
  GameManager::Instance->CoinBattle = c.coinsBefore;
  SmartEnemyGrounded* e = Spawn(c.name, {0, 0});
  Step();
  e->TakeDamage(1000, {0, 0}, {0, 0}, nullptr, BODYPART::BODY, nullptr);
  EXPECT_EQ(GameManager::Instance->CoinBattle, c.coinsAfter);
  EXPECT_EQ(GameManager::Instance->Point, 5);
}

// Starting amounts tell adding from setting. An ordinary kill adds: 100 + 50, cut to the cap of
// 120. With LessCoin on, 0 and 1 both end at 1, and the named enemies turn 100 or 7 into 500, so
// there the total is replaced.
INSTANTIATE_TEST_SUITE_P(
    Table, Rewards,
    ::testing::Values(CoinCase{"[Enemy] A", 120, 0, 0, 100, 120},  // capped, not 150
                      CoinCase{"[Enemy] A", 120, 0, 0, 120, 120},  // at the cap nothing more
                      CoinCase{"[Enemy] A", 1000, 0, 0, 0, 50},    // tiers 0, 1, 2
                      CoinCase{"[Enemy] A", 1000, 0, 1, 0, 100}, CoinCase{"[Enemy] A", 1000, 0, 2, 0, 200},
                      CoinCase{"[BOSS] BOSS 9", 5000, 0, 2, 0, 1000},  // bosses whatever the tier
                      CoinCase{"[Enemy] E4_2", 5000, 0, 0, 0, 1000},
                      CoinCase{"[Enemy] A", 0, 0, 0, 0, 0},     // no cap set: nothing
                      CoinCase{"[Enemy] A", 1000, 1, 0, 0, 1},  // "LessCoin": always 1
                      CoinCase{"[Enemy] A", 1000, 1, 0, 1, 1},
                      CoinCase{"[Enemy] Pig 1", 120, 0, 0, 100, 500},  // named: 500 even above the cap
                      CoinCase{"[Enemy] Throw Bomber 1", 0, 0, 0, 7, 500}));

TEST_F(EnemiesTest, KillingE2_2LosesTheBattleWithNoCoins) {
  AddEnemyTemplate("[Enemy] E2_2");
  OpenLevel(Ground("Ground", -20, 20));
  ww::prefs().SetInt(keys::maxCoin, 1000);
  // Starts above zero so that the loss of the coins can be seen.
  GameManager::Instance->CoinBattle = 300;
  SmartEnemyGrounded* e = Spawn("[Enemy] E2_2", {0, 0});
  Step();
  e->TakeDamage(1000, {0, 0}, {0, 0}, nullptr, BODYPART::BODY, nullptr);
  EXPECT_EQ(GameManager::Instance->State, GameState::GameOver);
  EXPECT_EQ(GameManager::Instance->CoinBattle, 0);
  EXPECT_EQ(ww::prefs().GetInt(keys::isGameEnd), 1);
}

TEST_F(EnemiesTest, Boss23HidesItsEffectWhenItDies) {
  AddEnemyTemplate("[BOSS] BOSS 23", {{"objEffectBoss23", {{"ref", "./Eye"}}}});
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* e = Spawn("[BOSS] BOSS 23", {0, 0});
  Step();
  // The effect, here the "Eye" child, must be showing first, or the check after the death would
  // prove nothing.
  ASSERT_TRUE(e->objEffectBoss23->activeSelf());
  e->TakeDamage(1000, {0, 0}, {0, 0}, nullptr, BODYPART::BODY, nullptr);
  EXPECT_FALSE(e->objEffectBoss23->activeSelf());
}

TEST_F(EnemiesTest, ABlowUpKillByAHitExplodesButByFireDiesNormally) {
  AddTemplate(R"({"name":"Puddle"})");
  AddTemplate(R"({"name":"Debris"})");
  AddEnemyTemplate("[Enemy] Bomb", {{"dieBehavior", "BLOWUP"},
                                    {"bloodPuddleFX", {{"template", "Puddle"}}},
                                    {"explosionFX", ww::Json::array({{{"template", "Debris"}}})}});
  OpenLevel(Ground("Ground", -20, 20));
  // More copies are prepared than the largest counts expected below, five puddles and two pieces,
  // so the pool's size does not limit what is counted.
  SpawnSystemHelper::PreloadObject(content().FindTemplate("Puddle"), 8);
  SpawnSystemHelper::PreloadObject(content().FindTemplate("Debris"), 4);
  // Prepared copies bear the same name as those in use, so only active ones are counted.
  auto countActive = [&](const char* name) {
    int n = 0;
    for (auto* go : engine.world().FindAll(std::string(name) + "(Clone)")) n += go->activeInHierarchy() ? 1 : 0;
    return n;
  };
  SmartEnemyGrounded* a = Spawn("[Enemy] Bomb", {0, 0});
  SmartEnemyGrounded* b = Spawn("[Enemy] Bomb", {4, 0});
  Step();
  a->TakeDamage(1000, {0, 0}, {0, 0}, nullptr, BODYPART::BODY, nullptr);
  EXPECT_EQ(a->enemyEffect, ENEMYEFFECT::EXPLOSION);
  EXPECT_FALSE(a->gameObject()->activeSelf());  // blown apart: gone at once
  // One puddle for the hit, then two to four for the explosion; one or two pieces.
  EXPECT_GE(countActive("Puddle"), 3);
  EXPECT_LE(countActive("Puddle"), 5);
  EXPECT_GE(countActive("Debris"), 1);
  EXPECT_LE(countActive("Debris"), 2);

  b->CheckDamagePerFrame(1000);
  EXPECT_EQ(b->enemyEffect, ENEMYEFFECT::NONE);
  EXPECT_TRUE(b->gameObject()->activeSelf());  // a normal death: the clip plays first
}

TEST_F(EnemiesTest, BurrowUpWaitsItsDelayBeforeWalking) {
  AddEnemyTemplate("[Enemy] Digger", {{"startBehavior", "BURROWUP"}, {"spawnDelay", 0.5}});
  AddEnemyTemplate("[Enemy] Dropper", {{"startBehavior", "PARACHUTE"}});
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* d = Spawn("[Enemy] Digger", {0, 0});
  SmartEnemyGrounded* p = Spawn("[Enemy] Dropper", {5, 0});
  Step();
  EXPECT_EQ(d->enemyState, ENEMYSTATE::SPAWNING);
  EXPECT_EQ(p->enemyState, ENEMYSTATE::IDLE);
  // Just short of the 0.5 s delay; the five further steps carry the digger past it. The parachute
  // enemy has no such change and stays idle throughout.
  StepUntil(engine.time().time + 0.45);
  EXPECT_EQ(d->enemyState, ENEMYSTATE::SPAWNING);
  Step(5);
  EXPECT_EQ(d->enemyState, ENEMYSTATE::WALK);
  EXPECT_EQ(p->enemyState, ENEMYSTATE::IDLE);
}

TEST_F(EnemiesTest, GameOverLeavesLivingEnemiesStandingIdle) {
  AddEnemyTemplate("[Enemy] A");
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* e = Spawn("[Enemy] A", {0, 0});
  Step(2);
  EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK);
  GameManager::Instance->GameOver();
  // Read without a step in between: the enemy reacts within the GameOver call itself. The thirty
  // steps below then show that it has really stopped, its position being compared exactly.
  EXPECT_EQ(e->enemyState, ENEMYSTATE::IDLE);
  EXPECT_FALSE(e->isPlaying);
  float x = e->transform().position().x;
  Step(30);
  EXPECT_EQ(e->transform().position().x, x);
}

}  // namespace

namespace {

TEST_F(EnemiesTest, HitsPlaceTheirEffectsAndAFrozenDeathShattersWhereItWasHit) {
  AddTemplate(R"({"name":"Spark"})");
  AddTemplate(R"({"name":"Blood"})");
  AddTemplate(R"({"name":"Shards"})");
  AddEnemyTemplate("[Enemy] A", {{"attackType", "NONE"},
                                 {"hitFX", {{"template", "Spark"}}},
                                 {"bloodPuddleFX", {{"template", "Blood"}}},
                                 {"dieFrozenFX", {{"template", "Shards"}}}});
  OpenLevel(Ground("Ground", -20, 20));
  for (const char* fx : {"Spark", "Blood", "Shards"}) SpawnSystemHelper::PreloadObject(content().FindTemplate(fx), 3);
  SmartEnemyGrounded* e = Spawn("[Enemy] A", {2, 0});
  Step();
  auto active = [&](const char* name) {
    std::vector<ww::GameObject*> out;
    for (auto* go : engine.world().FindAll(std::string(name) + "(Clone)"))
      if (go->activeSelf()) out.push_back(go);
    return out;
  };
  // The fixture enemy draws no random offsets.
  auto* head = e->transform().Find("Head")->gameObject()->GetComponent<CharacterBodyPart>();
  // The zone gets an effect of its own besides the enemy's, which is why a single head hit shows
  // two sparks.
  head->hitFX = content().FindTemplate("Spark");
  head->TakeDamage(10, {0, 0}, {2.1f, 1.4f}, nullptr, nullptr, 0, 0, 0);
  auto sparks = active("Spark");
  ASSERT_EQ(sparks.size(), 2u);  // one from the zone, one from the enemy
  for (auto* s : sparks) EXPECT_NEAR(s->transform().position().x, 2.1f, 1e-4);
  auto blood = active("Blood");
  ASSERT_EQ(blood.size(), 1u);
  // The hit landed at x = 2.1 and the enemy stands at 2, so the puddle follows the enemy's
  // position and the sparks the hit point.
  EXPECT_NEAR(blood[0]->transform().position().x, e->transform().position().x, 1e-4);

  WeaponEffect frost;
  frost.effectType = WEAPON_EFFECT::FREEZE;
  // The freezing hit must leave the enemy alive. The fixture's 100 health is down to 70 after the
  // tripled head hit, and 1 more leaves 69 for the next blow to finish. It lands at (0, 0), so
  // shards at 2.3 can come only from the killing hit.
  e->TakeDamage(1, {0, 0}, {0, 0}, nullptr, BODYPART::BODY, &frost);
  ASSERT_EQ(e->enemyEffect, ENEMYEFFECT::FREEZE);
  e->TakeDamage(100, {0, 0}, {2.3f, 0.5f}, nullptr, BODYPART::BODY, nullptr);
  auto shards = active("Shards");
  ASSERT_EQ(shards.size(), 1u);
  EXPECT_NEAR(shards[0]->transform().position().x, 2.3f, 1e-4);
  EXPECT_NEAR(shards[0]->transform().position().y, 0.5f, 1e-4);
}

}  // namespace
