#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace apptest {
namespace {

std::vector<nlohmann::json> RunLines(const std::string& cmd) {
  std::vector<nlohmann::json> lines;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return lines;
  char buf[8192];
  while (fgets(buf, sizeof buf, p)) lines.push_back(nlohmann::json::parse(buf));
  EXPECT_EQ(pclose(p), 0) << cmd;
  return lines;
}

// A driven session on a battle scene opened with --level, recorded, then replayed by the
// binary: the replay prints the hash the session had at its end.
TEST(ReplayProcess, ADrivenBattleReplaysToTheHashItEndedWith) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("ww-replay-cli-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "in.txt") << "step 400\nswipe 600 200 600 450\nstep 30\npointer down 300 300\nstep 2\n"
                                   "pointer up 300 300\nstep 200\nswipe 600 500 600 250\nstep 300\nhash\nquit\n";
  const std::string bin = WALLWARD_BINARY;
  auto session = RunLines(bin + " --headless --drive --level 991 --seed 3 --store " + (dir / "p.db").string() +
                          " --record " + (dir / "s.replay").string() + " < " + (dir / "in.txt").string());
  ASSERT_FALSE(session.empty());
  ASSERT_GE(session.size(), 2u);
  const nlohmann::json& last = session[session.size() - 2];  // the answer before quit
  ASSERT_TRUE(last.contains("hash")) << last.dump();
  auto replay = RunLines(bin + " --replay " + (dir / "s.replay").string());
  ASSERT_EQ(replay.size(), 1u);
  EXPECT_EQ(replay[0]["scene"], "991");
  EXPECT_EQ(replay[0]["hash"], last["hash"]);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace apptest
