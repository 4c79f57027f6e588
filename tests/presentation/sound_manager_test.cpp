/*
 * Drives SoundManager through a fake audio service that records what was played, paused and fired
 * as one-shots, so the tests judge sound by clip, source and volume. The music choice is tested
 * first as a plain function of the scene name and a random generator. The remaining tests mostly
 * open a small scene holding one manager, call it, and read the records back. A source's volume
 * and a shot's own scale both count towards what is heard, so the tests compare their product.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/game_manager.h"
#include "core/global_value.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "presentation/fake_audio.h"
#include "presentation/sound_manager.h"

using namespace wallward;
using Track = SoundManager::Track;

namespace {

// Each field gets a clip name of its own, so the clip seen on a source or in a shot tells which
// field was used.
const char* kClips = R"({"type":"SoundManager","musicEnemy1":"enemy1","musicEnemy2":"enemy2","musicEnemy3":"enemy3",
  "musicBoss1":"boss1","musicBoss2":"boss2","soundClick":"click","soundLose":"lose","soundPurchased":"bought",
  "soundUpgrade":"upgrade","soundNotEnoughCoin":"refuse","soundVictoryPanel":"victory","soundVictoryPanel2":"victory2",
  "soundStar1":"star1","soundStar2":"star2","soundStar3":"star3","BTsoundUseBoost":"boost","soundBomb":"bomb",
  "soundExplosion":"boom","soundFire":"fire"})";

class Sound : public ::testing::Test {
 protected:
  // The fake service goes in before the scene switch, so that music started by the opening scene
  // is recorded too. The scene name matters: the manager picks its track from it, as with "149"
  // and "boss2".
  void Open(const std::string& sceneName) {
    audio = fakes::InstallFakeAudio(engine);
    engine.SetContent(std::make_unique<ww::ContentLibrary>());
    // The extra braces make "objects" and "components" arrays of one entry each.
    ww::Json scene = {{"objects", {{{"name", "SoundManager"}, {"components", {ww::Json::parse(kClips)}}}}}};
    engine.content()->AddScene(sceneName, scene);
    ASSERT_TRUE(engine.scenes().SwitchNow(sceneName));
    engine.Step(1);
    sound = SoundManager::Instance.get();
    ASSERT_NE(sound, nullptr);
  }
  // What the player hears of the last one-shot: the source's volume times the scale.
  float HeardLast() const { return audio->shots.back().source->volume * audio->shots.back().volume; }

  ww::Engine engine;
  // Both pointers stay null until Open has run, so a test of this fixture calls Open before
  // anything else.
  fakes::FakeAudio* audio = nullptr;
  SoundManager* sound = nullptr;
};

// Covers the names whose track is fixed. Menu, logo and Memory take Enemy1, with Menu in either
// case, while a name that is neither one of these nor a usable number gets None.
TEST(MusicChoice, FollowsTheSceneName) {
  struct Case {
    const char* scene;
    Track track;
    bool swap;
  };
  // None of the rows below depends on a draw, so the seed has no bearing on the expected tracks.
  ww::Random random(7);
  // Single levels override the odd and even rule: 3 and 713 are odd yet take Enemy1, and 899 is
  // odd yet takes Enemy3. The swap flag goes with Enemy3 alone. The last name is too large for a
  // 32-bit integer and counts as no level.
  for (Case c : {Case{"Menu", Track::Enemy1, false},   Case{"MENU", Track::Enemy1, false},
                 Case{"logo", Track::Enemy1, false},   Case{"Memory", Track::Enemy1, false},
                 Case{"10", Track::Boss1, false},      Case{"150", Track::Boss1, false},
                 Case{"170", Track::Boss1, false},     Case{"703", Track::Boss1, false},
                 Case{"149", Track::Boss2, false},     Case{"27", Track::Boss2, false},
                 Case{"501", Track::Boss2, false},     Case{"511", Track::Boss2, false},
                 Case{"521", Track::Boss2, false},     Case{"905", Track::Boss2, false},
                 Case{"2", Track::Enemy3, true},       Case{"899", Track::Enemy3, true},
                 Case{"1", Track::Enemy2, false},      Case{"715", Track::Enemy2, false},
                 Case{"3", Track::Enemy1, false},      Case{"713", Track::Enemy1, false},
                 Case{"Tutorial", Track::None, false}, Case{"", Track::None, false},
                 Case{"12a", Track::None, false},      Case{"99999999999", Track::None, false}}) {
    auto got = SoundManager::ChooseMusic(c.scene, random);
    EXPECT_EQ(got.track, c.track) << c.scene;
    EXPECT_EQ(got.swapVictorySound, c.swap) << c.scene;
    // A track that is not drawn is known before the scene opens.
    EXPECT_EQ(SoundManager::ExpectedTrack(c.scene), c.track) << c.scene;
  }
}

// Level 11 may draw the third track or fall back to its odd track, and the swap flag must come
// with the third. Levels 300, 301 and 520 are asked in the same loop to show that they keep their
// parity track through 1000 rounds.
TEST(MusicChoice, OtherLevelsDrawAndHighLevelsNeverGetTheThirdTrack) {
  ww::Random random(3);
  int third = 0;
  for (int i = 0; i < 1000; ++i) {
    auto got = SoundManager::ChooseMusic("11", random);
    if (got.track == Track::Enemy3) {
      ++third;
      EXPECT_TRUE(got.swapVictorySound);
    } else {
      EXPECT_EQ(got.track, Track::Enemy2);  // odd
    }
    EXPECT_EQ(SoundManager::ChooseMusic("300", random).track, Track::Enemy1);
    EXPECT_EQ(SoundManager::ChooseMusic("301", random).track, Track::Enemy2);
    EXPECT_EQ(SoundManager::ChooseMusic("520", random).track, Track::Enemy1);  // even, above the epic odd range
  }
  // One draw in ten gives about 100 of 1000, with a standard deviation near 9.5, so the accepted
  // 61 to 149 lies at least four deviations out on both sides. The fixed seed keeps the count the
  // same from run to run.
  EXPECT_GT(third, 60);  // about one in ten
  EXPECT_LT(third, 150);
  // Made ahead: the track drawn nine times in ten (always, above 249).
  for (auto [scene, track] : {std::pair{"11", Track::Enemy2}, std::pair{"12", Track::Enemy1},
                              std::pair{"300", Track::Enemy1}, std::pair{"301", Track::Enemy2}})
    EXPECT_EQ(SoundManager::ExpectedTrack(scene), track) << scene;
}

// The fake lists the sources that were started, not their clips, so comparing pointers shows that
// it was the music source that began to play.
TEST_F(Sound, Scene149PlaysTheSecondBossTrackLooping) {
  Open("149");
  EXPECT_EQ(sound->musicAudio->clip, "boss2");
  EXPECT_TRUE(sound->musicAudio->loop);
  EXPECT_FLOAT_EQ(sound->musicAudio->volume, 0.5f);
  ASSERT_FALSE(audio->played.empty());
  EXPECT_EQ(audio->played.back(), sound->musicAudio.get());
}

// Level 2 has the swap flag set, so the win must sound "victory2" once and "victory" not at all.
// The test calls only GameManager::Victory, which has to reach the sound manager by itself.
TEST_F(Sound, Scene2SwapsTheVictorySoundForTheBattleEnd) {
  Open("2");
  EXPECT_EQ(sound->musicAudio->clip, "enemy3");
  ww::world().CreateObject("GameManager")->AddComponent<GameManager>()->Victory();
  EXPECT_EQ(audio->CountShots("victory2"), 1);
  EXPECT_EQ(audio->CountShots("victory"), 0);
  EXPECT_TRUE(sound->musicAudio->mute);  // muted, clip kept
  EXPECT_EQ(sound->musicAudio->clip, "enemy3");
  sound->PauseMusic(false);
  EXPECT_FALSE(sound->musicAudio->mute);
}

// Calls each method through a member pointer and checks clip, source and loudness. All of them
// must share soundFx, because SoundVolume acts on the effects as a group.
TEST_F(Sound, NamedSoundsUseTheirClipAndFactor) {
  Open("Menu");
  struct Case {
    void (SoundManager::*op)();
    const char* clip;
    float heard;
  };
  for (Case c : {Case{&SoundManager::ClickBut, "click", 0.3f}, Case{&SoundManager::NotEnoughCoinSound, "refuse", 0.9f},
                 Case{&SoundManager::UseBoost, "boost", 0.4f}, Case{&SoundManager::UpgradeSound, "upgrade", 0.3f},
                 Case{&SoundManager::Purchased, "bought", 1.f}, Case{&SoundManager::Victory, "victory", 0.6f},
                 Case{&SoundManager::Lose, "lose", 1.f}, Case{&SoundManager::Star1, "star1", 1.f},
                 Case{&SoundManager::Star2, "star2", 1.f}, Case{&SoundManager::Star3, "star3", 1.f},
                 Case{&SoundManager::PlayBomb, "bomb", 0.5f}, Case{&SoundManager::PlayExplosion, "boom", 0.6f}}) {
    (sound->*c.op)();
    ASSERT_FALSE(audio->shots.empty());
    EXPECT_EQ(audio->shots.back().clip, c.clip);
    EXPECT_EQ(audio->shots.back().source, sound->soundFx.get()) << c.clip;
    EXPECT_FLOAT_EQ(HeardLast(), c.heard) << c.clip;
  }
}

// Being silent happens in two ways. The forms that look at the switch record no shot at all, while
// Star1 still fires one and is inaudible only because the volume was set to 0, so a caller turning
// sound off must do both.
TEST_F(Sound, SoundOffSilencesFactorFormsAndZeroVolumeSilencesTheRest) {
  Open("Menu");
  GlobalValue::isSound(false);
  SoundManager::SoundVolume(0);  // what the menus do when sound is off
  SoundManager::SoundVolumeFire(0);
  sound->UseBoost();
  SoundManager::PlaySfx("hit", 1.f);
  SoundManager::PlaySfx("loop", 1.f, true);
  sound->PlayFire();
  EXPECT_TRUE(audio->shots.empty());
  sound->Star1();
  ASSERT_EQ(audio->shots.size(), 1u);
  EXPECT_FLOAT_EQ(HeardLast(), 0.f);
}

// With music off, PlayMusic still puts the new clip on the source but at volume 0. That lets the
// switch bring the music back later by volume alone, without another PlayMusic.
TEST_F(Sound, MusicOffStartsSilentAndTheSwitchRaisesIt) {
  Open("Menu");
  GlobalValue::isMusic(false);
  SoundManager::PlayMusic("enemy2", 0.5f);
  EXPECT_EQ(sound->musicAudio->clip, "enemy2");
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.f);
  GlobalValue::isMusic(true);
  SoundManager::MusicVolume(sound->musicEnemyVolume);
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
  SoundManager::PlayMusic("", 0.5f);  // a missing clip changes nothing
  EXPECT_EQ(sound->musicAudio->clip, "enemy2");
}

// Fire has a separate source because it loops and must be stoppable without touching the
// one-shots. StopFire shows up in the fake as a pause of that source.
TEST_F(Sound, FireLoopsOnItsOwnSource) {
  Open("Menu");
  sound->PlayFire();
  EXPECT_EQ(sound->soundFireFX->clip, "fire");
  EXPECT_TRUE(sound->soundFireFX->loop);
  EXPECT_FLOAT_EQ(SoundManager::SoundVolumeFire(), 0.3f);
  EXPECT_EQ(audio->played.back(), sound->soundFireFX.get());
  sound->StopFire();
  EXPECT_EQ(audio->paused.back(), sound->soundFireFX.get());
  SoundManager::SoundVolumeFire(1);  // sound switched back on while it burns
  EXPECT_FLOAT_EQ(sound->soundFireFX->volume, 1.f);

  // The form with a loop argument plays on the fire source as well, so it replaces the fire's
  // clip, loop flag and volume: "fire", looping at 1, becomes "gun", once, at 0.7.
  SoundManager::PlaySfx("gun", 0.7f, false);
  EXPECT_EQ(sound->soundFireFX->clip, "gun");
  EXPECT_FALSE(sound->soundFireFX->loop);
  EXPECT_FLOAT_EQ(sound->soundFireFX->volume, 0.7f);
}

// An empty list and an empty name must add no shot, which is why the count is still 60 at the end.
TEST_F(Sound, GenericFormsPickAndScale) {
  Open("Menu");
  SoundManager::PlaySfx(std::vector<std::string>{}, 1.f);
  EXPECT_TRUE(audio->shots.empty());
  std::vector<std::string> clips{"a", "b", "c"};
  std::set<std::string> heard;
  // With an even pick among three clips, 60 draws miss one of them less than once in ten billion
  // runs.
  for (int i = 0; i < 60; ++i) {
    SoundManager::PlaySfx(clips, 0.5f);
    heard.insert(audio->shots.back().clip);
    EXPECT_FLOAT_EQ(HeardLast(), 0.5f);
  }
  EXPECT_EQ(heard.size(), 3u);
  SoundManager::PlaySfx(std::string{});
  SoundManager::PlaySfx("", 1.f);
  EXPECT_EQ(audio->shots.size(), 60u);
}

// No scene is opened here, so there is no manager behind the static calls. They must do nothing,
// and the volume reads 0 even right after being set to 1.
TEST(SoundWithoutManager, EveryStaticFormIsSafe) {
  ww::Engine engine;
  SoundManager::PlaySfx("x");
  SoundManager::PlaySfx("x", 1.f);
  SoundManager::PlaySfx("x", 1.f, true);
  SoundManager::PlaySfx(std::vector<std::string>{"x"}, 1.f);
  SoundManager::PlayMusic("x", 1.f);
  SoundManager::SoundVolume(1);
  EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0.f);
  EXPECT_FALSE(SoundManager::Instance);
}

// Hearing "boss1" proves that Instance is the manager of scene 10, since the Menu one holds
// "enemy1". The fixture's sound pointer still refers to the first manager, so the test goes
// through Instance from here on.
TEST_F(Sound, OneManagerPerSceneAndTheNextReplacesIt) {
  Open("Menu");
  engine.content()->AddScene("10", ww::Json{{"objects", {{{"name", "S"}, {"components", {ww::Json::parse(kClips)}}}}}});
  ASSERT_TRUE(engine.scenes().SwitchNow("10"));
  engine.Step(1);
  ASSERT_TRUE(SoundManager::Instance);
  EXPECT_EQ(ww::world().FindObjectsOfType<SoundManager>().size(), 1u);
  EXPECT_EQ(SoundManager::Instance->musicAudio->clip, "boss1");
}

}  // namespace
