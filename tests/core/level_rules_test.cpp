/*
 * Checks how a battle's rules are put together from a book of records. The shipped file is loaded
 * and resolved for sample levels, broken files must each give one precise problem, and a small
 * book built by hand shows how records combine. Resolve starts from defaults and lets each
 * matching record overwrite just the values it sets.
 */
#include "core/level_rules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace coretest {
namespace {

using wallward::LevelRuleBook;
using wallward::LevelRules;

// Loads the rules from the content folder. A problem is recorded as a test failure but the book is
// still returned, so the caller's own checks run too.
LevelRuleBook Shipped() {
  LevelRuleBook book;
  std::vector<ww::DataProblem> problems;
  EXPECT_TRUE(wallward::LoadLevelRules(wallward::LevelRulesPath(WALLWARD_CONTENT_DIR), book, problems));
  for (const auto& p : problems) ADD_FAILURE() << p.ToString();
  return book;
}

TEST(LevelRules, ShippedRulesOfEachKindOfBattle) {
  const LevelRuleBook book = Shipped();
  EXPECT_EQ(book.weaponUnlockLevels, (std::vector<int>{9, 16, 23, 33}));
  // Levels 40 and 41 sit on either side of a step in the coin limit, from 400 to 500. Level 0
  // shows what remains when no battle is named: 300 coins, no music and every flag off.
  struct Case {
    int level;
    int maxCoin;
    std::string firstWinKey;
    std::string music;
    bool historyMode, epic, legendary, challenge;
    std::string completionKey;
  } cases[] = {
      {0, 300, "", "", false, false, false, false, ""},
      {1, 300, "", "Enemy2", true, false, false, false, ""},
      {40, 400, "", "Boss1", true, false, false, false, ""},
      {41, 500, "", "", true, false, false, false, ""},
      {159, 600, "", "Boss2", true, false, false, false, ""},
      {511, 600, "", "Boss2", false, true, false, false, "EpicSpecial"},
      {519, 600, "", "Boss2", false, false, true, false, "Legendary4"},
      {700, 600, "PassedDiscoveredLevel1", "", false, false, false, false, ""},
      {713, 600, "Challenge5", "Enemy1", false, false, false, true, "Challenge5"},
      {899, 500, "", "Enemy3", false, false, false, false, ""},
      {905, 600, "ChallengeHiddenLevel", "Boss2", false, false, false, false, "ChallengeHiddenLevel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const LevelRules r = book.Resolve(c.level);
    EXPECT_EQ(r.maxCoin, c.maxCoin);
    EXPECT_EQ(r.maxCoinFirstWinKey, c.firstWinKey);
    EXPECT_EQ(r.music, c.music);
    EXPECT_EQ(r.historyMode, c.historyMode);
    EXPECT_EQ(r.epic, c.epic);
    EXPECT_EQ(r.legendary, c.legendary);
    EXPECT_EQ(r.challenge, c.challenge);
    EXPECT_EQ(r.completionKey, c.completionKey);
  }
  // Weapons are numbered 0 to 3, so this level switches off all four; the broken rules below show
  // that 4 is refused.
  EXPECT_EQ(book.Resolve(903).weaponsOff, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(book.Resolve(903).noAttack);
  EXPECT_EQ(book.Resolve(509).fortressExtraHealth, 3000);
  EXPECT_EQ(book.Resolve(169).giftCoins, 3000);
  EXPECT_FALSE(book.Resolve(4).boughtSpecials);
}

// Writes each text to one file named after the process id and deletes it after the test, so test
// processes running side by side do not read each other's rules.
class BrokenRules : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(path); }
  std::vector<ww::DataProblem> Load(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded. Opening it also empties it, which lets one test load several texts in turn.
    std::ofstream(path) << text;
    LevelRuleBook book;
    std::vector<ww::DataProblem> problems;
    EXPECT_FALSE(wallward::LoadLevelRules(path, book, problems));
    return problems;
  }
  std::string path = (std::filesystem::temp_directory_path() / ("ww-rules-" + std::to_string(::getpid()))).string();
};

// Each text holds a single mistake and must give exactly one problem. A record is named by its
// index, followed by its name if it has one; a mistake outside the records leaves that part empty.
TEST_F(BrokenRules, AProblemNamesTheFileTheRecordAndTheField) {
  struct Case {
    const char* text;
    const char* record;
    const char* field;
  } cases[] = {
      {R"({"records": [{"name": "epic", "levels": [501], "maxCion": 3}]})", "records[0] \"epic\"", "maxCion"},
      {R"({"records": [{"levels": [1]}, {"from": 2, "epic": "yes"}]})", "records[1]", "epic"},
      {R"({"records": [{"music": "Boss1"}]})", "records[0]", "levels"},
      {R"({"records": [{"levels": [1], "music": "Boss9"}]})", "records[0]", "music"},
      {R"({"records": [{"levels": [1], "weaponsOff": [4]}]})", "records[0]", "weaponsOff"},
      {R"({"records": [{"levels": [1], "kind": "Storey"}]})", "records[0]", "kind"},
      {R"({"records": [{"levels": [1], "kind": 42}]})", "records[0]", "kind"},
      {R"({"records": [], "weaponUnlock": [1]})", "", "weaponUnlock"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto problems = Load(c.text);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, path);
    EXPECT_EQ(problems[0].object, c.record);
    EXPECT_EQ(problems[0].field, c.field);
  }
  // The first text does not parse at all; the second is valid JSON but a list where an object is
  // needed.
  EXPECT_EQ(Load("{").size(), 1u);
  EXPECT_EQ(Load("[]").size(), 1u);
}

// Level 7 matches both records: maxCoin goes from 400 to 900, while the music of the first stays
// because the second does not set it. Level 8 matches just the range 1 to 100, and 101 matches
// neither and keeps the default of 300.
TEST(LevelRules, LaterRecordsOverEarlierOnes) {
  LevelRuleBook book;
  book.records.push_back({"all", {}, true, 1, 100, {{"maxCoin", 400}, {"music", "Boss1"}}});
  book.records.push_back({"one", {7}, false, 0, 0, {{"maxCoin", 900}}});
  EXPECT_EQ(book.Resolve(7).maxCoin, 900);
  EXPECT_EQ(book.Resolve(7).music, "Boss1");
  EXPECT_EQ(book.Resolve(8).maxCoin, 400);
  EXPECT_EQ(book.Resolve(101).maxCoin, 300);
  // The whole scene name has to be a number; "51a" gives 0, not 51.
  EXPECT_EQ(wallward::LevelOfScene("511"), 511);
  EXPECT_EQ(wallward::LevelOfScene("Menu"), 0);
  EXPECT_EQ(wallward::LevelOfScene("51a"), 0);
}

}  // namespace
}  // namespace coretest
