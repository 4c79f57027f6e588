// The epic and legendary selection screens as the shipped battle scene has them, tapped
// through the headless driver the way a player taps them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "arsenal/archer_manager.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "menu_fixture.h"
#include "meta/select_to_epic_game.h"
#include "meta/select_to_legendary_game.h"
#include "meta/selection_screen.h"
#include "platform/app_services.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_driver.h"
#include "waves/level_enemy_manager.h"
#include "waves/wave_records.h"

namespace {

namespace keys = wallward::keys;
using wallward::EnemySpawn;
using wallward::SelectToEpicGame;

// Driver paths with spaces go in double quotes.
std::string Quoted(const std::string& path) { return "\"" + path + "\""; }
const std::string kEpic = Quoted("[UI] Epic Selection");
// The opening quote stays unclosed here: the caller appends the card's name and then the closing
// quote, as Tap does and as the checks of a card's Selected mark do by hand. kItems works the same
// way, while kEpic and kLegendary are complete quoted paths.
const std::string kEpicCards = "\"[UI] Epic Selection/Select/Panel/Cards/";
const std::string kLegendary = Quoted("[UI] Legendary Selection");
const std::string kItems = "\"[UI] Legendary Selection/Select/Panel/Cards/";

// The menu tests' scene set-up (content, services, driver); these tests open battles.
class SelectionScreens : public meta_test::MenuTest {
 protected:
  // Opens a battle and closes the screen's information dialog with its OK button.
  void Open(int level, const std::string& screen) {
    // Set before the load, so that the battle's number is already in place when the scene starts.
    wallward::GlobalValue::levelPlaying = level;
    Run("load " + std::to_string(level));
    Run("run 1.2");
    // The screen's name arrives in its quotes, so the first and last characters are cut off before
    // the button's path is added; otherwise the closing quote would end the path before "/Info".
    Run("click \"" + screen.substr(1, screen.size() - 2) + "/Info/Panel/Ok\"");
    Run("step 1");
  }
  void Tap(const std::string& cards, const std::string& card) {
    Run("click " + cards + card + "\"");
    Run("step 1");
  }
  // The path must already be quoted if it holds spaces, and the result is raw JSON, so a caller
  // that needs a plain bool or number converts it or compares it directly.
  ww::Json Get(const std::string& path, const std::string& comp, const std::string& field) {
    return Run("get " + path + " " + comp + " " + field)["value"];
  }
  // The end is looked for before each ten-second run, so 300 allows at most 30 runs and the battle
  // may go on for up to ten seconds past its end. Running out of time is not reported: the caller
  // has to check isGameEnd itself.
  void RunUntilTheEnd(int seconds) {
    for (int t = 0; t < seconds && ww::prefs().GetInt(keys::isGameEnd, 0) == 0; t += 10) Run("run 10");
  }
  bool Active(const std::string& path) { return Run("active " + path)["active"].get<bool>(); }
  // Gives nullptr when the component found is of another type, which is why the budget test
  // asserts the pointer before reading the waves through it.
  SelectToEpicGame* Epic() {
    return dynamic_cast<SelectToEpicGame*>(
        ww::HeadlessDriver::ResolvePath(engine, "@SelectToEpicGame")->GetComponentByTypeName("SelectToEpicGame"));
  }
};

TEST_F(SelectionScreens, TheEpicBudgetBuysThreeKindsAndLightsTheAttackAfterTheThird) {
  Open(501, kEpic);
  EXPECT_FALSE(Active("Spawner")) << "the army waits for the player's choice";
  Tap(kEpicCards, "0_Knight");
  Tap(kEpicCards, "0_Knight");
  // The first tap alone brings the points down to 600. Had the second tap been charged too, the
  // value would be lower.
  EXPECT_EQ(Get(kEpic, "SelectToEpicGame", "pointToEpicGame"), 600) << "a chosen kind is not bought twice";
  Tap(kEpicCards, "1_Warlord");
  // Two kinds are not enough: the start button stays locked until the third purchase, although the
  // two groups are already chosen.
  EXPECT_FALSE(Get(Quoted("[UI] Epic Selection/Select/Panel/Start"), "Button", "interactable").get<bool>());
  Tap(kEpicCards, "4_Ogre");
  EXPECT_EQ(Get(kEpic, "SelectToEpicGame", "pointToEpicGame"), 0);
  EXPECT_TRUE(Get("\"[UI] Epic Selection/Select/Panel/Start\"", "Button", "interactable").get<bool>());
  Tap(kEpicCards, "6_GrimReaper");
  EXPECT_FALSE(Active(kEpicCards + "6_GrimReaper/Selected\"")) << "a fourth kind is beyond the budget";

  SelectToEpicGame* epic = Epic();
  ASSERT_NE(epic, nullptr);
  // The army is written into the last wave, one group for each kind in the order of the taps, so
  // group 0 is the Knight's and group 2 the Ogre's. The size is asserted because the lines below
  // index up to 2.
  const auto& groups = epic->levelEnemyManager->EnemyWaves.back().enemySpawns;
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].enemy->name, "[BOSS] BOSS 21");
  EXPECT_EQ(groups[0].numberEnemy, 9);
  EXPECT_EQ(groups[2].enemy->name, "[BOSS] BOSS 1");

  Run("click \"[UI] Epic Selection/Select/Panel/Start\"");
  Run("step 2");
  EXPECT_TRUE(Active("Spawner"));
  EXPECT_TRUE(Active(Quoted("[UI] Epic Selection/AttackBanner"))) << "the player is told they attack";
  // The start stores -1, the value at which the menu no longer shows its own "new" mark on the
  // epic button.
  EXPECT_EQ(ww::prefs().GetInt(keys::isTutorialEpic, 0), -1);
}

// Two purchases are undone by one reset. The points, the cards' marks, the groups in the wave and
// the list of spawned enemies are separate pieces of state, so each is checked by itself.
TEST_F(SelectionScreens, AResetGivesThePointsBackAndEmptiesTheArmy) {
  Open(503, kEpic);
  Tap(kEpicCards, "0_Knight");
  Tap(kEpicCards, "2_HeavyWarrior");
  Run("click \"[UI] Epic Selection/Select/Panel/Reset\"");
  Run("step 1");
  EXPECT_EQ(Get(kEpic, "SelectToEpicGame", "pointToEpicGame"), 900);
  EXPECT_FALSE(Active(kEpicCards + "0_Knight/Selected\""));
  // The reset may leave the groups in the wave, but whatever is left must be blank, with a count
  // of 0 and no enemy. The loop also holds for an empty list.
  for (const EnemySpawn& g : Epic()->levelEnemyManager->EnemyWaves.back().enemySpawns) {
    EXPECT_EQ(g.numberEnemy, 0);
    EXPECT_FALSE(g.enemy);
  }
  EXPECT_TRUE(Epic()->listEnemySpawned.empty());
}

TEST_F(SelectionScreens, OnLevel509AHeavyWarriorFirstMarchesTwentyStrongAfterOneAndAHalfSeconds) {
  Open(509, kEpic);
  Tap(kEpicCards, "2_HeavyWarrior");
  // Read after the tap, because the purchase is what fills the group. Index 0 is right as this is
  // the first kind chosen; the values are those of the settings table's row for isLevel509 and
  // "2_A".
  const EnemySpawn& g = Epic()->levelEnemyManager->EnemyWaves.back().enemySpawns[0];
  EXPECT_EQ(g.numberEnemy, 20);
  EXPECT_FLOAT_EQ(g.wait, 1.5f);
  EXPECT_FLOAT_EQ(g.rate, 0.f);
}

// The per-level table of counts and pacing, by the level key and the picture's prefix.
struct Settings {
  const char* levelKey;  // nullptr: levels 503 and 507
  // The kind is taken from the start of the name, such as "2_" in "2_A"; "x" stands for a picture
  // that matches no kind.
  const char* image;
  float wait;
  int number;  // -1: left as it was
  float rate;
};
class EpicGroupSettings : public ::testing::TestWithParam<Settings> {};

// Calls SetEnemySettings directly, with no battle loaded: the level reaches it through the stored
// keys and the kind through the picture's name.
TEST_P(EpicGroupSettings, FollowTheLevelAndTheKind) {
  ww::Engine engine;
  // Each row starts with all four level keys at 0, so a key left by an earlier row cannot select
  // the wrong level. With a null levelKey they all stay 0, which is the case for 503 and 507.
  for (const char* k : {keys::isLevel501, keys::isLevel505, keys::isLevel509, keys::isLevel511})
    ww::prefs().SetInt(k, 0);
  if (GetParam().levelKey) ww::prefs().SetInt(GetParam().levelKey, 1);
  EnemySpawn g;
  // None of the rows expects a count of 7 or a wait or rate of 9, so a matching result shows that
  // the field was really written. For rows with -1 the 7 itself must survive.
  g.numberEnemy = 7;
  g.wait = 9;
  g.rate = 9;
  SelectToEpicGame::SetEnemySettings(g, GetParam().image);
  EXPECT_FLOAT_EQ(g.wait, GetParam().wait);
  EXPECT_EQ(g.numberEnemy, GetParam().number < 0 ? 7 : GetParam().number);
  EXPECT_FLOAT_EQ(g.rate, GetParam().rate);
}

// The same kind differs by level: "5_A" gives 5 under isLevel501 but 2 with no key set. An unknown
// picture still gets its level's pacing, a wait of 1 on 509 and of 2 with no key, while its count
// is untouched.
INSTANTIATE_TEST_SUITE_P(
    Table, EpicGroupSettings,
    ::testing::Values(Settings{keys::isLevel511, "0_A", 2, 23, 0}, Settings{keys::isLevel511, "3_A", 2, 3, 0},
                      Settings{keys::isLevel511, "9_A", 2, 1, 3}, Settings{keys::isLevel509, "2_A", 1.5f, 20, 0},
                      Settings{keys::isLevel509, "6_A", 1, 1, 5}, Settings{keys::isLevel509, "x", 1, -1, 0},
                      Settings{keys::isLevel501, "4_A", 2, 9, 0}, Settings{keys::isLevel501, "5_A", 2, 5, 0},
                      Settings{keys::isLevel505, "1_A", 2, 6, 0}, Settings{keys::isLevel505, "7_A", 2, 2, 0},
                      Settings{nullptr, "4_A", 2, 9, 0}, Settings{nullptr, "5_A", 2, 2, 0},
                      Settings{nullptr, "x", 2, -1, 0}));

TEST(SelectionNames, TheFirstNumberFollowedByAnUnderscoreNamesTheKind) {
  using wallward::selection::NumberInName;
  // The second argument limits the numbers that count as a kind: with 8, "3_" is found but "9_" is
  // not. -1 stands both for a number beyond the limit and for a name without one.
  EXPECT_EQ(NumberInName("3_Heavy", 8), 3);
  EXPECT_EQ(NumberInName("Card 1_2_", 8), 1) << "the lowest number that appears wins";
  EXPECT_EQ(NumberInName("9_Big", 8), -1) << "beyond the list";
  EXPECT_EQ(NumberInName("Knight", 8), -1);
}

TEST_F(SelectionScreens, LegendaryBudgetsAndAnItemBoughtOnlyOnce) {
  Open(521, kLegendary);
  EXPECT_EQ(Get(kLegendary, "SelectToLegendaryGame", "pointToLegendaryGame"), 4000) << "the last legendary level";
  Open(513, kLegendary);
  EXPECT_EQ(Get(kLegendary, "SelectToLegendaryGame", "pointToLegendaryGame"), 3000);
  Tap(kItems, "7_LightningGun");
  Tap(kItems, "7_LightningGun");
  // One purchase leaves 1950; a second charge for the same item would leave 900.
  EXPECT_EQ(Get(kLegendary, "SelectToLegendaryGame", "pointToLegendaryGame"), 3000 - 1050);
  EXPECT_FALSE(Active("Spawner")) << "the waves wait for the start";
}

TEST_F(SelectionScreens, ALegendaryResetTakesBackEveryItemItBrought) {
  Open(515, kLegendary);
  wallward::ArcherManager* am = wallward::ArcherManager::Instance.get();
  ASSERT_NE(am, nullptr);
  // Both objects exist in the battle from the start and are only switched on by a purchase, so the
  // pointers are asserted once here and used for the rest of the test.
  ASSERT_TRUE(am->boosters.bought.poisonCloud && am->boosters.bought.fireGun);
  EXPECT_FALSE(am->boosters.bought.poisonCloud->activeSelf()) << "withheld until bought";
  Tap(kItems, "5_PoisonCloud");
  Tap(kItems, "6_FireGun");
  EXPECT_TRUE(am->boosters.bought.poisonCloud->activeSelf());
  EXPECT_TRUE(am->boosters.bought.fireGun->activeSelf());
  Run("click \"[UI] Legendary Selection/Select/Panel/Reset\"");
  Run("step 1");
  EXPECT_FALSE(am->boosters.bought.poisonCloud->activeSelf());
  EXPECT_FALSE(am->boosters.bought.fireGun->activeSelf());
  EXPECT_FALSE(Active(kItems + "5_PoisonCloud/Selected\""));
  EXPECT_EQ(Get(kLegendary, "SelectToLegendaryGame", "pointToLegendaryGame"), 3000);
}

TEST_F(SelectionScreens, AnEpicAndALegendaryBattleArePlayedToTheirEnd) {
  Open(505, kEpic);
  // The attack button unlocks only after the third kind, so all three taps must come before the
  // start.
  for (const char* card : {"0_Knight", "1_Warlord", "4_Ogre"}) Tap(kEpicCards, card);
  Run("click \"[UI] Epic Selection/Select/Panel/Start\"");
  RunUntilTheEnd(300);
  EXPECT_EQ(ww::prefs().GetInt(keys::isGameEnd, 0), 1) << "the epic battle ended";
  ASSERT_TRUE(wallward::GameManager::Instance);
  EXPECT_EQ(wallward::GameManager::Instance->State, wallward::GameState::Success) << "the fortress fell to the army";
  EXPECT_FALSE(Active(Quoted("[UI] Epic Selection/AttackBanner"))) << "the banner leaves the end screen alone";

  // RunUntilTheEnd runs only while isGameEnd is 0, and the epic battle has just left it at 1. The
  // legendary half therefore relies on the key being 0 again once this battle is open.
  Open(517, kLegendary);
  for (const char* item : {"3_Shield", "2_SlowDown", "6_FireGun", "5_PoisonCloud"}) Tap(kItems, item);
  Run("click \"[UI] Legendary Selection/Select/Panel/Start\"");
  RunUntilTheEnd(600);
  EXPECT_EQ(ww::prefs().GetInt(keys::isGameEnd, 0), 1) << "the legendary battle ended";
  EXPECT_EQ(wallward::GameManager::Instance->State, wallward::GameState::Success);
}

}  // namespace
