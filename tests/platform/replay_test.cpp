/*
 * Checks that a recorded session can be saved, loaded and played into a second engine with the
 * same final state, and that malformed recordings are refused with a message, not an exception.
 * Tapper turns input into preferences while the recorder runs, and ww::StateHash then compares the
 * two engines. The bad-input tests need no scene: they hand text straight to the loader, the
 * parser or ApplyRecordedPrefs.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <filesystem>
#include <fstream>

#include "platform/reflection.h"
#include "platform/replay.h"
#include "support/engine_fixture.h"

namespace {

// Turns presses, time and random draws into preference values, so the hash sees them.
class Tapper : public ww::Component {
 public:
  void Update() override {
    auto& in = ww::input();
    if (in.GetMouseButtonDown()) {
      int taps = ww::prefs().GetInt("taps") + 1;
      ww::prefs().SetInt("taps", taps);
      ww::prefs().SetFloat("lastX", in.mousePosition().x);
      // Each press takes one draw, so a press lost or added in playback also shifts the rolls
      // after it.
      ww::prefs().SetInt("roll", ww::random().Range(0, 1000));
    }
    // The time reached here depends on the frame times before the key, so a wrong dt in playback
    // changes the value.
    if (in.GetKeyDown(ww::Key::Escape)) ww::prefs().SetFloat("escAt", ww::Time::time());
  }
};
WW_COMPONENT(Tapper) {}

const char* kScene = R"({"objects": [{"name": "Pad", "components": [{"type": "Tapper"}]}]})";

class Replays : public wwtest::EngineTest {
 protected:
  void SetUp() override { AddScene("Pad", kScene); }
};

TEST_F(Replays, PlayingARecordingReproducesTheEndState) {
  engine.random().Seed(99);
  engine.prefs().SetInt("Coins", 40);  // the starting store travels with the recording
  // The test never seeds the replaying engine, so seed 99 has to arrive through the recording for
  // the rolls to match.
  auto* rec = engine.AddService(std::make_unique<ww::ReplayRecorder>(engine, "Pad"));
  Switch("Pad");
  const float dts[] = {0.016f, 0.020f, 0.012f, 0.033f};
  for (int f = 0; f < 120; ++f) {
    // Presses fall on frames 3, 20, 37, 54, 71, 88 and 105, each released two frames later. The x
    // position is the frame number, so taps ends at 7 and lastX at 105.
    if (f % 17 == 3) engine.input().Queue({ww::InputEvent::Type::PointerDown, {float(f), 5}});
    if (f % 17 == 5) engine.input().Queue({ww::InputEvent::Type::PointerUp, {float(f), 5}});
    if (f == 60) engine.input().Queue({ww::InputEvent::Type::KeyDown, {}, ww::Key::Escape});
    engine.Frame(dts[f % 4]);
  }
  std::string original = ww::StateHash(engine);
  // Rules out a match between two runs in which no input arrived.
  ASSERT_GT(engine.prefs().GetInt("taps"), 5);

  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time off each other's file.
  std::string file = (fs::temp_directory_path() / ("ww-replay-" + std::to_string(::getpid()) + ".txt")).string();
  ASSERT_TRUE(rec->recording().Save(file));
  ww::Recording loaded;
  std::string err;
  ASSERT_TRUE(ww::Recording::Load(file, loaded, err)) << err;
  fs::remove(file);

  ww::Engine replay;
  replay.SetContent(std::make_unique<ww::ContentLibrary>());
  replay.content()->AddScene("Pad", ww::Json::parse(kScene));
  replay.prefs().SetInt("junk", 1);  // whatever the replaying store held is replaced
  ww::PlayRecording(replay, loaded);
  EXPECT_EQ(ww::StateHash(replay), original);
  EXPECT_EQ(replay.prefs().GetInt("Coins"), 40);
  EXPECT_EQ(replay.time().frameCount, 120);
}

TEST(ReplayFiles, BadFilesAreRefusedWithTheLine) {
  namespace fs = std::filesystem;
  std::string file = (fs::temp_directory_path() / ("ww-badreplay-" + std::to_string(::getpid()))).string();
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {"", "empty file"},
      {"{\"format\": \"other\"}\n", ":1: not a replay file"},
      {"{\"format\":\"wallward-replay\",\"version\":1,\"seed\":1,\"startScene\":\"A\",\"prefs\":{}}\n{\"dt\": -1}\n",
       ":2: field \"dt\" out of range"},
      {"{\"format\":\"wallward-replay\",\"version\":1,\"seed\":1,\"startScene\":\"A\",\"prefs\":{}}\n{\"dt\": 0.1, "
       "\"e\": [[9,0,0,0]]}\n",
       ":2: unknown input event"},
      // Hostile values: refused with the line, never thrown out of the reader or the player.
      {"{\"format\":\"wallward-replay\",\"version\":1,\"seed\":1,\"startScene\":\"A\",\"prefs\":{\"Coins\":{\"int\":"
       "\"x\"}}}\n",
       ":1: prefs \"Coins\" must be a whole number"},
      {"{\"format\":\"wallward-replay\",\"version\":1,\"seed\":1,\"startScene\":\"A\",\"prefs\":{\"Coins\":{\"int\":"
       "9999999999999}}}\n",
       ":1: prefs \"Coins\" must be a whole number"},
      {"{\"format\":\"wallward-replay\",\"version\":\"1\"}\n", ":1: unsupported replay version"},
      {"{\"format\":\"wallward-replay\",\"version\":1,\"seed\":1,\"startScene\":\"A\",\"prefs\":{}}\n{\"dt\": 1e400}\n",
       ":2: not valid JSON"},
      {"{\"format\":\"wallward-replay\",\"version\":1,\"seed\":1,\"startScene\":\"A\",\"prefs\":{}}\n{\"dt\": 0.1, "
       "\"e\": [[0,1e300,0,0]]}\n",
       ":2: x out of range"},
      {"{\"format\":\"wallward-replay\",\"version\":1,\"seed\":1,\"startScene\":\"A\",\"prefs\":{}}\n{\"dt\": 0.1, "
       "\"e\": 5}\n",
       ":2: field \"e\" must be an array"},
  };
  for (auto& c : cases) {
    // The temporary stream truncates the file and closes at the end of this statement, so Load
    // sees just this case.
    std::ofstream(file) << c.text;
    ww::Recording r;
    std::string err;
    EXPECT_FALSE(ww::Recording::Load(file, r, err)) << c.text;
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
  }
  fs::remove(file);
  // Nesting this deep could exhaust the stack of a parser that recurses without a limit, so a
  // depth error is expected.
  std::string deep = std::string(100000, '[') + std::string(100000, ']') + "\n";
  std::istringstream in(deep);
  ww::Recording r;
  std::string err;
  EXPECT_FALSE(ww::Recording::Parse(in, r, err));
  EXPECT_NE(err.find("nested deeper"), std::string::npos) << err;
}

TEST(ReplayFiles, StartingValuesOfTheWrongShapeAreSkippedNotThrown) {
  ww::MemoryPreferenceStore p;
  // The one well-formed entry, "e", comes last, so finding 12 there shows that the bad entries
  // before it did not stop the rest.
  ww::ApplyRecordedPrefs(p, ww::Json::parse(R"({"a": {"int": "x"}, "b": {"float": "y"}, "c": {"string": 3},
                                                "d": 7, "e": {"int": 12}})"));
  EXPECT_FALSE(p.HasKey("a"));
  EXPECT_FALSE(p.HasKey("c"));
  EXPECT_EQ(p.GetInt("e"), 12);
}

}  // namespace
