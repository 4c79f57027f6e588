// The shop as the main menu shows it, and a purchase there carried into a battle.
#include "menu_fixture.h"

#include "arsenal/archer_manager.h"
#include "arsenal/player_archer.h"
#include "core/pref_keys.h"

namespace meta_test {

namespace keys = wallward::keys;

namespace {
int ActiveArchers() {
  int n = 0;
  for (auto& a : wallward::ArcherManager::Instance->archers)
    if (a && a->gameObject()->activeInHierarchy()) ++n;
  return n;
}
}  // namespace

// A player with 5000 coins who has won level 1 opens the shop from the home screen, buys
// an archer, plays level 2 and finds one archer more on the wall than level 1 had.
TEST_F(MenuTest, APlayerBuysAnArcherInTheMenuShopAndMeetsHimInLevelTwo) {
  SetPref(keys::LevelReached, 1);
  wallward::GlobalValue::SavedCoins(5000);
  Run("load Logo");
  RunFor(2.5);
  ASSERT_EQ(Scene(), "Menu");
  Click("Main/Buttons2/Shop");
  Step(2);
  ASSERT_TRUE(Active("Shop/Panel/Pages/Upgrades"));
  EXPECT_EQ(TextOf("Shop/Panel/CoinTotal/CoinText"), "5000");
  EXPECT_EQ(TextOf("Shop/Panel/Pages/Upgrades/Archers/Buy/Price"), "1000");
  Click("Shop/Panel/Pages/Upgrades/Archers/Buy");
  EXPECT_EQ(Pref(keys::UpgradeArcher), 1);
  EXPECT_EQ(wallward::GlobalValue::SavedCoins(), 4000);
  Step();
  EXPECT_EQ(TextOf("Shop/Panel/CoinTotal/CoinText"), "4000");
  Click("Shop/Panel/Close");
  Step();
  EXPECT_FALSE(Active("Shop"));

  Click("Main/Buttons1/Play");
  Click("Main/Buttons3/Half");
  Step(2);
  Click(LevelPath(2));
  RunFor(1.5);
  ASSERT_EQ(Scene(), "2");
  const int defaults = wallward::ArcherManager::Instance->modes.defaultArchers;
  EXPECT_EQ(ActiveArchers(), defaults + 1) << "the archer bought joins the wall";
}

// The menu's shop is the same panel as the end screens': pages, locks and cards.
TEST_F(MenuTest, TheMenuShopLocksAndSellsLikeTheBattleShop) {
  SetPref(keys::LevelReached, 60);
  wallward::GlobalValue::SavedCoins(2500);
  Run("load Logo");
  RunFor(2.5);
  Click("Main/Buttons2/Shop");
  Step(2);
  Click("Shop/Panel/Tabs/Tab3");
  Step();
  EXPECT_TRUE(Active("Shop/Panel/Pages/Specials/Shield/Buy"));
  Click("Shop/Panel/Pages/Specials/Shield/Buy");
  EXPECT_EQ(TextOf("Shop/Panel/Pages/Specials/Shield/Buy/Price"), "EQUIPPED");
  Click("Shop/Panel/Tabs/Tab4");
  Step();
  EXPECT_FALSE(Active("Shop/Panel/Pages/Epic/FireGun/Buy")) << "epic items open at level 97";
  EXPECT_TRUE(Active("Shop/Panel/Pages/Epic/Locked"));
}

}  // namespace meta_test
