/*
 * Plays small battles built from JSON and checks when the spawner releases enemies, how a battle
 * ends and where the waves come from. A test sets preferences and levelPlaying first, then calls
 * OpenBattle, which loads the scene and finds the spawner, and usually StartBattle, which fixes
 * the zero of its clock. Time moves only through the fixture's stepping. The enemies note their
 * own activation time and the menu notes each progress report, so the tests read results from them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "arsenal/battle_links.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "enemies/enemy.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "support/engine_fixture.h"
#include "waves/game_level_setup.h"
#include "waves/level_enemy_manager.h"

using namespace wallward;

namespace spawn_test {

// An enemy that lives `lifeTime` seconds from its activation by the spawner, then
// leaves the field the way a removed body does: its object is deactivated.
class SpawnFixtureEnemy : public ww::Component {
 public:
  float lifeTime = 2;
  // Stays at -1 until the spawner has activated the enemy.
  double activatedAt = -1;
  void OnEnable() override {
    if (!transform().parent()) return;  // the instant between creation and the spawner's hold
    activatedAt = ww::Engine::current().time().time;
    // Deactivated and not destroyed, so the component and its activatedAt can still be read later.
    Invoke([this] { gameObject()->SetActive(false); }, lifeTime);
  }
};
// Registration lets the JSON templates name this type and set its lifeTime.
WW_COMPONENT(SpawnFixtureEnemy) { t.Field("lifeTime", &SpawnFixtureEnemy::lifeTime); }

// A battle menu without a display: it keeps every (current, total) pair it is given, in order.
class WaveMenu : public ww::Component, public IBattleMenu {
 public:
  std::vector<std::pair<int, int>> progress;
  void Awake() override { Instance = this; }
  void UpdateHealthbar(float, float) override {}
  void UpdateEnemyWavePercent(int current, int total) override { progress.emplace_back(current, total); }
  // Finishes at once, so the menu adds no time of its own to a victory.
  ww::Routine VictoryCo() override { co_return; }
};
WW_COMPONENT(WaveMenu) {}

class SpawnTest : public wwtest::EngineTest {
 protected:
  SpawnTest() {
    engine.AddService(std::make_unique<ww::PhysicsWorld>());
    // The base constructor has already installed the content library that this call adds to.
    AddTemplate(R"({"name":"Walker","components":[{"type":"SpawnFixtureEnemy","lifeTime":2}]})");
  }
  ~SpawnTest() override {
    // Done here while the engine, a member of the base class, is still whole.
    engine.world().DestroyEverything();
    GlobalValue::levelPlaying = 1;
  }

  // A battle with ground at y = 0, the spawner at (10, 5) and the given waves.
  void OpenBattle(const std::string& waves, bool ground = true, const std::string& extra = "") {
    // `waves` is the text of a JSON array. `extra` is pasted in front of the spawner, so it must
    // be whole objects, each followed by a comma.
    std::string scene = R"({"objects":[
        {"name":"GameManager","components":[{"type":"GameManager"}]},
        {"name":"Menu","components":[{"type":"WaveMenu"}]},)";
    if (ground)
      scene +=
          R"({"name":"Ground","layer":"Ground","components":[{"type":"EdgeCollider2D","points":[[-50,0],[50,0]]}]},)";
    scene += extra;
    scene += R"({"name":"Spawner","position":[10,5,0],"components":[{"type":"LevelEnemyManager",
        "spawnPosition":[3,3],"EnemyWaves":)" +
             waves + "}]}]}";
    AddScene("battle", scene);
    Switch("battle");
    // Runs one frame, so the scene's components have started before the test looks at them.
    Step();
    spawner = LevelEnemyManager::Instance.get();
    ASSERT_TRUE(spawner);
  }
  void StartBattle() {
    GameManager::Instance->StartGame();
    // Expected times in the tests count from here, not from the loading of the scene.
    t0 = engine.time().time;
  }
  std::vector<double> ActivationTimes() const {
    std::vector<double> out;
    // Entries whose object is gone are skipped, so the result can be shorter than the list.
    for (auto& e : spawner->listEnemySpawned)
      if (e) out.push_back(e->GetComponent<SpawnFixtureEnemy>()->activatedAt - t0);
    return out;
  }
  GameState State() const { return GameManager::Instance->State; }
  void SetPref(const char* key, int v) { engine.prefs().SetInt(key, v); }
  int Pref(const char* key) { return engine.prefs().GetInt(key, 0); }

  static constexpr const char* kOneWaveOfFive =
      R"([{"wait":3,"enemySpawns":[{"wait":3,"enemy":{"template":"Walker"},"numberEnemy":5,"rate":1}]}])";

  // Belongs to the scene: each OpenBattle replaces it.
  LevelEnemyManager* spawner = nullptr;
  double t0 = 0;
};

TEST_F(SpawnTest, OneWaveOfFiveAppearsOnScheduleAndIsWonAfterTheLastBodyGoes) {
  OpenBattle(kOneWaveOfFive);
  EXPECT_EQ(spawner->totalEnemy, 5);
  EXPECT_TRUE(spawner->isStartEnemySpawn);
  // The spawner stands at (10, 5) over ground at y = 0, so the point straight below replaces the
  // configured (3, 3).
  EXPECT_EQ(spawner->spawnPosition, ww::Vec2(10, 0));
  // Fallen enemies are put back through the enemies' seam.
  ASSERT_EQ(IEnemySpawnPoint::Instance.get(), static_cast<IEnemySpawnPoint*>(spawner));
  EXPECT_EQ(IEnemySpawnPoint::Instance->SpawnPosition(), ww::Vec3(10, 0, 0));
  StartBattle();
  StepUntil(t0 + 11);
  // By 11 s the first three have lived their two seconds and left, yet the list still holds them,
  // so all five times can be read.
  auto times = ActivationTimes();
  ASSERT_EQ(times.size(), 5u);
  // The first comes after the wave's wait, the group's wait and a 0.1 s hold: 3 + 3 + 0.1 = 6.1.
  // Each further one adds the rate and another hold, 1 + 0.1, up to 10.5. The tolerance below is
  // half a frame.
  const double expected[] = {6.1, 7.2, 8.3, 9.4, 10.5};
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(times[i], expected[i], 1.0 / 120) << "enemy " << i;

  ww::GameObject* first = spawner->listEnemySpawned[0].get();
  EXPECT_EQ(first->name, "Walker(Clone)");
  EXPECT_EQ(first->transform().parent(), &spawner->transform());
  EXPECT_NEAR(first->transform().position().x, 10, 1e-4);
  EXPECT_NEAR(first->transform().position().y, 2, 1e-4);

  auto* menu = engine.world().FindObjectOfType<WaveMenu>();
  // One report for each enemy released; comparing the whole list also rules out extra reports.
  EXPECT_EQ(menu->progress, (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));

  // The last one leaves at 12.5 s; the spawner looks every 0.1 s.
  StepUntil(t0 + 12.45);
  EXPECT_EQ(State(), GameState::Playing);
  EXPECT_FALSE(spawner->victoryFomrLevel);
  StepUntil(t0 + 12.7);
  EXPECT_EQ(State(), GameState::Success);
  EXPECT_TRUE(spawner->victoryFomrLevel);
  EXPECT_EQ(Pref(keys::isChangeSpeed), 1);
}

TEST_F(SpawnTest, WavesWithoutGroupsAreWonWhenTheirWaitsHavePassed) {
  OpenBattle(R"([{"wait":1,"enemySpawns":[]},{"wait":2}])");
  EXPECT_EQ(spawner->totalEnemy, 0);
  StartBattle();
  // The waits add up to 1 + 2 = 3 s, and the two checks lie 0.05 s on either side of that.
  StepUntil(t0 + 2.95);
  EXPECT_EQ(State(), GameState::Playing);
  StepUntil(t0 + 3.05);
  EXPECT_EQ(State(), GameState::Success);
}

TEST_F(SpawnTest, EpicSpawnerStartsItselfAndLosingTheArmyLosesTheBattle) {
  // Set before the scene opens, so it is in place when the spawner starts.
  SetPref(keys::isPlayEpicGameMode, 1);
  OpenBattle(R"([{"wait":0.5,"enemySpawns":[{"wait":0,"enemy":{"template":"Walker"},"numberEnemy":1,"rate":0}]}])");
  GameManager::Instance->CoinBattle = 300;
  // No IPlay: the spawner's own start began the waves.
  StepUntil(0.7);
  ASSERT_EQ(spawner->listEnemySpawned.size(), 1u);
  StepUntil(3.0);
  EXPECT_EQ(State(), GameState::GameOver);
  EXPECT_EQ(GameManager::Instance->CoinBattle, 0);
  // The flag says that the waves are cleared, not that the battle is won: it is also true here,
  // after a defeat.
  EXPECT_TRUE(spawner->victoryFomrLevel);
}

TEST_F(SpawnTest, DodgeRoundClearsTheWavesWithoutDeciding) {
  SetPref(keys::isMinigameDodge, 1);
  OpenBattle(R"([{"wait":0.5,"enemySpawns":[]}])");
  StartBattle();
  // Well past the only wait of 0.5 s, so a decision would have shown by now.
  StepUntil(t0 + 2);
  EXPECT_TRUE(spawner->victoryFomrLevel);
  EXPECT_EQ(State(), GameState::Playing);
}

TEST_F(SpawnTest, GameOverStopsEveryLaterEnemy) {
  OpenBattle(R"([{"wait":0,"enemySpawns":[{"wait":0,"enemy":{"template":"Walker"},"numberEnemy":2,"rate":0.5}]},
                 {"wait":2,"enemySpawns":[{"wait":0,"enemy":{"template":"Walker"},"numberEnemy":3,"rate":0.5}]}])");
  StartBattle();
  ww::Time::setTimeScale(1.5f);
  // The first wave's two come at 0.1 and 0.7 s. The rate is waited out after the last one too, so
  // the second wave begins at 1.2, and 2 + 0.1 later, at 3.3, its first enemy is out. The next
  // would follow at 3.9.
  StepUntil(t0 + 3.5);  // into the second wave: one of its three is out (3.3 s)
  ASSERT_EQ(spawner->listEnemySpawned.size(), 3u);
  GameManager::Instance->GameOver();
  EXPECT_FLOAT_EQ(ww::Time::timeScale(), 1);
  // Long enough for the two enemies still due to have appeared if the waves had gone on.
  StepUntil(t0 + 20);
  EXPECT_EQ(spawner->listEnemySpawned.size(), 3u);
  EXPECT_EQ(spawner->currentSpawn, 3);
}

TEST_F(SpawnTest, WithoutGroundTheConfiguredSpawnPointStays) {
  OpenBattle(R"([])", false);
  EXPECT_EQ(spawner->spawnPosition, ww::Vec2(3, 3));
}

TEST_F(SpawnTest, LevelSetupSuppliesTheWavesOfTheLevelPlayed) {
  const std::string setup = R"({"name":"LevelSetup","components":[{"type":"GameLevelSetup"}],"children":[
      {"name":"Level 1","components":[{"type":"LevelWave","level":1,"Waves":[{"enemySpawns":[{"numberEnemy":7}]}]}]},
      {"name":"Level 2","components":[{"type":"LevelWave","level":2,"Waves":[{"enemySpawns":[{"numberEnemy":4},{"numberEnemy":2}]}]}]}]},)";
  // The three sources give different totals: 7 for level 1, 4 + 2 = 6 for level 2 and 5 for the
  // spawner's own waves. The total therefore shows which was used.
  GlobalValue::levelPlaying = 2;
  OpenBattle(kOneWaveOfFive, true, setup);
  EXPECT_EQ(spawner->totalEnemy, 6);
  ASSERT_EQ(spawner->EnemyWaves.size(), 1u);
  EXPECT_EQ(spawner->EnemyWaves[0].enemySpawns.size(), 2u);
}

TEST_F(SpawnTest, LevelSetupWithoutTheLevelLeavesTheSpawnersOwnWaves) {
  const std::string setup = R"({"name":"LevelSetup","components":[{"type":"GameLevelSetup"}],"children":[
      {"name":"Level 1","components":[{"type":"LevelWave","level":1,"Waves":[{"enemySpawns":[{"numberEnemy":7}]}]}]}]},)";
  // No level with this number is configured, so the spawner keeps its own five.
  GlobalValue::levelPlaying = 511;
  OpenBattle(kOneWaveOfFive, true, setup);
  EXPECT_EQ(spawner->totalEnemy, 5);
}

// Veterans: a group's health scale sets each copy's maximum health before it first starts.
TEST_F(SpawnTest, AGroupsHealthScaleSetsEachCopysMaximumHealth) {
  // The 30 s lifetime keeps both copies on the field during the check one second in.
  AddTemplate(R"({"name":"Brute","components":[{"type":"Enemy","health":300},
                 {"type":"SpawnFixtureEnemy","lifeTime":30}]})");
  struct Case {
    // Kept as text because it is pasted into the scene's JSON. With the template's 300 points,
    // 1.0005 gives 300.15 and so 300, while 0.0001 gives 0.03, which is raised to 1.
    const char* scale;
    int health;
  } cases[] = {
      {"2.5", 750},                           // scaled and rounded
      {"1.0005", 300},                        // rounds back to the template's
      {"0.0001", 1},                          // never below one point
      {"0", 300},                             // not a scale: the template's stands
      {"-2", 300},     {"1e30", 2147483647},  // saturates instead of overflowing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    // Each case opens a new battle in the same engine, which renews both spawner and t0.
    OpenBattle(
        std::string(
            R"([{"wait":0,"enemySpawns":[{"wait":0,"enemy":{"template":"Brute"},"numberEnemy":2,"rate":0.1,"healthScale":)") +
        c.scale + "}]}]");
    StartBattle();
    StepUntil(t0 + 1);
    ASSERT_EQ(spawner->listEnemySpawned.size(), 2u);
    // Checking both copies shows that the scale does not build up: at 2.5 the second must also
    // have 750, not 750 scaled again.
    for (auto& e : spawner->listEnemySpawned) {
      const Enemy* enemy = e->GetComponent<Enemy>();
      EXPECT_EQ(enemy->health, c.health);
      EXPECT_EQ(enemy->currentHealth, c.health) << "the copy starts at its scaled maximum";
    }
  }
}

}  // namespace spawn_test
