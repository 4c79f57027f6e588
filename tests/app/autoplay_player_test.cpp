#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include "app/autoplay_player.h"
#include "app/autoplay_player_choices.h"
#include "app/battle_session.h"
#include "battle_fixture.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/app_services.h"
#include "platform/engine.h"
#include "platform/engine_service.h"
#include "platform/preferences.h"

namespace apptest {
namespace {

using wallward::LegendaryItem;

TEST(LegendarySelection, BuysTheWithheldBoostersFirstAndNeverOverspends) {
  using I = LegendaryItem;
  struct Case {
    int points;
    std::vector<I> bought;
  } cases[] = {
      {0, {}},
      {449, {I::Archer}},  // the shield and slow do not fit; the cheaper archer boost does
      {1000, {I::Shield, I::Slow}},
      {3000, {I::Shield, I::Slow, I::Archer, I::GunFire, I::PoisonCloud}},
      {4000, {I::Shield, I::Slow, I::Archer, I::GunFire, I::PoisonCloud, I::GunEletric}},
  };
  for (const Case& c : cases) {
    const wallward::LegendaryPicks p = wallward::ChooseLegendaryItems(c.points);
    int cost = 0;
    for (int i = 0; i < wallward::kLegendaryItems; ++i) {
      const bool want = std::find(c.bought.begin(), c.bought.end(), I(i)) != c.bought.end();
      EXPECT_EQ(p.chosen[size_t(i)], want) << c.points << " points, item " << i;
      if (p.chosen[size_t(i)]) cost += wallward::kLegendaryItemCost[size_t(i)];
    }
    EXPECT_EQ(p.spent, cost) << c.points;
    EXPECT_LE(p.spent, c.points);
  }
}

// Watches every frame of a battle for the enemies' turn on the switch level.
class EnemyTurnWatch : public ww::EngineService {
 public:
  explicit EnemyTurnWatch(ww::Engine& e) : engine_(e) {}
  const char* serviceName() const override { return "enemy-turn-watch"; }
  void OnAfterUpdate() override {
    if (engine_.prefs().GetInt(wallward::keys::IsEnemyNoAttack, 1) == 0) ++enemyTurnFrames;
    if (engine_.prefs().GetInt(wallward::keys::IsPlayNoAttack, 1) == 0) ++archerTurnFrames;
  }
  int enemyTurnFrames = 0, archerTurnFrames = 0;

 private:
  ww::Engine& engine_;
};

struct Played {
  wallward::LevelResult result;
  int switchPresses = 0;
  int enemyTurnFrames = 0, archerTurnFrames = 0;
};

// Plays the fixture battle under `level`, optionally with the switch of the switch level.
Played PlayFixture(int level, bool withSwitch, double maxGameSeconds = 600, int walkerHealth = 100) {
  ww::Engine engine;
  auto lib = std::make_unique<ww::ContentLibrary>();
  std::ifstream in(std::string(WALLWARD_CONTENT_DIR) + "/project.json");
  lib->SetProject(ww::Json::parse(in));
  ww::Json scene = FixtureBattle();
  for (ww::Json& o : scene["objects"])
    if (o["name"] == "Prefabs")
      for (ww::Json& c : o["children"])
        if (c["name"] == "Walker")
          for (ww::Json& k : c["components"])
            if (k["type"] == "SmartEnemyGrounded") k["health"] = walkerHealth;
  if (withSwitch) scene["objects"].push_back({{"name", "Switch"}, {"components", {{{"type", "GCSwitch"}}}}});
  lib->AddScene(std::to_string(level), scene);
  engine.SetContent(std::move(lib));
  engine.SetPreferences(std::make_unique<ww::MemoryPreferenceStore>());
  ww::AppOptions o;
  o.headless = true;
  o.contentDir = WALLWARD_CONTENT_DIR;
  ww::InstallServices(engine, o);
  auto* player = engine.AddService(std::make_unique<wallward::AutoplayPlayer>(engine, wallward::AutoMode::Full));
  auto* watch = engine.AddService(std::make_unique<EnemyTurnWatch>(engine));
  engine.random().Seed(7);
  wallward::BattleSettings s;
  s.maxGameSeconds = maxGameSeconds;
  Played p;
  p.result = wallward::PlayBattle(engine, level, s);
  p.switchPresses = player->switchPresses();
  p.enemyTurnFrames = watch->enemyTurnFrames;
  p.archerTurnFrames = watch->archerTurnFrames;
  wallward::GlobalValue::levelPlaying = 1;
  return p;
}

TEST(SwitchLevel, ThePlayerWinsTheArchersTheirTurnsAtTheSwitch) {
  const Played p = PlayFixture(903, true);
  ASSERT_TRUE(p.result.error.empty()) << p.result.error;
  EXPECT_TRUE(p.result.win);
  EXPECT_GT(p.switchPresses, 0);
  EXPECT_GT(p.archerTurnFrames, 0);
  // The player presses only while the switch shows the archers' side.
  EXPECT_EQ(p.enemyTurnFrames, 0);
}

TEST(SwitchLevel, WithoutTheSwitchTheArchersNeverShoot) {
  // Nobody presses: the walkers reach the wall unhurt and bring it down.
  const Played p = PlayFixture(903, false, 300);
  ASSERT_TRUE(p.result.error.empty()) << p.result.error;
  EXPECT_FALSE(p.result.win);
  EXPECT_EQ(p.archerTurnFrames, 0);
}

TEST(EpicBattle, AnArmyShotDownIsALossAndTheReportCountsWhatIsLeftOfIt) {
  // The same battle as a story level and as an epic one, where the walkers are the
  // player's army: the archers that win the one lose the other for the player.
  const Played story = PlayFixture(12, false);
  ASSERT_TRUE(story.result.error.empty()) << story.result.error;
  EXPECT_TRUE(story.result.win);
  EXPECT_EQ(story.result.reached, 0);

  // Walkers tough enough that some reach the wall before the archers shoot them all down.
  const Played epic = PlayFixture(501, false, 600, 250);
  ASSERT_TRUE(epic.result.error.empty()) << epic.result.error;
  EXPECT_FALSE(epic.result.win);
  EXPECT_FALSE(epic.result.timedOut);
  EXPECT_EQ(epic.result.armyTotal, 10);
  EXPECT_EQ(epic.result.armyLeft, 0);
  EXPECT_GT(epic.result.health, 0);
  // The walkers' blows show in the lowest health even where the wall ends higher.
  EXPECT_LT(epic.result.lowestHealth, epic.result.maxHealth);
  EXPECT_LE(epic.result.lowestHealth, epic.result.health);
}

}  // namespace
}  // namespace apptest
