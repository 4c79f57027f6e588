/*
 * Flings a ball at enemies, watches a reach sensor and rains arrows in small scenes written as
 * JSON, checking each against the engine's clock. The Open of each fixture adds a scene, switches
 * to it, steps once and only then looks up the objects, so it must run before the fixture's
 * pointers are used. A test then starts a weapon by activating the ball or calling Shoot, advances
 * with StepUntil to just before and just after an expected moment, and reads back transforms,
 * emission flags, shown texts and the damage an enemy recorded. Prefs are the state shared with
 * the weapons: tests set them to choose a mode or end the battle, and read them as the sensor's
 * output.
 */
#include <gtest/gtest.h>

#include "arsenal/arrow_rain_btn.h"
#include "arsenal/arrow_rain_controller.h"
#include "arsenal/arrow_rain_particle.h"
#include "arsenal/big_ball_can_explode.h"
#include "arsenal/big_ball_cannon.h"
#include "arsenal_fixture.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/anim_system.h"
#include "platform/particle_system.h"
#include "platform/rigidbody.h"
#include "platform/ui_widgets.h"
#include "presentation/floating_text.h"

using namespace wallward;
using arsenal_test::ArsenalTest;
using arsenal_test::FixtureEnemy;
using arsenal_test::Shown;

namespace {

// A battle scene with the pooled damage numbers, a pooled explosion and the ball.
class SpecialTest : public ArsenalTest {
 protected:
  // The crushing test calls this once per case on the same engine, so the templates are added only
  // when DamageText is not there yet; that one lookup stands for both.
  void Open() {
    if (!content().FindTemplate("DamageText")) {
      AddTemplate(R"({"name":"DamageText","components":[{"type":"RectTransform"},{"type":"Text"},
          {"type":"FloatingText","floatingText":{"ref":"."}}]})");
      AddTemplate(R"({"name":"Boom"})");
    }
    // The ball starts inactive, so a test launches it simply by activating it. Its position (0, 1)
    // and its kinematic body are the rest state that every flight has to end in.
    AddScene("12", R"({"objects":[
        {"name":"Pool","components":[{"type":"SpawnSystemHelper",
          "objectsToPreload":[{"template":"DamageText"},{"template":"Boom"}],"objectsToPreloadTimes":[4,1]}]},
        {"name":"Texts","components":[{"type":"FloatingTextManager","FloatingText":{"template":"DamageText"}}]},
        {"name":"Ball","active":false,"position":[0,1,0],"components":[
          {"type":"Rigidbody2D","bodyType":"Kinematic","gravityScale":0},
          {"type":"CircleCollider2D","radius":0.3},
          {"type":"BigBallCannon","rig":{"ref":"Ball"},"objExplosionEffect":{"template":"Boom"}}]}]})");
    Switch("12");
    Step();
    // The path lookup has to find an inactive object here. Both pointers belong to the current
    // scene and go stale when the world is destroyed, which is why each Open fetches them again.
    ball = engine.world().FindByPath("Ball");
    cannon = ball->GetComponent<BigBallCannon>();
  }
  std::vector<Shown> Texts() { return arsenal_test::ShownTexts(engine); }
  ww::GameObject* ball = nullptr;
  BigBallCannon* cannon = nullptr;
};

TEST_F(SpecialTest, BallWithoutAnEnemyExplodesByItselfAndReturnsToRest) {
  Open();
  ball->SetActive(true);
  const double t0 = engine.time().time;
  auto* body = ball->GetComponent<ww::Rigidbody2D>();
  // The launch happens within SetActive: the body has stopped being kinematic before any step has
  // run.
  EXPECT_FALSE(body->isKinematic());
  StepUntil(t0 + 0.35);
  ASSERT_TRUE(ball->activeSelf());
  // The position is copied while the ball still flies. It started at (0, 1), so x below -1 means
  // more than one unit to the left and y below 1 means it has dropped.
  const ww::Vec2 flying(ball->transform().position());
  EXPECT_LT(flying.x, -1.f);  // flung to the left and down
  EXPECT_LT(flying.y, 1.f);
  // With nothing to hit, the flight ends by time, somewhere between 0.35 and 0.40 seconds after
  // activation.
  StepUntil(t0 + 0.40);
  EXPECT_FALSE(ball->activeSelf());
  // All that the launch changed must be put back, or the next activation would start from the
  // wrong place, angle or speed.
  EXPECT_EQ(ball->transform().position(), ww::Vec3(0, 1, 0));
  EXPECT_NEAR(ball->transform().eulerAngles().z, 0, 1e-3);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(body->velocity, ww::Vec2(0, 0));
  EXPECT_FALSE(cannon->isPlaySoundExplosion);
  // The explosion went off where the ball was, not at its rest position.
  ww::GameObject* boom = engine.world().Find("Boom(Clone)");
  ASSERT_NE(boom, nullptr);
  EXPECT_LT(boom->transform().position().x, -1.f);
  EXPECT_TRUE(Texts().empty());

  // Ready for the next use: a second launch flies again.
  ball->SetActive(true);
  // 0.2 seconds is well inside a flight that lasts at least 0.35, so the ball must still be active
  // and on its way.
  StepUntil(engine.time().time + 0.2);
  EXPECT_TRUE(ball->activeSelf());
  EXPECT_LT(ball->transform().position().x, -1.f);
}

TEST_F(SpecialTest, LaunchForceAndTorqueFollowTheTurnedBall) {
  Open();
  ball->SetActive(true);
  // Angles read back as positive degrees: -170 + 360 = 190.
  EXPECT_NEAR(ball->transform().eulerAngles().z, 190, 1e-3);  // -170 degrees
  Step(2);
  auto* body = ball->GetComponent<ww::Rigidbody2D>();
  // One fixed step of (-751.8, -273.6) on a body of mass 1.
  EXPECT_NEAR(body->velocity.y / body->velocity.x, 273.6f / 751.8f, 1e-3);
  EXPECT_GT(body->angularVelocity, 0);
}

struct BombCase {
  const char* name;
  const char* modeKey;  // null: a plain battle
  // Set through GlobalValue in each case, but it counts only when a mode key is set.
  int increase;
  int expected;
};

TEST_F(SpecialTest, BallCrushesTheFirstEnemyPartItStrikes) {
  // The plain case gives the base damage of 500 although its increase is 2. With a mode key the
  // increase multiplies it: 2 * 500 = 1000 and 3 * 500 = 1500.
  const BombCase cases[] = {{"history mode", keys::isLevelHistoryMode, 2, 1000},
                            {"second discovered level", keys::isDiscoveredLevel2, 3, 1500},
                            {"outside upgraded mode", nullptr, 2, 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // World and prefs outlast a case. Without this, the mode key of one row would still be set in
    // the next, and the plain battle would not be plain.
    engine.world().DestroyEverything();
    engine.prefs().DeleteAll();
    Open();
    // Set after DeleteAll, which would wipe the key, and before the launch whose damage depends on
    // it.
    if (c.modeKey) SetPref(c.modeKey, 1);
    GlobalValue::isIncreasesBomb(c.increase);
    // The ball flies left from (0, 1), so an enemy at x = -1.5 stands in its way.
    FixtureEnemy* enemy = Enemy("Skeleton", -1.5f, 0);
    enemy->healthBarOffset = {0, 2};
    Step();
    ball->SetActive(true);
    StepUntil(engine.time().time + 0.3);
    // 0.3 seconds is before the ball's own timer runs out, so only the strike can have ended the
    // flight.
    EXPECT_FALSE(ball->activeSelf());
    ASSERT_EQ(enemy->directDamage.size(), 1u);
    EXPECT_FLOAT_EQ(enemy->directDamage[0], float(c.expected));
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, std::to_string(c.expected));
    EXPECT_EQ(texts[0].color, ww::Color::White());
    EXPECT_EQ(texts[0].fontSize, 30);
    EXPECT_EQ(texts[0].at, ww::Vec2(-1.5f, 1 + 1.8f));
    EXPECT_EQ(ball->transform().position(), ww::Vec3(0, 1, 0));
  }
}

TEST_F(SpecialTest, BallCrushesASolidHeadByCollisionToo) {
  Open();
  FixtureEnemy* enemy = Enemy("Skeleton", -1.5f, 0);
  ww::GameObject* head = enemy->transform().GetChild(0)->gameObject();
  head->name = "HEAD";
  // A solid part meets the ball as a collision and not as a trigger overlap, so this covers the
  // other contact route. The head takes the same 500 as in a plain battle, without a bonus.
  head->GetComponent<ww::BoxCollider2D>()->isTrigger = false;
  Step();
  ball->SetActive(true);
  StepUntil(engine.time().time + 0.3);
  EXPECT_FALSE(ball->activeSelf());
  ASSERT_EQ(enemy->directDamage.size(), 1u);
  EXPECT_FLOAT_EQ(enemy->directDamage[0], 500);
}

TEST_F(SpecialTest, BallPassesObjectsThatAreNotEnemyParts) {
  Open();
  ww::GameObject* crate = engine.world().CreateObject("Crate");
  // From (0, 1) with a slope of 0.364 the ball is at about y = 1 - 1.5 * 0.364 = 0.45 when x is
  // -1.5, so it passes right through the crate.
  crate->transform().setPosition({-1.5f, 0.5f, 0});
  crate->AddComponent<ww::BoxCollider2D>()->isTrigger = true;
  ball->SetActive(true);
  const double t0 = engine.time().time;
  StepUntil(t0 + 0.3);
  EXPECT_TRUE(ball->activeSelf());  // still flying: only the timer ends it
  StepUntil(t0 + 0.4);
  EXPECT_FALSE(ball->activeSelf());
}

// ---------------------------------------------------------------- reach sensor

TEST_F(SpecialTest, ReachSensorReportsEnemiesAndRestsASecond) {
  Open();
  ww::GameObject* s = engine.world().CreateObject("Reach");
  // Kept inactive while it is put together, so that the sensor does not start before myCollider is
  // set.
  s->SetActive(false);
  auto* area = s->AddComponent<ww::BoxCollider2D>();
  // Centred on the origin, the area spans x from -3 to 3 and y from -2 to 2, so the enemy placed
  // at x = 1 below is inside.
  area->size = {6, 4};
  area->isTrigger = true;
  s->AddComponent<BigBallCanExplode>()->myCollider = area;
  s->SetActive(true);
  Step(3);
  EXPECT_EQ(Pref(keys::BigBallCanExplode), 0);
  Enemy("Skeleton", 1, 0);
  Step(2);
  EXPECT_EQ(Pref(keys::BigBallCanExplode), 1);
  EXPECT_EQ(Pref(keys::GunAndSpecialExplode), 1);
  // The sensor turns its own collider off after a report; that is its rest.
  EXPECT_FALSE(area->enabled());
  const double t0 = engine.time().time;
  // An enemy's death clears the flags; the enemy still inside is reported after the rest.
  SetPref(keys::BigBallCanExplode, 0);
  SetPref(keys::GunAndSpecialExplode, 0);
  // The rest lasts about a second: the flags stay clear at 0.9, and by 1.1 the area has come back
  // on and reports the enemy that never left.
  StepUntil(t0 + 0.9);
  EXPECT_EQ(Pref(keys::BigBallCanExplode), 0);
  StepUntil(t0 + 1.1);
  EXPECT_EQ(Pref(keys::BigBallCanExplode), 1);
  EXPECT_EQ(Pref(keys::GunAndSpecialExplode), 1);
}

// ---------------------------------------------------------------- arrow rain

class ArrowRainTest : public ArsenalTest {
 protected:
  ArrowRainTest() { ww::InstallAnimation(engine); }
  // The query is set through a free function and not on the engine, so it would outlive the test,
  // along with the references to test locals that it captures.
  ~ArrowRainTest() override { ww::SetParticleCollisionQuery(nullptr); }

  void Open() {
    AddScene("12", R"({"objects":[
        {"name":"Begin","components":[{"type":"ParticleSystem","rate":20}]},
        {"name":"End","position":[0,8,0],"components":[
          {"type":"ParticleSystem","rate":30,"direction":-90,"speedMin":8,"speedMax":8,"lifetimeMin":2,
           "lifetimeMax":2,"collision":true,"collidesWith":512},
          {"type":"ArrowRainParticle","damage":10}]},
        {"name":"Rain","components":[{"type":"ArrowRainController","beginFX":{"ref":"Begin"},"endFX":{"ref":"End"}}]},
        {"name":"Button","components":[{"type":"ArrowRainBtn"}]}]})");
    Switch("12");
    Step();
    rain = ArrowRainController::Instance.get();
    ASSERT_NE(rain, nullptr);
    begin = engine.world().FindByPath("Begin")->GetComponent<ww::ParticleSystem>();
    end = engine.world().FindByPath("End")->GetComponent<ww::ParticleSystem>();
  }
  ArrowRainController* rain = nullptr;
  ww::ParticleSystem* begin = nullptr;
  ww::ParticleSystem* end = nullptr;
};

TEST_F(ArrowRainTest, VolleyTimeline) {
  Open();
  // Both particle systems have a rate in the scene, yet nothing may fall before the first shot.
  EXPECT_FALSE(begin->emissionEnabled);
  EXPECT_FALSE(end->emissionEnabled);
  engine.world().FindByPath("Button")->GetComponent<ArrowRainBtn>()->Shoot();
  const double t = engine.time().time;
  EXPECT_TRUE(rain->isShooting);
  EXPECT_FLOAT_EQ(rain->lastTimeShot, float(t));
  EXPECT_TRUE(begin->emissionEnabled);
  // Each switch is checked 0.05 seconds on either side. Counted from the shot, the falling arrows
  // start at 2.5, the opening effect stops at 6.5 and the falling arrows stop at 7.5.
  StepUntil(t + 2.45);
  EXPECT_FALSE(end->emissionEnabled);
  StepUntil(t + 2.55);
  EXPECT_TRUE(end->emissionEnabled);
  StepUntil(t + 6.45);
  EXPECT_TRUE(begin->emissionEnabled);
  StepUntil(t + 6.55);
  EXPECT_FALSE(begin->emissionEnabled);
  StepUntil(t + 7.0);
  // Had this call restarted the volley, the arrows would still be falling at 7.55 and isShooting
  // would still be true.
  rain->Shoot();  // still running: ignored
  StepUntil(t + 7.45);
  EXPECT_TRUE(end->emissionEnabled);
  StepUntil(t + 7.55);
  EXPECT_FALSE(end->emissionEnabled);
  EXPECT_FALSE(rain->isShooting);
  rain->Shoot();
  EXPECT_TRUE(rain->isShooting);
}

TEST_F(ArrowRainTest, BattleEndStopsTheRainForGood) {
  Open();
  rain->Shoot();
  // Three seconds in, both effects are emitting (2.5 < 3 < 6.5), so the battle's end has both to
  // stop.
  StepUntil(engine.time().time + 3);
  SetPref(keys::isGameEnd, 1);
  Step();
  EXPECT_FALSE(rain->isShooting);
  EXPECT_FALSE(begin->emissionEnabled);
  EXPECT_FALSE(end->emissionEnabled);
  // Six more seconds pass every later mark of the volley, so a leftover timer would show itself
  // here.
  StepUntil(engine.time().time + 6);
  EXPECT_FALSE(end->emissionEnabled);  // the stopped volley does not come back
  rain->Shoot();
  EXPECT_FALSE(rain->isShooting);
}

TEST_F(ArrowRainTest, ParticleArrowsDamageEnemyPartsOnly) {
  Open();
  FixtureEnemy* enemy = Enemy("Skeleton", 0, 0);
  ww::GameObject* body = enemy->transform().GetChild(0)->gameObject();
  ww::GameObject* ground = Ground();
  bool groundTurn = false;
  // Every other falling arrow lands on the ground instead of the enemy.
  ww::SetParticleCollisionQuery([&](ww::Vec2 from, ww::Vec2 to, uint32_t) -> ww::GameObject* {
    // True only in the step where an arrow crosses y = 2 on its way down, so each falling arrow
    // strikes once. The flag flips first, so the first crossing goes to the ground and the second
    // to the body.
    if (!(from.y > 2 && to.y <= 2)) return nullptr;
    groundTurn = !groundTurn;
    return groundTurn ? ground : body;
  });
  rain->Shoot();
  // Arrows start at 2.5 seconds and fall from y = 8 to 2 at speed 8 in about 0.75, so strikes
  // begin near 3.25 and leave some 0.75 seconds of them, at 30 arrows a second.
  StepUntil(engine.time().time + 4);
  ASSERT_FALSE(enemy->hits.empty());
  for (const auto& h : enemy->hits) {
    EXPECT_FLOAT_EQ(h.damage, 10);
    EXPECT_EQ(h.part, BODYPART::BODY);
    EXPECT_FALSE(h.hadEffect);
  }
}

// ---------------------------------------------------------------- data

TEST_F(ArsenalTest, SpecialWeaponsAreBuiltFromData) {
  AddTemplate(R"({"name":"Specials","children":[
      {"name":"Rain","components":[{"type":"ArrowRainController","timer":4},{"type":"ArrowRainBtn"}]},
      {"name":"Drops","components":[{"type":"ParticleSystem"},{"type":"ArrowRainParticle","damage":12}]},
      {"name":"Ball","components":[{"type":"Rigidbody2D"},{"type":"BigBallCannon","damageBomb":600,"rig":{"ref":"Specials/Ball"}}]},
      {"name":"Reach","components":[{"type":"BoxCollider2D","isTrigger":true},
        {"type":"BigBallCanExplode","myCollider":{"ref":"Specials/Reach"}}]},
      {"name":"PoisonCollider","components":[{"type":"BoxCollider2D","isTrigger":true},
        {"type":"FireCollider","fireCollider":{"ref":"Specials/PoisonCollider"},"multiplyToPoison":20}]},
      {"name":"GunFire","components":[{"type":"GunAndSpecialExplode","explodeCollider":{"ref":"Specials/GunFireCollider"}}]},
      {"name":"GunFireCollider","components":[{"type":"BoxCollider2D","isTrigger":true},
        {"type":"GunAndSpecialCollider","fireCollider":{"ref":"Specials/GunFireCollider"},"myDamageExplode":300}]}]})");
  ww::GameObject* t = content().FindTemplate("Specials");
  ASSERT_NE(t, nullptr);
  // 600 and not the 500 that the ball deals when the scene gives no damageBomb, so the value must
  // have come from the data.
  EXPECT_EQ(t->GetComponentInChildren<BigBallCannon>()->damageBomb, 600);
  EXPECT_FLOAT_EQ(t->GetComponentInChildren<ArrowRainParticle>()->damage, 12);
}

}  // namespace
