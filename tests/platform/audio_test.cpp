/*
 * Checks sound from the source's request down to the samples. A recording backend logs what
 * AudioSource components ask of the engine's audio service, the synthesizer turns JSON
 * descriptions into samples, and the SDL mixer plays them. The mixer tests choose the audio driver
 * before they construct the service, and skip if it cannot open. Tunes are made on a worker
 * thread, so those tests call FinishPreparing before they judge what is playing or loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <SDL_mixer.h>

#include "platform/audio_mixer.h"
#include "platform/audio_recording.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/synth.h"

namespace ww {
namespace {

// Clip names are paths below this folder without the extension: "music/battle_3" is described by
// music/battle_3.json.
const std::string kAudioDir = std::string(WALLWARD_CONTENT_DIR) + "/audio";

// The service is installed before the sources are created, so they find it from the start. The
// engine owns the service and the objects; the three pointers are borrowed.
class RecordingAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = RecordingAudioService::InstallInto(engine);
    fx = engine.world().CreateObject("SoundFx")->AddComponent<AudioSource>();
    music = engine.world().CreateObject("Music")->AddComponent<AudioSource>();
  }
  Engine engine;
  RecordingAudioService* audio = nullptr;
  AudioSource* fx = nullptr;
  AudioSource* music = nullptr;
};

TEST_F(RecordingAudioTest, OneShotsOverlapAndRecordWhatWasHeard) {
  fx->volume = 0.5f;
  fx->PlayOneShot("hit", 0.6f);
  fx->PlayOneShot("hit", 1);
  // An empty clip name leaves no log entry, while the muted shot below is logged at volume 0. That
  // is why four calls give three entries.
  fx->PlayOneShot("", 1);  // no clip: nothing
  fx->SetMute(true);
  fx->PlayOneShot("coin", 1);
  auto shots = audio->Played(PlayedSound::Kind::OneShot);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0].clip, "hit");
  // The source's volume times the shot's: 0.5 * 0.6 = 0.3. The second shot gives 0.5 * 1 = 0.5.
  EXPECT_NEAR(shots[0].volume, 0.3f, 1e-6);
  EXPECT_EQ(shots[0].source, "SoundFx");
  EXPECT_NEAR(shots[1].volume, 0.5f, 1e-6);
  EXPECT_EQ(shots[2].volume, 0);  // muted: played, but silent
  EXPECT_EQ(audio->CountOf("hit"), 2);
  EXPECT_FALSE(fx->isPlaying());  // one-shots do not take the source
}

// A headless run plays for hours: the recorder keeps the latest sounds, not all of them.
TEST_F(RecordingAudioTest, TheLogKeepsTheLatestSoundsOnly) {
  for (int i = 0; i < 100000; ++i) fx->PlayOneShot("shot" + std::to_string(i % 7), 1);
  // The size may float between one and two times kKept, which leaves the recorder free to drop old
  // entries in batches instead of one per sound.
  EXPECT_LE(audio->log().size(), 2 * RecordingAudioService::kKept);
  EXPECT_GE(audio->log().size(), RecordingAudioService::kKept);
  // The last pass has i = 99999, and 99999 % 7 is 4, so the newest entry must be "shot4": trimming
  // takes from the old end.
  EXPECT_EQ(audio->log().back().clip, "shot" + std::to_string(99999 % 7));
}

TEST_F(RecordingAudioTest, PlayPauseResumeStopFollowTheSource) {
  music->clip = "menu_theme";
  music->loop = true;
  music->volume = 0.5f;
  music->Play();
  EXPECT_TRUE(music->isPlaying());
  music->Pause();
  EXPECT_FALSE(music->isPlaying());
  music->Pause();  // twice: recorded once
  music->UnPause();
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  using K = PlayedSound::Kind;
  std::vector<K> kinds;
  for (auto& p : audio->log()) kinds.push_back(p.kind);
  // Five calls, four entries: pausing a source that is already paused changes nothing and is not
  // logged.
  EXPECT_EQ(kinds, (std::vector<K>{K::Play, K::Pause, K::Resume, K::Stop}));
  EXPECT_TRUE(audio->log()[0].loop);
  EXPECT_FLOAT_EQ(audio->log()[0].volume, 0.5f);
}

TEST_F(RecordingAudioTest, DisablingOrDestroyingASourceStopsIt) {
  music->clip = "battle_theme";
  music->Play();
  music->gameObject()->SetActive(false);
  EXPECT_FALSE(music->isPlaying());
  music->gameObject()->SetActive(true);
  // Disabling has stopped the source, so it is played again to give the destruction below
  // something to stop.
  music->Play();
  Destroy(music->gameObject());
  // Destroy takes effect in the course of a frame, so the stop is looked for after one step.
  engine.Step(1);
  EXPECT_EQ(audio->log().back().kind, PlayedSound::Kind::Stop);
}

TEST(AudioDataTest, PlayOnAwakeFromData) {
  Engine engine;
  auto* audio = RecordingAudioService::InstallInto(engine);
  ContentLibrary lib;
  auto scene = Json::parse(R"({"objects": [{"name": "Music", "components": [
      {"type": "AudioSource", "clip": "menu_theme", "loop": true, "volume": 0.5, "playOnAwake": true}]}]})");
  std::vector<DataProblem> problems;
  ASSERT_TRUE(BuildSceneIntoWorld(lib, engine.world(), scene, "s.json", problems));
  // No step has run, so the one entry was made while the scene was being built.
  ASSERT_EQ(audio->log().size(), 1u);
  EXPECT_EQ(audio->log()[0].clip, "menu_theme");
  EXPECT_EQ(audio->log()[0].source, "Music");
}

TEST(SynthTest, EveryShippedDescriptionSynthesizes) {
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(kAudioDir)) {
    if (e.path().extension() != ".json") continue;
    ++files;
    SCOPED_TRACE(e.path().string());
    SynthClip c = SynthesizeFile(e.path().string(), 22050);
    ASSERT_GT(c.samples.size(), 100u);
    float peak = 0;
    for (float s : c.samples) peak = std::max(peak, std::fabs(s));
    // The peak must be clearly above silence and must not pass 1, the full scale that ToWav maps
    // to 16 bits.
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
  }
  // Fails if the folder held no descriptions, where the loop above would pass without checking
  // anything.
  EXPECT_GT(files, 0);
}

TEST(SynthTest, EffectsAndTunesLastWhatTheySay) {
  SynthClip fx = Synthesize(Json::parse(R"({"wave": "square", "duration": 0.5})"), 1000);
  // At 1000 samples a second, 0.5 s is 500 samples. The low rates in this test keep such sums
  // easy.
  EXPECT_EQ(fx.samples.size(), 500u);
  EXPECT_FALSE(fx.music);
  SynthClip layered =
      Synthesize(Json::parse(R"({"layers": [{"duration": 0.1}, {"duration": 0.1, "delay": 0.3}]})"), 1000);
  // Layers overlap, so the length is where the last one ends, not the sum: 0.3 s delay plus 0.1 s
  // sound is 0.4 s, or 400 samples.
  EXPECT_EQ(layered.samples.size(), 400u);
  // 120 beats a minute: an eighth is 0.25 s; the loop is the longest voice.
  SynthClip tune = Synthesize(Json::parse(R"({"kind": "music", "tempo": 120, "voices": [
      {"notes": "C4 D4:2 r"}, {"wave": "triangle", "notes": "C3:8"}]})"),
                              1000);
  EXPECT_TRUE(tune.music);
  // A length counts eighths and defaults to one. The first voice has 1 + 2 + 1 = 4 of them, or 1
  // s; the second has 8, or 2 s. The longer one wins: 2 s at 1000 samples a second is 2000.
  EXPECT_EQ(tune.samples.size(), 2000u);
  // The same description gives the same sound (noise included).
  auto a = Synthesize(Json::parse(R"({"wave": "noise", "duration": 0.1})"), 8000);
  auto b = Synthesize(Json::parse(R"({"wave": "noise", "duration": 0.1})"), 8000);
  EXPECT_EQ(a.samples, b.samples);
}

TEST(SynthTest, BadDescriptionsNameTheField) {
  struct Case {
    const char* json;
    // The start of the expected message: the path to the field, with indexes into arrays as in
    // layers[0].duty, and then the complaint. It is matched as a part of the whole text.
    const char* where;
  };
  const Case cases[] = {
      {R"({"wave": "violin"})", "wave: unknown wave"},
      {R"({"duration": -1})", "duration: must be between"},
      {R"({"frequency": "high"})", "frequency: expected a number"},
      {R"({"volume": 0.5, "speed": 2})", "speed: unknown field"},
      {R"({"layers": [{"duty": 2}]})", "layers[0].duty"},
      {R"({"layers": []})", "layers: expected a non-empty array"},
      {R"({"kind": "music", "voices": [{"notes": "C4 H4"}]})", "voices[0].notes: bad note \"H4\""},
      {R"({"kind": "music", "voices": [{"notes": "C4:0"}]})", "voices[0].notes: bad length"},
      {R"({"kind": "music", "voices": [{"notes": ""}]})", "voices[0].notes: no notes"},
      {R"({"kind": "speech"})", "kind: unknown kind"},
      {R"([1, 2])", "description: expected an object"},
  };
  for (const Case& c : cases) {
    try {
      Synthesize(Json::parse(c.json), 1000);
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
  }
  try {
    SynthesizeFile("/nonexistent/x.json");
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    // The message must carry the path, since a caller with many clips could not tell otherwise
    // which one failed.
    EXPECT_NE(std::string(e.what()).find("/nonexistent/x.json"), std::string::npos);
  }
}

TEST(SynthTest, NoteNames) {
  EXPECT_NEAR(NoteFrequency("A4"), 440, 1e-3);
  // Nine semitones below A4: 440 / 2^(9/12) is about 261.626.
  EXPECT_NEAR(NoteFrequency("C4"), 261.626f, 1e-2);
  // One key with two names: a semitone above C is a semitone below D.
  EXPECT_NEAR(NoteFrequency("C#4"), NoteFrequency("Db4"), 1e-3);
  EXPECT_NEAR(NoteFrequency("A5"), 880, 1e-2);
  for (const char* bad : {"", "A", "H4", "A#", "A9", "A44"})
    EXPECT_THROW(NoteFrequency(bad), std::runtime_error) << bad;
}

TEST(SynthTest, WavHeaderDescribesTheSamples) {
  SynthClip c;
  c.sampleRate = 8000;
  c.samples = {0, 0.5f, -1, 1};
  auto w = ToWav(c, 2);
  // A 44-byte header, then 4 samples * 2 channels * 2 bytes = 16 bytes. The mono clip is copied to
  // both channels.
  ASSERT_EQ(w.size(), 44u + 16u);
  EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
  EXPECT_EQ(w[22], 2);  // channels
  // WAV numbers are little-endian. 8000 is 31 * 256 + 64, so byte 24 holds 64 and byte 25 holds
  // 31.
  EXPECT_EQ(w[24] | (w[25] << 8), 8000);
  // A stereo frame takes 4 bytes, so the second one starts at 44 + 4 = 48. The scale is 32767: 0.5
  // gives 16383.5, which rounds to 16384.
  EXPECT_EQ(int16_t(w[48] | (w[49] << 8)), 16384);  // second sample, left
  // With the same scale in both directions, -1 becomes -32767 and the lowest 16-bit value, -32768,
  // is not used for it.
  EXPECT_EQ(int16_t(w[52] | (w[53] << 8)), -32767);
}

// The mixer itself on SDL's silent "dummy" audio driver.
TEST(MixerAudioTest, BusyBattlesGetMoreChannelsAndSourcesOwnTheirs) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine;
  // Four channels to begin with, fewer than the ten one-shots below need at once, so the mixer has
  // to add more rather than cut a sound off.
  auto owned = std::make_unique<MixerAudioService>(kAudioDir, 4);
  if (!owned->ok()) GTEST_SKIP() << "no audio driver";
  MixerAudioService* mixer = owned.get();
  engine.AddService<AudioService>(std::move(owned));
  auto* fx = engine.world().CreateObject("SoundFx")->AddComponent<AudioSource>();
  for (int i = 0; i < 10; ++i) fx->PlayOneShot("explosion", 0.5f);
  EXPECT_GE(mixer->channelCount(), 10);
  EXPECT_EQ(mixer->playingCount(), 10);

  auto* music = engine.world().CreateObject("Music")->AddComponent<AudioSource>();
  music->clip = "sfx/fire_loop";  // a short loop: synthesised at once
  music->loop = true;
  music->Play();
  EXPECT_TRUE(music->isPlaying());
  music->Pause();
  EXPECT_FALSE(music->isPlaying());
  music->UnPause();
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(mixer->HasClip("sfx/coin"));
  EXPECT_FALSE(mixer->HasClip("no_such_clip"));
  fx->PlayOneShot("no_such_clip", 1);  // quietly nothing
  // Still the ten explosions: the music gave its channel back on Stop, and the unknown clip took
  // none.
  EXPECT_EQ(mixer->playingCount(), 10);
}

// Tunes are made on the mixer's worker thread: a play asked for while its tune is being
// made counts as playing and starts once the tune is ready, as the source then stands.
class MixerTunes : public ::testing::Test {
 protected:
  // A skip here leaves mixer null, but the test body does not run then. TearDown still does, and
  // it touches the engine alone.
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto owned = std::make_unique<MixerAudioService>(kAudioDir, 8);
    if (!owned->ok()) GTEST_SKIP() << "no audio driver";
    mixer = owned.get();
    engine.AddService<AudioService>(std::move(owned));
  }
  void TearDown() override { engine.world().DestroyEverything(); }
  // Creates a source but does not play it. It loops, so a clip that has started cannot run out
  // before the test looks.
  AudioSource* Source(const char* name, const char* clip = "music/battle_2") {
    auto* s = engine.world().CreateObject(name)->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = true;
    return s;
  }
  Engine engine;
  MixerAudioService* mixer = nullptr;
};

TEST_F(MixerTunes, APlayWaitingForItsTuneStartsWhenItIsMadeAsTheSourceThenStands) {
  struct Case {
    const char* what;
    const char* tune;  // one each, so that every case waits for its tune
    // What the game does to the source between asking for the tune and having it. A plain function
    // pointer is enough, as the lambdas capture nothing.
    void (*meanwhile)(AudioSource&);
    bool playing;
  };
  const Case cases[] = {
      {"left alone", "music/battle_1", [](AudioSource&) {}, true},
      {"paused", "music/battle_2", [](AudioSource& s) { s.Pause(); }, false},
      {"paused and resumed", "music/battle_3",
       [](AudioSource& s) {
         s.Pause();
         s.UnPause();
       },
       true},
      {"stopped", "music/boss_2", [](AudioSource& s) { s.Stop(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource* music = Source("Music", c.tune);
    music->Play();
    EXPECT_TRUE(music->isPlaying()) << "asked for, so playing to the game";
    c.meanwhile(*music);
    // Returns when no tune is being made any more, so by the next line a waiting play has either
    // started or been dropped.
    mixer->FinishPreparing();
    EXPECT_FALSE(mixer->preparing());
    EXPECT_EQ(music->isPlaying(), c.playing);
    if (c.what == std::string("paused")) {
      // The play kept its place although it was paused, so resuming needs no second Play, and the
      // count below is 1 for this case too.
      music->UnPause();
      EXPECT_TRUE(music->isPlaying()) << "a tune that started paused goes on when resumed";
    }
    if (c.what == std::string("stopped")) EXPECT_EQ(mixer->playingCount(), 0);
    else EXPECT_EQ(mixer->playingCount(), 1);
    // The next case counts playing channels from zero, so this one's source has to be gone first.
    Destroy(music->gameObject());
    engine.Step(1);
  }
}

TEST_F(MixerTunes, AWaitingPlayOfADestroyedSourceNeverStartsAndOneShotsWaitToo) {
  AudioSource* music = Source("Music", "music/boss_1");
  music->Play();
  Destroy(music->gameObject());
  // Carries out the destruction while the play still waits. Otherwise the source would be alive
  // when its tune arrives.
  engine.Step(1);
  AudioSource* fx = Source("Fx");
  // Uses the same tune as the destroyed source, so when it is ready both plays could start; the
  // count of 1 shows that the stale one did not.
  fx->PlayOneShot("music/boss_1", 0.5f);  // a tune as a one-shot: made first, then heard
  EXPECT_EQ(mixer->playingCount(), 0);
  mixer->FinishPreparing();
  EXPECT_EQ(mixer->playingCount(), 1) << "the one-shot, not the destroyed source's play";
}

// What the worker makes is what the synthesizer makes: a tune is not changed on its way.
TEST_F(MixerTunes, TunesMadeOnTheWorkerAreTheSynthesizersSamples) {
  mixer->Prepare("music/battle_3");
  mixer->FinishPreparing();
  const std::vector<unsigned char> made = mixer->SamplesOf("music/battle_3");
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // Asks the mixer for the rate it really opened with, which may differ from the one requested.
  // Synthesising at another rate would give different samples.
  Mix_QuerySpec(&rate, &format, &channels);
  const std::vector<unsigned char> wav = ToWav(SynthesizeFile(kAudioDir + "/music/battle_3.json", rate), 2);
  ASSERT_GT(wav.size(), 44u);
  // Skips the 44-byte WAV header, as the mixer holds bare samples. Comparing inside EXPECT_TRUE
  // keeps a failure from printing two whole tunes.
  EXPECT_TRUE(made == std::vector<unsigned char>(wav.begin() + 44, wav.end()));
}

// Clips are held per scene: a switch keeps what the new scene names and, one switch
// longer, what was used since the switch before; a clip still sounding stays.
TEST_F(MixerTunes, ASwitchLetsGoOfClipsNeitherSceneUses) {
  AudioSource* fx = Source("Fx", "sfx/coin");
  // Source() makes looping sources. A coin that looped would go on sounding and be kept for that
  // reason instead of the one tested here.
  fx->loop = false;
  fx->Play();
  mixer->Prepare("music/battle_1");
  Source("Named", "sfx/click");  // named by a source of the scene, never played
  AudioSource* loop = Source("Loop", "sfx/fire_loop");
  loop->Play();
  mixer->FinishPreparing();
  auto loaded = [&] {
    auto v = mixer->loadedClips();
    return std::set<std::string>(v.begin(), v.end());
  };
  engine.NotifySceneChanged();
  // sfx/click is absent because naming a clip in a source does not load it. The other three were
  // used since the start, so the first switch spares them.
  EXPECT_EQ(loaded(), (std::set<std::string>{"music/battle_1", "sfx/coin", "sfx/fire_loop"}));
  mixer->Preload("sfx/click");
  fx->Stop();  // done sounding, and no longer named by a source
  // With the name cleared and the sound stopped, the coin has nothing left to hold it but its
  // earlier use, which this second switch no longer counts.
  fx->clip.clear();
  engine.NotifySceneChanged();
  EXPECT_EQ(loaded(), (std::set<std::string>{"sfx/click", "sfx/fire_loop"}))
      << "used two switches ago: gone; named by the scene or still sounding: kept";
}

}  // namespace
}  // namespace ww
