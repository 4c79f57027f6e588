/*
 * Follows the way from command line text to a battle that is set up: level lists and options are
 * parsed, an upgrade profile buys shop cards into the preferences, and the scene start hooks write
 * the level and its mode keys. Tests that need an engine make their own, so stored keys do not
 * pass between them. GlobalValue::levelPlaying is static and outlives the engines, so the scene
 * tests set it back to 1. The process test reads the built program's output and exit codes through
 * a pipe.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay_runner.h"
#include "app/level_list.h"
#include "app/upgrade_profile.h"
#include "core/game_mode.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/app_runner.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/preferences.h"

namespace apptest {
namespace {

using namespace wallward;

TEST(LevelList, NumbersAndRanges) {
  struct Case {
    const char* text;
    std::vector<int> levels;
  } cases[] = {
      {"5", {5}},
      {"1-3,501", {1, 2, 3, 501}},
      {"3-5,4,1", {3, 4, 5, 1}},  // each once, in the order first given
      {"7-7", {7}},
  };
  for (auto& c : cases) {
    std::vector<int> got;
    std::string err;
    EXPECT_TRUE(ParseLevelList(c.text, got, err)) << c.text << ": " << err;
    EXPECT_EQ(got, c.levels) << c.text;
  }
  // One bad part spoils the whole list: "1-170,x" fails although its range is fine. "100000" is a
  // plain number and is still refused, so the size of a number is limited too.
  for (const char* bad : {"", "0", "5-3", "1,,2", "a", "1-", "-4", "1-170,x", "3.5", "100000"}) {
    std::vector<int> got;
    std::string err;
    EXPECT_FALSE(ParseLevelList(bad, got, err)) << bad;
    EXPECT_NE(err.find("bad level"), std::string::npos) << bad << ": " << err;
  }
  std::vector<int> got;
  std::string err;
  EXPECT_FALSE(ParseLevelList("1-20000", got, err));
  EXPECT_NE(err.find("more than"), std::string::npos);
}

TEST(AutoplayOptions, ReadsItsOptionsAndRefusesBadOnes) {
  AutoplayOptions o;
  bool wanted = false;
  std::string err;
  ASSERT_TRUE(ParseAutoplayOptions({"--autoplay", "1-3", "--profile", "all", "--mode", "partial", "--report", "out",
                                    "--soak", "--max-game-seconds", "90", "--runs", "3"},
                                   o, wanted, err))
      << err;
  EXPECT_TRUE(wanted);
  EXPECT_EQ(o.levels, (std::vector<int>{1, 2, 3}));
  // "all" stands for the three profiles in this fixed order.
  EXPECT_EQ(o.profiles,
            (std::vector<UpgradeProfile>{UpgradeProfile::None, UpgradeProfile::Affordable, UpgradeProfile::Full}));
  EXPECT_EQ(o.mode, AutoMode::Partial);
  EXPECT_EQ(o.reportDir, "out");
  EXPECT_TRUE(o.soak);
  EXPECT_EQ(o.maxGameSeconds, 90);
  EXPECT_EQ(o.runs, 3);

  o = {};
  // wanted is still true from the parse above, so this also shows that the parser itself clears
  // the flag when --autoplay is absent.
  EXPECT_TRUE(ParseAutoplayOptions({}, o, wanted, err));
  EXPECT_FALSE(wanted) << "without --autoplay the mode stays out of the way";

  // Each row has one fault and a piece of the message it must give, so a row refused for another
  // reason fails.
  struct Bad {
    std::vector<std::string> args;
    const char* expect;
  } bad[] = {
      {{"--autoplay"}, "needs a value"},
      {{"--autoplay", "1", "--profile", "rich"}, "not \"rich\""},
      {{"--autoplay", "1", "--mode", "manual"}, "full or partial"},
      {{"--autoplay", "1", "--max-game-seconds", "-1"}, "--max-game-seconds"},
      {{"--autoplay", "1", "--frobnicate"}, "unknown option --frobnicate"},
      {{"--autoplay", "2-1"}, "bad level"},
      {{"--autoplay", "1", "--runs", "0"}, "from 1 to 100"},
      {{"--autoplay", "1", "--runs", "2x"}, "from 1 to 100"},
  };
  for (auto& b : bad) {
    o = {};
    // A message left by the row before could satisfy the search for this one.
    err.clear();
    EXPECT_FALSE(ParseAutoplayOptions(b.args, o, wanted, err)) << b.args.back();
    EXPECT_NE(err.find(b.expect), std::string::npos) << err;
  }
}

// The profiles over the shipped shop panel, at prices set here in a GameMode.
class Profiles : public ::testing::Test {
 protected:
  // Data problems are added as failures without stopping, because gtest's fatal assertions cannot
  // be used in a constructor. The library is opened first, as the move leaves lib empty. The world
  // owns the GameMode; mode is a plain pointer through which tests set prices.
  Profiles() {
    auto lib = std::make_unique<ww::ContentLibrary>(WALLWARD_CONTENT_DIR);
    std::vector<ww::DataProblem> problems;
    lib->Open(problems);
    for (auto& d : problems) ADD_FAILURE() << d.ToString();
    engine.SetContent(std::move(lib));
    mode = engine.world().CreateObject("GameMode")->AddComponent<GameMode>();
  }
  // The body runs before the members are destroyed, so the objects go while their engine still
  // exists.
  ~Profiles() override { engine.world().DestroyEverything(); }
  // A key that was never written reads as 0, so an expected 0 also fits an item the profile did
  // not touch.
  int Int(const char* k) { return engine.prefs().GetInt(k, 0); }
  ww::Engine engine;
  GameMode* mode = nullptr;
};

TEST_F(Profiles, NoneBuysNothing) {
  engine.prefs().SetInt(keys::Coins, 99999);
  EXPECT_EQ(ApplyProfile(UpgradeProfile::None, engine), 0);
  EXPECT_EQ(Int(keys::Coins), 99999);
}

TEST_F(Profiles, AffordableSpreadsTheCoinsOverTheOpenCardsAtTheShopsPrices) {
  mode->upgradeArcherPrice = 300;
  mode->upgradeFortressPrice = 500;
  engine.prefs().SetInt(keys::Coins, 3500);
  engine.prefs().SetInt(keys::LevelReached, 20);  // specials and epic items still locked
  // The result counts single purchases: four in the first round and two more archer steps.
  EXPECT_EQ(ApplyProfile(UpgradeProfile::Affordable, engine), 6);
  // One of each upgrade first (archers 300, wall 500, range 1000, cannon 1000) = 2800;
  // of the 700 left only the archer card is affordable: two more steps.
  EXPECT_EQ(Int(keys::UpgradeArcher), 3);
  EXPECT_EQ(Int(keys::UpgradeStrongWall), 1);
  EXPECT_EQ(Int(keys::UpgradeLongShoot), 1);
  EXPECT_EQ(Int(keys::UpgradeCannon), 1);
  EXPECT_EQ(Int(keys::Coins), 100);
  // One step is worth 0.2 for the wall and 0.1 for the range; five steps give the 1.0 and 0.5 of
  // the full profile.
  EXPECT_FLOAT_EQ(engine.prefs().GetFloat(keys::StrongWallExtra, 0), 0.2f);
  EXPECT_FLOAT_EQ(engine.prefs().GetFloat(keys::LongShootExtra, 0), 0.1f);
  EXPECT_EQ(Int(keys::SpecialShieldEquipped), 0) << "the special page is locked below level 57";
  EXPECT_EQ(Int(keys::ItemDoubleArrow), 0) << "arrow boosts are not part of the profile";
  engine.Frame(1.0f / 60);  // the shop copy is gone again
  EXPECT_EQ(engine.world().Find("[UI] Shop(Clone)"), nullptr);
  EXPECT_EQ(ApplyProfile(UpgradeProfile::Affordable, engine), 0) << "100 coins buy nothing at these prices";
}

TEST_F(Profiles, AffordableBuysSpecialsOnceTheirPageOpensAndStopsAtEachCardsMaximum) {
  engine.prefs().SetInt(keys::Coins, 100000);
  engine.prefs().SetInt(keys::LevelReached, 57);
  ApplyProfile(UpgradeProfile::Affordable, engine);
  EXPECT_EQ(Int(keys::UpgradeArcher), kUpgradeSteps);
  EXPECT_EQ(Int(keys::SpecialSlowEquipped), 1);
  EXPECT_EQ(Int(keys::SpecialSlowUse), 1);
  EXPECT_EQ(Int(keys::PoisonCloudEquipped), 0) << "epic items open at level 97";
  // Four cards of five steps and four single purchases, at 1000 each, cost 24000. With 76000 left,
  // it is the cards' maximum that ends the buying, not a lack of coins.
  EXPECT_EQ(Int(keys::Coins), 100000 - 4 * 5 * 1000 - 4 * 1000) << "the GameMode's default prices";
}

TEST_F(Profiles, FullSellsOutEveryCardWithoutSpending) {
  // Ten coins pay for no card at the default prices and no LevelReached is stored, so this profile
  // needs neither money nor progress.
  engine.prefs().SetInt(keys::Coins, 10);
  ApplyProfile(UpgradeProfile::Full, engine);
  EXPECT_EQ(Int(keys::Coins), 10);
  for (const char* k : {keys::UpgradeArcher, keys::UpgradeStrongWall, keys::UpgradeLongShoot, keys::UpgradeCannon})
    EXPECT_EQ(Int(k), kUpgradeSteps) << k;
  EXPECT_NEAR(engine.prefs().GetFloat(keys::LongShootExtra, 0), 0.5f, 1e-5);
  EXPECT_NEAR(engine.prefs().GetFloat(keys::StrongWallExtra, 0), 1.0f, 1e-5);
  EXPECT_EQ(Int(keys::LightningSuperWeaponUse), 1);
  EXPECT_EQ(Int(keys::isIncreasesFire), 10);
  EXPECT_EQ(ApplyProfile(UpgradeProfile::Full, engine), 0) << "a second time changes nothing";
}

// A battle scene is named by its level number, so "37" sets the level to 37, while "Menu" leaves
// the 1 in place.
TEST(LevelScenes, OpeningABattleSceneSetsTheLevelBeingPlayed) {
  ww::Engine engine;
  GlobalValue::levelPlaying = 1;
  ww::RunSceneStartHooks(engine, "Menu");
  EXPECT_EQ(GlobalValue::levelPlaying, 1);
  ww::RunSceneStartHooks(engine, "37");
  EXPECT_EQ(GlobalValue::levelPlaying, 37);
  GlobalValue::levelPlaying = 1;
}

// A battle opened from the command line is opened the way its menu button opens it, so a
// key left by the last battle (the switch level's attack holds, an epic flag) decides nothing.
TEST(LevelScenes, OpeningABattleSceneWritesItsKindOfBattleKeys) {
  struct Case {
    const char* scene;
    std::vector<std::string> options;
    std::vector<std::pair<const char*, int>> expect;
  } cases[] = {
      {"1",
       {},
       {{keys::IsEnemyNoAttack, 0},
        {keys::IsPlayNoAttack, 0},
        {keys::isPlayEpicGameMode, 0},
        {keys::isSwitchLevel, 0},
        {keys::GameMode100Idle, -1}}},  // the mode chosen last: partial
      {"1", {"--mode", "full"}, {{keys::GameMode100Idle, 1}, {keys::GameMode25Idle, 0}}},
      {"37", {"--seed", "3", "--mode", "partial"}, {{keys::GameMode100Idle, -1}, {keys::GameMode25Idle, 1}}},
      {"903",
       {},
       {{keys::isSwitchLevel, 1},
        {keys::IsEnemyNoAttack, 1},
        {keys::IsPlayNoAttack, 1},
        {keys::isPlayEpicGameMode, 0}}},
      {"501", {}, {{keys::GameMode100Idle, 1}, {keys::IsEnemyNoAttack, 0}}},
      {"709", {}, {{keys::GameModeChallenge, 1}, {keys::isTutorialChallenge, -1}, {keys::IsPlayNoAttack, 0}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.scene);
    ww::Engine engine;
    auto& p = engine.prefs();
    // Flags start at 1, so an expected 0 can come only from a write by the hook. GameMode25Idle
    // and isTutorialChallenge are not set here, so rows that name them need a write for any value.
    for (const char* k : {keys::IsEnemyNoAttack, keys::IsPlayNoAttack, keys::isPlayEpicGameMode,
                          keys::isPlayLegendaryGameMode, keys::isSwitchLevel, keys::GameModeChallenge})
      p.SetInt(k, 1);
    // The stored mode starts as partial. Level 1 without options keeps it, while 501 replaces it
    // with 1.
    p.SetInt(keys::GameMode100Idle, -1);
    ww::RunSceneStartHooks(engine, c.scene, c.options);
    // No row expects -9, so a missing key cannot pass for a written one.
    for (auto& [k, v] : c.expect) EXPECT_EQ(p.GetInt(k, -9), v) << k;
  }
  GlobalValue::levelPlaying = 1;
}

// The shipped battle scene serves every number up to 250, but not every one has waves.
TEST(LevelScenes, ALevelWithoutWavesIsRefusedAndNothingWritten) {
  ww::Engine engine;
  engine.SetContent(std::make_unique<ww::ContentLibrary>(WALLWARD_CONTENT_DIR));
  std::vector<ww::DataProblem> problems;
  engine.content()->Open(problems);
  GlobalValue::levelPlaying = 1;
  for (const char* scene : {"200", "171", "250"}) {
    const std::string why = ww::RunSceneStartHooks(engine, scene);
    EXPECT_NE(why.find("no waves"), std::string::npos) << scene << ": " << why;
  }
  // This has to come before the accepted scenes below, which may write. The store is still empty
  // after three refusals, so a scene is refused before its first key is written.
  EXPECT_TRUE(engine.prefs().values().empty());
  EXPECT_EQ(GlobalValue::levelPlaying, 1);
  for (const char* scene : {"170", "501", "907"}) EXPECT_EQ(ww::RunSceneStartHooks(engine, scene), "") << scene;
  GlobalValue::levelPlaying = 1;
}

TEST(LevelScenes, OtherScenesKeepTheStoreAsItIs) {
  ww::Engine engine;
  engine.prefs().SetInt(keys::IsEnemyNoAttack, 1);
  // "991" is a number as well, yet it gets no battle keys.
  for (const char* scene : {"Menu", "Logo", "991"}) ww::RunSceneStartHooks(engine, scene);
  EXPECT_EQ(engine.prefs().GetInt(keys::IsEnemyNoAttack), 1);
  EXPECT_FALSE(engine.prefs().HasKey(keys::GameMode100Idle));
  GlobalValue::levelPlaying = 1;
}

// The shipped binary, on the fixture battle that content/ holds under level 991.
TEST(AutoplayProcess, PrintsALinePerLevelAndASummary) {
  // Standard error is dropped, so the pipe carries standard output alone, where each line has to
  // be JSON.
  std::string cmd = std::string(WALLWARD_BINARY) + " --headless --autoplay 991,400 --max-game-seconds 120 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::vector<ww::Json> lines;
  // Each read is parsed as a JSON text of its own, so a line has to fit whole: at most 4095
  // characters with its newline.
  char buf[4096];
  while (fgets(buf, sizeof buf, p)) lines.push_back(ww::Json::parse(buf));
  int status = pclose(p);
  EXPECT_EQ(WEXITSTATUS(status), 1) << "a level without a scene fails the run";
  // One line for each of the two levels and one for the summary.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["level"], 991);
  EXPECT_TRUE(lines[0]["result"] == "win" || lines[0]["result"] == "loss") << lines[0].dump();
  EXPECT_GT(lines[0]["frames"].get<int>(), 60);
  EXPECT_EQ(lines[1]["error"], "no battle scene for level 400");
  EXPECT_EQ(lines[2]["summary"], true);
  EXPECT_EQ(lines[2]["errors"], 1);

  // Autoplay runs headless only, and says so.
  std::string windowed = std::string(WALLWARD_BINARY) + " --autoplay 991 2>&1";
  // Standard error is joined to the pipe here, so the hint is found on either stream. Exit code 2
  // keeps this refusal apart from the 1 of a run with failed levels.
  p = popen(windowed.c_str(), "r");
  std::string text;
  while (fgets(buf, sizeof buf, p)) text += buf;
  EXPECT_EQ(WEXITSTATUS(pclose(p)), 2);
  EXPECT_NE(text.find("add --headless"), std::string::npos) << text;
}

}  // namespace
}  // namespace apptest
