/*
 * Checks that the waves of a level are found by the number in GlobalValue::levelPlaying, that the
 * setup object outlives its scene without doubling, and that a misspelt wave field is reported.
 * The fixture loads 30 generated levels whose data repeat their own number, so a value read back
 * proves which level was picked.
 */
#include <gtest/gtest.h>

#include "core/global_value.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "waves/game_level_setup.h"

using namespace wallward;

namespace {

// Level i gets one wave that waits i seconds and holds one group of i enemies: level 12 has wait
// 12 and numberEnemy 12. The rate is left out so that a test can see its default.
ww::Json SetupWithLevels(int count) {
  ww::Json children = ww::Json::array();
  for (int i = 1; i <= count; ++i)
    children.push_back({{"name", "Level " + std::to_string(i)},
                        {"components",
                         {{{"type", "LevelWave"},
                           {"level", i},
                           {"Waves", {{{"wait", float(i)}, {"enemySpawns", {{{"numberEnemy", i}}}}}}}}}}});
  return {
      {"objects", {{{"name", "LevelSetup"}, {"components", {{{"type", "GameLevelSetup"}}}}, {"children", children}}}}};
}

class LevelSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.SetContent(std::make_unique<ww::ContentLibrary>());
    engine.content()->AddScene("Setup", SetupWithLevels(30));
    // This scene has no GameLevelSetup, so an Instance found in it must have come over from
    // "Setup".
    engine.content()->AddScene("Next", ww::Json::parse(R"({"objects":[{"name":"Nothing"}]})"));
    ASSERT_TRUE(engine.scenes().SwitchNow("Setup"));
  }
  // levelPlaying is global and outlives the engine, so it is put back for the tests that follow.
  void TearDown() override { GlobalValue::levelPlaying = 1; }
  ww::Engine engine;
};

TEST_F(LevelSetup, FindsTheWavesOfTheLevelPlayed) {
  ASSERT_TRUE(GameLevelSetup::Instance);
  EXPECT_EQ(GameLevelSetup::Instance->levelWaves.size(), 30u);
  // Set after the scene has loaded: the level is looked up at the call, not at load time.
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
  // One past the last configured level, so the lookup has to come back empty.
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
  // The scene brings its own GameLevelSetup while the earlier one is still alive; one frame later
  // a single one may remain.
  ASSERT_TRUE(engine.scenes().SwitchNow("Setup"));
  engine.Step(1);
  EXPECT_EQ(ww::world().FindObjectsOfType<GameLevelSetup>().size(), 1u);
  EXPECT_TRUE(GameLevelSetup::Instance);
}

TEST(LevelSetupData, ABadWaveFieldNamesTheField) {
  ww::Engine engine;
  engine.SetContent(std::make_unique<ww::ContentLibrary>());
  std::vector<ww::DataProblem> problems;
  // "wiat" is misspelt on purpose. The template is refused as a whole, and the problem names both
  // the object and the field.
  auto* t = engine.content()->AddTemplate(
      ww::Json::parse(R"({"name":"Broken","components":[{"type":"LevelWave","Waves":[{"wiat":3}]}]})"), "broken.json",
      problems);
  EXPECT_EQ(t, nullptr);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].ToString().find("Broken"), std::string::npos) << problems[0].ToString();
  EXPECT_NE(problems[0].ToString().find("wiat"), std::string::npos);
}

}  // namespace
