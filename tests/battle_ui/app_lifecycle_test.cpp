// The battle when the app goes out of sight: it pauses as its pause button would, stays
// paused when the app is back, and is left alone where the pause button does nothing.
#include "battle_ui_fixture.h"

#include <functional>

#include "platform/audio.h"
#include "platform/audio_recording.h"
#include "presentation/sound_manager.h"

namespace battle_ui_test {

TEST_F(BattleUi, OutOfSightTheBattlePausesAndWaitsForThePlayerOnReturn) {
  // Installed before the battle loads, so that the scene's sound runs on the recording service
  // from its start.
  auto* audio = ww::RecordingAudioService::InstallInto(engine);
  LoadAndStart();
  ww::AudioSource* music = wallward::SoundManager::Instance->musicAudio.get();
  ASSERT_NE(music, nullptr);
  // The music has to be playing now, or finding it stopped after the background event would prove
  // nothing.
  if (!music->isPlaying()) wallward::SoundManager::PlayMusic("music/battle_1", 0.5f);  // the fixture is silent

  Run("app background");
  EXPECT_TRUE(Active("PauseUI")) << "at once, before another frame";
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(audio->outputPaused());
  EXPECT_FALSE(music->isPlaying()) << "paused as the pause button pauses it";

  Run("app foreground");
  // Output and music are paused separately: coming back restores the output, while the music waits
  // for Resume.
  EXPECT_FALSE(audio->outputPaused());
  const double frozen = engine.time().time;
  RunFor(2);
  // At time scale 0 the clock does not advance at all, so exact equality holds.
  EXPECT_EQ(engine.time().time, frozen) << "back in sight, the battle waits";
  EXPECT_TRUE(Active("PauseUI"));
  EXPECT_FALSE(music->isPlaying());

  Click("PauseUI/Panel/Resume");
  Step(2);
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(BattleUi, OutOfSightOnlyARunningBattleIsPausedAndNothingIsToggled) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    bool pauseScreen;    // after the background event
    float scale;         // after it
    // Rows without a pause screen put 0 here, and it is not read for them.
    float resumedScale;  // after the pause screen's Resume, when it is shown
  };
  const Case cases[] = {
      {"at fast speed",
       [&] {
         LoadAndStart();
         // Resume has to bring back the chosen 1.5 and not the normal 1.
         ww::Time::setTimeScale(1.5f);
         SetPref(wallward::keys::isChangeSpeed, 1);
         Step();
       },
       true, 0, 1.5f},
      {"with the boost panel open, which refuses the pause button but would run on unseen",
       [&] {
         LoadAndStart();
         Click("UI/Actions/BoostButton");
         // The panel slows the battle to 0.5, yet Resume must lead to 1, with the panel closed.
         ASSERT_EQ(TimeScale(), 0.5f);
       },
       true, 0, 1},
      {"already paused",
       [&] {
         LoadAndStart();
         Click("UI/PauseButton");
         Step();
       },
       true, 0, 1},
      {"in the get-ready second",
       [&] {
         Load();
         // Ten frames in, the battle has not started, so the event must leave the scale at 1.
         Step(10);
       },
       false, 1, 0},
      {"in the potions panel",
       [&] {
         LoadAndStart();
         Run("call @MenuManager MenuManager OpenPotionsPanel true");
         Step();
         // The panel already holds the time at 0, so the pause screen must not come on top of it.
         ASSERT_EQ(TimeScale(), 0.0f);
       },
       false, 0, 0},
      {"on the victory screen",
       [&] {
         LoadAndStart();
         Run("call @GameManager GameManager Victory");
         RunFor(6);
       },
       false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp();
    // Nothing is checked until both events have passed, so a return that toggled the pause off
    // would fail here too.
    Run("app background");
    Run("app foreground");
    Step(2);
    EXPECT_EQ(Active("PauseUI"), c.pauseScreen);
    EXPECT_EQ(TimeScale(), c.scale);
    if (c.pauseScreen) {
      EXPECT_FALSE(Active("UI/BoostPanel/Items"));
      Click("PauseUI/Panel/Resume");
      Step();
      EXPECT_FLOAT_EQ(TimeScale(), c.resumedScale);
    }
  }
}

}  // namespace battle_ui_test
