#include <gtest/gtest.h>

#include <set>

#include "core/global_value.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "waves/game_level_setup.h"
#include "waves/spawn_system_helper.h"

using namespace wallward;

namespace {

ww::Json SetupWithLevels(int count) {
  ww::Json children = ww::Json::array();
  for (int i = 1; i <= count; ++i)
    children.push_back({{"name", "Level " + std::to_string(i)},
                        {"components",
                         {{{"type", "LevelWave"},
                           {"level", i},
                           {"Waves", {{{"wait", float(i)}, {"enemySpawns", {{{"numberEnemy", i}}}}}}}}}}});
  return {{"objects", {{{"name", "LevelSetup"}, {"components", {{{"type", "GameLevelSetup"}}}}, {"children", children}}}}};
}

class LevelSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.SetContent(std::make_unique<ww::ContentLibrary>());
    engine.content()->AddScene("Setup", SetupWithLevels(30));
    engine.content()->AddScene("Next", ww::Json::parse(R"({"objects":[{"name":"Nothing"}]})"));
    ASSERT_TRUE(engine.scenes().SwitchNow("Setup"));
  }
  void TearDown() override { GlobalValue::levelPlaying = 1; }
  ww::Engine engine;
};

TEST_F(LevelSetup, FindsTheWavesOfTheLevelPlayed) {
  ASSERT_TRUE(GameLevelSetup::Instance);
  EXPECT_EQ(GameLevelSetup::Instance->levelWaves.size(), 30u);
  GlobalValue::levelPlaying = 12;
  auto waves = GameLevelSetup::Instance->GetLevelWave();
  ASSERT_TRUE(waves);
  ASSERT_EQ(waves->size(), 1u);
  EXPECT_FLOAT_EQ((*waves)[0].wait, 12.f);
  ASSERT_EQ((*waves)[0].enemySpawns.size(), 1u);
  EXPECT_EQ((*waves)[0].enemySpawns[0].numberEnemy, 12);
  EXPECT_FLOAT_EQ((*waves)[0].enemySpawns[0].rate, 1.f);  // record default
  EXPECT_FALSE(GameLevelSetup::Instance->isFinalLevel());
}

TEST_F(LevelSetup, UnconfiguredLevelHasNoWavesAndTheLastIsFinal) {
  GlobalValue::levelPlaying = 31;
  EXPECT_FALSE(GameLevelSetup::Instance->GetLevelWave());
  GlobalValue::levelPlaying = 30;
  EXPECT_TRUE(GameLevelSetup::Instance->GetLevelWave());
  EXPECT_TRUE(GameLevelSetup::Instance->isFinalLevel());
}

TEST_F(LevelSetup, SurvivesSceneChangesAndDoesNotPileUp) {
  ASSERT_TRUE(engine.scenes().SwitchNow("Next"));
  engine.Step(1);
  ASSERT_TRUE(GameLevelSetup::Instance);
  GlobalValue::levelPlaying = 3;
  EXPECT_TRUE(GameLevelSetup::Instance->GetLevelWave());
  ASSERT_TRUE(engine.scenes().SwitchNow("Setup"));
  engine.Step(1);
  EXPECT_EQ(ww::world().FindObjectsOfType<GameLevelSetup>().size(), 1u);
  EXPECT_TRUE(GameLevelSetup::Instance);
}

TEST(LevelSetupData, ABadWaveFieldNamesTheField) {
  ww::Engine engine;
  engine.SetContent(std::make_unique<ww::ContentLibrary>());
  std::vector<ww::DataProblem> problems;
  auto* t = engine.content()->AddTemplate(
      ww::Json::parse(R"({"name":"Broken","components":[{"type":"LevelWave","Waves":[{"wiat":3}]}]})"), "broken.json",
      problems);
  EXPECT_EQ(t, nullptr);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].ToString().find("Broken"), std::string::npos) << problems[0].ToString();
  EXPECT_NE(problems[0].ToString().find("wiat"), std::string::npos);
}

// Pool fixture: each copy knows its index in creation order through its name suffix.
class Pool : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.SetContent(std::make_unique<ww::ContentLibrary>());
    std::vector<ww::DataProblem> problems;
    hit = engine.content()->AddTemplate(ww::Json::parse(R"({"name":"HitFx","rotation":[0,0,90]})"), "fx", problems);
    blood = engine.content()->AddTemplate(ww::Json::parse(R"({"name":"BloodFx"})"), "fx", problems);
    ASSERT_TRUE(hit && blood);
    engine.content()->AddScene("Battle", ww::Json::parse(R"({"objects":[{"name":"Pool","components":[
        {"type":"SpawnSystemHelper","objectsToPreload":[{"template":"HitFx"},{"template":"BloodFx"}],
         "objectsToPreloadTimes":[3,2]}]}]})"));
    ASSERT_TRUE(engine.scenes().SwitchNow("Battle"));
    engine.Step(1);
  }
  ww::Engine engine;
  ww::GameObject* hit = nullptr;
  ww::GameObject* blood = nullptr;
};

TEST_F(Pool, PreloadsOnTheFirstFrameHiddenAwayAndInactive) {
  ASSERT_TRUE(SpawnSystemHelper::instance);
  EXPECT_TRUE(SpawnSystemHelper::AllObjectsLoaded());
  auto& pool = SpawnSystemHelper::instance->instantiatedObjects.at(hit);
  ASSERT_EQ(pool.size(), 3u);
  for (auto& c : pool) {
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(c->name, "HitFx(Clone)");
    EXPECT_EQ(c->transform().position(), (ww::Vec3{0, 100, 0}));
    EXPECT_NEAR(c->transform().eulerAngles().z, 90.f, 1e-3);
  }
  EXPECT_EQ(SpawnSystemHelper::instance->instantiatedObjects.at(blood).size(), 2u);
}

TEST_F(Pool, HandsOutCopiesRoundRobin) {
  auto& pool = SpawnSystemHelper::instance->instantiatedObjects.at(hit);
  std::vector<ww::GameObject*> expected{pool[0].get(), pool[1].get(), pool[2].get(), pool[0].get(), pool[1].get()};
  std::vector<ww::GameObject*> got;
  for (int i = 0; i < 5; ++i) got.push_back(SpawnSystemHelper::GetNextObject(hit, true));
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(got[0]->activeSelf());  // reused while still showing
  // Pools are independent: the blood pool starts at its own first copy.
  EXPECT_EQ(SpawnSystemHelper::GetNextObject(blood, false),
            SpawnSystemHelper::instance->instantiatedObjects.at(blood)[0].get());
}

TEST_F(Pool, HandingOutCreatesNothing) {
  size_t before = ww::world().objectCount();
  for (int i = 0; i < 50; ++i) SpawnSystemHelper::GetNextObject(hit, true);
  engine.Step(1);
  EXPECT_EQ(ww::world().objectCount(), before);
}

TEST_F(Pool, HandsOutInactiveCopiesWhenAskedAndNothingForUnknownTemplates) {
  ww::GameObject* c = SpawnSystemHelper::GetNextObject(hit, false);
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->activeSelf());
  std::vector<ww::DataProblem> problems;
  auto* other = engine.content()->AddTemplate(ww::Json::parse(R"({"name":"Other"})"), "fx", problems);
  EXPECT_EQ(SpawnSystemHelper::GetNextObject(other, true), nullptr);
  EXPECT_EQ(SpawnSystemHelper::GetNextObject(nullptr, true), nullptr);
  // A copy is not its template: asking with a copy finds no pool.
  EXPECT_EQ(SpawnSystemHelper::GetNextObject(c, true), nullptr);
}

TEST_F(Pool, PreloadingTwiceGrowsOnePool) {
  SpawnSystemHelper::PreloadObject(hit, 2);
  EXPECT_EQ(SpawnSystemHelper::instance->instantiatedObjects.at(hit).size(), 5u);
  std::set<ww::GameObject*> seen;
  for (int i = 0; i < 5; ++i) seen.insert(SpawnSystemHelper::GetNextObject(hit, true));
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(Pool, UnloadDestroysTheCopiesAndForgetsThePool) {
  auto pool = SpawnSystemHelper::instance->instantiatedObjects.at(hit);
  SpawnSystemHelper::UnloadObjects(hit);
  EXPECT_EQ(SpawnSystemHelper::GetNextObject(hit, true), nullptr);
  engine.Step(1);
  for (auto& c : pool) EXPECT_FALSE(c);
  SpawnSystemHelper::removeObjectsFromPool(hit);  // already gone: nothing
}

TEST_F(Pool, ACopyDestroyedElsewhereIsSkippedNotReturnedDead) {
  auto& pool = SpawnSystemHelper::instance->instantiatedObjects.at(hit);
  ww::Destroy(pool[0].get());
  engine.Step(1);
  EXPECT_EQ(SpawnSystemHelper::GetNextObject(hit, true), nullptr);  // its slot is empty
  EXPECT_NE(SpawnSystemHelper::GetNextObject(hit, true), nullptr);
}

TEST(ItemDrop, DropsAChosenItemAtTheSpawnPointWithTheConfiguredChance) {
  ww::Engine engine;
  engine.SetContent(std::make_unique<ww::ContentLibrary>());
  std::vector<ww::DataProblem> problems;
  auto* coin = engine.content()->AddTemplate(ww::Json::parse(R"({"name":"Coin"})"), "items", problems);
  auto* go = ww::world().CreateObject("Chest");
  go->transform().setPosition({4, 1, 0});
  auto* helper = go->AddComponent<SpawnItemHelper>();
  helper->Items.emplace_back(coin);
  engine.Step(1);  // Start: the spawn point defaults to the helper itself

  helper->chanceSpawn = 1.01f;
  ww::GameObject* dropped = helper->SpawnItem();
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->name, "Coin(Clone)");
  EXPECT_EQ(dropped->transform().position(), (ww::Vec3{4, 1, 0}));

  helper->chanceSpawn = 0;
  EXPECT_EQ(helper->SpawnItem(), nullptr);

  helper->chanceSpawn = 0.5f;
  int drops = 0;
  for (int i = 0; i < 400; ++i) drops += helper->SpawnItem() != nullptr;
  EXPECT_GT(drops, 140);
  EXPECT_LT(drops, 260);

  helper->Items.clear();
  helper->chanceSpawn = 1.01f;
  EXPECT_EQ(helper->SpawnItem(), nullptr);
}

}  // namespace
