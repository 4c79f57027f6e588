// How deaths look and sound by their cause, and flyers' bodies falling to the ground.
#include "enemies/dead_body_fall.h"
#include "enemy_fixture.h"
#include "presentation/fake_audio.h"

using namespace wallward;
using enemytest::EnemiesTest;

namespace {

// Every test here starts with a fresh fake audio device, so the list of played sounds belongs to
// that test alone. The level gets a SoundManager object besides the ground.
class DeathLook : public EnemiesTest {
 protected:
  void SetUp() override {
    EnemiesTest::SetUp();
    audio = fakes::InstallFakeAudio(engine);
  }
  void Open() { OpenLevel(Ground("Ground", -20, 20) + R"(,{"name":"Sound","components":[{"type":"SoundManager"}]})"); }
  fakes::FakeAudio* audio = nullptr;
};

TEST_F(DeathLook, TheDeathSoundFollowsWhatKilled) {
  struct Case {
    const char* what;
    void (*before)(SmartEnemyGrounded&);
    bool withSpecialSounds;
    const char* heard;
  };
  // Each case gives the enemy its state just before the killing hit. Burning is given zero damage,
  // so the kill is left to the hit in every case.
  const Case cases[] = {
      {"plain", [](SmartEnemyGrounded&) {}, true, "die"},
      {"frozen", [](SmartEnemyGrounded& e) { e.Freeze(10, nullptr); }, true, "die_frozen"},
      {"burning", [](SmartEnemyGrounded& e) { e.Burning(0, nullptr); }, true, "die_burn"},
      {"frozen, kind without its own sound", [](SmartEnemyGrounded& e) { e.Freeze(10, nullptr); }, false, "die"},
  };
  AddEnemyTemplate("[Enemy] Special", {{"attackType", "NONE"},
                                       {"soundDie", {"die"}},
                                       {"soundDieFrozen", {"die_frozen"}},
                                       {"soundDieBurn", {"die_burn"}}});
  AddEnemyTemplate("[Enemy] Plain", {{"attackType", "NONE"}, {"soundDie", {"die"}}});
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SmartEnemyGrounded* e = Spawn(c.withSpecialSounds ? "[Enemy] Special" : "[Enemy] Plain", {0, 0});
    Step();
    c.before(*e);
    // Cleared after the state is applied and before the hit, so that sounds from spawning,
    // freezing or burning are not counted as the death's.
    audio->shots.clear();
    e->TakeDamage(1000, {0, 0}, {0, 1}, nullptr, BODYPART::BODY, nullptr);
    ASSERT_EQ(e->enemyState, ENEMYSTATE::DEATH);
    EXPECT_EQ(audio->CountShots(c.heard), 1);
    // Together with the line above: the expected sound played once and nothing else did. A frozen
    // death that also played "die" would fail here.
    EXPECT_EQ(int(audio->shots.size()), 1);
    e->gameObject()->SetActive(false);
  }
}

class FallingBody : public EnemiesTest {
 protected:
  void SetUp() override {
    EnemiesTest::SetUp();
    // With no gravity or walk speed of its own the living flyer hangs still, so a later drop comes
    // from DeadBodyFall and its gravity of 25.
    AddEnemyTemplate(
        "[Enemy] Flyer", {{"attackType", "NONE"}, {"gravity", 0}, {"walkSpeed", 0}}, {}, {},
        ww::Json::array({{{"type", "DeadBodyFall"}, {"gravity", 25}, {"groundMask", {"Ground"}}, {"maxFall", 8}}}));
  }
  DeadBodyFall* Fall(SmartEnemyGrounded* e) { return e->gameObject()->GetComponent<DeadBodyFall>(); }
};

TEST_F(FallingBody, AFlyerFallsOnlyOnceDeadAndRestsOnTheGround) {
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* e = Spawn("[Enemy] Flyer", {0, 3});
  Step(30);
  EXPECT_NEAR(e->transform().position().y, 3, 1e-3);  // alive, it keeps to the air
  e->CheckDamagePerFrame(1000);
  Step(5);
  EXPECT_TRUE(Fall(e)->falling());
  EXPECT_LT(e->transform().position().y, 3);
  StepUntil(engine.time().time + 1);  // 3 units at 25 units/s² take about half a second
  EXPECT_TRUE(Fall(e)->landed());
  EXPECT_NEAR(e->transform().position().y, 0, 1e-3);
  Step(30);
  EXPECT_NEAR(e->transform().position().y, 0, 1e-3);
}

TEST_F(FallingBody, ABodyWithNothingBelowStopsAfterItsLongestFall) {
  // The ground ends at x = -10 while the flyer hangs at x = 0, so no ground lies under it.
  OpenLevel(Ground("Ground", -20, -10));
  SmartEnemyGrounded* e = Spawn("[Enemy] Flyer", {0, 3});
  Step();
  e->CheckDamagePerFrame(1000);
  StepUntil(engine.time().time + 3);
  EXPECT_TRUE(Fall(e)->landed());
  // After 8 units at 25 units/s² the body moves at 20 units/s, a third of a unit per sixtieth of a
  // second, so the stop may be off by about one step.
  EXPECT_NEAR(e->transform().position().y, 3 - 8, 0.5f);
}

}  // namespace
