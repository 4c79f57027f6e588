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
  } cases[] = {{1, "story"},       {170, "story"},     {501, "epic"},    {521, "legendary"}, {701, "discovered"},
               {707, "challenge"}, {905, "challenge"}, {899, "premium"}, {903, "switch"},    {991, "other"}};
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

TEST(BalanceReport, SpecialTablesShowTheProgressPlayedWithAndEpicTablesTheArmyLeft) {
  LevelResult epic = Played(509, true, 3, 0, 58.9);
  epic.maxHealth = 5000;
  epic.armyLeft = 11;
  epic.armyTotal = 16;
  epic.reached = 95;
  const std::string e = wallward::ReportTable("epic", "affordable", {epic});
  EXPECT_NE(e.find("| Level | Result | Stars | Health | Lowest | Army left | Coins |"), std::string::npos) << e;
  EXPECT_NE(e.find("| 509 | win | 3 | 0 of 5000 | 0 | 11 of 16 | 0 | 58.9 |"), std::string::npos) << e;
  EXPECT_NE(e.find("| 95 |\n"), std::string::npos) << e;
  // Every epic win ends with the wall at 0: the chart plots the army left instead.
  const std::string chart = wallward::ReportChart("epic", "affordable", {epic});
  EXPECT_NE(chart.find("army left"), std::string::npos);
  EXPECT_NE(chart.find(">11</text>"), std::string::npos) << "the scale runs to the largest army left";

  LevelResult challenge = Played(707, true, 3, 902, 77.4);
  challenge.maxHealth = 2000;
  challenge.lowestHealth = 377;
  challenge.reached = 61;
  const std::string c = wallward::ReportTable("challenge", "affordable", {challenge});
  EXPECT_EQ(c.find("Army left"), std::string::npos) << c;
  EXPECT_NE(c.find("| 707 | win | 3 | 902 of 2000 | 377 | 0 | 77.4 |"), std::string::npos) << c;
  EXPECT_NE(c.find("Story reached |"), std::string::npos) << c;

  // A story battle shows how low a wall that healed back went.
  LevelResult story = Played(5, true, 3, 1000, 40);
  story.lowestHealth = 140;
  const std::string s = wallward::ReportTable("story", "affordable", {story});
  EXPECT_EQ(s.find("Story reached"), std::string::npos) << s;
  EXPECT_NE(s.find("| Level | Result | Stars | Health | Lowest | Coins |"), std::string::npos) << s;
  EXPECT_NE(s.find("| 5 | win | 3 | 1000 | 140 | 0 | 40.0 |"), std::string::npos) << s;
  // The chart draws the lowest health beside the health left; an epic chart has no wall to draw.
  EXPECT_NE(wallward::ReportChart("story", "affordable", {story}).find("stroke-dasharray"), std::string::npos);
  EXPECT_EQ(chart.find("stroke-dasharray"), std::string::npos);
}

TEST(BalanceReport, SeveralRunsOfALevelShowTheWinRateAndTheMeans) {
  LevelResult won = Played(40, true, 3, 1500, 100), lost = Played(40, false, 0, 0, 60), timedOut = lost;
  won.lowestHealth = 900;
  lost.lowestHealth = 0;
  timedOut.timedOut = true;
  LevelResult broken;
  broken.level = 41;
  broken.error = "no battle scene for level 41";
  LevelResult late = Played(41, true, 2, 800, 50);
  const auto rows = wallward::PerLevel({won, broken, lost, late, timedOut});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].level, 40);
  EXPECT_EQ(rows[0].runs, 3);
  EXPECT_EQ(rows[0].wins, 1);
  EXPECT_FALSE(rows[0].timedOut) << "one loss was not a time-out";
  EXPECT_DOUBLE_EQ(rows[0].stars, 1);
  EXPECT_DOUBLE_EQ(rows[0].health, 500);
  EXPECT_DOUBLE_EQ(rows[0].lowest, 300);
  EXPECT_DOUBLE_EQ(rows[0].seconds, (100 + 60 + 60) / 3.0);
  // A run that could not play the level does not count; one that could clears the error.
  EXPECT_EQ(rows[1].runs, 1);
  EXPECT_TRUE(rows[1].error.empty());

  const std::string md = wallward::ReportTable("story", "full", {won, lost, timedOut});
  EXPECT_NE(md.find("3 played, 1 won, 2 lost, 3 of 9 stars (3 runs per level"), std::string::npos) << md;
  EXPECT_NE(md.find("| 40 | won 1 of 3 | 1.0 | 500 | 300 |"), std::string::npos) << md;
  const std::string svg = wallward::ReportChart("story", "full", {won, lost, timedOut});
  EXPECT_NE(svg.find("level 40: won 1 of 3, 1.0 stars"), std::string::npos) << svg;
  EXPECT_NE(svg.find("#e0a020"), std::string::npos) << "a level won only sometimes is drawn amber";
  EXPECT_NE(wallward::ReportTable("story", "full", {lost, timedOut}).find("| 40 | won 0 of 2 |"), std::string::npos);
  timedOut.level = 42;
  EXPECT_NE(wallward::ReportTable("story", "full", {timedOut, timedOut}).find("won 0 of 2 (time-outs)"),
            std::string::npos);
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
  EXPECT_EQ(limit, 1 * 1024) << "a short run is held to its share of the whole run's limit, at least 1 MB";
  // A whole run of the story: 8 MB, or a twentieth of the heap in use when that is more.
  std::vector<long> flat(170, 300);
  EXPECT_EQ(wallward::MemoryGrowthKb(run(flat), limit), 0);
  EXPECT_EQ(limit, 15 * 1024);
  // A slow leak (+1 MB every 8 levels, as a log keeping every sound grew) shows in CI's
  // 80-level slice, held to its share of the whole run's limit.
  std::vector<long> eighty;
  for (int i = 0; i < 80; ++i) eighty.push_back(100 + i / 8);
  EXPECT_GT(wallward::MemoryGrowthKb(run(eighty), limit), limit);
  EXPECT_EQ(limit, 8 * 1024 * 80 / 170);
  // Steady growth is.
  EXPECT_GT(wallward::MemoryGrowthKb(run({100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210}), limit), limit);
  // Too few levels to tell.
  EXPECT_EQ(wallward::MemoryGrowthKb(run({10, 500, 900}), limit), 0);
  EXPECT_EQ(limit, 0);
}

TEST(BattleSetUp, TheMenusFlagsForEachKindOfBattle) {
  namespace k = wallward::keys;
  ww::Engine engine;
  struct Case {
    int level;
    wallward::AutoMode chosen;    // the mode chosen on the story map
    std::vector<const char*> on;  // the kind flags that must be 1; every other stays 0
    bool full;                    // the battle opens in the full automatic mode
  } cases[] = {
      {12, wallward::AutoMode::Partial, {}, false},
      {12, wallward::AutoMode::Full, {}, true},
      {701, wallward::AutoMode::Full, {k::isDiscoveredLevel1}, false},
      {703, wallward::AutoMode::Full, {k::isDiscoveredLevel2}, false},
      {899, wallward::AutoMode::Full, {k::isPremiumLevel}, false},
      {903, wallward::AutoMode::Full, {k::isSwitchLevel, k::IsEnemyNoAttack, k::IsPlayNoAttack}, false},
      {709, wallward::AutoMode::Full, {k::GameModeChallenge}, false},
      // The epic map opens its battles in the full automatic mode whatever the story choice.
      {505, wallward::AutoMode::Partial, {k::isPlayEpicGameMode}, true},
      {517, wallward::AutoMode::Full, {k::isPlayLegendaryGameMode}, false},
      {907, wallward::AutoMode::Full, {k::isMinigameDodge}, false},
  };
  const char* flags[] = {k::isDiscoveredLevel1,      k::isDiscoveredLevel2, k::isPremiumLevel,
                         k::isSwitchLevel,           k::GameModeChallenge,  k::isPlayEpicGameMode,
                         k::isPlayLegendaryGameMode, k::isMinigameDodge,    k::IsEnemyNoAttack,
                         k::IsPlayNoAttack,          k::isChallengeGame,    k::isLevelHistoryMode};
  // Cases run one after the other on one store, as battles do: nothing of the one
  // before may stay set (after the switch level, archers that never shoot again).
  for (auto& c : cases) {
    wallward::PrepareBattle(engine, c.level, c.chosen);
    EXPECT_EQ(wallward::GlobalValue::levelPlaying, c.level);
    for (const char* f : flags) {
      bool on = false;
      for (const char* o : c.on) on = on || std::string(f) == o;
      EXPECT_EQ(engine.prefs().GetInt(f, -1), on ? 1 : 0) << c.level << " " << f;
    }
    EXPECT_EQ(engine.prefs().GetInt(k::GameMode25Idle, -9), c.full ? 0 : 1) << c.level;
    EXPECT_EQ(engine.prefs().GetInt(k::GameMode100Idle, -9), c.full ? 1 : -1) << c.level;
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
