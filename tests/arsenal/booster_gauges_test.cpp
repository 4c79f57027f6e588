/*
 * Tests the gauges that charge the boosters: how fast they fill, when a full one is used, what its
 * use changes and when it ends. Open builds the battle by hand around an ArcherManager, with modes
 * and purchases stored beforehand and the enemy signal set on the archer afterwards. Gauges are
 * then filled step by step through Beat, which can trigger automatic use, or at once through
 * SetFill. Two tests load the command from scene text instead, because they check the objects it
 * refers to.
 */
#include <gtest/gtest.h>

#include "arsenal/archer_manager.h"
#include "arsenal/player_archer.h"
#include "arsenal/the_fortrest.h"
#include "arsenal_fixture.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/animator.h"
#include "platform/ui_widgets.h"
#include "waves/level_enemy_manager.h"

using namespace wallward;
using arsenal_test::ArsenalTest;

namespace {

// A battle with the archer command, one archer whose enemy signal the test sets, the
// five gauges (empty), the wave spawner, the fortress and, when asked, the menu's
// booster buttons.
class BoosterTest : public ArsenalTest {
 protected:
  // The buttons are static and outlive a test, so they are cleared at both ends; a later battle
  // could otherwise find buttons of a destroyed world.
  BoosterTest() { ArcherBoosters::buttons = {}; }
  ~BoosterTest() override { ArcherBoosters::buttons = {}; }

  void Open(const std::string& scene = "12", bool withButtons = false) {
    AddScene(scene, R"({"objects":[]})");
    Switch(scene);
    if (withButtons) {
      auto button = [&](const char* name) {
        ww::GameObject* go = engine.world().CreateObject(name);
        go->AddComponent<ww::Button>();
        return go;
      };
      ArcherBoosters::buttons = {button("Bomb"), button("Shield"), button("Stun"), button("Damage"), button("Archer")};
    }
    ww::GameObject* a = engine.world().CreateObject("Archer");
    archer = a->AddComponent<Player_Archer>();
    archer->SetEnabled(false);  // its own targeting stays out; the test sets the signal
    archer->isAvailable = false;

    engine.world().CreateObject("Spawner")->AddComponent<LevelEnemyManager>();
    fortress = engine.world().CreateObject("Fortress")->AddComponent<TheFortrest>();
    menu = Menu();

    ww::GameObject* m = engine.world().CreateObject("ArcherManager");
    // The object stays inactive while the archer, gauges and effects are assigned, so that the
    // command finds them in place once it is switched on.
    m->SetActive(false);
    am = m->AddComponent<ArcherManager>();
    am->archers = {archer};
    auto gauge = [&](const char* name) {
      ww::GameObject* go = engine.world().CreateObject(name);
      go->AddComponent<ww::Image>()->fillAmount = 0;
      return go;
    };
    am->boosters.skill.image = gauge("GaugeSkill");
    am->boosters.shield.image = gauge("GaugeShield");
    am->boosters.slow.image = gauge("GaugeSlow");
    am->boosters.damage.image = gauge("GaugeDamage");
    am->boosters.archer.image = gauge("GaugeArcher");
    animSkill = am->boosters.skill.image->AddComponent<ww::Animator>();
    // Starts disabled, so that a test finding it enabled knows the full gauge switched it on.
    animSkill->SetEnabled(false);
    am->boosters.skill.readyAnim = animSkill;
    for (const char* name : {"Ball", "ShieldFx", "SlowFx", "DamageFx"}) {
      ww::GameObject* go = engine.world().CreateObject(name);
      go->SetActive(false);
    }
    am->boosters.skill.effect = engine.world().FindByPath("Ball");
    am->boosters.shield.effect = engine.world().FindByPath("ShieldFx");
    am->boosters.slow.effect = engine.world().FindByPath("SlowFx");
    am->boosters.damage.effect = engine.world().FindByPath("DamageFx");
    m->SetActive(true);
    Step();
  }

  float Fill(const ww::Ref<ww::GameObject>& gauge) { return ArcherBoosters::GaugeFill(gauge.get()); }
  // Writes the image only, so no ready animation or automatic use follows, as it could after Beat.
  void SetFill(const ww::Ref<ww::GameObject>& gauge, float f) { gauge->GetComponent<ww::Image>()->fillAmount = f; }
  ww::Button* ButtonOf(const ww::Ref<ww::GameObject>& go) { return go->GetComponent<ww::Button>(); }
  // One automatic beat's fill step, as the full automatic mode makes it.
  void Beat(int n = 1) {
    // Fill is called without advancing the engine, so the beat counts in the tests do not depend
    // on frame times.
    for (int i = 0; i < n; ++i) am->boosters.Fill(*am, 1.0f, am->boosters.useAutomatically, true);
  }

  ArcherManager* am = nullptr;
  Player_Archer* archer = nullptr;
  TheFortrest* fortress = nullptr;
  arsenal_test::RecordingMenu* menu = nullptr;
  ww::Animator* animSkill = nullptr;
};

TEST_F(BoosterTest, GaugesFillAfterTheirNumberOfBeats) {
  SetPref(keys::SpecialShieldUse, 1);
  SetPref(keys::SpecialSlowUse, 1);
  SetPref(keys::SpecialDamageUse, 1);
  Open();
  // A gauge that uses itself could empty on filling, and the check that it stays at 1 would fail.
  am->boosters.skill.usesItself = am->boosters.shield.usesItself = am->boosters.slow.usesItself =
      am->boosters.damage.usesItself = am->boosters.archer.usesItself = false;  // watch the fill only
  struct Gauge {
    const char* name;
    ww::Ref<ww::GameObject> image;
    int beats;
  };
  // The beat counts fit a step of 0.03 times the number in brackets. The slow gauge gains 0.012 a
  // beat, so 83 beats give 0.996 and the 84th reaches 1; the big ball gains 0.024, so 41 beats
  // give 0.984 and the 42nd fills it.
  const Gauge gauges[] = {{"big ball (0.8)", am->boosters.skill.image, 42},
                          {"shield (0.8)", am->boosters.shield.image, 42},
                          {"slow (0.4)", am->boosters.slow.image, 84},
                          {"damage (0.5)", am->boosters.damage.image, 67},
                          {"archer (2)", am->boosters.archer.image, 17}};
  for (int beat = 1; beat <= 84; ++beat) {
    Beat();
    for (const auto& g : gauges) {
      SCOPED_TRACE(std::string(g.name) + " beat " + std::to_string(beat));
      if (beat < g.beats) EXPECT_LT(Fill(g.image), 1.f);
      else EXPECT_FLOAT_EQ(Fill(g.image), 1.f);
    }
  }
  EXPECT_TRUE(animSkill->enabled());  // the ready animation runs
}

TEST_F(BoosterTest, BoughtGaugesFillOnlyWhenBoughtAndNotWithoutSpawner) {
  Open();
  // Nothing has been bought, so only the big ball and not the shield, slow or damage gauge may
  // charge.
  Beat(3);
  EXPECT_GT(Fill(am->boosters.skill.image), 0.f);
  EXPECT_EQ(Fill(am->boosters.shield.image), 0.f);
  EXPECT_EQ(Fill(am->boosters.slow.image), 0.f);
  EXPECT_EQ(Fill(am->boosters.damage.image), 0.f);

  const float before = Fill(am->boosters.skill.image);
  // Exact equality fits here, as no fill at all may happen. The dodge key is cleared again before
  // the spawner is stopped, so each block is tested alone.
  SetPref(keys::isMinigameDodge, 1);
  Beat();
  EXPECT_EQ(Fill(am->boosters.skill.image), before);
  SetPref(keys::isMinigameDodge, 0);
  LevelEnemyManager::Instance->isStartEnemySpawn = false;
  Beat();
  EXPECT_EQ(Fill(am->boosters.skill.image), before);
}

TEST_F(BoosterTest, FullSlowGaugeFiresAtTheBeatItFillsWithAnEnemyPresent) {
  SetPref(keys::SpecialSlowUse, 1);
  SetPref(keys::GameMode100Idle, 1);
  Open();
  ASSERT_TRUE(am->modes.fullAuto);
  archer->ThereIsEnemy = true;
  // After 83 beats the gauge is at 0.996 and must not fire. The next beat fills and uses it in the
  // same call, which is why it already reads 0 afterwards.
  Beat(83);
  EXPECT_EQ(Pref(keys::isSlowBoosterEnabled), 0);
  Beat();
  EXPECT_EQ(Pref(keys::isSlowBoosterEnabled), 1);
  EXPECT_EQ(Fill(am->boosters.slow.image), 0.f);
  EXPECT_TRUE(am->boosters.slowHealing);
  EXPECT_TRUE(am->boosters.slow.effect->activeSelf());
}

TEST_F(BoosterTest, TheCommandsOwnBeatsFireTheSlowBoosterAtTheEightyFourthBeat) {
  SetPref(keys::SpecialSlowUse, 1);
  SetPref(keys::GameMode100Idle, 1);
  Open();
  am->boosters.archer.image = nullptr;  // no archer booster speeding the beats up
  archer->ThereIsEnemy = true;
  int beats = 0;
  float last = am->beat.lastTimeShootAuto;
  // Here the engine's own frames drive the filling. A change of lastTimeShootAuto marks a beat,
  // and it is counted before the loop looks at the key again, so the result includes the firing
  // beat. If 100 beats pass without a use, the loop ends and the check below fails.
  while (Pref(keys::isSlowBoosterEnabled) == 0 && beats < 100) {
    Step();
    if (am->beat.lastTimeShootAuto != last) {
      ++beats;
      last = am->beat.lastTimeShootAuto;
    }
  }
  EXPECT_EQ(beats, 84);
}

TEST_F(BoosterTest, FullSlowGaugeWaitsForAnEnemy) {
  SetPref(keys::SpecialSlowUse, 1);
  SetPref(keys::GameMode100Idle, 1);
  Open();
  // Six beats past full with no enemy signal: the gauge holds at 1, and the first beat after the
  // signal uses it.
  Beat(90);
  EXPECT_EQ(Pref(keys::isSlowBoosterEnabled), 0);
  EXPECT_FLOAT_EQ(Fill(am->boosters.slow.image), 1.f);
  archer->ThereIsEnemy = true;
  Beat();
  EXPECT_EQ(Pref(keys::isSlowBoosterEnabled), 1);
}

TEST_F(BoosterTest, PartialModeLeavesFullGaugesToThePlayer) {
  SetPref(keys::SpecialSlowUse, 1);
  SetPref(keys::GameMode25Idle, 1);
  Open("12", true);
  ASSERT_TRUE(am->modes.partialAuto);
  archer->ThereIsEnemy = true;
  // Sixteen beats past full with an enemy present would have fired in full automatic mode; here
  // the booster waits for the button press below.
  Beat(100);
  EXPECT_EQ(Pref(keys::isSlowBoosterEnabled), 0);
  ww::Button* stun = ButtonOf(ArcherBoosters::buttons.slow);
  EXPECT_TRUE(stun->enabled());
  EXPECT_TRUE(stun->interactable);
  stun->Press();
  EXPECT_EQ(Pref(keys::isSlowBoosterEnabled), 1);
  // The archer booster runs by itself in both modes; its button never reacts.
  EXPECT_FALSE(ButtonOf(ArcherBoosters::buttons.archer)->enabled());
}

TEST_F(BoosterTest, ButtonStatesWhileFillingFollowTheMode) {
  struct Case {
    const char* name;
    const char* modeKey;
    bool enabled, interactable;
  };
  // While the gauge fills, partial mode keeps the button enabled but not interactable. Full mode
  // does the reverse: the component is disabled and interactable stays true.
  const Case cases[] = {{"partial", keys::GameMode25Idle, true, false}, {"full", keys::GameMode100Idle, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The old world and keys must go before the next case, and the mode key must be stored before
    // Open, because the command takes its mode from the store as it starts.
    engine.world().DestroyEverything();
    engine.prefs().DeleteAll();
    SetPref(c.modeKey, 1);
    Open(c.name, true);
    Beat();
    ww::Button* bomb = ButtonOf(ArcherBoosters::buttons.bomb);
    EXPECT_EQ(bomb->enabled(), c.enabled);
    EXPECT_EQ(bomb->interactable, c.interactable);
    ww::Button* archerButton = ButtonOf(ArcherBoosters::buttons.archer);
    EXPECT_FALSE(archerButton->enabled());
    EXPECT_TRUE(archerButton->interactable);
  }
}

TEST_F(BoosterTest, ShieldFiresByItselfOnlyOnceTheEnemiesAttacked) {
  SetPref(keys::SpecialShieldUse, 1);
  SetPref(keys::GameMode100Idle, 1);
  Open("12", true);
  archer->ThereIsEnemy = true;
  // The shield fills in 42 beats, so after 50 only useAutoShieldBoost is missing. Setting that key
  // after Open is enough for the very next beat to use the gauge.
  Beat(50);
  EXPECT_EQ(Pref(keys::isShieldBoosterEnabled), 0);
  EXPECT_FLOAT_EQ(Fill(am->boosters.shield.image), 1.f);
  EXPECT_FALSE(ButtonOf(ArcherBoosters::buttons.shield)->interactable);
  SetPref(keys::useAutoShieldBoost, 1);
  Beat();
  EXPECT_EQ(Pref(keys::isShieldBoosterEnabled), 1);
  EXPECT_EQ(Fill(am->boosters.shield.image), 0.f);
}

// One use lasts 2.22 seconds. The second starts about 1 second after the first and so ends near
// first + 3.22; the end of the first use must not switch off the flag they share.
TEST_F(BoosterTest, SecondShieldUseProtectsUntilItsOwnEnd) {
  Open();
  archer->ThereIsEnemy = true;
  SetFill(am->boosters.shield.image, 1);
  am->UseBoosterShield();
  const double first = engine.time().time;
  Step();
  StepUntil(first + 1.0);
  SetFill(am->boosters.shield.image, 1);
  am->UseBoosterShield();
  const double second = engine.time().time;
  StepUntil(first + 2.4);  // the first use alone would have ended here
  EXPECT_EQ(Pref(keys::isShieldBoosterEnabled), 1);
  const float health = fortress->currentHealth;
  // A real blow is tried as well as the flag: with the shield up, 100 damage leaves the health
  // unchanged.
  fortress->TakeDamage(100, {}, {}, nullptr, BODYPART::NONE, nullptr);
  EXPECT_FLOAT_EQ(fortress->currentHealth, health);
  StepUntil(second + 2.18);
  EXPECT_EQ(Pref(keys::isShieldBoosterEnabled), 1);
  StepUntil(second + 2.26);
  EXPECT_EQ(Pref(keys::isShieldBoosterEnabled), 0);
}

TEST_F(BoosterTest, TimedBoostersEndAfterTheirTime) {
  struct Case {
    const char* name;
    void (ArcherManager::*use)();
    BoosterGauge ArcherBoosters::*gauge;
    const char* flag;
    double duration;
  };
  // Durations are in seconds. The member pointers let one loop body run three boosters, each
  // through its own use method and gauge.
  const Case cases[] = {
      {"shield", &ArcherManager::UseBoosterShield, &ArcherBoosters::shield, keys::isShieldBoosterEnabled, 2.22},
      {"slow", &ArcherManager::UseBoosterSlow, &ArcherBoosters::slow, keys::isSlowBoosterEnabled, 3.5},
      {"damage", &ArcherManager::UseBoosterDamage, &ArcherBoosters::damage, keys::isDamageBoosterEnabled, 3.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine.world().DestroyEverything();
    engine.prefs().DeleteAll();
    Open(c.name);
    archer->ThereIsEnemy = true;
    SetFill((am->boosters.*c.gauge).image, 1);
    (am->*c.use)();
    // No frame runs between the use and this reading, so t0 is the booster's start. The checks
    // leave 0.05 on either side: the shield must be on at 2.17 and off at 2.27.
    const double t0 = engine.time().time;
    EXPECT_EQ(Pref(c.flag), 1);
    StepUntil(t0 + c.duration - 0.05);
    EXPECT_EQ(Pref(c.flag), 1);
    StepUntil(t0 + c.duration + 0.05);
    EXPECT_EQ(Pref(c.flag), 0);
  }
}

TEST_F(BoosterTest, UsesThatMayNotActKeepTheGauge) {
  Open();
  SetFill(am->boosters.skill.image, 1);
  // Each of the three refused ball uses breaks one condition and keeps the others met: first the
  // enemy, then the ball's reach, then the running clock. The gauge must stay at 1, so a refused
  // use costs nothing.
  SetPref(keys::BigBallCanExplode, 1);
  am->UseBoosterSkill();  // no enemy present
  EXPECT_FLOAT_EQ(Fill(am->boosters.skill.image), 1.f);
  archer->ThereIsEnemy = true;
  SetPref(keys::BigBallCanExplode, 0);
  am->UseBoosterSkill();  // nothing in the ball's reach
  EXPECT_FLOAT_EQ(Fill(am->boosters.skill.image), 1.f);
  SetPref(keys::BigBallCanExplode, 1);
  engine.time().timeScale = 0;
  am->UseBoosterSkill();  // paused
  EXPECT_FLOAT_EQ(Fill(am->boosters.skill.image), 1.f);
  engine.time().timeScale = 1;
  // An enemy is present and time runs again, so only the missing 0.01 stops this use.
  SetFill(am->boosters.damage.image, 0.99f);
  am->UseBoosterDamage();  // not full
  EXPECT_EQ(Pref(keys::isDamageBoosterEnabled), 0);

  am->UseBoosterSkill();
  EXPECT_EQ(Fill(am->boosters.skill.image), 0.f);
  EXPECT_TRUE(am->boosters.skill.effect->activeSelf());
  EXPECT_EQ(Pref(keys::BigBallCanExplode), 0);
  EXPECT_FALSE(animSkill->enabled());
}

TEST_F(BoosterTest, ArcherBoosterSpeedsTheGaugesForThreeSeconds) {
  Open();  // manual play: no beat refills the gauge meanwhile
  SetFill(am->boosters.archer.image, 1);
  am->UseBoosterArcher();  // no enemy needed
  // The rate halves from 0.2 to 0.1 and returns after 3 seconds, checked 0.1 second before and
  // after that moment.
  EXPECT_FLOAT_EQ(am->boosters.cooldownRate, 0.1f);
  const double t0 = engine.time().time;
  StepUntil(t0 + 2.9);
  EXPECT_FLOAT_EQ(am->boosters.cooldownRate, 0.1f);
  StepUntil(t0 + 3.1);
  EXPECT_FLOAT_EQ(am->boosters.cooldownRate, 0.2f);
}

TEST_F(BoosterTest, AutomaticBeatsFillTheGaugesOnlyInTheAutomaticModes) {
  Open();  // manual play
  StepUntil(2);
  EXPECT_EQ(Fill(am->boosters.skill.image), 0.f);
  engine.world().DestroyEverything();
  SetPref(keys::GameMode100Idle, 1);
  Open("13");
  // Measured from the current time, since the manual half has already used up the first 2 seconds.
  StepUntil(engine.time().time + 2);
  EXPECT_GT(Fill(am->boosters.skill.image), 0.f);
}

TEST_F(BoosterTest, SlowBoosterHealsTheFortressEveryFrame) {
  SetPref(keys::lifeStealX, 4);
  Open();
  archer->ThereIsEnemy = true;
  fortress->currentHealth = 500;
  SetFill(am->boosters.slow.image, 1);
  am->UseBoosterSlow();
  const double t0 = engine.time().time;
  Step();
  // The heal is 3 a frame without lifeStealX, as the next test shows. With 4 it is 12, so 500
  // becomes 512 and then 524.
  EXPECT_FLOAT_EQ(fortress->currentHealth, 512);
  Step();
  EXPECT_FLOAT_EQ(fortress->currentHealth, 524);
  EXPECT_FLOAT_EQ(menu->healthbar.back().first, 524);
  // From 5 below the maximum a heal of 12 would overshoot by 7, so this frame has to be capped.
  fortress->currentHealth = fortress->maxHealth - 5;
  Step();
  EXPECT_FLOAT_EQ(fortress->currentHealth, fortress->maxHealth);  // never above the maximum
  StepUntil(t0 + 3.6);
  fortress->currentHealth = 100;
  Step();
  EXPECT_FLOAT_EQ(fortress->currentHealth, 100);  // the healing ended with the booster
}

TEST_F(BoosterTest, SlowBoosterHealsThreeAFrameByDefault) {
  Open();
  archer->ThereIsEnemy = true;
  fortress->currentHealth = 500;
  SetFill(am->boosters.slow.image, 1);
  am->UseBoosterSlow();
  // lifeStealX is not stored in this test, so the heal falls back to 3 and 500 becomes 503.
  Step();
  EXPECT_FLOAT_EQ(fortress->currentHealth, 503);
}

struct SpecialCase {
  const char* level;
  bool activated;
};

TEST_F(BoosterTest, BoughtSpecialsAreActivatedExceptOnSomeLevels) {
  const SpecialCase cases[] = {{"12", true}, {"4", false}, {"701", false}, {"705", false}, {"707", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    engine.world().DestroyEverything();
    engine.prefs().DeleteAll();
    // All seven specials are bought for each level, so only the level can explain objects that
    // stay hidden.
    for (const char* k : {keys::SpecialFireUse, keys::SpecialShieldUse, keys::SpecialSlowUse, keys::SpecialDamageUse,
                          keys::PoisonCloudUse, keys::FireSuperWeaponUse, keys::LightningSuperWeaponUse})
      SetPref(k, 1);
    // The command is part of the scene text and finds its objects by name. They start inactive, so
    // an active one shows that the command switched it on.
    AddScene(c.level, R"({"objects":[
        {"name":"Fire","active":false},{"name":"ShieldPanel","active":false},{"name":"SlowPanel","active":false},
        {"name":"DamagePanel","active":false},{"name":"Poison","active":false},{"name":"GunFire","active":false},
        {"name":"GunEletric","active":false},
        {"name":"Command","components":[{"type":"ArcherManager","objSpecialFire":{"ref":"Fire"},
          "objSpecialShield":{"ref":"ShieldPanel"},"objSpecialSlow":{"ref":"SlowPanel"},
          "objSpecialDamage":{"ref":"DamagePanel"},"objPoisonCloud":{"ref":"Poison"},
          "objGunFire":{"ref":"GunFire"},"objGunEletric":{"ref":"GunEletric"}}]}]})");
    Switch(c.level);
    Step();
    for (const char* name : {"Fire", "ShieldPanel", "SlowPanel", "DamagePanel", "Poison", "GunFire", "GunEletric"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(engine.world().FindByPath(name)->activeSelf(), c.activated);
    }
    EXPECT_EQ(ArcherManager::Instance->boosters.specialsLoaded, c.activated);
    EXPECT_EQ(Pref(keys::objSpecialFire), c.activated ? 1 : 0);
  }
}

TEST_F(BoosterTest, ButtonsCallTheBoostersAndTheBallGaugeStartsEmpty) {
  Open("12", true);
  EXPECT_EQ(Fill(am->boosters.skill.image), 0.f);
  archer->ThereIsEnemy = true;
  // With the enemy signal and a full gauge already in place, the press succeeds only if the
  // command has connected the button to its booster.
  SetFill(am->boosters.damage.image, 1);
  ButtonOf(ArcherBoosters::buttons.damage)->Press();
  EXPECT_EQ(Pref(keys::isDamageBoosterEnabled), 1);
}

TEST_F(BoosterTest, LegendaryLevelsHideTheItemsUntilChosen) {
  // The first six objects start active, so that hiding them can be seen; ButtonBoost and Weapons
  // start inactive, so that showing them can.
  AddScene("513", R"({"objects":[
      {"name":"ImageSlow"},{"name":"ImageShield"},{"name":"ImageTpm"},{"name":"Poison"},{"name":"GunFire"},
      {"name":"GunEletric"},{"name":"ButtonBoost","active":false},{"name":"Weapons","active":false},
      {"name":"Command","components":[{"type":"ArcherManager","objImageSlow":{"ref":"ImageSlow"},
        "objImageShield":{"ref":"ImageShield"},"objImageTpm":{"ref":"ImageTpm"},"objPoisonCloud":{"ref":"Poison"},
        "objGunFire":{"ref":"GunFire"},"objGunEletric":{"ref":"GunEletric"},"objButtonBoost":{"ref":"ButtonBoost"},
        "objWeapons":{"ref":"Weapons"}}]}]})");
  Switch("513");
  Step();
  ArcherManager* m = ArcherManager::Instance.get();
  ASSERT_TRUE(m);
  for (const char* name : {"ImageSlow", "ImageShield", "ImageTpm", "Poison", "GunFire", "GunEletric"})
    EXPECT_FALSE(engine.world().FindByPath(name)->activeSelf()) << name;
  EXPECT_FALSE(m->boosters.slow.restartTimer);
  EXPECT_FALSE(m->boosters.shield.restartTimer);

  // The ten flags go by position, so a swapped pair still compiles. This choice brings back the
  // slow image and GunFire but not the shield, and slow.restartTimer turns on together with its
  // image.
  m->boosters.EnableLegendaryItems(true, false, true, false, false, false, true, false, true, false);
  EXPECT_TRUE(engine.world().FindByPath("ImageSlow")->activeSelf());
  EXPECT_TRUE(m->boosters.slow.restartTimer);
  EXPECT_FALSE(engine.world().FindByPath("ImageShield")->activeSelf());
  EXPECT_TRUE(engine.world().FindByPath("GunFire")->activeSelf());
  EXPECT_TRUE(engine.world().FindByPath("ButtonBoost")->activeSelf());
  EXPECT_TRUE(engine.world().FindByPath("Weapons")->activeSelf());

  // Only two flags are true here against four above, yet the slow image, GunFire, the boost button
  // and the weapons must all disappear, and the slow timer is cleared too.
  m->boosters.DisableLegendaryItems(true, false, false, false, false, false, false, false, true, false);
  EXPECT_FALSE(engine.world().FindByPath("ImageSlow")->activeSelf());  // the reset hides every image
  EXPECT_FALSE(engine.world().FindByPath("GunFire")->activeSelf());
  EXPECT_FALSE(engine.world().FindByPath("ButtonBoost")->activeSelf());
  EXPECT_FALSE(engine.world().FindByPath("Weapons")->activeSelf());
  EXPECT_FALSE(m->boosters.slow.restartTimer);
}

}  // namespace
