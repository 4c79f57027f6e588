// The switch level's turn switch and the reward announcements.
#include "battle_ui_fixture.h"

#include "battle_ui/gc_switch.h"
#include "core/pref_keys.h"

namespace battle_ui_test {
namespace keys = wallward::keys;

class AttackSwitch : public BattleUi {
 protected:
  // Both values at 1 mean that neither side may attack, which is the state between turns. The
  // switch is created from its template after the battle has started; a missing template fails
  // here and keeps the test body from using null pointers.
  void SetUp() override {
    LoadAndStart();
    SetPref(keys::IsPlayNoAttack, 1);
    SetPref(keys::IsEnemyNoAttack, 1);
    const ww::GameObject* t = engine.content()->FindTemplate("[UI] Attack Switch");
    ASSERT_NE(t, nullptr);
    object = ww::Instantiate(*t);
    sw = object->GetComponent<wallward::GCSwitch>();
  }
  // Instantiate adds "(Clone)" to the name, and the inner quotes hold the path together despite
  // its spaces.
  void Press() { Run("click \"[UI] Attack Switch(Clone)/Switch\""); }
  ww::GameObject* object = nullptr;
  wallward::GCSwitch* sw = nullptr;
};

TEST_F(AttackSwitch, PressesDuringTheFirstSixSecondsDoNothing) {
  RunFor(5.5);
  // Calls the method itself, so the waiting time must be kept there and not just by a disabled
  // button.
  sw->ChangeSwitch();
  EXPECT_EQ(Pref(keys::IsPlayNoAttack), 1);
  EXPECT_EQ(Pref(keys::IsEnemyNoAttack), 1);
}

TEST_F(AttackSwitch, TheShownStateGivesOneSecondToItsSide) {
  RunFor(6.1);
  // Both states come up while the switch flips.
  bool seen[2] = {false, false};
  for (int i = 0; i < 60; ++i) {
    Step();
    // The state serves as an index, so it has to be 0 or 1.
    seen[sw->shownState()] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);

  // State 0 clears the player's block and state 1 the enemy's. Half a second in, the turn still
  // holds; at 1.1 s both blocks are back. The last 0.3 s let the flipping resume, so later rounds
  // can meet the other state.
  for (int round = 0; round < 4; ++round) {
    const int state = sw->shownState();
    Press();
    EXPECT_EQ(Pref(keys::IsPlayNoAttack), state == 0 ? 0 : 1);
    EXPECT_EQ(Pref(keys::IsEnemyNoAttack), state == 0 ? 1 : 0);
    EXPECT_FALSE(sw->buttonSwitchPlayer->enabled()) << "locked for the turn";
    RunFor(0.5);
    EXPECT_EQ(sw->shownState(), state) << "the switch stays on the chosen state";
    RunFor(0.6);
    EXPECT_EQ(Pref(keys::IsPlayNoAttack), 1);
    EXPECT_EQ(Pref(keys::IsEnemyNoAttack), 1);
    EXPECT_TRUE(sw->buttonSwitchPlayer->enabled());
    RunFor(0.3);
  }
}

TEST_F(AttackSwitch, TheEndOfTheBattleDisablesTheSwitch) {
  RunFor(6.1);
  Run("call @GameManager GameManager GameOver");
  Step(2);
  EXPECT_FALSE(sw->buttonSwitchPlayer->enabled());
  const int state = sw->shownState();
  RunFor(2);
  EXPECT_EQ(sw->shownState(), state) << "no more flipping";
}

// The battle ends during the second the switch is locked after a press: the switch stays off.
TEST_F(AttackSwitch, AnEndDuringThePressLockKeepsTheSwitchOff) {
  RunFor(6.1);
  Press();
  // Three frames are far less than the one-second lock, so the battle ends while the lock's timer
  // is still pending.
  Step(3);
  Run("call @GameManager GameManager Victory");
  RunFor(2);
  EXPECT_FALSE(sw->buttonSwitchPlayer->enabled()) << "the lock's end does not bring it back";
  // Both blocks are set again first, so that any turn granted by the call below would show as a 0.
  SetPref(keys::IsEnemyNoAttack, 1);
  SetPref(keys::IsPlayNoAttack, 1);
  sw->ChangeSwitch();  // a click that gets through after the end changes nothing
  EXPECT_EQ(Pref(keys::IsEnemyNoAttack), 1);
  EXPECT_EQ(Pref(keys::IsPlayNoAttack), 1);
}

TEST_F(BattleUi, PendingRewardsAreAnnouncedOncePerFrameInOrder) {
  LoadAndStart();
  // Both rewards are pending at once. Each frame announces one and clears its flag, so +500 is
  // readable for a frame before +80000 replaces it.
  SetPref(keys::isRewardedVideo, 1);
  SetPref(keys::isRewardedCoinBig, 1);
  Step();
  EXPECT_TRUE(Active("RewardText"));
  EXPECT_EQ(TextOf("RewardText/Text"), "+500");
  Step();
  EXPECT_EQ(TextOf("RewardText/Text"), "+80000");
  EXPECT_EQ(Pref(keys::isRewardedVideo), 0);
  EXPECT_EQ(Pref(keys::isRewardedCoinBig), 0);
  EXPECT_EQ(Coins(), 0) << "announced, never credited here";
}

}  // namespace battle_ui_test
