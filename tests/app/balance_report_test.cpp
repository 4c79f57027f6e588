#include <gtest/gtest.h>

#include "app/autoplay_runner.h"
#include "app/balance_report.h"
#include "app/battle_session.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/engine.h"

namespace apptest {
namespace {

using wallward::LevelResult;

LevelResult Played(int level, bool win, int stars, float health, double seconds) {
  LevelResult r;
  r.level = level;
  r.profile = "none";
  r.win = win;
  r.stars = stars;
  r.health = health;
  r.gameSeconds = seconds;
  r.wallSeconds = seconds / 300;
  r.frames = long(seconds * 60);
  return r;
}

TEST(BalanceReport, LevelsFallIntoTheirFamilies) {
  struct Case {
    int level;
    const char* family;
  } cases[] = {{1, "story"},        {170, "story"},     {501, "epic"},   {521, "legendary"}, {701, "discovered"},
               {707, "challenge"},  {905, "challenge"}, {899, "premium"}, {903, "switch"},   {991, "other"}};
  for (auto& c : cases) EXPECT_EQ(wallward::LevelFamily(c.level), c.family) << c.level;
}

TEST(BalanceReport, TableAndChartShowEveryLevelIncludingTheOnesNotPlayed) {
  LevelResult missing;
  missing.level = 3;
  missing.error = "no battle scene for level 3";
  std::vector<LevelResult> rows = {Played(1, true, 3, 812, 60), Played(2, false, 0, 0, 95.5), missing};
  std::string md = wallward::ReportTable("story", "none", rows);
  EXPECT_NE(md.find("2 played, 1 won, 1 lost, 3 of 6 stars"), std::string::npos) << md;
  EXPECT_NE(md.find("| 1 | win | 3 | 812 |"), std::string::npos) << md;
  EXPECT_NE(md.find("| 2 | loss | 0 | 0 |"), std::string::npos) << md;
  EXPECT_NE(md.find("| 3 | not played: no battle scene for level 3 |"), std::string::npos) << md;
  EXPECT_NE(md.find("![chart](story-none.svg)"), std::string::npos);

  std::string svg = wallward::ReportChart("story", "none", rows);
  EXPECT_NE(svg.find("level 1: win, 3 stars"), std::string::npos);
  EXPECT_NE(svg.find("level 2: loss"), std::string::npos);
  EXPECT_NE(svg.find("fill=\"#999\">x</text>"), std::string::npos) << "the level not played is marked";
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  // A family of one level, or of nothing but failures, still draws.
  EXPECT_EQ(wallward::ReportChart("epic", "full", {missing}).find("nan"), std::string::npos);
  EXPECT_EQ(wallward::ReportChart("epic", "full", {Played(501, true, 3, 0, 0)}).find("nan"), std::string::npos);
}

TEST(SoakCheck, GrowthIsMeasuredFromTheSecondQuarterToTheLast) {
  auto run = [](std::vector<long> heapMb) {
    std::vector<LevelResult> rows;
    for (size_t i = 0; i < heapMb.size(); ++i) {
      rows.push_back(Played(int(i + 1), true, 3, 1000, 30));
      rows.back().heapKb = heapMb[i] * 1024;
    }
    return rows;
  };
  long limit = 0;
  // Warm-up growth in the first quarter is not held against the run.
  EXPECT_EQ(wallward::MemoryGrowthKb(run({50, 80, 100, 100, 101, 100, 100, 101}), limit), 1 * 1024);
  EXPECT_EQ(limit, 16 * 1024);
  // Steady growth is.
  EXPECT_GT(wallward::MemoryGrowthKb(run({100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210}), limit), limit);
  // Too few levels to tell.
  EXPECT_EQ(wallward::MemoryGrowthKb(run({10, 500, 900}), limit), 0);
  EXPECT_EQ(limit, 0);
}

TEST(BattleSetUp, TheMenusFlagsForEachKindOfBattle) {
  ww::Engine engine;
  struct Case {
    int level;
    const char* flag;  // the kind flag that must be 1; every other stays 0
  } cases[] = {{12, nullptr},
               {701, wallward::keys::isDiscoveredLevel1},
               {703, wallward::keys::isDiscoveredLevel2},
               {899, wallward::keys::isPremiumLevel},
               {903, wallward::keys::isSwitchLevel},
               {709, wallward::keys::GameModeChallenge},
               {505, wallward::keys::isPlayEpicGameMode},
               {517, wallward::keys::isPlayLegendaryGameMode}};
  const char* flags[] = {wallward::keys::isDiscoveredLevel1, wallward::keys::isDiscoveredLevel2,
                         wallward::keys::isPremiumLevel,     wallward::keys::isSwitchLevel,
                         wallward::keys::GameModeChallenge,  wallward::keys::isPlayEpicGameMode,
                         wallward::keys::isPlayLegendaryGameMode};
  for (auto& c : cases) {
    wallward::PrepareBattle(engine, c.level, wallward::AutoMode::Partial);
    EXPECT_EQ(wallward::GlobalValue::levelPlaying, c.level);
    for (const char* f : flags)
      EXPECT_EQ(engine.prefs().GetInt(f, -1), c.flag && std::string(f) == c.flag ? 1 : 0) << c.level << " " << f;
    EXPECT_EQ(engine.prefs().GetInt(wallward::keys::GameMode25Idle, 0), 1);
    EXPECT_EQ(engine.prefs().GetInt(wallward::keys::GameMode100Idle, 1), 0);
  }
  wallward::GlobalValue::levelPlaying = 1;
}

TEST(BattleSetUp, StarsFollowTheVictoryScreensRule) {
  EXPECT_EQ(wallward::StarsForHealth(401, true), 2);
  EXPECT_EQ(wallward::StarsForHealth(600, true), 2);
  EXPECT_EQ(wallward::StarsForHealth(601, true), 3);
  EXPECT_EQ(wallward::StarsForHealth(3500, true), 3) << "the measure is absolute";
  EXPECT_EQ(wallward::StarsForHealth(0, true), 0);
  EXPECT_EQ(wallward::StarsForHealth(1, false), 3) << "outside story mode every victory has three";
}

}  // namespace
}  // namespace apptest
