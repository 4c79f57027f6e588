// A summoner calls minions from its own animation, within its limits, and the battle
// is decided only once its minions are gone too.
#include "core/pref_keys.h"
#include "enemy_fixture.h"
#include "waves/level_enemy_manager.h"

using namespace wallward;
using enemytest::EnemiesTest;

namespace {

// The fixture enemy's controller with a call: the minion comes at 0.3 s, the summoner
// goes on at 0.6 s.
const char* kSummonerAnimation = R"({
  "clips": [{"name": "S_Call", "length": 0.7, "events": [{"time": 0.3, "operation": "AnimCallMinion"},
                                                          {"time": 0.6, "operation": "AnimCallMinionEnd"}]}],
  "controllers": [{
    "name": "FixtureSummoner",
    "parameters": [{"name": "callMinion", "type": "trigger"}, {"name": "spawn", "type": "trigger"},
                   {"name": "isDead", "type": "bool"}, {"name": "speed", "type": "float"}],
    "states": [{"name": "Idle", "clip": "F_Idle"}, {"name": "Call", "clip": "S_Call"}, {"name": "Die", "clip": "Die"}],
    "defaultState": "Idle",
    "transitions": [
      {"from": "*", "to": "Die", "conditions": [{"parameter": "isDead", "value": true}]},
      {"from": "Idle", "to": "Call", "conditions": [{"parameter": "callMinion"}]},
      {"from": "Call", "to": "Idle", "atEnd": true}
    ]
  }]
})";

class Summoner : public EnemiesTest {
 protected:
  void SetUp() override {
    EnemiesTest::SetUp();
    std::vector<ww::DataProblem> problems;
    ASSERT_TRUE(ww::AnimationLibrary::Shared().AddDocument(ww::Json::parse(kSummonerAnimation), "summoner", problems));
    AddEnemyTemplate("[Enemy] Minion", {{"attackType", "NONE"}, {"walkSpeed", 0}});
  }
  // A summoner that stands still and calls every `pause` seconds.
  void AddSummoner(const std::string& controller = "FixtureSummoner", int live = 2, int total = 3, float pause = 1) {
    ww::Json caller = {{"type", "EnemyCallMinion"},
                       {"minion", {{"template", "[Enemy] Minion"}}},
                       {"layerAsGround", {"Ground"}},
                       {"delayCallMin", pause},
                       {"delayCallMax", pause},
                       {"distanceMin", 1},
                       {"distanceMax", 2},
                       {"numberMinionMax", live},
                       {"numberMinionTotalMax", total},
                       {"minionRises", true},
                       {"minionRiseTime", 0.5}};
    AddEnemyTemplate("[BOSS] Summoner",
                     {{"attackType", "NONE"},
                      {"walkSpeed", 0},
                      {"animOverrideController", controller},
                      {"minionCaller", {{"ref", "."}}}},
                     {}, {}, ww::Json::array({caller}));
  }
  std::vector<SmartEnemyGrounded*> LiveMinions() {
    std::vector<SmartEnemyGrounded*> out;
    for (auto* e : engine.world().FindObjectsOfType<SmartEnemyGrounded>())
      if (e->gameObject()->name == "[Enemy] Minion(Clone)" && e->enemyState != ENEMYSTATE::DEATH) out.push_back(e);
    return out;
  }
  void Kill(Enemy* e) { e->CheckDamagePerFrame(1e6f); }
};

TEST_F(Summoner, CallsFromItsAnimationAndKeepsToItsLimits) {
  AddSummoner();
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* boss = Spawn("[BOSS] Summoner", {0, 0});
  Step();
  EnemyCallMinion* caller = boss->attack.minionCaller.get();
  ASSERT_NE(caller, nullptr);
  const double appeared = engine.time().time;

  // The first call waits its pause after the summoner appears.
  StepUntil(appeared + 0.9);
  EXPECT_TRUE(LiveMinions().empty());
  EXPECT_EQ(boss->enemyState, ENEMYSTATE::WALK);

  // The call holds the summoner; the minion appears at the animation's moment, rising
  // out of the ground ahead of it, and the summoner walks on when the call ends.
  StepUntil(appeared + 1.1);
  EXPECT_TRUE(boss->isCallingMinion());
  EXPECT_EQ(boss->enemyState, ENEMYSTATE::ATTACK);
  EXPECT_FALSE(boss->attack.mayDecide);
  EXPECT_TRUE(LiveMinions().empty());
  StepUntil(appeared + 1.45);
  auto minions = LiveMinions();
  ASSERT_EQ(minions.size(), 1u);
  EXPECT_EQ(minions[0]->enemyState, ENEMYSTATE::SPAWNING);
  EXPECT_LT(minions[0]->transform().position().x, -1 + 1e-3);  // ahead: the summoner faces left
  StepUntil(appeared + 1.8);
  EXPECT_FALSE(boss->isCallingMinion());
  EXPECT_TRUE(boss->attack.mayDecide);
  EXPECT_EQ(boss->enemyState, ENEMYSTATE::WALK);

  // At most two at once, three in all.
  StepUntil(appeared + 8);
  EXPECT_EQ(LiveMinions().size(), 2u);
  Kill(LiveMinions()[0]);
  StepUntil(appeared + 16);
  EXPECT_EQ(caller->minionsCalled(), 3);
  EXPECT_EQ(LiveMinions().size(), 2u);
  Kill(LiveMinions()[0]);
  StepUntil(appeared + 24);
  EXPECT_EQ(caller->minionsCalled(), 3);
  EXPECT_EQ(LiveMinions().size(), 1u);
}

// Moments at which a summoner must not start a call.
struct HeldCall {
  const char* what;
  void (*hold)(SmartEnemyGrounded&);
};

TEST_F(Summoner, DoesNotCallWhileHeld) {
  const HeldCall cases[] = {
      {"frozen", [](SmartEnemyGrounded& e) { e.Freeze(30, nullptr); }},
      {"stunned", [](SmartEnemyGrounded& e) { e.StunManuallyOn(); }},
      {"the battle is over", [](SmartEnemyGrounded&) { ww::prefs().SetInt(keys::isGameEnd, 1); }},
  };
  AddSummoner("FixtureSummoner", 3, 0, 0.5f);
  OpenLevel(Ground("Ground", -20, 20));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ww::prefs().SetInt(keys::isGameEnd, 0);
    SmartEnemyGrounded* boss = Spawn("[BOSS] Summoner", {0, 0});
    Step();
    c.hold(*boss);
    StepUntil(engine.time().time + 2);
    EXPECT_EQ(boss->attack.minionCaller->minionsCalled(), 0);
    EXPECT_FALSE(boss->isCallingMinion());
    boss->gameObject()->SetActive(false);
  }
}

TEST_F(Summoner, ACallWhoseAnimationNeverEndsReleasesTheSummonerAfterItsTimeout) {
  // The plain fixture controller has no call state: neither event ever fires.
  AddSummoner("FixtureEnemy");
  OpenLevel(Ground("Ground", -20, 20));
  SmartEnemyGrounded* boss = Spawn("[BOSS] Summoner", {0, 0});
  Step();
  const double appeared = engine.time().time;
  StepUntil(appeared + 1.1);
  ASSERT_TRUE(boss->isCallingMinion());
  StepUntil(appeared + 1 + boss->attack.callMinionTimeout + 0.1);
  EXPECT_FALSE(boss->isCallingMinion());
  EXPECT_TRUE(boss->attack.mayDecide);
  EXPECT_EQ(boss->enemyState, ENEMYSTATE::WALK);
}

// The real wave spawner, with one wave of one summoner.
class SummonerBattle : public Summoner {
 protected:
  void Open() {
    AddSummoner("FixtureSummoner", 3, 0, 0.5f);
    OpenLevel(Ground("Ground", -20, 20) + R"(,{"name":"Waves","position":[5,3,0],"components":[
        {"type":"LevelEnemyManager","EnemyWaves":[{"wait":0,"enemySpawns":[
          {"wait":0,"enemy":{"template":"[BOSS] Summoner"},"numberEnemy":1,"rate":0}]}]}]})");
    StepUntil(engine.time().time + 3);
    for (auto* e : engine.world().FindObjectsOfType<SmartEnemyGrounded>())
      if (e->gameObject()->name == "[BOSS] Summoner(Clone)") boss = e;
    ASSERT_NE(boss, nullptr);
    ASSERT_GE(LiveMinions().size(), 2u);
  }
  bool Won() const { return GameManager::Instance->State == GameState::Success; }
  SmartEnemyGrounded* boss = nullptr;
};

TEST_F(SummonerBattle, MinionsFallWithTheSummonerAndTheBattleEndsAfterTheirBodiesGo) {
  Open();
  const auto minions = LiveMinions();
  Kill(boss);
  for (auto* m : minions) EXPECT_EQ(m->enemyState, ENEMYSTATE::DEATH);
  // Nothing more is called by a fallen summoner.
  StepUntil(engine.time().time + 2);
  EXPECT_TRUE(LiveMinions().empty());
  // Removal of every body, then the victory: the battle neither ends early nor hangs.
  EXPECT_FALSE(Won());
  const double limit = engine.time().time + 10;
  while (!Won() && engine.time().time < limit) Step();
  ASSERT_TRUE(Won());
  for (auto* m : minions) EXPECT_FALSE(m->gameObject()->activeSelf());
}

TEST_F(SummonerBattle, LivingMinionsHoldTheVictoryEvenWhenTheSummonerIsGone) {
  Open();
  boss->gameObject()->SetActive(false);  // gone without a death: its minions fight on
  StepUntil(engine.time().time + 3);
  EXPECT_FALSE(Won());
  for (auto* m : LiveMinions()) Kill(m);
  StepUntil(engine.time().time + 5);
  EXPECT_TRUE(Won());
}

}  // namespace
