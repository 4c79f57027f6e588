/*
 * Tests how the game is driven from outside: the text commands of HeadlessDriver, the command
 * line, and the shipped binary that joins them. A fixture loads a small scene with a Door
 * component, sends it one line at a time and checks both the JSON answer and what really changed
 * in the engine. The command line is parsed into a struct that carries either settings or an
 * error, and RunApp turns an error into the usage text. The last tests start the binary as a
 * process and read its answers line by line.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app_runner.h"
#include "platform/camera.h"
#include "platform/headless_driver.h"
#include "platform/reflection.h"
#include "support/engine_fixture.h"

namespace {

// Something for commands to act on. The count shows whether an operation really ran, and pressed
// shows that a frame saw the pointer.
class Door : public ww::Component {
 public:
  int opened = 0;
  float width = 1;
  std::string label = "door";
  bool pressed = false;
  void Open() { ++opened; }
  void OpenBy(int n) { opened += n; }
  int Count() { return opened; }
  void Update() override {
    if (ww::input().GetMouseButtonDown()) pressed = true;
  }
};
// These names are all that get, set and call can reach on a Door. pressed is left out, so the test
// reads it from the component itself.
WW_COMPONENT(Door) {
  t.Field("opened", &Door::opened)
      .Field("width", &Door::width)
      .Field("label", &Door::label)
      .Op("Open", &Door::Open)
      .Op("OpenBy", &Door::OpenBy)
      .Op("Count", &Door::Count);
}

class Driver : public wwtest::EngineTest {
 protected:
  // Two scenes are known but House is the one running, so load has somewhere to go and the door's
  // path, "Hall/Front Door", can be found.
  void SetUp() override {
    AddScene("House", R"({"objects": [{"name": "Hall", "children": [
        {"name": "Front Door", "components": [{"type": "Door"}]}]}]})");
    AddScene("Garden", R"({"objects": [{"name": "Tree"}]})");
    Switch("House");
  }
  ww::Json Run(const std::string& line) { return driver.Execute(line); }
  // Refers to the base fixture's engine, which is constructed before this member and destroyed
  // after it. Its frames last 1/60 s.
  ww::HeadlessDriver driver{engine, 1.0f / 60};
};

TEST_F(Driver, ReadsWritesAndCallsComponentsByPath) {
  EXPECT_EQ(Run(R"(get "Hall/Front Door" Door width)")["value"], 1.0);
  // set answers with the value the field now holds, so a caller need not ask again.
  EXPECT_EQ(Run(R"(set "Hall/Front Door" Door width 2.5)")["value"], 2.5);
  // "@Door" stands for an object found by its component type, which saves spelling out the path.
  // The value may be a quoted JSON string or, as below, a bare word.
  EXPECT_EQ(Run(R"(set @Door Door label "back door")")["value"], "back door");
  EXPECT_EQ(Run("set @Door Door label plain")["value"], "plain");
  EXPECT_TRUE(Run("call @Door Door Open")["ok"]);
  EXPECT_TRUE(Run("call @Door Door OpenBy 4")["ok"]);
  // One from Open and four from OpenBy make 5; an operation that returns something has it put in
  // "value".
  EXPECT_EQ(Run("call @Door Door Count")["value"], 5);
  EXPECT_EQ(Run("find \"Front Door\"")["paths"], ww::Json::array({"Hall/Front Door"}));
  EXPECT_EQ(Run("active Hall")["active"], true);
}

TEST_F(Driver, LoadsScenesStepsAndReportsTime) {
  ww::Json r = Run("load Garden");
  EXPECT_TRUE(r["ok"]) << r.dump();
  EXPECT_EQ(Run("scene")["scene"], "Garden");
  r = Run("step 30");
  // The 30 steps come on top of one frame that had already run.
  EXPECT_EQ(r["frame"], 31);
  r = Run("run 1");
  // 31 frames of 1/60 s, then one more second. run takes seconds where step takes frames, so "run
  // 1" is 60 of them.
  EXPECT_NEAR(r["unscaledTime"].get<double>(), 31.0 / 60 + 1, 1e-3);
  EXPECT_EQ(r["frames"], 60);
}

TEST_F(Driver, PreferenceCommands) {
  EXPECT_TRUE(Run("prefs.set int Coins 120")["ok"]);
  EXPECT_EQ(Run("prefs.get int Coins")["value"], 120);
  EXPECT_TRUE(Run(R"(prefs.set string "promo code" "Code Used")")["ok"]);
  EXPECT_EQ(Run(R"(prefs.get string "promo code")")["value"], "Code Used");
  EXPECT_EQ(Run("prefs.has Coins")["value"], true);
  Run("prefs.delete Coins");
  EXPECT_EQ(Run("prefs.has Coins")["value"], false);
  Run("prefs.set float StrongWallExtra 0.5");
  Run("prefs.clear");
  // For an absent key the answer says so in "has", which tells it apart from a stored zero.
  EXPECT_EQ(Run("prefs.get float StrongWallExtra")["has"], false);
}

TEST_F(Driver, PointerInputReachesTheNextFrame) {
  Run("pointer down 10 20");
  auto* door = engine.world().FindByPath("Hall/Front Door")->GetComponent<Door>();
  // The command only prepares the input; the component learns of it in its Update, so nothing
  // shows until a frame has run.
  EXPECT_FALSE(door->pressed);
  Run("step 1");
  EXPECT_TRUE(door->pressed);
  EXPECT_TRUE(Run("swipe 100 100 100 250")["ok"]);
  // A swipe includes its own release: once it is answered the button is up again, without a
  // further step.
  EXPECT_FALSE(engine.input().GetMouseButton());
}

TEST_F(Driver, ScreenCommandSetsTheSizeAndTheSafeArea) {
  // Width and height first, then the four insets of the safe area in the order in which safeArea
  // returns them.
  ww::Json r = Run("screen 2340 1080 96 0 48 30");
  ASSERT_TRUE(r["ok"]) << r.dump();
  EXPECT_EQ(ww::Screen::width(), 2340);
  EXPECT_EQ(ww::Screen::height(), 1080);
  EXPECT_EQ(r["safeArea"], ww::Json::array({96, 0, 48, 30}));
  EXPECT_EQ(Run("screen")["width"], 2340) << "no words: only answers";
  for (const char* bad :
       {"screen 100", "screen 0 100", "screen 10 10 1 2 3", "screen wide 100", "screen 10 10 -1 0 0 0"}) {
    r = Run(bad);
    // A size takes two numbers and the insets four more, so one or five words are refused, as are
    // zero, negative and non-numeric values.
    EXPECT_EQ(r["ok"], false) << bad;
  }
  EXPECT_EQ(ww::Screen::width(), 2340) << "a refused command changes nothing";
  EXPECT_EQ(ww::Screen::safeInsets(), (ww::ScreenInsets{96, 0, 48, 30}));
  // The screen belongs to no single engine, so it is put back by hand for the tests that follow.
  ww::Screen::SetSize(1280, 720);
  ww::Screen::SetSafeInsets({});
}

struct ErrorCase {
  const char* line;
  const char* message;
  // GoogleTest finds this by itself and names a failing case by its command. Without it the case
  // would be printed as raw bytes.
  friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.line; }
};
// Builds the House scene afresh for each case, so damage done by one bad command cannot hide in
// the next.
class DriverErrors : public Driver, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(DriverErrors, AnswerWithAClearErrorAndChangeNothing) {
  ww::Json r = Run(GetParam().line);
  EXPECT_EQ(r["ok"], false);
  ASSERT_TRUE(r.contains("error"));
  EXPECT_NE(r["error"].get<std::string>().find(GetParam().message), std::string::npos) << r.dump();
  // A value that is refused must not be stored in part. The door's count would give away a call or
  // a set that went through in spite of its error.
  EXPECT_EQ(engine.world().FindByPath("Hall/Front Door")->GetComponent<Door>()->opened, 0);
}

// The number cases sit past a limit: 3e9 is above 2147483647, the largest 32-bit integer;
// 18446744073709551615 is 2^64 - 1, which would turn into -1 if it were simply cut to 32 bits; and
// 1e300 is far above the largest float, about 3.4e38. The deeply nested array must come back as an
// ordinary type error. The byte 0xFF never occurs in valid UTF-8, whether in a bare word or a
// quoted one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriverErrors,
    ::testing::Values(
        ErrorCase{"fly away", "unknown command"}, ErrorCase{"load Nowhere", "no scene named"},
        ErrorCase{"get Hall/Window Door width", "no object at"}, ErrorCase{"get Hall Door width", "has no component"},
        ErrorCase{"get @Door Door height", "has no field"},
        ErrorCase{"set @Door Door opened lots", "expected an integer"},
        ErrorCase{"call @Door Door Slam", "has no operation"}, ErrorCase{"call @Door Door OpenBy", "needs an argument"},
        ErrorCase{"call @Door Door OpenBy x", "argument"}, ErrorCase{"step -1", "N >= 0"},
        ErrorCase{"step many", "expected an integer"}, ErrorCase{"prefs.get bool x", "int, float or string"},
        ErrorCase{"key Space", "Escape or B"}, ErrorCase{"pointer press 1 2", "down, up or move"},
        ErrorCase{"get \"unterminated", "unterminated"}, ErrorCase{"@Nothing", "unknown command"},
        ErrorCase{"active @Nothing", "unknown component type"},
        ErrorCase{"set @Door Door opened 3e9", "out of 32-bit range"},
        ErrorCase{"set @Door Door opened 18446744073709551615", "out of 32-bit range"},
        ErrorCase{"set @Door Door width 1e300", "out of range"},
        ErrorCase{"set @Door Door opened "
                  "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
                  "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
                  "expected an integer"},
        ErrorCase{"prefs.set string Name f\xffo", "valid UTF-8"},
        ErrorCase{"prefs.set string \"N\xff\" x", "quoted word"}));

TEST(CommandLineParsing, RejectsWhatItCannotUse) {
  // An option that needs a value but stands last is an error, not a default.
  EXPECT_FALSE(ww::ParseCommandLine({"--seed"}).error.empty());
  EXPECT_FALSE(ww::ParseCommandLine({"--frame-time", "0"}).error.empty());
  EXPECT_FALSE(ww::ParseCommandLine({"stray"}).error.empty());
  // A level is a whole number from 1 up, and the entire word has to be a number: "12a" is not read
  // as 12.
  for (const char* bad : {"0", "-3", "12a", "x", ""})
    EXPECT_FALSE(ww::ParseCommandLine({"--level", bad}).error.empty()) << bad;
  ww::CommandLine cl = ww::ParseCommandLine({"--drive", "--seed", "7", "--profile", "full", "--level", "37"});
  EXPECT_TRUE(cl.error.empty());
  EXPECT_TRUE(cl.app.headless) << "driving implies headless";
  EXPECT_EQ(cl.app.seed, 7u);
  // --profile is not one of the parser's own options, so it is kept with its value, in order, for
  // the module that knows it.
  EXPECT_EQ(cl.extra, (std::vector<std::string>{"--profile", "full"}));
  EXPECT_EQ(cl.level, 37);
  EXPECT_EQ(cl.startScene, "37") << "a level starts at its battle scene";
}

TEST(CommandLineParsing, ScreenSizeAndSafeArea) {
  ww::CommandLine cl = ww::ParseCommandLine({"--size", "2340x1080", "--safe-area", "96,0,48,30"});
  ASSERT_TRUE(cl.error.empty()) << cl.error;
  EXPECT_EQ(cl.app.windowWidth, 2340);
  EXPECT_EQ(cl.app.windowHeight, 1080);
  EXPECT_EQ(cl.app.safeArea, (std::array<int, 4>{96, 0, 48, 30}));
  // Some of these are malformed, while others, such as 99999x1080, are well formed but outside the
  // accepted range.
  for (const char* bad : {"2340", "2340x", "x1080", "2340x1080x2", "-5x100", "100x50", "99999x1080", "12ax100"})
    EXPECT_FALSE(ww::ParseCommandLine({"--size", bad}).error.empty()) << bad;
  for (const char* bad : {"1,2,3", "1,2,3,4,5", "1,,3,4", "-1,0,0,0", "a,0,0,0", "0,0,0,99999", ""})
    EXPECT_FALSE(ww::ParseCommandLine({"--safe-area", bad}).error.empty()) << bad;
}

TEST(CommandLineParsing, UnknownOptionsAndBadValuesAreRefusedWithTheUsage) {
  // "nan" and "inf" are here because ordinary number parsing accepts them, and a run of that many
  // seconds would have no sensible end.
  const std::vector<std::vector<std::string>> bad = {
      {"--secnods", "5"}, {"--seconds", "nan"}, {"--seconds", "-1"}, {"--seconds", "inf"},    {"--seconds", "5s"},
      {"--store", ""},    {"--seed", "-1"},     {"--seed", "x"},     {"--frame-time", "nan"}, {"-x"},
      {"--scene", ""},    {"--autoplay"},
  };
  for (auto& args : bad) {
    ww::CommandLine cl = ww::ParseCommandLine(args);
    EXPECT_FALSE(cl.error.empty()) << args[0];
    std::istringstream in;
    std::ostringstream out, err;
    // An error in the parsed struct is enough: RunApp returns 2 and writes the usage to the error
    // stream.
    EXPECT_EQ(ww::RunApp(cl, in, out, err), 2) << args[0];
    EXPECT_NE(err.str().find("usage: wallward"), std::string::npos) << err.str();
  }
  EXPECT_NE(ww::ParseCommandLine({"--secnods", "5"}).error.find("unknown option --secnods"), std::string::npos);
  // A module's own options are known and kept for it, with their values.
  ww::CommandLine cl = ww::ParseCommandLine({"--headless", "--autoplay", "1-3", "--soak", "--seconds", "0"});
  EXPECT_TRUE(cl.error.empty()) << cl.error;
  // --soak takes no value, so the --seconds after it is still read as the parser's own option.
  // Zero seconds is allowed, unlike -1.
  EXPECT_EQ(cl.extra, (std::vector<std::string>{"--autoplay", "1-3", "--soak"}));
  EXPECT_EQ(cl.seconds, 0.f);
}

// The shipped binary speaks the protocol on its standard streams.
TEST(DriverProcess, AnswersOneJsonLinePerCommand) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("ww-drive-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Six commands, but the last comes after quit and must get no answer, hence five lines. The
  // unknown one in the middle shows that an error does not end the session.
  std::ofstream(dir / "in.txt") << "scene\nprefs.set int Coins 9\nprefs.get int Coins\nbogus\nquit\nscene\n";
  std::string cmd = std::string(WALLWARD_BINARY) + " --headless --drive --store " + (dir / "p.db").string() + " < " +
                    (dir / "in.txt").string();
  // Runs through the shell, which handles the input redirection. Standard output alone is read,
  // and any line on it that is not JSON makes the parse below throw and the test fail.
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::vector<ww::Json> lines;
  char buf[4096];
  while (fgets(buf, sizeof buf, p)) lines.push_back(ww::Json::parse(buf));
  // Exit status 0: a refused command does not count against the run as a whole.
  EXPECT_EQ(pclose(p), 0);
  ASSERT_EQ(lines.size(), 5u) << "nothing after quit";
  EXPECT_EQ(lines[0]["scene"], "Logo");
  EXPECT_EQ(lines[2]["value"], 9);
  EXPECT_EQ(lines[3]["ok"], false);
  fs::remove_all(dir);
}

// Bytes that are not UTF-8 come back replaced in the answer; the session goes on.
TEST(DriverProcess, ALineThatIsNotUtf8IsAnsweredNotFatal) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("ww-drive-utf-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The bad byte comes once in an unknown command, whose error may repeat it, and once in a value.
  // The scene command afterwards proves that the game still answers.
  std::ofstream(dir / "in.txt") << "foo\xff\nprefs.set string Name f\xffo\nscene\nquit\n";
  std::string cmd = std::string(WALLWARD_BINARY) + " --headless --drive --store " + (dir / "p.db").string() + " < " +
                    (dir / "in.txt").string();
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::vector<ww::Json> lines;
  char buf[4096];
  while (fgets(buf, sizeof buf, p)) lines.push_back(ww::Json::parse(buf));
  EXPECT_EQ(pclose(p), 0);
  // Four commands and four answers, since quit is answered as well.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["ok"], false);
  EXPECT_EQ(lines[1]["ok"], false);
  EXPECT_EQ(lines[2]["scene"], "Logo");
  fs::remove_all(dir);
}

}  // namespace
