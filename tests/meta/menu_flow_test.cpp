// A newcomer's way through the game around one battle, and the kind-of-battle keys
// that the special battles must not leave behind for the next story battle.
#include <string>

#include "core/pref_keys.h"
#include "menu_fixture.h"
#include "platform/reflection.h"
#include "platform/scene_manager.h"

namespace meta_test {
namespace keys = wallward::keys;

class MenuFlow : public MenuTest {
 protected:
  void WinTheBattle() {
    RunFor(3);
    Run("call @GameManager GameManager Victory");
    RunFor(6);  // the victory panel counts its stars
  }
  void BackHomeFromVictory() {
    Run("click \"[UI] Battle Interface/VictotyUI/Panel/Buttons/Home\"");
    RunFor(1.5);
    ASSERT_EQ(Scene(), "Menu");
    Step(2);
  }
};

TEST_F(MenuFlow, NewcomerWinsLevelOneAndFindsLevelTwoOpen) {
  Run("load Logo");
  RunFor(2.5);
  ASSERT_EQ(Scene(), "Menu");
  Click("Main/Buttons1/Play");
  Click("Main/Buttons3/Half");
  Step(2);
  ASSERT_TRUE(Interactable(LevelPath(1)));
  ASSERT_FALSE(Interactable(LevelPath(2)));
  Click(LevelPath(1));
  RunFor(1);
  ASSERT_EQ(Scene(), "1");
  EXPECT_EQ(Pref(keys::GameMode25Idle), 1) << "the battle plays in the mode chosen";
  WinTheBattle();
  ASSERT_EQ(Pref(keys::LevelReached), 1);
  const int stars = wallward::GlobalValue::LevelStar(1);
  EXPECT_GT(stars, 0);
  BackHomeFromVictory();
  Click("Main/Buttons1/Play");
  Click("Main/Buttons3/Half");
  Step(2);
  EXPECT_TRUE(Interactable(LevelPath(2)));
  EXPECT_TRUE(Run("active " + Q(LevelPath(2) + "/Open"))["active"].get<bool>());
  EXPECT_TRUE(Run("active " + Q(LevelPath(1) + "/Pass"))["active"].get<bool>());
  for (int s = 1; s <= 3; ++s)
    EXPECT_EQ(Run("active " + Q(LevelPath(1) + "/StarGroup/Star" + std::to_string(s)))["active"].get<bool>(),
              s <= stars);
}

// Epic 501, switch 903 and legendary 513, each started from its map, then level 1: the
// story battle sees no trace of them.
TEST_F(MenuFlow, SpecialBattlesLeaveNothingForTheNextStoryBattle) {
  SetPref(keys::LevelReached, 150);
  struct Case {
    const char* map;     // the mode-choice button of its map
    const char* button;  // the battle's button on that map
    const char* scene;
  };
  for (Case c : {Case{"Main/Buttons3/Epic", "EpicMap/Portals/Portal 1", "501"},
                 Case{"Main/Buttons3/Challenge", "ChallengeMap/Specials/Switch", "903"},
                 Case{"Main/Buttons3/Legendary", "LegendaryMap/Portals/Portal 1", "513"}}) {
    OpenMenu();
    Click("Main/Buttons1/Play");
    Click(c.map);
    if (std::string(c.map).find("Challenge") != std::string::npos) Click("ChallengeMap/Intro/Panel/Ok");
    Click(c.button);
    RunFor(1.5);
    ASSERT_EQ(Scene(), c.scene);
    RunFor(2);
  }
  EXPECT_EQ(Pref(keys::isPlayLegendaryGameMode), 1) << "the last battle was legendary";
  OpenMenu();
  Click("Main/Buttons1/Play");
  Click("Main/Buttons3/Half");
  Step();
  Click(LevelPath(1));
  RunFor(2.5);
  ASSERT_EQ(Scene(), "1");
  for (const char* k : {keys::isPlayEpicGameMode, keys::isPlayLegendaryGameMode, keys::isSwitchLevel,
                        keys::IsEnemyNoAttack, keys::IsPlayNoAttack, keys::GameModeChallenge, keys::isPremiumLevel,
                        keys::isMinigameDodge, keys::isDiscoveredLevel1, keys::isDiscoveredLevel2})
    EXPECT_EQ(Pref(k), 0) << k;
  EXPECT_EQ(Pref(keys::isLevelHistoryMode), 1) << "a plain story battle";
  EXPECT_EQ(Pref(keys::GameMode25Idle), 1);
  EXPECT_EQ(Pref(keys::GameMode100Idle), -1);
}

// Panels are templates whose buttons reach the menu through MenuCall: each one must
// name an operation the menu has, or its button would do nothing.
TEST_F(MenuFlow, EveryMenuCallInTheShippedMenuNamesAMenuOperation) {
  OpenMenu();
  const ww::ComponentType* menu = ww::ComponentRegistry::Get().Find("MainMenuHomeScene");
  ASSERT_NE(menu, nullptr);
  int calls = 0;
  for (auto* root : {"Canvas", "Puzzle"}) {
    ww::GameObject* go = engine.world().FindByPath(root);
    ASSERT_NE(go, nullptr) << root;
    for (auto* c : go->GetComponentsInChildren<wallward::MenuCall>(true)) {
      ++calls;
      EXPECT_NE(menu->FindOperation(c->operation), nullptr) << c->gameObject()->Path() << ": " << c->operation;
    }
  }
  EXPECT_GT(calls, 0);
}

}  // namespace meta_test
