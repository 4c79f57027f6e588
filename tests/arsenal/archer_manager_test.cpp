/*
 * Plays small battle scenes frame by frame to check three duties of the command object: handing
 * out shots beat by beat, turning swipes into mode and speed changes, and switching on the units a
 * level allows. A test stores its preferences and upgrades, calls Open to build the scene from
 * them, then steps the engine and reads the result from the units, the command or the preferences.
 * Upgrades and modes meant for the set-up have to be stored before Open; flags stored after it
 * show what is read during play. Preferences, upgrades and the time scale are shared state, so
 * tests that loop over cases set or clear them again for each case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "arsenal/projectile.h"
#include "command_fixture.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "enemies/enemy_seams.h"
#include "platform/time.h"

using namespace wallward;
using arsenal_test::CommandTest;
using arsenal_test::FixtureEnemy;

namespace {

// Tests of who fires and when. They rest on Watch, which turns the units' reload state into a list
// of shots, so they need no hook inside the command.
class BeatTest : public CommandTest {
 protected:
  // A sturdy enemy ten units in front of the wall, so the archers always have a target.
  FixtureEnemy* Target(float x = 4) {
    FixtureEnemy* e = Enemy("[Enemy] Skeleton(Clone)", x);
    // Health far beyond what a few seconds of fire can take off, so the target outlives the watch
    // and no pause in the shooting comes from its death.
    e->health = 1000000;
    return e;
  }
  // Which unit fired when, over `seconds`: a unit fires when its reload starts.
  struct Shot {
    std::string who;
    double at;
  };
  // Samples the units after each frame and records a shot when a unit's lastShoot has changed
  // while it is reloading. Shots found in the same frame are listed archers first, then cannons,
  // then weapons, whatever order they were asked in. A unit already reloading when the watch
  // starts counts as a shot in the first frame.
  std::vector<Shot> Watch(double seconds) {
    // The last lastShoot seen for each unit; -1 means none yet, which no real shot time can equal
    // because times below zero are not recorded.
    std::vector<std::pair<ww::Component*, float>> last;
    auto add = [&](ww::Component* c) { last.emplace_back(c, -1.f); };
    for (auto& a : command()->archers) add(a.get());
    for (auto& c : command()->cannons) add(c.get());
    for (auto& w : command()->weapons) add(w.get());
    std::vector<Shot> shots;
    const double end = engine.time().time + seconds;
    while (engine.time().time < end) {
      Step();
      for (auto& [unit, seen] : last) {
        float now = -1;
        // An available unit keeps its remembered value, so becoming ready is not taken for a shot.
        // For example, lastShoot 0.2 is recorded once, stays 0.2 through the reload and the wait,
        // and the next record comes when it jumps to, say, 0.8.
        if (auto* a = dynamic_cast<Player_Archer*>(unit)) now = a->isAvailable ? seen : a->lastShoot;
        if (auto* c = dynamic_cast<Player_Cannon*>(unit)) now = c->isAvailable ? seen : c->lastShoot;
        // A unit that matches neither cast still has -1 here and is never recorded.
        if (now != seen && now >= 0) shots.push_back({unit->gameObject()->name, double(now)});
        seen = now;
      }
    }
    return shots;
  }
  static std::vector<std::string> Who(const std::vector<Shot>& shots) {
    std::vector<std::string> out;
    for (auto& s : shots) out.push_back(s.who);
    return out;
  }
};

// With a beat of 0.2 s and archers busy for 0.6 s, two archers fire on beats 0, 1, 3 and 4: at
// beat 2 both are still reloading, so that beat passes without a shot.
TEST_F(BeatTest, ArchersFireInTurnOnTheBeat) {
  Open("12", Units(2, 0, 0));
  Target();
  std::vector<Shot> shots = Watch(2.0);
  // Has to stop the test on failure, since the lines below index the first four shots.
  ASSERT_GE(shots.size(), 4u);
  // The first beat goes to the first archer; while it reloads the next beat passes on.
  EXPECT_EQ(shots[0].who, "Archer0");
  EXPECT_EQ(shots[1].who, "Archer1");
  EXPECT_EQ(shots[2].who, "Archer0");
  EXPECT_EQ(shots[3].who, "Archer1");
  // One beat between the two archers' shots: 0.2 s, taken on the next frame after it.
  const double beat = shots[1].at - shots[0].at;
  // The tolerance is one and a half frames at 60 frames a second, because a beat can only be taken
  // on a frame boundary.
  EXPECT_NEAR(beat, 0.2, 1.5 / 60);
  for (size_t i = 2; i < shots.size(); ++i) {
    SCOPED_TRACE(i);
    // Every shot falls on a beat, and an archer is busy for its reload (0.5 + 0.1 s).
    double beats = (shots[i].at - shots[0].at) / beat;
    // Measured in units of the first gap, so the rounding of a beat up to a whole frame is already
    // in the divisor and does not add up over later shots.
    EXPECT_NEAR(beats, std::round(beats), 0.05);
    // The shot two places back belongs to the same archer only because the two strictly alternate.
    EXPECT_GE(shots[i].at - shots[i - 2].at, 0.6);
  }
  // Manual play: neither cannons nor weapons, and the arrows are real.
  EXPECT_FALSE(engine.world().FindObjectsOfType<ArrowProjectile>().empty());
}

// The upgrade puts three archers on the wall, two by default plus one. If a beat asked all of
// them, three shots would show up; the window closes before a second beat has produced one.
TEST_F(BeatTest, OnlyOneArcherIsAskedPerBeat) {
  GlobalValue::UpgradeArcher(1);
  Open("12", Units(3, 0, 0));
  Target();
  std::vector<Shot> shots = Watch(0.3);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].who, "Archer0");
}

TEST_F(BeatTest, CannonsAndWeaponsFireOnlyInTheAutomaticModes) {
  // Without an upgrade no cannon is switched on, so its silence in manual play would prove
  // nothing.
  GlobalValue::UpgradeCannon(1);
  Open("40", Units(1, 1, 1));
  Target();
  ASSERT_FALSE(command()->modes.fullAuto || command()->modes.partialAuto);
  std::vector<Shot> manual = Watch(1.0);
  for (auto& s : manual) EXPECT_EQ(s.who, "Archer0");

  for (const char* mode : {keys::GameMode100Idle, keys::GameMode25Idle}) {
    SCOPED_TRACE(mode);
    // Both modes are cleared first so that each one is tried alone, and the scene is opened again
    // because the stored mode is taken up during set-up.
    SetPref(keys::GameMode100Idle, 0);
    SetPref(keys::GameMode25Idle, 0);
    SetPref(mode, 1);
    Open("40", Units(1, 1, 1));
    Target();
    std::vector<Shot> shots = Watch(0.3);
    std::vector<std::string> who = Who(shots);
    // The first automatic beat asks the weapon and the cannon together.
    EXPECT_NE(std::find(who.begin(), who.end(), "Weapon0"), who.end());
    EXPECT_NE(std::find(who.begin(), who.end(), "Cannon0"), who.end());
  }
}

// The automatic mode and the cannon upgrade are what let the cannon fire. Its shots show that the
// beat is still running, so the missing archer shots come from the hold and not from a stalled
// battle.
TEST_F(BeatTest, TheSwitchLevelsHoldStopsArchersButNotAutomaticCannons) {
  GlobalValue::UpgradeCannon(1);
  SetPref(keys::GameMode100Idle, 1);
  Open("40", Units(1, 1, 0));
  Target();
  SetPref(keys::IsPlayNoAttack, 1);
  std::vector<std::string> who = Who(Watch(1.0));
  EXPECT_EQ(std::find(who.begin(), who.end(), "Archer0"), who.end());
  EXPECT_NE(std::find(who.begin(), who.end(), "Cannon0"), who.end());
}

// Everything a shot needs is present: automatic mode, an unlocked cannon, archers and a target.
// The end flag is therefore the one thing that can leave the list empty.
TEST_F(BeatTest, NothingFiresOnceTheBattleHasEnded) {
  GlobalValue::UpgradeCannon(1);
  SetPref(keys::GameMode100Idle, 1);
  Open("40", Units(2, 1, 1));
  Target();
  SetPref(keys::isGameEnd, 1);
  EXPECT_TRUE(Watch(1.0).empty());
}

// ---------------------------------------------------------------- swipes

class SwipeTest : public CommandTest {
 protected:
  // Stores both modes before opening, then steps twice so the command has noticed the enemy. That
  // must be settled before a swipe, because without an enemy a swipe leads to a warning instead of
  // an action.
  void OpenWith(int mode100, int mode25, bool enemy = true) {
    SetPref(keys::GameMode100Idle, mode100);
    SetPref(keys::GameMode25Idle, mode25);
    Open("40", Units(2, 0, 0));
    if (enemy) Enemy("[Enemy] Skeleton(Clone)", 4)->health = 1000000;
    Step(2);
    ASSERT_EQ(command()->EnemyPresent(), enemy);
  }
  static constexpr ww::Vec2 kFrom{100, 100};
};

// Full and partial mode exclude each other, and each swipe has to update the live flags and the
// stored preferences together. Automatic boosters follow full mode: off after the first swipe, on
// again after the second.
TEST_F(SwipeTest, UpSwitchesBetweenTheTwoAutomaticModes) {
  OpenWith(1, 0);
  Swipe(kFrom, {100, 250});
  EXPECT_FALSE(command()->modes.fullAuto);
  EXPECT_TRUE(command()->modes.partialAuto);
  EXPECT_FALSE(command()->boosters.useAutomatically);
  EXPECT_EQ(Pref(keys::GameMode25Idle), 1);
  EXPECT_EQ(Pref(keys::GameMode100Idle), 0);
  EXPECT_EQ(Pref(keys::isSwipeWarning), 0);

  Swipe(kFrom, {100, 250});
  EXPECT_TRUE(command()->modes.fullAuto);
  EXPECT_FALSE(command()->modes.partialAuto);
  EXPECT_TRUE(command()->boosters.useAutomatically);
  EXPECT_EQ(Pref(keys::GameMode25Idle), 0);
  EXPECT_EQ(Pref(keys::GameMode100Idle), 1);
}

// With neither mode on there is nothing to swap. The enemy is present, so the swipe must not raise
// a warning either.
TEST_F(SwipeTest, UpInManualPlayChangesNothing) {
  OpenWith(0, 0);
  Swipe(kFrom, {100, 250});
  EXPECT_FALSE(command()->modes.fullAuto);
  EXPECT_FALSE(command()->modes.partialAuto);
  EXPECT_EQ(Pref(keys::isSwipeWarning), 0);
}

// The warning preference goes from 0 to 1 while the warning is up and to 2 once it has run out;
// only then is the command ready to warn again.
TEST_F(SwipeTest, WithoutAnEnemyASwipeOnlyWarnsForOneSecond) {
  OpenWith(1, 0, /*enemy=*/false);
  Swipe(kFrom, {100, 250});
  EXPECT_TRUE(command()->modes.fullAuto);
  EXPECT_EQ(Pref(keys::GameMode100Idle), 1);
  EXPECT_EQ(Pref(keys::isSwipeWarning), 1);
  // A second swipe within the second neither restarts the warning nor acts.
  Step(30);
  Swipe(kFrom, {100, 0});
  EXPECT_FLOAT_EQ(ww::Time::timeScale(), 1);
  // Counts the second swipe as two frames: 30 + 2 + 26 = 58, just short of the 60 that make a
  // second. The four frames after the check go past it. Had the second swipe restarted the
  // warning, it would still read 1 then.
  Step(60 - 32 - 2);
  EXPECT_EQ(Pref(keys::isSwipeWarning), 1);
  Step(4);
  EXPECT_EQ(Pref(keys::isSwipeWarning), 2);
  EXPECT_TRUE(command()->swipeWarning.isWaitToSwipeWarning);
}

// The flags are stored after the scene is open, so they are read at the time of the swipe. A
// premium level blocks only the downward swipe; the other three block both directions.
TEST_F(SwipeTest, SpecialBattlesOnlyWarn) {
  struct Case {
    const char* flag;
    bool upWarns, downWarns;
  } cases[] = {{keys::isMinigameDodge, true, true},
               {keys::isSwitchLevel, true, true},
               {keys::isPlayEpicGameMode, true, true},
               {keys::isPremiumLevel, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    for (const char* k : {keys::isMinigameDodge, keys::isSwitchLevel, keys::isPlayEpicGameMode, keys::isPremiumLevel})
      SetPref(k, 0);
    SetPref(keys::isSwipeWarning, 0);
    OpenWith(1, 0);
    SetPref(c.flag, 1);
    Swipe(kFrom, {100, 250});
    EXPECT_EQ(Pref(keys::isSwipeWarning), c.upWarns ? 1 : 0);
    // Full mode was on at the start and an accepted upward swipe turns it off, so it stays on
    // exactly where the swipe only warned.
    EXPECT_EQ(command()->modes.fullAuto, c.upWarns);
    // Longer than the one-second warning; a swipe made while it lasts would be swallowed and the
    // downward check would see nothing.
    Step(70);
    SetPref(keys::isSwipeWarning, 0);
    Swipe({100, 250}, kFrom);
    EXPECT_EQ(Pref(keys::isSwipeWarning), c.downWarns ? 1 : 0);
    EXPECT_FLOAT_EQ(ww::Time::timeScale(), c.downWarns ? 1.f : 1.5f);
    ww::Time::setTimeScale(1);
  }
}

// Works in manual play, unlike the upward swipe. The speed goes 1, 1.5, 1, and the change flag is
// cleared in between to show that slowing down raises it as well.
TEST_F(SwipeTest, DownTogglesTheGameSpeed) {
  OpenWith(0, 0);
  Swipe({100, 250}, kFrom);
  EXPECT_FLOAT_EQ(ww::Time::timeScale(), 1.5f);
  EXPECT_EQ(Pref(keys::isChangeSpeed), 1);
  SetPref(keys::isChangeSpeed, 0);
  Swipe({100, 250}, kFrom);
  EXPECT_FLOAT_EQ(ww::Time::timeScale(), 1);
  EXPECT_EQ(Pref(keys::isChangeSpeed), 1);
}

// The third end lies (120, 160) from the start: 200 pixels long, so length is no obstacle, but its
// direction is (0.6, 0.8), which leans too far sideways.
TEST_F(SwipeTest, ShortSidewaysAndDiagonalSwipesAreIgnored) {
  const ww::Vec2 ends[] = {
      {100, 199},                            // 99 pixels
      {250, 100},                            // sideways
      {100 + 0.6f * 200, 100 + 0.8f * 200},  // normalised x = 0.6
  };
  OpenWith(1, 0, /*enemy=*/false);  // any accepted swipe would warn
  for (ww::Vec2 to : ends) {
    Swipe(kFrom, to);
    EXPECT_EQ(Pref(keys::isSwipeWarning), 0) << to.x << "," << to.y;
  }
}

// One frame at time scale 0 between press and release is enough to drop the press. The same
// 150-pixel swipe without the pause would switch full mode off.
TEST_F(SwipeTest, AReleaseAfterAPauseIsIgnored) {
  OpenWith(1, 0);
  engine.input().Queue({ww::InputEvent::Type::PointerDown, kFrom});
  Step();
  ww::Time::setTimeScale(0);
  Step();
  ww::Time::setTimeScale(1);
  engine.input().Queue({ww::InputEvent::Type::PointerUp, {100, 250}});
  Step();
  EXPECT_TRUE(command()->modes.fullAuto);
}

// ---------------------------------------------------------------- rosters

class RosterTest : public CommandTest {};

// The count is two plus the upgrade, held between two and the roster's size: 10 gives 12 and is
// cut to 5, -3 gives -1 and is raised to 2. Each of the listed flags puts the whole roster on the
// wall without any upgrade.
TEST_F(RosterTest, ArchersByUpgradeClampedToTheRoster) {
  struct Case {
    int upgrade;
    const char* flag;
    int expected;
  } cases[] = {{0, nullptr, 2},
               {1, nullptr, 3},
               {10, nullptr, 5},
               {-3, nullptr, 2},
               {0, keys::isMinigameDodge, 5},
               {0, keys::isPremiumLevel, 5},
               {0, keys::isSwitchLevel, 5},
               {0, keys::isDiscoveredLevel1, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.upgrade << " " << (c.flag ? c.flag : ""));
    for (const char* k : {keys::isMinigameDodge, keys::isPremiumLevel, keys::isSwitchLevel, keys::isDiscoveredLevel1})
      SetPref(k, 0);
    if (c.flag) SetPref(c.flag, 1);
    GlobalValue::UpgradeArcher(c.upgrade);
    Open("12", Units(5, 0, 0));
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(On(ArcherAt(i)), int(i) < c.expected) << "archer " << i;
  }
}

// Cannons have no default of their own here, so the upgrade is the count: 0 leaves the wall
// without one, and 5 simply switches on the three that exist.
TEST_F(RosterTest, CannonsByUpgrade) {
  for (int upgrade : {0, 1, 2, 5}) {
    SCOPED_TRACE(upgrade);
    GlobalValue::UpgradeCannon(upgrade);
    Open("12", Units(2, 3, 0));
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(On(CannonAt(i)), int(i) < upgrade) << "cannon " << i;
  }
}

// The rosters' sizes and the automatic mode a scene stores reach the level's set-up.
TEST_F(RosterTest, TheStoredRosterSizesAndModeTakeEffect) {
  Battle b = Units(5, 3, 0);
  // These fields are spliced into the command's scene data, hence the trailing comma. Three
  // archers and two cannons appear with no upgrade stored, and the mode is on although no mode
  // preference was set.
  b.commandFields = R"("defaultArchers":3,"defaultCannon":2,"is50Idle":true,)";
  Open("12", b);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(On(ArcherAt(i)), i < 3) << "archer " << i;
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(On(CannonAt(i)), i < 2) << "cannon " << i;
  EXPECT_TRUE(command()->Is50Idle());
}

// Both the level opened and the progress reached count: level 8 with nothing reached has no
// weapon, while level 5 with 16 reached has two. High level numbers do not simply unlock more:
// with 40 reached, 707 and 713 give three but 709 gives four, and the last four rows give none.
TEST_F(RosterTest, WeaponsUnlockWithProgress) {
  struct Case {
    const char* level;
    int reached;
    bool on[4];
  } cases[] = {
      {"8", 0, {false, false, false, false}},     {"9", 0, {true, false, false, false}},
      {"5", 16, {true, true, false, false}},      {"23", 0, {true, true, true, false}},
      {"33", 0, {true, true, true, true}},        {"707", 40, {true, true, true, false}},
      {"713", 40, {true, true, true, false}},     {"709", 40, {true, true, true, true}},
      {"899", 170, {false, false, false, false}}, {"903", 170, {false, false, false, false}},
      {"701", 170, {false, false, false, false}}, {"700", 170, {false, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " reached " << c.reached);
    GlobalValue::LevelPass(c.reached);
    // Weapons that are not unlocked keep the state the scene gave them: here, off.
    Open(c.level, Units(2, 0, 4));
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(On(WeaponAt(i)), c.on[i]) << "weapon " << i;
  }
}

// Enemies reach the command through the interface's Instance, so it must point at the very object
// in the open scene and report the stored mode.
TEST_F(RosterTest, TheCommandAnswersTheEnemiesSeam) {
  SetPref(keys::GameMode25Idle, 1);
  Open("12");
  EXPECT_EQ(IArcherCommand::Instance.get(), static_cast<IArcherCommand*>(command()));
  EXPECT_TRUE(IArcherCommand::Instance->Is50Idle());
}

}  // namespace
