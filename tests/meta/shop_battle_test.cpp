// What a purchase at the shop does to the next battle of the shipped game.
#include "shop_fixture.h"

#include "core/game_manager.h"
#include "platform/audio_recording.h"
#include "platform/scene_manager.h"

namespace meta_test {

// Each test spends coins through the shop panel's own buttons and then looks for the effect in a
// running battle: in the numbers of a later level, or in the sounds played. A BattleLook copies
// plain numbers, so the figures from before a purchase can still be compared once another scene
// has been loaded. The splash scene is loaded first because it brings the prices the cards charge.
struct BattleLook {
  int archers = 0;
  float force = 0;
  float wall = 0;
};

class ShopToBattle : public ShopScene {
 protected:
  // Runs the level for 1.2 seconds before reading it. The archer manager and the fortress are used
  // without a null check, so the level must hold both.
  BattleLook LookAtLevel(int level) {
    Run("load " + std::to_string(level));
    Run("run 1.2");
    BattleLook b;
    b.archers = ActiveArchers();
    // Empty and inactive slots are passed over. The last active archer's force stands for the
    // whole wall, and it stays 0 when no archer is active.
    for (auto& a : wallward::ArcherManager::Instance->archers)
      if (a && a->gameObject()->activeInHierarchy()) b.force = a->force;
    b.wall = wallward::TheFortrest::Instance->maxHealth;
    return b;
  }
};

TEST_F(ShopToBattle, BoughtUpgradesShowInTheNextBattle) {
  Run("load Logo");
  const BattleLook before = LookAtLevel(2);

  SetCoins(5000);
  OpenBattleShop();
  Click("Pages/Upgrades/Archers/Buy");
  Click("Pages/Upgrades/Range/Buy");
  Click("Pages/Upgrades/Wall/Buy");
  // Three cards at 1000 coins each: 5000 - 3000 = 2000.
  EXPECT_EQ(Coins(), 2000);

  const BattleLook after = LookAtLevel(2);
  EXPECT_EQ(after.archers, before.archers + 1) << "one more archer on the wall";
  // One range step adds a tenth, so a force of 10 would become 11.
  EXPECT_NEAR(after.force, before.force * 1.1f, 1e-3) << "a longer shot";
  EXPECT_NEAR(after.wall, before.wall * 1.2f, 1e-2) << "a stronger fortress";
}

// The player's way: win level 1, open the shop on the victory screen, buy an archer,
// go on to level 2 and find a third archer on the wall.
TEST_F(ShopToBattle, APlayerBuysAnArcherAfterAVictoryAndMeetsHimInTheNextLevel) {
  SetCoins(5000);
  Run("load Logo");
  Run("load 1");
  Run("run 1.2");
  const int archersBefore = ActiveArchers();
  Run("call @GameManager GameManager Victory");
  RunFor(6);
  const std::string ui = "\"[UI] Battle Interface/";
  Run("click " + ui + "VictotyUI/Panel/Buttons/Shop\"");
  Step();
  ASSERT_TRUE(Active(""));
  Click("Pages/Upgrades/Archers/Buy");
  EXPECT_EQ(Pref(keys::UpgradeArcher), 1);
  Run("click " + ui + "Shop/Close\"");
  Step();
  EXPECT_FALSE(Run("active " + ui + "Shop\"")["active"].get<bool>());
  Run("click " + ui + "VictotyUI/Panel/Buttons/Next\"");
  // The next level does not open at once, so this steps frame by frame until it does, for at most
  // 600 frames. The assertion after the loop reports a level that never came.
  for (int i = 0; i < 600 && Run("scene")["scene"] != "2"; ++i) Step();
  ASSERT_EQ(Run("scene")["scene"], "2");
  Run("run 1.2");
  EXPECT_EQ(ActiveArchers(), archersBefore + 1);
}

TEST_F(ShopToBattle, OnAPhoneAPurchaseRingsAndARefusalSounds) {
  auto* audio = ww::RecordingAudioService::InstallInto(engine);
  engine.platform().OverrideAndroid(true);
  // Enough for one archer at 1000 but not for two, so the same button gives first a purchase and
  // then a refusal, with 500 coins left.
  SetCoins(1500);
  Run("load Logo");
  Run("load 1");
  Run("run 1.2");
  Run("call " + kMenu + " MenuManager OpenShop true");
  Step();
  // Drops what was recorded while the scenes loaded and the shop opened, so the counts below come
  // from the two clicks alone.
  audio->Clear();
  Click("Pages/Upgrades/Archers/Buy");
  EXPECT_EQ(audio->CountOf("sfx/upgrade"), 1);
  EXPECT_EQ(audio->CountOf("sfx/not_enough_coin"), 0);
  Click("Pages/Upgrades/Archers/Buy");
  EXPECT_EQ(audio->CountOf("sfx/not_enough_coin"), 1) << "too few coins";
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(Pref(keys::UpgradeArcher), 1);
  engine.platform().OverrideAndroid(false);
}

}  // namespace meta_test
