// The arrow-boost panel: stocks, countdowns, and the double/triple hand-over.
#include "battle_ui_fixture.h"

#include "battle_ui/boost_item_ui.h"
#include "core/pref_keys.h"

namespace battle_ui_test {
namespace keys = wallward::keys;
using wallward::ARCHER_ABILITY;
using wallward::ARCHER_FIRE_ARROWS;

class BoostItems : public BattleUi {
 protected:
  // The boost button also closes an open panel, so Use needs the panel closed when it starts.
  // Using an item closes it again, which lets a test call Use twice in a row. The assertion ends
  // only this helper on failure, not the test that called it.
  void Use(const std::string& item) {
    Click("UI/Actions/BoostButton");
    ASSERT_TRUE(Active("UI/BoostPanel/Items"));
    Click("UI/BoostPanel/Items/" + item);
  }
};

// The timer shows whole seconds rounded down, so it reads 24 as soon as 25 s begin to run, before
// any frame has passed. The stock, the count on the button and the closed panel are checked at
// that same moment, while the icons are checked one frame later.
TEST_F(BoostItems, FirstTimerTextOfATwentyFiveSecondBoostIs24AndTheLastIs0) {
  LoadAndStart();
  Use("Double");
  EXPECT_EQ(TextOf("UI/ActiveBoosts/DoubleIcon/Timer"), "24");
  EXPECT_EQ(Archers().numberArrow, ARCHER_FIRE_ARROWS::DOUBLE);
  EXPECT_EQ(TextOf("UI/BoostPanel/Items/Double/Remain/Text"), "2");
  EXPECT_EQ(wallward::GlobalValue::ItemDoubleArrow(), 2);
  EXPECT_FALSE(Active("UI/BoostPanel/Items")) << "using an item closes the panel";
  EXPECT_EQ(TimeScale(), 1.0f);
  Step();
  EXPECT_TRUE(Active("UI/ActiveBoosts/DoubleIcon"));
  EXPECT_TRUE(Active("UI/ActiveBoosts"));
  // One frame and 24.9 s leave under a tenth of a second: the text is already 0 but the double
  // arrow still fires. The next 0.2 s cross the 25 s mark and end it.
  RunFor(24.9);
  EXPECT_EQ(TextOf("UI/ActiveBoosts/DoubleIcon/Timer"), "0");
  EXPECT_EQ(Archers().numberArrow, ARCHER_FIRE_ARROWS::DOUBLE);
  RunFor(0.2);
  EXPECT_EQ(Archers().numberArrow, ARCHER_FIRE_ARROWS::ONE);
  EXPECT_FALSE(Active("UI/ActiveBoosts/DoubleIcon"));
  EXPECT_FALSE(Active("UI/ActiveBoosts"));
  EXPECT_TRUE(Interactable("UI/BoostPanel/Items/Double"));
}

// Counted from the double: it would end at 25 s, while the triple starts at 10 s and must last
// until 30 s. The loop looks once a second across the moment at which the replaced countdown would
// have run out.
TEST_F(BoostItems, TripleArrowTenSecondsIntoADoubleKeepsTripleForItsFullTwentySeconds) {
  LoadAndStart();
  Use("Double");
  RunFor(10);
  Use("Triple");
  EXPECT_EQ(Archers().numberArrow, ARCHER_FIRE_ARROWS::TRIPLE);
  EXPECT_FALSE(Active("UI/ActiveBoosts/DoubleIcon")) << "the double icon goes at once";
  Step();
  EXPECT_TRUE(Active("UI/ActiveBoosts/TripleIcon"));
  EXPECT_FALSE(Interactable("UI/BoostPanel/Items/Double"));
  EXPECT_FALSE(Interactable("UI/BoostPanel/Items/Triple"));
  // The double arrow would have ended 15 s from now; it must not reset the count.
  for (int second = 1; second <= 19; ++second) {
    RunFor(1);
    ASSERT_EQ(Archers().numberArrow, ARCHER_FIRE_ARROWS::TRIPLE) << second << " s into the triple arrow";
  }
  // 19 s in the loop and 1.2 s here make 20.2 s, just past the triple's end.
  RunFor(1.2);
  EXPECT_EQ(Archers().numberArrow, ARCHER_FIRE_ARROWS::ONE);
  EXPECT_TRUE(Interactable("UI/BoostPanel/Items/Double"));
  EXPECT_TRUE(Interactable("UI/BoostPanel/Items/Triple"));
}

TEST_F(BoostItems, TheLastItemLeavesItsButtonOffAfterTheCountdown) {
  wallward::GlobalValue::ItemFreeze(1);
  wallward::GlobalValue::ItemPoison(0);
  LoadAndStart();
  EXPECT_FALSE(Interactable("UI/BoostPanel/Items/Poison")) << "nothing in stock";
  Use("Freeze");
  EXPECT_EQ(Archers().ability, ARCHER_ABILITY::FREEZE);
  EXPECT_EQ(wallward::GlobalValue::ItemFreeze(), 0);
  EXPECT_FALSE(Interactable("UI/BoostPanel/Items/Freeze"));
  // The end of a countdown normally gives the button back, as the double arrow shows. With the
  // stock at 0 it has to stay off, so the stock counts as well as the timer.
  RunFor(30.2);
  EXPECT_EQ(Archers().ability, ARCHER_ABILITY::NONE);
  EXPECT_FALSE(Interactable("UI/BoostPanel/Items/Freeze"));
  EXPECT_FALSE(Interactable("UI/BoostPanel/Items/Poison"));
  // Pressed anyway (a script), an empty stock stays at zero.
  Run("call @BoostItemUI BoostItemUI ActiveFrezzeArrow");
  EXPECT_EQ(wallward::GlobalValue::ItemFreeze(), 0);
}

TEST_F(BoostItems, PoisonAndFreezeExcludeEachOther) {
  LoadAndStart();
  Use("Poison");
  EXPECT_EQ(Archers().ability, ARCHER_ABILITY::POSION);
  EXPECT_FALSE(Interactable("UI/BoostPanel/Items/Freeze"));
  EXPECT_TRUE(Interactable("UI/BoostPanel/Items/Double")) << "arrow counts are a separate slot";
  // Just past the end of the poison, which frees the ability slot and with it the freeze button.
  RunFor(35.2);
  EXPECT_EQ(Archers().ability, ARCHER_ABILITY::NONE);
  EXPECT_TRUE(Interactable("UI/BoostPanel/Items/Freeze"));
}

TEST_F(BoostItems, TheBoostButtonDoesNothingOverThePauseScreen) {
  LoadAndStart();
  Click("UI/PauseButton");
  // The handler is called directly instead of clicked, so the refusal has to come from the handler
  // itself. An opened panel would also set its own half speed and let the paused battle run on.
  Run("call @BoostItemUI BoostItemUI BoostItem");
  EXPECT_FALSE(Active("UI/BoostPanel/Items"));
  EXPECT_EQ(TimeScale(), 0.0f);
}

TEST_F(BoostItems, ALostBattleGivesUsedItemsBackAndAWonOneDoesNot) {
  for (bool lose : {true, false}) {
    wallward::GlobalValue::ItemDoubleArrow(3);
    LoadAndStart();
    Use("Double");
    // 26 s outlast the 25 s double, so its button works again for the second use. The stock goes
    // 3, 2, 1; a defeat returns both used items and makes it 3 again, a victory leaves 1.
    RunFor(26);
    Use("Double");
    EXPECT_EQ(wallward::GlobalValue::ItemDoubleArrow(), 1);
    Run(lose ? "call @GameManager GameManager GameOver" : "call @GameManager GameManager Victory");
    EXPECT_EQ(wallward::GlobalValue::ItemDoubleArrow(), lose ? 3 : 1) << (lose ? "lost" : "won");
  }
}

}  // namespace battle_ui_test
