// The battle menu's frame: the get-ready second, pause and the speed rule, the back
// key, the swipe warning, the end screens and leaving the battle.
#include "battle_ui_fixture.h"

#include "platform/audio.h"
#include "platform/audio_recording.h"
#include "presentation/sound_manager.h"

#include "core/pref_keys.h"

namespace battle_ui_test {
namespace keys = wallward::keys;

// Load() leaves the battle inside its get-ready second, and ten frames are far too few to end it,
// so the first Escape arrives while StartUI is still showing and must be swallowed.
TEST_F(BattleUi, BackKeyDoesNothingDuringTheGetReadySecond) {
  Load();
  Step(10);
  ASSERT_TRUE(Active("StartUI"));
  Run("key Escape");
  Step(2);
  EXPECT_FALSE(Active("PauseUI"));
  EXPECT_EQ(TimeScale(), 1.0f);

  RunFor(1.2);
  EXPECT_FALSE(Active("StartUI"));
  EXPECT_TRUE(Active("UI"));
  Run("key Escape");
  Step(2);
  EXPECT_TRUE(Active("PauseUI"));
  EXPECT_EQ(TimeScale(), 0.0f);
  // B acts as a back key too and closes the pause screen that Escape opened. Frames are still
  // processed at time scale 0, which is how the key gets through.
  Run("key B");
  Step(2);
  EXPECT_FALSE(Active("PauseUI"));
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(BattleUi, PauseAtFastSpeedResumesAtFastSpeed) {
  LoadAndStart();
  // What the archer command's swipe down does.
  ww::Time::setTimeScale(1.5f);
  // The flag is a request that the menu answers on its next frame: a 1 becomes -2 and the speed
  // mark appears. When the fast speed is cancelled it ends as -1 with the mark hidden, as the
  // victory test checks.
  SetPref(keys::isChangeSpeed, 1);
  Step();
  EXPECT_EQ(Pref(keys::isChangeSpeed), -2);
  EXPECT_TRUE(Active("UI/SpeedMark"));

  Click("UI/PauseButton");
  Step();
  EXPECT_TRUE(Active("PauseUI"));
  EXPECT_EQ(TimeScale(), 0.0f);
  // Frames go on while the game clock stands still, so thirty steps at time scale 0 add exactly
  // nothing and an exact comparison holds.
  const double frozen = engine.time().time;
  Step(30);
  EXPECT_EQ(engine.time().time, frozen) << "a pause stops game time";

  Click("PauseUI/Panel/Resume");
  Step();
  EXPECT_FALSE(Active("PauseUI"));
  // Resuming brings back the speed from before the pause, not plain 1. Closing the boost panel
  // differs: it drops to normal speed.
  EXPECT_FLOAT_EQ(TimeScale(), 1.5f);
  EXPECT_TRUE(Active("UI/SpeedMark"));
}

TEST_F(BattleUi, SwipeWithoutEnemiesShowsTheWarningForASecond) {
  LoadAndStart();
  Run("swipe 640 200 640 500");
  Step(2);
  EXPECT_TRUE(Active("UI/SwipeWarning"));
  RunFor(1.2);
  EXPECT_FALSE(Active("UI/SwipeWarning"));
}

TEST_F(BattleUi, VictoryShowsTheScreenTwoSecondsLaterAtNormalSpeed) {
  LoadAndStart();
  ww::Time::setTimeScale(1.5f);
  SetPref(keys::isChangeSpeed, 1);
  Step();
  Run("call @GameManager GameManager Victory");
  // The victory call resets the time scale itself, so this is checked before any frame runs. The
  // flag and the speed mark follow one frame later, hence the Step after it.
  EXPECT_EQ(TimeScale(), 1.0f);
  Step();
  EXPECT_EQ(Pref(keys::isChangeSpeed), -1);
  EXPECT_FALSE(Active("UI/SpeedMark"));
  EXPECT_FALSE(Active("UI"));
  // The two waits bracket the two-second delay: a frame and 1.8 s fall short of it, and 0.4 s more
  // passes it.
  RunFor(1.8);
  EXPECT_FALSE(Active("VictotyUI"));
  RunFor(0.4);
  EXPECT_TRUE(Active("VictotyUI"));
  // Pausing after the end is refused.
  Run("key Escape");
  Step(2);
  EXPECT_FALSE(Active("PauseUI"));
}

TEST_F(BattleUi, DefeatShowsTheScreenAfterOneAndAHalfSecondsWithTheCoinTotal) {
  LoadAndStart();
  // The total is stored before the defeat, so the end screen has a known number to show.
  wallward::GlobalValue::SavedCoins(1234);
  Run("call @GameManager GameManager GameOver");
  Step();
  EXPECT_FALSE(Active("UI"));
  // A frame and 1.3 s are still short of the one and a half seconds; another 0.3 s is past them.
  RunFor(1.3);
  EXPECT_FALSE(Active("FailUI"));
  RunFor(0.3);
  EXPECT_TRUE(Active("FailUI"));
  EXPECT_EQ(TextOf("EndCoinText"), "1234");
  EXPECT_TRUE(Active("FailUI/Panel/Buttons"));

  // The end-screen shop takes the buttons' place and the back key closes it.
  Click("FailUI/Panel/Buttons/Shop");
  EXPECT_TRUE(Active("Shop"));
  EXPECT_FALSE(Active("FailUI/Panel/Buttons"));
  EXPECT_EQ(Pref(keys::isLoadAdVideo), 1);
  Run("key Escape");
  Step(2);
  EXPECT_FALSE(Active("Shop"));
  EXPECT_TRUE(Active("FailUI/Panel/Buttons"));
}

TEST_F(BattleUi, BoostPanelRunsAtHalfSpeedRefusesPauseAndClosesToNormalSpeed) {
  LoadAndStart();
  ww::Time::setTimeScale(1.5f);
  SetPref(keys::isChangeSpeed, 1);
  Step();
  Click("UI/Actions/BoostButton");
  EXPECT_EQ(TimeScale(), 0.5f);
  EXPECT_TRUE(Active("UI/BoostPanel/Items"));
  // The refused click must leave the speed alone as well: a pause slipping through would set 0
  // instead of the panel's 0.5.
  Click("UI/PauseButton");
  Step();
  EXPECT_FALSE(Active("PauseUI")) << "no pause while the boost panel is open";
  EXPECT_EQ(TimeScale(), 0.5f);

  // The button that opened the panel also closes it. The 1.5 from before is not restored: the
  // speed becomes 1 and the mark goes with it.
  Click("UI/Actions/BoostButton");
  Step();
  EXPECT_FALSE(Active("UI/BoostPanel/Items"));
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(Active("UI/SpeedMark"));
}

TEST_F(BattleUi, DodgeRoundWaitsForItsDialogCountsDownAndPaysOnce) {
  // The flag has to be in place before the load, because the dialog is expected as soon as the
  // scene is up.
  SetPref(keys::isMinigameDodge, 1);
  wallward::GlobalValue::SavedCoins(100);
  Load();
  EXPECT_TRUE(Active("DialogInfo"));
  EXPECT_EQ(TimeScale(), 0.0f);
  // The dialog holds the time scale at 0, so two seconds of frames neither end the get-ready
  // second nor take anything off the 50 on the timer.
  RunFor(2);
  EXPECT_TRUE(Active("StartUI")) << "the get-ready second waits for the dialog";
  EXPECT_FLOAT_EQ(Menu().dodge.myTimer, 50);

  Click("DialogInfo/Panel/Start");
  EXPECT_FALSE(Active("DialogInfo"));
  EXPECT_TRUE(Active("UI/DodgeTimer"));
  EXPECT_EQ(TimeScale(), 1.0f);
  // Long enough to get through the get-ready second and some way into the countdown.
  RunFor(1.5);
  EXPECT_LT(Menu().dodge.myTimer, 50);

  struct Case {
    float left;
    const char* shown;
  };
  // Each value carries one extra frame, which the Step below takes off again before the text is
  // read. The display rounds to the nearest second: 9.6 reads 00:10 and 9.4 reads 00:09.
  for (const Case& c : {Case{9.6f + 1.0f / 60, "00:10"}, Case{9.4f + 1.0f / 60, "00:09"}, Case{50 + 1.0f / 60, "00:50"},
                        Case{7 + 1.0f / 60, "00:07"}}) {
    Menu().dodge.myTimer = c.left;
    Step();
    EXPECT_EQ(TextOf("UI/DodgeTimer/Time"), c.shown) << c.left;
  }

  // Paused, the countdown stands still.
  Click("UI/DodgePause");
  const float held = Menu().dodge.myTimer;
  Step(20);
  EXPECT_EQ(Menu().dodge.myTimer, held);
  Click("PauseUI/Panel/Resume");

  // With the clock fixed the stored date can be predicted: 1,000,000,000 plus 18,000,000,000 ticks
  // is written as the string 19000000000.
  engine.platform().OverrideNowTicks(1'000'000'000LL);
  // Less than one frame of 1/60 s is left, so the countdown runs out on the first step. The text
  // must stop at 00:00, and the 100 coins become 2600, a reward of 2500.
  Menu().dodge.myTimer = 0.01f;
  Step(3);
  EXPECT_EQ(Coins(), 2600);
  EXPECT_EQ(TextOf("UI/DodgeTimer/Time"), "00:00");
  EXPECT_EQ(Pref(keys::isMiniGameWin), 1);
  EXPECT_EQ(Pref(keys::miniGameDodgeDone), 1);
  EXPECT_EQ(Pref(keys::finishMiniGameDodge), 1);
  EXPECT_EQ(engine.prefs().GetString(keys::miniGameDodgeDate, ""), std::to_string(1'000'000'000LL + 18'000'000'000LL));
  EXPECT_EQ(Pref(keys::isGameEnd), 1);
  RunFor(3);
  EXPECT_EQ(Coins(), 2600) << "paid once";
  EXPECT_TRUE(Active("VictotyUI"));
}

TEST_F(BattleUi, NextLevelLoadsOnceAndLeavesForTheMenuAfterTheLastLevel) {
  struct Case {
    int level;
    int expectedLevel;
    int finishFlag;
  };
  // Level 12 moves on to 13 and leaves the finish flag at 0. Level 170 has no successor, so the
  // number stays and the flag is raised instead.
  for (const Case& c : {Case{12, 13, 0}, Case{170, 170, 1}}) {
    LoadAndStart();
    wallward::GlobalValue::levelPlaying = c.level;
    Run("call @GameManager GameManager Victory");
    // Covers the two seconds before the victory screen and then its stars, since the buttons
    // appear only after those.
    RunFor(5);
    ASSERT_TRUE(Active("VictotyUI/Panel/Buttons"));
    Click("VictotyUI/Panel/Buttons/Next");
    // The loading screen covers the button at once; a script's second press is refused too.
    Run("call @MenuManager MenuManager LoadNextLevel");
    // If the second press counted, the first case would end on level 14.
    EXPECT_EQ(wallward::GlobalValue::levelPlaying, c.expectedLevel) << "a second press does nothing";
    EXPECT_EQ(Pref(keys::isFnishAndGoToNextGame), c.finishFlag);
    // Preferences outlive a reload, so the flag is cleared by hand between cases.
    SetPref(keys::isFnishAndGoToNextGame, 0);
  }
}

TEST_F(BattleUi, LoadingScreenShowsProgressUntilTheSceneSwitches) {
  LoadAndStart();
  Run("call @MenuManager MenuManager RestarLevel");
  EXPECT_TRUE(Active("LoadingUI"));
  std::vector<std::string> shown;
  // A restart loads the same scene again, so its name cannot show when the switch happened. This
  // reference to the old menu can: it turns false once that menu is destroyed, which ends the
  // loop.
  const ww::Ref<wallward::MenuManager> leaving = wallward::MenuManager::Instance;
  for (int i = 0; i < 20 && leaving; ++i) {
    // The text is read before the step, so the first entry is what shows right after the call.
    shown.push_back(TextOf("LoadingUI/Percent"));
    Step();
  }
  ASSERT_FALSE(shown.empty());
  // The first frame already shows a value; the bar then climbs to a full 100%.
  EXPECT_EQ(shown.back(), "100%");
  // stoi stops at the percent sign, so "100%" compares as 100. Equal neighbours are fine; a
  // falling value is not.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(std::stoi(shown[i]), std::stoi(shown[i - 1]));
  EXPECT_EQ(Run("scene")["scene"], "UiFixture");
}

TEST_F(BattleUi, MapButtonsRaiseTheirFlagAndGoHome) {
  struct Case {
    const char* op;
    const char* flag;
  };
  for (const Case& c :
       {Case{"LoadChallengeMap", keys::isFnishAndGoToChallengeMap}, Case{"LoadEpicMap", keys::isFnishAndGoToEpicMap},
        Case{"LoadLegendaryMap", keys::isFnishAndGoToLegendaryMap}}) {
    // The previous case ended in the Menu scene, so each one needs a battle of its own.
    LoadAndStart();
    Run(std::string("call @MenuManager MenuManager ") + c.op);
    // The flag is set by the call itself, before the scene changes; the 0.3 s further down gives
    // the loading time to finish.
    EXPECT_EQ(Pref(c.flag), 1) << c.op;
    EXPECT_TRUE(Active("LoadingUI"));
    RunFor(0.3);
    EXPECT_EQ(Run("scene")["scene"], "Menu") << c.op;
  }
}

TEST_F(BattleUi, SoundAndMusicTogglesFlipTheStoredSettingsAndIcons) {
  LoadAndStart();
  Click("UI/PauseButton");
  Click("PauseUI/Panel/Sound");
  EXPECT_FALSE(wallward::GlobalValue::isSound());
  EXPECT_EQ(Run("get " + Ui("PauseUI/Panel/Sound/Icon") + " Image sprite")["value"], "ui/sound_off");
  Click("PauseUI/Panel/Music");
  EXPECT_FALSE(wallward::GlobalValue::isMusic());
  EXPECT_EQ(Run("get " + Ui("PauseUI/Panel/Music/Icon") + " Image sprite")["value"], "ui/music_off");
  Click("PauseUI/Panel/Sound");
  EXPECT_TRUE(wallward::GlobalValue::isSound());
}

TEST_F(BattleUi, FixedTextsFollowTheDeviceLanguage) {
  for (bool portuguese : {false, true}) {
    // The override comes before the load, so both captions are read from an interface started in
    // that language.
    engine.platform().OverrideLanguage(portuguese);
    LoadAndStart();
    EXPECT_EQ(TextOf("UI/Actions/BoostButton/Caption"), portuguese ? "BÔNUS" : "BOOST");
    Click("UI/PauseButton");
    EXPECT_EQ(TextOf("PauseUI/Panel/Ribbon/Title"), portuguese ? "PAUSA" : "PAUSED");
  }
}

// The pause screen pauses the battle music (it is not left running, muted) and resuming
// takes it up again.
TEST_F(BattleUi, PauseStopsTheMusicAndResumeTakesItUp) {
  // Installed before the scene loads, so the battle's sounds go through the recording service from
  // the start.
  ww::RecordingAudioService::InstallInto(engine);
  LoadAndStart();
  auto* sound = wallward::SoundManager::Instance.get();
  ASSERT_NE(sound, nullptr);
  ww::AudioSource* music = sound->musicAudio.get();
  ASSERT_NE(music, nullptr);
  if (!music->isPlaying()) wallward::SoundManager::PlayMusic("music/battle_1", 0.5f);  // the fixture is silent
  ASSERT_TRUE(music->isPlaying());
  Click("UI/PauseButton");
  Step(2);
  ASSERT_TRUE(Active("PauseUI"));
  EXPECT_FALSE(music->isPlaying());
  // Tells a paused track from one that plays on silently: it must be stopped and unmuted at once.
  EXPECT_FALSE(music->mute);
  Click("PauseUI/Panel/Resume");
  Step(2);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(music->mute);
}

}  // namespace battle_ui_test
