// Epic and legendary battles as a player reaches them: from the menu's maps, through the
// selection screen, to the end of the battle.
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/pref_keys.h"
#include "menu_fixture.h"

namespace meta_test {

namespace keys = wallward::keys;

struct FromTheMap {
  const char* map;     // the mode-choice button of its map
  const char* portal;  // the battle's portal on that map
  const char* scene;
  const char* screen;  // the battle's selection screen
  std::vector<const char*> cards;
  const char* start;
};

TEST_F(MenuTest, EpicAndLegendaryBattlesArePlayedFromTheirMapsThroughTheirScreens) {
  SetPref(keys::LevelReached, 150);
  for (const FromTheMap& c : {FromTheMap{"Main/Buttons3/Epic",
                                         "EpicMap/Portals/Portal 2",
                                         "503",
                                         "[UI] Epic Selection",
                                         {"0_Knight", "1_Warlord", "4_Ogre"},
                                         "ATTACK"},
                              FromTheMap{"Main/Buttons3/Legendary",
                                         "LegendaryMap/Portals/Portal 3",
                                         "517",
                                         "[UI] Legendary Selection",
                                         {"3_Shield", "2_SlowDown", "6_FireGun", "5_PoisonCloud"},
                                         "START"}}) {
    SCOPED_TRACE(c.scene);
    OpenMenu();
    Click("Main/Buttons1/Play");
    Click(c.map);
    Click(c.portal);
    RunFor(1.5);
    ASSERT_EQ(Scene(), c.scene);
    const std::string root = std::string("\"") + c.screen;
    Run("click " + root + "/Info/Panel/Ok\"");
    Step();
    for (const char* card : c.cards) {
      Run("click " + root + "/Select/Panel/Cards/" + card + "\"");
      Step();
    }
    Run("click " + root + "/Select/Panel/Start\"");
    for (int t = 0; t < 600 && Pref(keys::isGameEnd) == 0; t += 10) RunFor(10);
    EXPECT_EQ(Pref(keys::isGameEnd), 1) << "the battle ended";
    ASSERT_TRUE(wallward::GameManager::Instance);
    // The army takes the bare wall; a fortress without upgrades may lose its legendary battle.
    if (std::string(c.start) == "ATTACK")
      EXPECT_EQ(wallward::GameManager::Instance->State, wallward::GameState::Success);
    else EXPECT_NE(wallward::GameManager::Instance->State, wallward::GameState::Playing);
  }
}

}  // namespace meta_test
