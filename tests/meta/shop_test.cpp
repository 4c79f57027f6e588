// The shop panel as the battle's end screens show it (the shipped template): cards,
// dots, sold-out faces, locks, arrow-boost packs, the coin page and page switching.
#include "shop_fixture.h"

#include "meta/shop_cards.h"
#include "meta/shop_manager.h"

namespace meta_test {

// Card paths below the shop panel, in the form the fixture's P() takes; the tests append parts
// such as /Buy or /Title to them.
const std::string kRange = "Pages/Upgrades/Range";
const std::string kArchers = "Pages/Upgrades/Archers";

TEST_F(ShopScene, ThreeRangePurchasesLightThreeDotsAndAddThreeSteps) {
  SetCoins(5000);
  SetPref(keys::LevelReached, 10);
  OpenBattleShop();
  EXPECT_TRUE(Active("Pages/Upgrades")) << "the shop opens on the upgrades";
  EXPECT_EQ(TextOf(kRange + "/Title"), "LONG SHOT");
  EXPECT_EQ(TextOf(kRange + "/Buy/Price"), "1000") << "the price of the splash scene's GameMode";
  EXPECT_EQ(TextOf("CoinTotal/CoinText"), "5000");
  // Three purchases at 1000 each take 5000 coins to 2000, and each adds 0.1 to LongShootExtra,
  // hence 0.3 below. No frame runs between the clicks, so the card must apply each one at once.
  for (int i = 0; i < 3; ++i) Click(kRange + "/Buy");
  EXPECT_EQ(Pref(keys::UpgradeLongShoot), 3);
  EXPECT_NEAR(PrefF(keys::LongShootExtra), 0.3f, 1e-6);
  EXPECT_EQ(LitDots(kRange), 3);
  EXPECT_EQ(Coins(), 2000);
  // The coin total is read after one more frame, while the dots and stored values above are
  // checked straight after the clicks.
  Step();
  EXPECT_EQ(TextOf("CoinTotal/CoinText"), "2000");
}

TEST_F(ShopScene, TheFifthUpgradeShowsMaxAndDisablesTheButton) {
  // Five steps at 1000 leave 4000 coins, so when the button goes dead it is because the card is
  // sold out and not because money has run out.
  SetCoins(9000);
  OpenBattleShop();
  // Four of five steps: the card must still show its price and take taps, which pins the change to
  // MAX to the fifth purchase.
  for (int i = 0; i < 4; ++i) Click(kArchers + "/Buy");
  EXPECT_EQ(TextOf(kArchers + "/Buy/Price"), "1000");
  EXPECT_TRUE(ButtonEnabled(kArchers + "/Buy"));
  Click(kArchers + "/Buy");
  EXPECT_EQ(Pref(keys::UpgradeArcher), 5);
  EXPECT_EQ(TextOf(kArchers + "/Buy/Price"), "MAX");
  EXPECT_EQ(LitDots(kArchers), 5);
  EXPECT_FALSE(ButtonEnabled(kArchers + "/Buy"));
  EXPECT_FALSE(TryClick(kArchers + "/Buy")) << "a sold-out card takes no more taps";
  EXPECT_EQ(Coins(), 4000);
  EXPECT_EQ(Pref(keys::UpgradeArcher), 5);
}

TEST_F(ShopScene, ACardBoughtToItsEndStartsSoldOut) {
  // The values are stored before the shop opens, so the faces checked here come from the cards'
  // start and not from a click. Shield is left unset as the contrast: it still shows its price.
  SetPref(keys::UpgradeCannon, 5);
  SetPref(keys::SpecialFireEquipped, 1);
  SetPref(keys::UpgradeStrongWall, 2);
  SetPref(keys::LevelReached, 60);
  OpenBattleShop();
  EXPECT_EQ(TextOf("Pages/Upgrades/Cannons/Buy/Price"), "MAX");
  EXPECT_FALSE(ButtonEnabled("Pages/Upgrades/Cannons/Buy"));
  EXPECT_EQ(LitDots("Pages/Upgrades/Wall"), 2);
  Tab(3);
  EXPECT_EQ(TextOf("Pages/Specials/Fire/Buy/Price"), "EQUIPPED");
  EXPECT_EQ(TextOf("Pages/Specials/Shield/Buy/Price"), "2000");
}

TEST_F(ShopScene, SpecialAndEpicCardsAreBoughtOnce) {
  SetCoins(5000);
  // 100 is past the levels that open the specials (57) and the epic page (97), so both pages sell
  // here.
  SetPref(keys::LevelReached, 100);
  OpenBattleShop();
  Tab(3);
  ASSERT_TRUE(Active("Pages/Specials"));
  EXPECT_FALSE(Active("Pages/Upgrades"));
  Click("Pages/Specials/Shield/Buy");
  EXPECT_EQ(Pref(keys::SpecialShieldEquipped), 1);
  EXPECT_EQ(Pref(keys::SpecialShieldUse), 1);
  EXPECT_EQ(TextOf("Pages/Specials/Shield/Buy/Price"), "EQUIPPED");
  // A card bought in a single step has its first dot alone checked, hence the count of 1 in place
  // of the default 5.
  EXPECT_EQ(LitDots("Pages/Specials/Shield", 1), 1);
  EXPECT_FALSE(TryClick("Pages/Specials/Shield/Buy"));
  EXPECT_EQ(Coins(), 3000);

  Tab(4);
  // Shield took 2000 of the 5000 coins, and this card takes the remaining 3000: a balance equal to
  // the price is enough to buy.
  Click("Pages/Epic/HotterFire/Buy");
  EXPECT_EQ(Pref(keys::isIncreasesFirePriceEquipped), 1);
  EXPECT_EQ(Pref(keys::isIncreasesFire), 10);
  EXPECT_EQ(TextOf("Pages/Epic/HotterFire/Buy/Price"), "EQUIPPED");
  EXPECT_EQ(Coins(), 0);
}

TEST_F(ShopScene, TooFewCoinsChangeNothing) {
  // One coin short of the 1000 that the range card and the poison pack cost, so a comparison that
  // is off by one would let a purchase through.
  SetCoins(999);
  SetPref(keys::LevelReached, 100);
  OpenBattleShop();
  const struct {
    int tab;
    std::string buy;
    const char* key;
  } cards[] = {{0, kRange + "/Buy", keys::UpgradeLongShoot},
               {1, "Pages/Boosts/Poison/Buy", keys::ItemPoison},
               {3, "Pages/Specials/Slow/Buy", keys::SpecialSlowEquipped},
               {4, "Pages/Epic/PoisonCloud/Buy", keys::PoisonCloudEquipped}};
  for (auto& c : cards) {
    Tab(c.tab);
    // The default of 3 makes a key that was not stored read as 3, so a refused purchase that wrote
    // 0 or 1 would show up as a change.
    const int before = Pref(c.key, 3);
    Click(c.buy);
    EXPECT_EQ(Pref(c.key, 3), before) << c.buy;
    EXPECT_EQ(Coins(), 999) << c.buy;
    EXPECT_TRUE(Active("NotEnoughCoins")) << "the player is told why nothing happened";
    // Closing the notice in each round matters: left open, it would satisfy the next card's check
    // without that card having raised it.
    Click("NotEnoughCoins/Box/Ok");
    EXPECT_FALSE(Active("NotEnoughCoins"));
  }
  EXPECT_NEAR(PrefF(keys::LongShootExtra), 0, 1e-9);
  EXPECT_EQ(LitDots(kRange), 0);
  EXPECT_EQ(TextOf(kRange + "/Buy/Price"), "1000");
  EXPECT_EQ(Pref(keys::SpecialSlowUse), 0);
}

TEST_F(ShopScene, PagesOpenWithProgress) {
  // The levels come in pairs on either side of each limit: 6 and 7 for the boosts, 56 and 57 for
  // the specials, 96 and 97 for the epic page.
  const struct {
    int reached;
    bool boosts, specials, epic;
  } cases[] = {{6, false, false, false}, {7, true, false, false}, {56, true, false, false},
               {57, true, true, false},  {96, true, true, false}, {97, true, true, true}};
  for (auto& c : cases) {
    SetPref(keys::LevelReached, c.reached);
    // Loads the scenes again for each case, so the cards and locks start anew with the level just
    // stored.
    OpenBattleShop();
    for (int tab = 1; tab <= 4; ++tab) Tab(tab);  // every page once
    // The loop above ends on tab 4, so the epic page is already showing; the other two pages are
    // opened again before their checks.
    EXPECT_EQ(Active("Pages/Epic/FireGun/Buy"), c.epic) << c.reached;
    EXPECT_EQ(Active("Pages/Epic/Locked"), !c.epic) << c.reached;
    Tab(1);
    EXPECT_EQ(Active("Pages/Boosts/Double/Buy"), c.boosts) << c.reached;
    EXPECT_EQ(Active("Pages/Boosts/Freeze/Buy"), c.boosts) << c.reached;
    EXPECT_EQ(Active("Pages/Boosts/Locked"), !c.boosts) << c.reached;
    Tab(3);
    EXPECT_EQ(Active("Pages/Specials/Damage/Buy"), c.specials) << c.reached;
    EXPECT_EQ(Active("Pages/Specials/Locked"), !c.specials) << c.reached;
  }
  SetPref(keys::LevelReached, 6);
  OpenBattleShop();
  Tab(1);
  EXPECT_EQ(TextOf("Pages/Boosts/Locked/Text"), "Win level 6 to open the arrow boosts");
}

TEST_F(ShopScene, ABoostPackAddsItsUnitsToTheStoredCount) {
  // Enough for exactly one pack: the first click takes the count from 3 to 3 + 5 = 8, and the
  // second finds 0 coins and must leave both the count and its label alone.
  SetCoins(1000);
  SetPref(keys::ItemPoison, 3);
  SetPref(keys::LevelReached, 7);
  OpenBattleShop();
  Tab(1);
  const std::string card = "Pages/Boosts/Poison";
  EXPECT_EQ(TextOf(card + "/Pack/Text"), "x5");
  EXPECT_EQ(TextOf(card + "/Owned"), "CURRENT: 3");
  EXPECT_EQ(TextOf(card + "/Buy/Price"), "1000");
  Click(card + "/Buy");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Pref(keys::ItemPoison), 8);
  EXPECT_EQ(TextOf(card + "/Owned"), "CURRENT: 8");
  Click(card + "/Buy");
  EXPECT_EQ(Pref(keys::ItemPoison), 8) << "no coins left";
  EXPECT_EQ(TextOf(card + "/Owned"), "CURRENT: 8");
}

TEST_F(ShopScene, SwipesAndTabsChangeThePage) {
  OpenBattleShop();
  // Gives the index of the page showing, or -1 if there is none. The array follows the tab
  // numbers, so index 3 is the page that Tab(3) opens; the count catches an old page left visible
  // behind the new one.
  auto showing = [&] {
    int shown = -1, count = 0;
    const char* pages[] = {"Upgrades", "Boosts", "Coins", "Specials", "Epic"};
    for (int i = 0; i < 5; ++i)
      if (Active(std::string("Pages/") + pages[i])) shown = i, ++count;
    EXPECT_EQ(count, 1) << "one page at a time";
    return shown;
  };
  // Orange marks the tab of the page showing and blue another tab, so a page change has to repaint
  // the tab it leaves as well.
  auto tabFace = [&](int i) { return Sprite("Tabs/Tab" + std::to_string(i)); };
  EXPECT_EQ(showing(), 0);
  EXPECT_EQ(tabFace(0), "ui/button_orange");
  Run("swipe 600 200 300 210");  // leftward: the next page
  Step(2);
  EXPECT_EQ(showing(), 1);
  EXPECT_EQ(tabFace(1), "ui/button_orange");
  EXPECT_EQ(tabFace(0), "ui/button_blue");
  // From page 1 the first swipe goes to 0, and the second wraps round to 4, the last of the five
  // pages.
  Run("swipe 300 200 600 190");  // rightward twice: back past the first page to the last
  Step(2);
  Run("swipe 300 200 600 190");
  Step(2);
  EXPECT_EQ(showing(), 4);
  EXPECT_EQ(tabFace(4), "ui/button_orange");
  Run("swipe 600 200 300 200");  // leftward on the last page: the first
  Step(2);
  EXPECT_EQ(showing(), 0);
  Run("swipe 400 200 360 200");  // 40 pixels: no swipe
  Step(2);
  EXPECT_EQ(showing(), 0);
  // 20 pixels across against 300 along the other axis: mostly vertical movement must not count as
  // a swipe between pages.
  Run("swipe 400 100 420 400");  // upward: no page change
  Step(2);
  EXPECT_EQ(showing(), 0);
  Tab(2);
  EXPECT_EQ(showing(), 2);
  Tab(2);  // the tab of the page showing: only the click
  EXPECT_EQ(showing(), 2);
}

TEST_F(ShopScene, TheCoinPageSellsNothingAndSaysSo) {
  engine.platform().OverrideAndroid(true);
  OpenBattleShop();
  Tab(2);
  EXPECT_EQ(TextOf("Pages/Coins/PackBig/Buy/Label"), "UNAVAILABLE");
  EXPECT_NE(TextOf("Pages/Coins/Note").find("not sold in this version"), std::string::npos);
  // Cleared after the shop has opened and just before the click, so the 1 read afterwards comes
  // from the click.
  SetPref(keys::isLoadAdVideo, 0);
  const int coins = Coins();
  Click("Pages/Coins/PackBig/Buy");
  EXPECT_EQ(Pref(keys::isLoadAdVideo), 1) << "the outside video component is asked";
  EXPECT_EQ(Coins(), coins);
  EXPECT_TRUE(Active("Pages/Coins")) << "the page stays";
  // The checks in this body are EXPECTs, which carry on after a failure, so the override is still
  // taken back when one of them fails.
  engine.platform().OverrideAndroid(false);
}

TEST_F(ShopScene, CardsSpeakThePlayersLanguage) {
  // Set before the shop opens, so that cards and tab labels pick their language as they start.
  engine.platform().OverrideLanguage(true);
  SetPref(keys::LevelReached, 100);
  OpenBattleShop();
  EXPECT_EQ(TextOf("Pages/Upgrades/Archers/Title"), "ARQUEIROS");
  EXPECT_EQ(TextOf("Pages/Upgrades/Archers/Info"), "Mais um arqueiro na muralha");
  EXPECT_EQ(TextOf("Tabs/Tab0/Label"), "MELHORIAS");
  Tab(1);
  EXPECT_EQ(TextOf("Pages/Boosts/Freeze/Title"), "FLECHA DE GELO");
  Tab(4);
  EXPECT_EQ(TextOf("Pages/Epic/HotterFire/Title"), "FOGO INTENSO");
}

// Every card of the shipped panel: a title and a description in both languages, a dot
// per step and a price from GameMode's table.
TEST_F(ShopScene, EveryShippedCardIsComplete) {
  Run("load Logo");
  ww::GameObject* tmpl = engine.content()->FindTemplate("[UI] Shop");
  ASSERT_NE(tmpl, nullptr);
  int cards = 0;
  // Walks the template itself and not an opened shop; passing true includes inactive objects, so
  // cards on hidden pages are checked without changing tabs.
  for (auto* c : tmpl->GetComponentsInChildren<wallward::ShopCard>(true)) {
    ++cards;
    EXPECT_NE(c->itemName, "ITEM NAME");
    EXPECT_FALSE(c->itemNamePt.empty()) << c->itemName;
    EXPECT_NE(c->inforEn, c->inforPt) << c->itemName;
    // One dot per purchasable step; a card with fewer or more dots could not show its progress
    // correctly.
    EXPECT_EQ(int(c->upgradeDots.size()), c->maxUpgrade) << c->itemName;
    EXPECT_TRUE(c->upgradeButton && c->coinTxt && c->nameTxt && c->inforTxt) << c->itemName;
  }
  // Exact counts also guard the loop above, which would pass without checking anything if no card
  // were found. Adding a card to the template or removing one means changing the number here.
  EXPECT_EQ(cards, 12);
  EXPECT_EQ(tmpl->GetComponentsInChildren<wallward::ShopItemReward>(true).size(), 4u);
}

}  // namespace meta_test
