// Potions, the two extra shops, the refunds of a lost battle and the special boosts.
#include "battle_ui_fixture.h"

#include "core/pref_keys.h"
#include "platform/analytics.h"

namespace battle_ui_test {
namespace keys = wallward::keys;

class BattleShop : public BattleUi {
 protected:
  // Opening any of these panels must also stop the battle, so the time scale is checked along with
  // the panel.
  void Open(const std::string& button, const std::string& panel) {
    Click("UI/Actions/" + button);
    ASSERT_TRUE(Active(panel)) << panel;
    ASSERT_EQ(TimeScale(), 0.0f);
  }
  void LoadRich(int coins) {
    // 160 lies past 157, the highest progress tried in ShopButtonsAppearWithProgress, where all
    // three shop buttons are shown. Progress and coins are stored before the load, so that the
    // battle opens with them.
    SetPref(keys::LevelReached, 160);
    wallward::GlobalValue::SavedCoins(coins);
    LoadAndStart();
    // A late story level without its special offers, so that panels open undisturbed.
    Menu().specials.isEnableSpecialArcher = false;
    Menu().specials.isEnableSpecialLife = false;
  }
};

TEST_F(BattleShop, LosingAfterARepairAndTheFireElixirRefunds1800) {
  LoadRich(5000);
  Open("PotionsButton", "PotionsPanel");
  EXPECT_EQ(TextOf("PotionsPanel/Panel/CoinTotal/CoinText"), "5000");
  Click("PotionsPanel/Panel/Repair500/Buy");
  // The repair costs 300, so 5000 becomes 4700; the elixir then costs 1500 and leaves 3200.
  EXPECT_EQ(Coins(), 4700);
  // This works only because the repair closed the potions panel: an open panel refuses another.
  Open("Shop1Button", "ExtraPanel1");
  Click("ExtraPanel1/Panel/FireElixir/Buy");
  EXPECT_EQ(Coins(), 3200);
  EXPECT_EQ(wallward::GlobalValue::isIncreasesFireElixir(), 5);
  EXPECT_FALSE(Active("ExtraPanel1")) << "an elixir closes its panel";
  EXPECT_EQ(TimeScale(), 1.0f);
  // The tally of refundable spending, 300 + 1500.
  EXPECT_EQ(Pref(keys::CoinSpentPotionAndElixir), 1800);

  Run("call @GameManager GameManager GameOver");
  // Defeat pays the tally back: 3200 + 1800 = 5000.
  EXPECT_EQ(Coins(), 5000);
}

TEST_F(BattleShop, IncreasesStayBoughtAndAreNotRefunded) {
  LoadRich(5000);
  Open("Shop1Button", "ExtraPanel1");
  Click("ExtraPanel1/Panel/Weapons/Buy");
  // The increase costs 3500 of the 5000.
  EXPECT_EQ(Coins(), 1500);
  EXPECT_EQ(wallward::GlobalValue::isIncreasesWeapons(), 20);
  EXPECT_EQ(TextOf("ExtraPanel1/Panel/Weapons/Buy/Label"), "DONE");
  EXPECT_EQ(TextOf("ExtraPanel1/Panel/CoinTotal/CoinText"), "1500");
  EXPECT_TRUE(Active("ExtraPanel1")) << "an increase leaves the panel open";
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_FALSE(TryClick("ExtraPanel1/Panel/Weapons/Buy")["ok"].get<bool>()) << "bought once";
  // Too few coins for a second increase: nothing changes.
  Click("ExtraPanel1/Panel/Archers/Buy");
  EXPECT_EQ(Coins(), 1500);
  EXPECT_EQ(wallward::GlobalValue::isIncreasesArchers(), 1);
  Click("ExtraPanel1/Panel/Close");
  EXPECT_EQ(TimeScale(), 1.0f);

  Run("call @GameManager GameManager GameOver");
  // Nothing comes back, as an increase does not enter the tally that a defeat refunds.
  EXPECT_EQ(Coins(), 1500);

  // The next battle shows the bought increase as done.
  LoadRich(0);
  EXPECT_EQ(TextOf("ExtraPanel1/Panel/Weapons/Buy/Label"), "DONE");
  EXPECT_EQ(Run("get " + Ui("ExtraPanel1/Panel/Weapons/Buy") + " Image sprite")["value"], "ui/button_done");
  EXPECT_EQ(TextOf("ExtraPanel1/Panel/Archers/Buy/Label"), "3500");
}

TEST_F(BattleShop, LifeIncreaseRaisesTheWallAtOnce) {
  LoadRich(8000);
  // A known starting life makes the sum plain: 800 + 3000 = 3800, which must also be the new
  // maximum.
  Fortress().currentHealth = 800;
  Open("Shop2Button", "ExtraPanel2");
  Click("ExtraPanel2/Panel/Life/Buy");
  EXPECT_EQ(wallward::GlobalValue::isIncreasesLife(), 3000);
  EXPECT_FLOAT_EQ(Fortress().currentHealth, 3800);
  EXPECT_FLOAT_EQ(Fortress().maxHealth, 3800);
  EXPECT_EQ(TextOf("UI/Health/HealthBar/HealthText"), "3800/3800(1X)");
}

TEST_F(BattleShop, LifeStealFourAfterTwoCostsMoreAndLocksBothButtons) {
  LoadRich(3500);
  Open("PotionsButton", "PotionsPanel");
  Click("PotionsPanel/Panel/LifeSteal2x/Buy");
  EXPECT_EQ(Pref(keys::lifeStealX), 2);
  Open("PotionsButton", "PotionsPanel");
  EXPECT_FALSE(Interactable("PotionsPanel/Panel/LifeSteal2x/Buy"));
  // The stronger potion stays on sale after the weaker one. It replaces the effect and does not
  // add to it: the pref goes from 2 to 4, not to 6.
  EXPECT_TRUE(Interactable("PotionsPanel/Panel/LifeSteal4x/Buy"));
  Click("PotionsPanel/Panel/LifeSteal4x/Buy");
  EXPECT_EQ(Pref(keys::lifeStealX), 4);
  // The two potions together cost 3000 of the 3500 coins.
  EXPECT_EQ(Coins(), 500);
  Open("PotionsButton", "PotionsPanel");
  // Once 4 is active, the weaker potion must be closed as well, or buying it would lower the
  // effect.
  EXPECT_FALSE(Interactable("PotionsPanel/Panel/LifeSteal2x/Buy"));
  EXPECT_FALSE(Interactable("PotionsPanel/Panel/LifeSteal4x/Buy"));
  Run("key Escape");
  Step(2);
  EXPECT_FALSE(Active("PotionsPanel")) << "the back key closes the panel";
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(BattleShop, RepairPricesFollowTheAmountAndTooLargeRepairsAreIgnored) {
  struct Case {
    int life;
    int price;
  };
  // 1000 coins cover every price here, so the repair of 1001 is refused for its size and not for
  // lack of money. A price of 0 stands for a purchase that did not happen.
  for (const Case& c : {Case{500, 300}, Case{750, 400}, Case{1000, 500}, Case{1001, 0}}) {
    LoadRich(1000);
    Open("PotionsButton", "PotionsPanel");
    // Calls the method directly, so that the amount does not depend on what the panel's buttons
    // offer.
    Run("call @MenuManager MenuManager BuyPotion " + std::to_string(c.life));
    EXPECT_EQ(Coins(), 1000 - c.price) << c.life;
  }
}

TEST_F(BattleShop, PanelsRefuseEachOtherAndThePauseScreen) {
  LoadRich(5000);
  Open("PotionsButton", "PotionsPanel");
  // Sent as a call and not as a click, so the refusal has to come from the method itself and not
  // from a covered button.
  Run("call @MenuManager MenuManager OpenExtraPanel1 true");
  EXPECT_FALSE(Active("ExtraPanel1"));
  Run("call @MenuManager MenuManager Pause");
  EXPECT_FALSE(Active("PauseUI"));
  Click("PotionsPanel/Panel/Close");
  EXPECT_FALSE(Active("PotionsPanel"));
  // Now the other way round: the pause screen is open and must keep the potions panel shut.
  Click("UI/PauseButton");
  Run("call @MenuManager MenuManager OpenPotionsPanel true");
  EXPECT_FALSE(Active("PotionsPanel"));
}

TEST_F(BattleShop, ShopButtonsAppearWithProgress) {
  struct Case {
    int levelPass;
    bool potions, shop1, shop2;
  };
  // 46 and 47 sit on either side of the first limit: one level less and no shop button shows. The
  // other rows add the two extra shops one by one.
  for (const Case& c : {Case{46, false, false, false}, Case{47, true, false, false}, Case{137, true, true, false},
                        Case{157, true, true, true}}) {
    // Stored before the load, since the buttons are checked right after the battle starts.
    SetPref(keys::LevelReached, c.levelPass);
    LoadAndStart();
    EXPECT_EQ(Active("UI/Actions/PotionsButton"), c.potions) << c.levelPass;
    EXPECT_EQ(Active("UI/Actions/Shop1Button"), c.shop1) << c.levelPass;
    EXPECT_EQ(Active("UI/Actions/Shop2Button"), c.shop2) << c.levelPass;
  }
}

TEST_F(BattleShop, AnAndroidPurchaseIsReported) {
  // Comes before the load, so that the whole battle runs as if on Android.
  engine.platform().OverrideAndroid(true);
  LoadRich(1000);
  Open("PotionsButton", "PotionsPanel");
  Click("PotionsPanel/Panel/Repair500/Buy");
  auto* analytics = engine.service<ww::AnalyticsService>();
  ASSERT_NE(analytics, nullptr);
  ASSERT_FALSE(analytics->recorded().empty());
  // Other events may have been recorded earlier in the battle, so only the last one is compared.
  EXPECT_EQ(analytics->recorded().back().name, "potion_500");
  EXPECT_EQ(analytics->recorded().back().value, "potion 500 bought");
}

// ---- special boosts ----

class SpecialBoosts : public BattleUi {
 protected:
  void LoadStory(int levelPass) {
    SetPref(keys::LevelReached, levelPass);
    Load();
    Step();
    SetPref(keys::isLevelHistoryMode, 1);  // the fixture scene is not a numbered level
    // Lets the get-ready second pass, so that the battle is running when a test goes on.
    RunFor(1.2);
  }
};

TEST_F(SpecialBoosts, FirstSpecialLifeStopsTheBattleWithItsTutorialAndTheSecondDoesNot) {
  // The order matters: prefs survive from one pass to the next, and using the offer in the first
  // pass sets the pref that keeps the tutorial away in the second.
  for (bool first : {true, false}) {
    LoadStory(135);
    // Low life is what brings the offer up; using it fills the wall to its maximum again.
    Fortress().currentHealth = 400;
    RunFor(0.4);
    EXPECT_TRUE(Active("UI/SpecialOffers/SpecialLife"));
    EXPECT_EQ(Active("TutorialSpecialLife"), first);
    EXPECT_EQ(TimeScale(), first ? 0.0f : 1.0f);
    if (first) {
      EXPECT_FALSE(TryClick("UI/PauseButton")["ok"].get<bool>()) << "the main buttons are off";
    }
    Click("UI/SpecialOffers/SpecialLife");
    EXPECT_FLOAT_EQ(Fortress().currentHealth, Fortress().maxHealth);
    EXPECT_FALSE(Active("TutorialSpecialLife"));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Pref(keys::TutoralUseSpecialLife), 1);
    // The main buttons, off during the tutorial, must work again afterwards in both passes.
    EXPECT_TRUE(Interactable("UI/PauseButton"));
    Click("UI/PauseButton");
    EXPECT_TRUE(Active("PauseUI"));
  }
}

TEST_F(SpecialBoosts, SpecialArcherThenSpecialArrow) {
  // Marked as seen beforehand, so that no tutorial stops the clock while the test waits for the
  // offers.
  SetPref(keys::TutoralUseSpecialArcher, 1);
  SetPref(keys::TutoralUseSpecialArow, 1);
  LoadStory(165);
  // With the 1.2 seconds of LoadStory this makes about 2.7, just short of three; the next 0.5 goes
  // past it.
  RunFor(1.5);
  EXPECT_FALSE(Active("UI/SpecialOffers/SpecialArcher"));
  RunFor(0.5);
  EXPECT_TRUE(Active("UI/SpecialOffers/SpecialArcher")) << "three seconds after the scene opened";
  Click("UI/SpecialOffers/SpecialArcher");
  EXPECT_EQ(Pref(keys::isSpecialArcher), 1);
  // The arrow offer follows only after the archer offer has been taken, within about two seconds.
  RunFor(2.2);
  EXPECT_TRUE(Active("UI/SpecialOffers/SpecialArow"));
  Click("UI/SpecialOffers/SpecialArow");
  EXPECT_EQ(Pref(keys::isSpecialArow), 1);
}

TEST_F(SpecialBoosts, TheLifeOfferWithdrawsAnArcherOfferOnScreen) {
  SetPref(keys::TutoralUseSpecialArcher, 1);
  SetPref(keys::TutoralUseSpecialLife, 1);
  LoadStory(165);
  RunFor(3.5);
  ASSERT_TRUE(Active("UI/SpecialOffers/SpecialArcher"));
  // The wall drops while the archer offer is still on screen and untouched, so the life offer has
  // to take its place.
  Fortress().currentHealth = 100;
  Step(2);
  EXPECT_TRUE(Active("UI/SpecialOffers/SpecialLife"));
  EXPECT_FALSE(Active("UI/SpecialOffers/SpecialArcher"));
  // Five seconds is more than twice the 2.2 after which the arrow offer was up in the test above.
  RunFor(5);
  EXPECT_FALSE(Active("UI/SpecialOffers/SpecialArow")) << "never offered without the archer";
}

}  // namespace battle_ui_test
