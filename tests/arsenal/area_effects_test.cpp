/*
 * Checks weapons that hurt whatever stands in an area: the fire wall and poison cloud, which
 * strike by themselves, and the guns, whose timed cycle opens a damage area for short moments. An
 * area strikes when its trigger box meets an enemy's body zone, deals direct damage and shows a
 * floating number taken from a pool. Object names choose the behaviour, so the same component is
 * tested under several names. Open must come first, since the numbers need the pool and the text
 * manager of that scene. Times are taken from the engine clock after a known event, and strikes
 * are read from the fixture enemies.
 */
#include <gtest/gtest.h>

#include "arsenal/fire_collider.h"
#include "arsenal/gun_and_special_collider.h"
#include "arsenal/gun_and_special_explode.h"
#include "arsenal/player_archer.h"
#include "arsenal_fixture.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/ui_widgets.h"
#include "presentation/floating_text.h"

using namespace wallward;
using arsenal_test::ArsenalTest;
using arsenal_test::FixtureEnemy;
using arsenal_test::Shown;

namespace {

constexpr ww::Color kCyan{0, 1, 1, 1};
constexpr ww::Color kGreen{0, 1, 0, 1};

// A battle scene with pooled damage numbers; areas and enemies are added by the tests.
class AreaTest : public ArsenalTest {
 protected:
  void Open() {
    // Open may be called several times within a test, and the template outlives the scene objects,
    // so it is added only when it is not there yet.
    if (!content().FindTemplate("DamageText"))
      AddTemplate(R"({"name":"DamageText","components":[{"type":"RectTransform"},{"type":"Text"},
          {"type":"FloatingText","floatingText":{"ref":"."}}]})");
    AddScene("12", R"({"objects":[
        {"name":"Pool","components":[{"type":"SpawnSystemHelper","objectsToPreload":[{"template":"DamageText"}],
                                       "objectsToPreloadTimes":[8]}]},
        {"name":"Texts","components":[{"type":"FloatingTextManager","FloatingText":{"template":"DamageText"}}]}]})");
    Switch("12");
    Step();
  }
  std::vector<Shown> Texts() { return arsenal_test::ShownTexts(engine); }
  // A trigger box named `name` at the origin carrying component C, its area set.
  template <class C>
  C* Area(const std::string& name, ww::Vec2 size = {4, 4}) {
    ww::GameObject* go = engine.world().CreateObject(name);
    // Built while inactive so that the component wakes with its box already assigned and sized.
    go->SetActive(false);
    auto* box = go->AddComponent<ww::BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    C* c = go->AddComponent<C>();
    c->fireCollider = box;
    go->SetActive(true);
    return c;
  }
  // A head zone above the fixture enemy's body.
  void AddHead(FixtureEnemy* enemy) {
    // A child of the enemy on the enemy layer, so it moves with the enemy and an area meets it as
    // a separate zone with its own name.
    ww::GameObject* head = engine.world().CreateObject("Head");
    head->layer = arsenal_test::kEnemy;
    head->transform().SetParent(&enemy->transform(), false);
    head->transform().setLocalPosition({0, 0.8f, 0});
    auto* box = head->AddComponent<ww::BoxCollider2D>();
    box->size = {0.4f, 0.4f};
    box->isTrigger = true;
  }
};

// ---------------------------------------------------------------- fire wall and poison cloud

struct FireCase {
  const char* name;
  const char* object;
  const char* upgradeKey;  // null: a plain battle
  bool dodge;
  int expectedDamage;
  const char* expectedText;
  ww::Color color;
  int fontSize;
};

// Boosts are stored in every case but count only in the upgraded modes: the plain fire wall stays
// at 100, history mode gives 100 * 2 * 3 = 600, and the dodge round has a fixed 1000. The fire
// wall shows twice what it deals, 600 as 1200, while the poison cloud shows the damage itself.
TEST_F(AreaTest, FireWallAndPoisonCloudStrikes) {
  const FireCase cases[] = {
      {"fire wall outside upgraded mode", "FireWall", nullptr, false, 100, "200", ww::Color::Yellow(), 30},
      {"fire wall in history mode", "FireWall", keys::isLevelHistoryMode, false, 100 * 2 * 3, "1200",
       ww::Color::Yellow(), 30},
      {"fire wall in the dodge round", "FireWall", nullptr, true, 1000, "2000", ww::Color::Yellow(), 30},
      {"poison cloud outside upgraded mode", "PoisonCollider", nullptr, false, 3000, "3000", kGreen, 28},
      {"poison cloud upgraded", "PoisonCollider", keys::isDiscoveredLevel2, false, 6000, "6000", kGreen, 28},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The world and the preferences are emptied before the case stores its own, or a flag from the
    // row before would decide this row's damage.
    engine.world().DestroyEverything();
    engine.prefs().DeleteAll();
    if (c.upgradeKey) SetPref(c.upgradeKey, 1);
    if (c.dodge) SetPref(keys::isMinigameDodge, 1);
    GlobalValue::isIncreasesFire(2);
    GlobalValue::isIncreasesFireElixir(3);
    GlobalValue::isIncreasesPoisonElixir(2);
    Open();
    // The name is the only thing that tells a fire wall from a poison cloud here; the component is
    // the same.
    Area<FireCollider>(c.object);
    Step();
    FixtureEnemy* enemy = Enemy("Skeleton", 0.5f, 0);
    enemy->healthBarOffset = {0, 2};
    Step(2);
    ASSERT_EQ(enemy->directDamage.size(), 1u);
    EXPECT_FLOAT_EQ(enemy->directDamage[0], float(c.expectedDamage));
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.expectedText);
    EXPECT_EQ(texts[0].color, c.color);
    EXPECT_EQ(texts[0].fontSize, c.fontSize);
    // The number's place depends on the enemy's bar offset: with an offset of 2, it appears 1.8
    // above the enemy's height of 1.
    EXPECT_EQ(texts[0].at, ww::Vec2(0.5f, 1 + 1.8f));
  }
}

// The box switches itself off after a strike and on again a second later, which makes those still
// inside count as entering anew. Enemies that entered in the same frame are all struck, although
// the first of them already closes the box.
TEST_F(AreaTest, FireWallRestsASecondThenStrikesWhatIsStillInside) {
  Open();
  FireCollider* fire = Area<FireCollider>("FireWall");
  Step();
  FixtureEnemy* a = Enemy("A", -1, 0);
  FixtureEnemy* b = Enemy("B", 1, 0);
  Step(2);
  const double t0 = engine.time().time;
  EXPECT_EQ(a->directDamage.size(), 1u);  // every enemy entering is struck
  EXPECT_EQ(b->directDamage.size(), 1u);
  EXPECT_FALSE(fire->fireCollider->enabled());
  // The two checks sit on either side of the one-second rest, with room for a few frames of delay.
  StepUntil(t0 + 0.95);
  EXPECT_EQ(a->directDamage.size(), 1u);
  StepUntil(t0 + 1.1);
  EXPECT_EQ(a->directDamage.size(), 2u);
  EXPECT_EQ(b->directDamage.size(), 2u);
}

// The name of the touched zone decides. A body zone would add a number to the strike, so one
// strike without text shows that only the head was hit.
TEST_F(AreaTest, HeadsAreStruckWithoutTextAndOtherObjectsIgnored) {
  Open();
  Area<FireCollider>("FireWall");
  Step();
  ww::GameObject* crate = engine.world().CreateObject("Crate");
  crate->AddComponent<ww::BoxCollider2D>()->isTrigger = true;
  crate->AddComponent<FixtureEnemy>();  // an enemy, but the object is not a body part
  FixtureEnemy* enemy = Enemy("Skeleton", 0, 0);
  enemy->transform().GetChild(0)->gameObject()->name = "Legs";  // only the head counts now
  AddHead(enemy);
  Step(2);
  ASSERT_EQ(enemy->directDamage.size(), 1u);
  EXPECT_TRUE(crate->GetComponent<FixtureEnemy>()->directDamage.empty());
  EXPECT_TRUE(Texts().empty());
}

// Ending the battle during the rest must leave the box closed for good. Two seconds are waited
// because the rest alone takes one, and a loop still running would have opened the box again.
TEST_F(AreaTest, BattleEndStopsTheFireLoop) {
  Open();
  FireCollider* fire = Area<FireCollider>("FireWall");
  Step();
  Enemy("Skeleton", 0, 0);
  Step(2);
  SetPref(keys::isGameEnd, 1);
  Step();
  EXPECT_FALSE(fire->isStopCoroutine);
  StepUntil(engine.time().time + 2);
  EXPECT_FALSE(fire->fireCollider->enabled());  // the rest was cut: no more strikes
}

// ---------------------------------------------------------------- guns

class GunTest : public AreaTest {
 protected:
  // A gun named `gun` with its picture, an archer that sees an enemy, and its
  // damage area named `area` (4 wide) at the origin.
  void Build(const std::string& gun, const std::string& area, int damage = 250) {
    // Three enemies stand inside the area from the start, more than a gun strikes in one opening,
    // so the tests can see the limit on strikes.
    Open();
    ww::GameObject* a = engine.world().CreateObject("Archer");
    archer = a->AddComponent<Player_Archer>();
    // Disabled so that its own search cannot overwrite the sighting set by hand on the next line.
    archer->SetEnabled(false);
    archer->ThereIsEnemy = true;
    collider = Area<GunAndSpecialCollider>(area);
    collider->myDamageExplode = damage;
    ww::GameObject* g = engine.world().CreateObject(gun);
    // Kept inactive until picture, box and archer are assigned, because activation hides the
    // picture and closes the box, as checked below.
    g->SetActive(false);
    picture = engine.world().CreateObject("Picture");
    explode = g->AddComponent<GunAndSpecialExplode>();
    explode->objGun = picture;
    explode->explodeCollider = collider->fireCollider;
    explode->archer = archer;
    g->SetActive(true);
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_FALSE(collider->fireCollider->enabled());
    for (float x : {-1.f, 0.f, 1.f}) enemies.push_back(Enemy("E" + std::to_string(int(x)), x, 0));
    // Stored last: this flag is one of the two conditions for a cycle, so none can begin before
    // the scene is complete.
    SetPref(keys::GunAndSpecialExplode, 1);
  }
  // Adds up the strikes on all the enemies, so a strike on any of them counts and it does not
  // matter which one was hit.
  int Strikes() const {
    int n = 0;
    for (auto* e : enemies) n += int(e->directDamage.size());
    return n;
  }
  // Steps until `until` seconds after `t0`, noting when strikes happen.
  std::vector<double> StrikeTimes(double t0, double until) {
    // Both limits count from t0, not from the call: with t0 and 7.95, a call made at 2.3 s watches
    // the remaining 5.65 s. Strikes that came before the call are left out, and several in one
    // frame get the same time.
    std::vector<double> times;
    int seen = Strikes();
    while (engine.time().time < t0 + until) {
      Step();
      for (int n = Strikes(); seen < n; ++seen) times.push_back(engine.time().time - t0);
    }
    return times;
  }

  Player_Archer* archer = nullptr;
  GunAndSpecialCollider* collider = nullptr;
  GunAndSpecialExplode* explode = nullptr;
  ww::GameObject* picture = nullptr;
  std::vector<FixtureEnemy*> enemies;
};

// The picture appears at about 2.25 s, the area opens at about 3.75 and 3.95 s, and the cycle
// resets at 8 s. Three enemies are inside, yet each opening strikes one part, which gives two
// strikes. The damage is 250 * 2 = 500 and is shown undoubled, unlike the fire wall's.
TEST_F(GunTest, FireGunCycleStrikesAtMostTwoPartsAtItsTwoOpenings) {
  GlobalValue::isIncreasesFireElixir(2);
  Build("GunFire", "GunFireCollider");
  Step();
  // The flag is true while the gun is ready and false during a cycle, so false here makes this
  // frame the zero point for all the times below.
  ASSERT_FALSE(explode->isExplode);  // the cycle began this frame
  const double t0 = engine.time().time;
  StepUntil(t0 + 2.2);
  EXPECT_FALSE(picture->activeSelf());
  StepUntil(t0 + 2.3);
  EXPECT_TRUE(picture->activeSelf());
  auto times = StrikeTimes(t0, 7.95);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[0], 3.75, 0.05);
  EXPECT_NEAR(times[1], 3.95, 0.05);
  EXPECT_TRUE(picture->activeSelf());
  StepUntil(t0 + 8.02);
  EXPECT_FALSE(picture->activeSelf());  // reset at 8.0 s
  // Each strike deals the area's damage with the fire elixir and shows it in yellow.
  for (auto* e : enemies)
    for (float d : e->directDamage) EXPECT_FLOAT_EQ(d, 500);
  auto texts = Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].text, "500");
  EXPECT_EQ(texts[0].color, ww::Color::Yellow());
  EXPECT_EQ(texts[0].fontSize, 30);
}

// One opening per cycle, at about 2.25 s, and again one strike although three enemies are inside.
// With a reset at 4 s the second comes at about 6.25 s. The damage is 100 * 3 = 300.
TEST_F(GunTest, LightningCycleOpensOnceAndRepeatsEveryFourSeconds) {
  GlobalValue::isIncreasesEletricElixir(3);
  Build("GunEletric", "GunEletricCollider", 100);
  Step();
  const double t0 = engine.time().time;
  auto times = StrikeTimes(t0, 7.9);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[0], 2.25, 0.05);
  EXPECT_NEAR(times[1], 4.0 + 2.25, 0.07);  // the next cycle starts the frame after the reset
  for (auto* e : enemies)
    for (float d : e->directDamage) EXPECT_FLOAT_EQ(d, 300);
  auto texts = Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].text, "300");
  EXPECT_EQ(texts[0].color, kCyan);
  EXPECT_EQ(texts[0].fontSize, 28);
}

// A cycle needs both the flag and a sighted enemy, so each is taken away in turn. An area with an
// unknown name still opens and strikes on time, but deals 0 and shows no number.
TEST_F(GunTest, NoCycleWithoutReachOrEnemyAndAStrangeAreaDealsNothing) {
  Build("GunFire", "SomeCollider");
  SetPref(keys::GunAndSpecialExplode, 0);
  Step();
  EXPECT_TRUE(explode->isExplode);
  SetPref(keys::GunAndSpecialExplode, 1);
  archer->ThereIsEnemy = false;
  Step();
  EXPECT_TRUE(explode->isExplode);
  archer->ThereIsEnemy = true;
  Step();
  EXPECT_FALSE(explode->isExplode);
  const double t0 = engine.time().time;
  auto times = StrikeTimes(t0, 4.2);
  ASSERT_EQ(times.size(), 2u);  // both windows strike, for nothing
  for (auto* e : enemies)
    for (float d : e->directDamage) EXPECT_FLOAT_EQ(d, 0);
  EXPECT_TRUE(Texts().empty());
}

// A running cycle would leave the flag false for seconds. Finding it true after every frame shows
// that a gun without a known name ends its cycle in the frame it began.
TEST_F(GunTest, GunOfAnotherNameResetsAtOnce) {
  Build("Gun", "GunFireCollider");
  for (int i = 0; i < 30; ++i) {
    Step();
    EXPECT_TRUE(explode->isExplode);
  }
  EXPECT_EQ(Strikes(), 0);
}

// Deactivation cuts the cycle short, so its own reset never comes. Activation has to restore the
// ready flag and hide the picture, or the gun would wait for ever with the flag false.
TEST_F(GunTest, DeactivatedMidCycleTheGunIsReadyAgainWhenBack) {
  Build("GunFire", "GunFireCollider");
  Step();
  // Between the picture's appearance at about 2.25 s and the first opening at about 3.75 s, so the
  // cycle is plainly under way when it is cut.
  StepUntil(engine.time().time + 3);
  EXPECT_TRUE(picture->activeSelf());
  explode->gameObject()->SetActive(false);
  Step();
  explode->gameObject()->SetActive(true);
  EXPECT_TRUE(explode->isExplode);
  EXPECT_FALSE(picture->activeSelf());
  Step();
  EXPECT_FALSE(explode->isExplode);  // a new cycle
}

}  // namespace
