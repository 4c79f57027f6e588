// The shipped game's sound: the splash and the menu play the menu music (silent with the
// player's music switch off), and every clip shipped under content/audio is used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/global_value.h"
#include "platform/audio_recording.h"
#include "platform/scene_manager.h"
#include "presentation/sound_manager.h"
#include "support/shipped_game.h"

namespace {

namespace fs = std::filesystem;

class ShippedSound : public testsupport::ShippedGame {};

TEST_F(ShippedSound, TheSplashAndTheMenuPlayTheMenuMusicAsTheSwitchSays) {
  struct Case {
    const char* scene;
    bool musicOn;
  };
  for (const Case c : {Case{"Logo", true}, Case{"Logo", false}, Case{"Menu", true}, Case{"Menu", false}}) {
    SCOPED_TRACE(std::string(c.scene) + (c.musicOn ? ", music on" : ", music off"));
    engine.world().DestroyEverything();
    auto* audio = ww::RecordingAudioService::InstallInto(engine);
    wallward::GlobalValue::isMusic(c.musicOn);
    std::string why;
    ASSERT_TRUE(engine.scenes().SwitchNow(c.scene, &why)) << why;
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60);
    const auto plays = audio->Played(ww::PlayedSound::Kind::Play, "music/menu");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    auto* sound = wallward::SoundManager::Instance.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->musicAudio->isPlaying());
    EXPECT_FLOAT_EQ(sound->musicAudio->volume, c.musicOn ? sound->musicEnemyVolume : 0.f);
  }
}

// A battle loaded in the background has its tune made during the loading frames, and the
// clips a device holds follow the scenes: those the scene just left used stay one switch
// longer (going back is quick), then go; back and forth, the held clips do not grow.
TEST_F(ShippedSound, ABattlesTuneIsMadeWhileItLoadsAndClipsAreHeldPerScene) {
  auto* audio = dynamic_cast<ww::RecordingAudioService*>(engine.service<ww::AudioService>());
  ASSERT_NE(audio, nullptr);
  auto loaded = [&] {
    auto v = audio->loadedClips();
    return std::set<std::string>(v.begin(), v.end());
  };
  auto played = [&] {
    std::set<std::string> out;
    for (const auto& p : audio->log())
      if (p.kind == ww::PlayedSound::Kind::Play || p.kind == ww::PlayedSound::Kind::OneShot) out.insert(p.clip);
    return out;
  };
  Run("load Menu");
  Run("step 30");
  EXPECT_TRUE(loaded().count("music/menu"));

  audio->Clear();
  auto op = engine.scenes().LoadSceneAsync("163");
  Run("step 1");
  ASSERT_EQ(engine.scenes().activeSceneName(), "Menu");
  // Level 163 draws its tune: the odd levels' one, nine times in ten.
  EXPECT_EQ(audio->prepared(), std::vector<std::string>{"music/battle_2"}) << "made while the bar runs";
  for (int i = 0; i < 60 && !op->isDone(); ++i) Run("step 1");
  ASSERT_EQ(engine.scenes().activeSceneName(), "163");
  Run("step 2400");  // forty seconds of battle: enemies, arrows, hits
  const std::set<std::string> battle = played();
  ASSERT_GT(battle.size(), 3u) << "the battle makes sounds";

  audio->Clear();
  Run("load Menu");
  Run("step 30");
  const std::set<std::string> menu = played(), back = loaded();
  for (const std::string& c : battle) EXPECT_TRUE(back.count(c)) << c << " was let go one switch early";
  Run("load Menu");
  Run("step 30");
  const std::set<std::string> later = loaded(), menuAgain = played();
  for (const std::string& c : later)
    EXPECT_TRUE(menu.count(c) || menuAgain.count(c)) << c << " is held though the menu does not use it";

  const size_t menuClips = later.size();
  for (int round = 0; round < 4; ++round) {
    Run("load 163");
    Run("step 120");
    Run("load Menu");
    Run("step 30");
    Run("load Menu");
    Run("step 30");
    EXPECT_LE(loaded().size(), menuClips) << "round " << round;
  }
}

// A clip is used when some content file names it (a scene or template field) or the
// game's code does. A clip nothing names is dead weight, or a sound that was meant to
// play and never does.
TEST(ShippedClips, EveryClipIsUsedBySomething) {
  const fs::path content(WALLWARD_CONTENT_DIR), audio = content / "audio";
  std::set<std::string> clips;
  for (auto& e : fs::recursive_directory_iterator(audio))
    if (e.is_regular_file() && e.path().extension() == ".json") {
      fs::path rel = fs::relative(e.path(), audio);
      rel.replace_extension();
      clips.insert(rel.generic_string());
    }
  ASSERT_FALSE(clips.empty());

  std::set<std::string> named;
  auto collect = [&named](const nlohmann::json& j, auto& self) -> void {
    if (j.is_string()) named.insert(j.get<std::string>());
    else if (j.is_structured())
      for (const auto& v : j) self(v, self);
  };
  for (auto& e : fs::recursive_directory_iterator(content)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    if (fs::relative(e.path(), content).begin()->string() == "audio") continue;
    std::ifstream in(e.path());
    collect(nlohmann::json::parse(in, nullptr, false), collect);
  }
  const std::regex literal("\"([A-Za-z0-9_/]+)\"");
  for (auto& e : fs::recursive_directory_iterator(WALLWARD_SOURCE_DIR)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path());
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) named.insert((*it)[1]);
  }
  for (const std::string& clip : clips)
    EXPECT_TRUE(named.count(clip)) << "content/audio/" << clip << ".json is used by nothing";
}

}  // namespace
