/*
 * Plays whole autoplay sessions on small fixture battles and checks what a caller sees: JSON
 * lines, exit code, messages and report files. Autoplay() gives RunAutoplay a content factory and
 * string streams, and Lines() turns the output back into JSON. A pass is the level list played for
 * one profile and one seed; passes can run in worker processes, and their joined output has to
 * match that of a single process. Two small components are patched into the scene to freeze a
 * battle or to crash a worker.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/autoplay_runner.h"
#include "app/balance_report.h"
#include "battle_fixture.h"
#include "core/global_value.h"
#include "platform/app_services.h"
#include "platform/engine.h"
#include "platform/preferences.h"
#include "platform/reflection.h"
#include "platform/time.h"

namespace apptest {
namespace {

using wallward::AutoplayOptions;
using wallward::UpgradeProfile;

// A line that is not JSON makes the parse fail, and the test with it. raw keeps the text for tests
// that compare field order or whole lines.
std::vector<ww::Json> Lines(const std::string& text, std::vector<std::string>* raw = nullptr) {
  std::vector<ww::Json> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    out.push_back(ww::Json::parse(line));
    if (raw) raw->push_back(line);
  }
  return out;
}

struct RunResult {
  int code = -1;
  std::vector<ww::Json> lines;
  std::vector<std::string> raw;
  std::string err;
};

RunResult Autoplay(AutoplayOptions o, std::vector<int> fixtureLevels, ScenePatch change = nullptr) {
  o.app.contentDir = WALLWARD_CONTENT_DIR;
  // A factory instead of a finished library lets the runner build content anew for a fresh player.
  // The lambda holds its own copies of the levels and the patch.
  o.content = [fixtureLevels, change] { return FixtureContent(fixtureLevels, change); };
  std::ostringstream out, err;
  RunResult r;
  r.code = wallward::RunAutoplay(o, out, err);
  r.lines = Lines(out.str(), &r.raw);
  r.err = err.str();
  return r;
}

TEST(Autoplay, PlaysTheFixtureBattleToAWinAndReportsEveryField) {
  AutoplayOptions o;
  o.levels = {3};
  RunResult r = Autoplay(o, {3});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 2u);
  const ww::Json& l = r.lines[0];
  std::vector<std::string> keys;
  // The order of the fields is checked too, so the raw line is parsed again into a type that keeps
  // it.
  auto ordered = nlohmann::ordered_json::parse(r.raw[0]);
  for (auto it = ordered.begin(); it != ordered.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys,
            (std::vector<std::string>{"level", "result", "stars", "health", "lowest_health", "max_health", "coins",
                                      "game_seconds", "frames", "wall_seconds", "speed", "profile", "seed"}));
  EXPECT_EQ(l["level"], 3);
  EXPECT_EQ(l["result"], "win") << l.dump();
  EXPECT_GE(l["stars"].get<int>(), 1);
  EXPECT_GT(l["health"].get<double>(), 0);
  EXPECT_LE(l["lowest_health"].get<double>(), l["health"].get<double>());
  EXPECT_GE(l["max_health"].get<double>(), l["health"].get<double>());
  EXPECT_GT(l["coins"].get<int>(), 0);
  // Ten walkers arrive over about 19 s; the battle cannot be shorter than that.
  EXPECT_GT(l["game_seconds"].get<double>(), 15);
  // A game second is 60 frames: a battle of 1200 frames lasts 20 s.
  EXPECT_NEAR(l["frames"].get<double>() / 60, l["game_seconds"].get<double>(), 0.5);
  EXPECT_EQ(r.lines[1]["summary"], true);
  EXPECT_EQ(r.lines[1]["wins"], 1);
  EXPECT_NE(r.err.find("level 3 (1/1)"), std::string::npos) << r.err;
  // The win raised the player's progress and paid the battle's coins.
  EXPECT_EQ(wallward::GlobalValue::levelPlaying, 3);
}

TEST(Autoplay, AMissingSceneIsAnErrorLineAndTheRunGoesOn) {
  AutoplayOptions o;
  o.levels = {7, 3};
  // Only level 3 gets a scene, so level 7 gives an error line without a result, and the exit code
  // is 1 although level 3 is won.
  RunResult r = Autoplay(o, {3});
  EXPECT_EQ(r.code, 1);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0]["level"], 7);
  EXPECT_EQ(r.lines[0]["error"], "no battle scene for level 7");
  EXPECT_FALSE(r.lines[0].contains("result"));
  EXPECT_EQ(r.lines[1]["result"], "win");
  EXPECT_EQ(r.lines[2]["errors"], 1);
  EXPECT_EQ(r.lines[2]["wins"], 1);
  EXPECT_NE(r.err.find("no battle scene for level 7"), std::string::npos);
}

TEST(Autoplay, ArchersThatCannotHurtLoseTheBattleWithNoStars) {
  AutoplayOptions o;
  o.levels = {2};
  RunResult r = Autoplay(
      o, {2},
      SetFields("Archers", "Player_Archer", {{"weaponEffect", {{"normalDamageMin", 0}, {"normalDamageMax", 0}}}}));
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0]["result"], "loss") << r.lines[0].dump();
  EXPECT_EQ(r.lines[0]["stars"], 0);
  EXPECT_EQ(r.lines[0]["health"], 0.0);
  EXPECT_EQ(r.lines[1]["losses"], 1);
}

TEST(Autoplay, ABattleThatNeverEndsIsStoppedAsALoss) {
  AutoplayOptions o;
  o.levels = {4};
  // The fixture battle needs more than 15 s to be won, so this limit ends it first. The timeout
  // field is absent from the field list of the finished battle in the first test.
  o.maxGameSeconds = 5;
  RunResult r = Autoplay(o, {4});
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0]["result"], "loss");
  EXPECT_EQ(r.lines[0]["timeout"], true);
  EXPECT_NEAR(r.lines[0]["game_seconds"].get<double>(), 5, 0.05);
}

TEST(Autoplay, EachProfileIsAFreshPlayerAndTheReportCoversEveryFamily) {
  namespace fs = std::filesystem;
  // The process id keeps test programs that run side by side out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("ww-report-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  AutoplayOptions o;
  o.levels = {1, 2, 995};
  o.profiles = {UpgradeProfile::None, UpgradeProfile::Full};
  o.reportDir = dir.string();
  RunResult r = Autoplay(o, {1, 2, 995});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 8u);
  EXPECT_EQ(r.lines[3]["profile"], "none");
  EXPECT_EQ(r.lines[4]["profile"], "full");
  // Fully upgraded, the wall is stronger: it ends each battle with more health.
  EXPECT_GT(r.lines[4]["health"].get<double>(), r.lines[0]["health"].get<double>());
  for (const char* f : {"index.md", "story-none.md", "story-none.svg", "story-full.md", "other-full.svg"})
    EXPECT_TRUE(fs::exists(dir / f)) << f;
  std::ifstream md(dir / "story-full.md");
  std::string table((std::istreambuf_iterator<char>(md)), {});
  EXPECT_NE(table.find("| 1 | win |"), std::string::npos) << table;
  EXPECT_NE(table.find("| 2 | win |"), std::string::npos) << table;
  std::ifstream svg(dir / "story-none.svg");
  std::string chart((std::istreambuf_iterator<char>(svg)), {});
  EXPECT_EQ(chart.rfind("<svg", 0), 0u);
  EXPECT_NE(chart.find("level 1: win"), std::string::npos);
  fs::remove_all(dir);
}

TEST(Autoplay, SeveralRunsPlayTheListOncePerSeedAndTheReportShowsTheWinRate) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("ww-runs-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  AutoplayOptions o;
  o.levels = {1, 2};
  o.runs = 2;
  o.app.seed = 7;
  o.reportDir = dir.string();
  RunResult r = Autoplay(o, {1, 2});
  ASSERT_EQ(r.code, 0) << r.err;
  // Two runs of two levels make four battle lines, and the profile's runs share one summary. The
  // seed grows by one per run, from 7 to 8.
  ASSERT_EQ(r.lines.size(), 5u);
  // Each run is a fresh player with its own seed; one summary covers both.
  EXPECT_EQ(r.lines[0]["seed"], 7);
  EXPECT_EQ(r.lines[2]["seed"], 8);
  EXPECT_EQ(r.lines[2]["level"], 1);
  EXPECT_EQ(r.lines[4]["levels"], 4);
  std::ifstream md(dir / "story-none.md");
  std::string table((std::istreambuf_iterator<char>(md)), {});
  EXPECT_NE(table.find("(2 runs per level"), std::string::npos) << table;
  EXPECT_NE(table.find("| 1 | won 2 of 2 |"), std::string::npos) << table;
  fs::remove_all(dir);
}

// The measured wall time and speed differ from run to run; everything else must not.
std::string WithoutSpeeds(std::string text) {
  for (const char* key : {"\"wall_seconds\":", "\"speed\":"}) {
    // The value reaches to the next comma or brace, so "speed":12.5} becomes "speed":_}. The
    // search goes on behind the key just handled, which covers the later lines of the text.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
      const size_t from = at + std::strlen(key);
      const size_t to = text.find_first_of(",}", from);
      text.replace(from, to - from, "_");
    }
  }
  return text;
}

// A report file with the cells of its "Speed (x)" columns blanked.
std::string ReportWithoutSpeeds(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::string out;
  long column = -1;  // the speed column of the table being read
  for (std::string line; std::getline(in, line); out += line + "\n") {
    // A line outside a table ends the table, so its column must not carry over to the next one.
    // After a continue the loop's last step still runs and appends the line unchanged.
    if (line.rfind("|", 0) != 0) {
      column = -1;
      continue;
    }
    std::vector<std::string> cells;
    // Cells are the texts between two bars: "| 1 | win |" gives " 1 " and " win ", with their
    // spaces.
    for (size_t at = 0, bar; (bar = line.find('|', at + 1)) != std::string::npos; at = bar)
      cells.push_back(line.substr(at + 1, bar - at - 1));
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i] == " Speed (x) ") column = long(i);
    // The header stays as it is, as do rows without a speed column or too short to reach it.
    if (column < 0 || size_t(column) >= cells.size() || cells[size_t(column)] == " Speed (x) ") continue;
    cells[size_t(column)] = "_";
    line = "|";
    for (const std::string& c : cells) line += c + "|";
  }
  return out;
}

TEST(Autoplay, WorkerProcessesGiveTheOutputAndReportOfOneProcess) {
  namespace fs = std::filesystem;
  const fs::path base = fs::temp_directory_path() / ("ww-jobs-" + std::to_string(::getpid()));
  fs::remove_all(base);
  AutoplayOptions o;
  // An error among wins; four passes, so that with three workers one waits for a free worker
  // and passes may end out of order.
  o.levels = {2, 7, 1};
  o.profiles = {UpgradeProfile::None, UpgradeProfile::Full};
  o.runs = 2;
  o.app.seed = 11;
  std::string output[3], report[3];
  // Two profiles by two runs are four passes: one job is the reference, three leave a pass
  // waiting, and 16 are more than there are passes.
  const int jobs[] = {1, 3, 16};
  for (int k = 0; k < 3; ++k) {
    o.jobs = jobs[k];
    o.reportDir = (base / std::to_string(jobs[k])).string();
    RunResult r = Autoplay(o, {1, 2});
    EXPECT_EQ(r.code, 1) << r.err;
    // Four passes of three levels give 12 lines, and each of the two profiles adds a summary.
    ASSERT_EQ(r.lines.size(), 14u) << r.err;
    for (const std::string& line : r.raw) output[k] += line + "\n";
    output[k] = WithoutSpeeds(output[k]);
    for (const char* f : {"index.md", "story-none.md", "story-full.md", "story-full.svg"})
      report[k] += std::string(f) + "\n" + ReportWithoutSpeeds(fs::path(o.reportDir) / f);
    EXPECT_NE(r.err.find("no battle scene for level 7"), std::string::npos) << r.err;
  }
  EXPECT_NE(output[0].find("\"seed\":12"), std::string::npos) << output[0];
  // A blanked cell must be there. If the column got another heading, the blanking would miss it,
  // and this check would show why the reports differ.
  EXPECT_NE(report[0].find(" |_| "), std::string::npos) << report[0];
  for (int k = 1; k < 3; ++k) {
    EXPECT_EQ(output[k], output[0]) << "--jobs " << jobs[k];
    EXPECT_EQ(report[k], report[0]) << "--jobs " << jobs[k];
  }
  fs::remove_all(base);
}

TEST(Autoplay, AReportFolderThatCannotBeMadeFailsTheRun) {
  AutoplayOptions o;
  o.levels = {3};
  o.maxGameSeconds = 1;
  // On Linux /proc takes no new folders, not even from root, so this fails whoever runs the test.
  o.reportDir = "/proc/no-such-place/report";
  RunResult r = Autoplay(o, {3});
  EXPECT_EQ(r.code, 4);
  EXPECT_NE(r.err.find("cannot make the report folder"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// Holds the battle at time scale 0 from its first frame, as an unanswered panel would.
class Freezer : public ww::Component {
 public:
  // Set again on each update, so a change made elsewhere in the battle does not last.
  void Update() override { ww::Time::setTimeScale(0); }
};
// The scene patch adds the component by this type name; the empty body describes no fields.
WW_COMPONENT(Freezer) {}

// Brings its process down in level 2, as a fault in the game would.
class Crasher : public ww::Component {
 public:
  // abort ends the whole process by a signal, so this may run only in a worker. In the test's own
  // process it would end the test program.
  void Update() override {
    if (wallward::GlobalValue::levelPlaying == 2) std::abort();
  }
};
WW_COMPONENT(Crasher) {}

TEST(Autoplay, AWorkerThatDiesTurnsTheRestOfItsPassIntoErrorsAndTheOthersPlayOn) {
  AutoplayOptions o;
  o.levels = {1, 2, 1};
  o.profiles = {UpgradeProfile::None, UpgradeProfile::Full};
  o.jobs = 2;
  RunResult r = Autoplay(o, {1, 2}, [](ww::Json& obj) {
    if (obj["name"] == "GameManager") obj["components"].push_back({{"type", "Crasher"}});
  });
  EXPECT_EQ(r.code, 1);
  ASSERT_EQ(r.lines.size(), 8u) << r.err;
  // A pass takes four lines, so the two start at 0 and 4. In each, the first battle is won, level
  // 2 brings the worker down, and the second level 1 is never played but still gets its error
  // line, which makes two errors.
  for (size_t pass : {0u, 4u}) {
    EXPECT_EQ(r.lines[pass]["result"], "win") << r.lines[pass].dump();
    EXPECT_NE(r.lines[pass + 1]["error"].get<std::string>().find("stopped by signal"), std::string::npos);
    EXPECT_EQ(r.lines[pass + 2]["level"], 1);
    EXPECT_TRUE(r.lines[pass + 2].contains("error"));
    EXPECT_EQ(r.lines[pass + 3]["errors"], 2);
  }
}

TEST(Autoplay, ABattleHeldStillIsGivenUpWithAnError) {
  ww::Engine engine;
  engine.SetContent(FixtureContent({5}, [](ww::Json& o) {
    if (o["name"] == "GameManager") o["components"].push_back({{"type", "Freezer"}});
  }));
  engine.SetPreferences(std::make_unique<ww::MemoryPreferenceStore>());
  ww::AppOptions app;
  app.headless = true;
  app.contentDir = WALLWARD_CONTENT_DIR;
  ww::InstallServices(engine, app);
  wallward::BattleSettings s;
  // Game time does not advance at time scale 0, so a limit on game seconds would not be reached.
  // This one shows in the frame count: 2 s are about 120 frames.
  s.maxStillSeconds = 2;
  wallward::LevelResult r = wallward::PlayBattle(engine, 5, s);
  EXPECT_NE(r.error.find("stood still"), std::string::npos) << r.error;
  EXPECT_NEAR(double(r.frames) / 60, 2, 0.1);
  // The time scale is static, so a 0 left behind would freeze battles of later tests in this
  // process.
  ww::Time::setTimeScale(1);
}

}  // namespace
}  // namespace apptest
