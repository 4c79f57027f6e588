/*
 * Exercises the frame timing collector at three levels. Made-up samples go straight into a
 * collector, so that its percentiles and printed lines can be compared with known answers. A
 * fixture with two small scenes then lets a real engine feed it, which shows when a scene switch
 * is recorded and that nothing is gathered before collecting is turned on. Last, the built program
 * runs as a child process and its output is searched for the same report.
 */
#include "platform/frame_stats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/component.h"
#include "platform/reflection.h"
#include "support/engine_fixture.h"

namespace {

using ww::FrameStats;

TEST(FrameStats, PercentilesOfEachPartComeWithinOnePercent) {
  FrameStats s;
  // Update 1..100 ms in order; physics every tenth frame only; drawing always 2 ms.
  for (int i = 1; i <= 100; ++i) s.Add({i / 1000.0, i % 10 == 0 ? 0.004 : 0, 0.002});
  // For the total, sample i is i + 2 ms, or i + 6 ms on every tenth frame. 49 totals are at most
  // 52 ms, so the median is 53 ms (i = 51); only i = 100 exceeds the 101 ms of i = 99.
  struct Case {
    FrameStats::Part part;
    double share, expected;
  } cases[] = {
      {FrameStats::Update, 0.5, 0.050}, {FrameStats::Update, 0.95, 0.095},  {FrameStats::Update, 0.99, 0.099},
      {FrameStats::Physics, 0.5, 0},    {FrameStats::Physics, 0.95, 0.004}, {FrameStats::Drawing, 0.99, 0.002},
      {FrameStats::Total, 0.5, 0.053},  {FrameStats::Total, 0.99, 0.101},
  };
  // The tolerance is relative, so the added 1e-9 leaves room for rounding where the expected value
  // is 0.
  for (const Case& c : cases)
    EXPECT_NEAR(s.Percentile(c.part, c.share), c.expected, c.expected * 0.01 + 1e-9)
        << "part " << c.part << " share " << c.share;
  EXPECT_EQ(s.frames(), 100);
  // A frame slower than the last bin still counts, in the last bin.
  s.Add({1000, 0, 0});
  EXPECT_GT(s.Percentile(FrameStats::Update, 1.0), 50);
}

// With no frames there is nothing to divide by for the mean, yet the heading line must still be
// printed.
TEST(FrameStats, AnEmptySessionPrintsZeroesNotNonsense) {
  FrameStats s;
  EXPECT_EQ(s.Percentile(FrameStats::Total, 0.5), 0);
  EXPECT_EQ(s.MeanFps(), 0);
  ASSERT_FALSE(s.Lines().empty());
  EXPECT_EQ(s.Lines()[0], "0 frames, 0.0 fps mean");
}

class EngineStats : public wwtest::EngineTest {
 protected:
  EngineStats() {
    AddScene("A", R"({"objects": [{"name": "One"}]})");
    AddScene("B", R"({"objects": [{"name": "Two"}]})");
  }
};

TEST_F(EngineStats, ASwitchIsTimedFromItsRequestToTheNewScenesFirstFrame) {
  Switch("A");
  engine.stats().enabled = true;
  Step(3);
  ASSERT_TRUE(engine.scenes().LoadScene("B"));
  // B has replaced A after this step but has not run, so the measured time is still open; the next
  // step closes it.
  Step();  // switches at its end
  EXPECT_TRUE(engine.stats().switches().empty()) << "B has not had a frame yet";
  Step(2);
  ASSERT_EQ(engine.stats().switches().size(), 1u);
  const FrameStats::Switch& s = engine.stats().switches()[0];
  EXPECT_EQ(s.from, "A");
  EXPECT_EQ(s.to, "B");
  EXPECT_GT(s.seconds, 0);
  EXPECT_LT(s.seconds, 10);
  // 3 + 1 + 2 steps since collecting was enabled; the frames before that are not counted.
  EXPECT_EQ(engine.stats().frames(), 6);
  EXPECT_GT(engine.stats().startupSeconds, 0);
  const std::vector<std::string> lines = engine.stats().Lines();
  EXPECT_EQ(lines[0].rfind("6 frames, ", 0), 0u) << lines[0];
  EXPECT_NE(lines.back().find("scene switch \"A\" to \"B\": "), std::string::npos) << lines.back();
}

TEST_F(EngineStats, NothingIsCollectedUntilEnabled) {
  Switch("A");
  Step(2);
  ASSERT_TRUE(engine.scenes().LoadScene("B"));
  Step(2);
  EXPECT_EQ(engine.stats().frames(), 0);
  EXPECT_TRUE(engine.stats().switches().empty());
  // A negative start-up time means that none was measured.
  EXPECT_LT(engine.stats().startupSeconds, 0);
}

// The shipped program prints them at the end of a headless run.
TEST(StatsOption, AHeadlessRunPrintsItsFramesSwitchAndStartUp) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("ww-stats-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string cmd = std::string(WALLWARD_BINARY) + " --headless --scene Logo --seconds 0.5 --stats --store " +
                          (dir / "p.db").string();
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  // The pipe is read to its end first; a zero status then means that the program exited normally
  // with code 0.
  EXPECT_EQ(pclose(p), 0);
  for (const char* expected : {"stats: 30 frames, ", "stats:   whole frame ", "stats:   physics ", "stats:   drawing ",
                               "stats: start-up to the first frame: ", "stats: first scene \"Logo\": "})
    EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
  fs::remove_all(dir);
}

}  // namespace
