// The folders under src/ include each other in one direction only (docs/architecture.md, "The
// game layer"). This reads every include of every source file and names the file and line of
// each one that goes against the order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace apptest {
namespace {

namespace fs = std::filesystem;

// A folder may include its own files and those of folders of a lower rank. Folders of one rank
// are siblings and include nothing of each other.
const std::map<std::string, int>& Ranks() {
  // Built once and shared, since the walk looks folders up here for each file and again for quoted
  // includes that name a folder.
  static const std::map<std::string, int> ranks{
      {"platform", 0},  {"core", 1},  {"presentation", 2}, {"enemies", 3}, {"arsenal", 3}, {"waves", 4},
      {"battle_ui", 5}, {"cloud", 6}, {"extras", 6},       {"meta", 7},    {"app", 8},
  };
  return ranks;
}

// Used only as text in the messages; the check itself goes by Ranks(), so a folder added or moved
// there has to be changed here by hand too.
const char* kOrder =
    "platform -> core -> presentation -> enemies | arsenal -> waves -> battle_ui -> cloud | extras -> "
    "meta -> app";

// Libraries only the engine may see.
const std::vector<std::string>& EngineOnlyHeaders() {
  // Each entry is compared with the start of the included name, so "SDL" matches SDL.h and
  // "box2d/" matches box2d/box2d.h.
  static const std::vector<std::string> prefixes{"SDL", "box2d/", "sqlite3", "curl/", "libsecret/"};
  return prefixes;
}

// The delimiter ('<' or '"') and the name of an include line, or a zero delimiter.
std::pair<char, std::string> IncludeOf(const std::string& line) {
  // Spaces and tabs may stand before the #, after it and after the word include. For `  #  include
  // "core/pref_keys.h"`, i moves from 2 (the #) to 5 (the word) to 13 (the quote), and the name
  // between the quotes is returned.
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return {0, {}};
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {0, {}};
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || (line[i] != '<' && line[i] != '"')) return {0, {}};
  const size_t end = line.find(line[i] == '<' ? '>' : '"', i + 1);
  if (end == std::string::npos) return {0, {}};
  return {line[i], line.substr(i + 1, end - i - 1)};
}

std::vector<std::string> IncludeProblems(const fs::path& src) {
  std::vector<std::string> problems;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const fs::path ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string rel = fs::relative(entry.path(), src).generic_string();
    const std::string from = rel.substr(0, rel.find('/'));
    // A file lying directly in src belongs to no folder and so has no rank to check.
    if (rel.find('/') == std::string::npos) continue;
    auto fromRank = Ranks().find(from);
    if (fromRank == Ranks().end()) {
      problems.push_back(rel + ":1: the folder " + from + " has no place in the order (" + kOrder + ")");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const auto [delimiter, target] = IncludeOf(line);
      if (!delimiter) continue;
      const std::string where = rel + ":" + std::to_string(number) + ": ";
      if (delimiter == '<') {
        // Angle includes are held only against the engine's library list and never against the
        // folder order, which is for quoted names.
        for (const auto& prefix : EngineOnlyHeaders())
          if (from != "platform" && target.rfind(prefix, 0) == 0)
            problems.push_back(where + from + " may not include <" + target + ">: only platform talks to it");
        continue;
      }
      const auto slash = target.find('/');
      // A quoted name without a slash gives no folder to look up.
      if (slash == std::string::npos) continue;
      const std::string to = target.substr(0, slash);
      auto toRank = Ranks().find(to);
      if (toRank == Ranks().end()) {
        // An unranked first part counts only if it is a real folder under src; otherwise the
        // include is passed over.
        if (fs::is_directory(src / to))
          problems.push_back(where + "the folder " + to + " has no place in the order (" + kOrder + ")");
        continue;
      }
      // The >= also stops siblings: enemies and arsenal both have rank 3, so neither may include
      // the other. A folder's own files would fail that comparison as well, hence the test on the
      // names first.
      if (to != from && toRank->second >= fromRank->second)
        problems.push_back(where + from + " may not include " + target + " (the order is " + kOrder + ")");
    }
  }
  return problems;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST(IncludeOrder, EverySourceFileFollowsTheOrder) {
  const fs::path src = WALLWARD_SOURCE_DIR;
  // A tree without the expected folders could yield no problems and pass for that reason alone, so
  // platform must be there first.
  ASSERT_TRUE(fs::is_directory(src / "platform")) << src;
  const auto problems = IncludeProblems(src);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// A small tree with one file per case, the include on its second line.
class PlantedInclude : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's tree.
    root = fs::temp_directory_path() / ("ww-include-order-" + std::to_string(::getpid()));
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }
  void Plant(const std::string& file, const std::string& include) {
    fs::create_directories((root / file).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the check reads it.
    std::ofstream(root / file) << "// planted\n" << include << "\n";
  }
  fs::path root;
};

TEST_F(PlantedInclude, AgainstTheOrderFailsNamingFileAndLine) {
  struct Case {
    const char* file;
    const char* include;
    const char* problem;  // empty when the include is allowed
  } cases[] = {
      {"core/game_manager.cpp", "#include \"presentation/sound_manager.h\"",
       "core/game_manager.cpp:2: core may not include presentation/sound_manager.h"},
      {"enemies/enemy.cpp", "#include \"arsenal/projectile.h\"",
       "enemies/enemy.cpp:2: enemies may not include arsenal/projectile.h"},
      {"platform/world.h", "  #  include \"core/pref_keys.h\"", "platform/world.h:2: platform may not include"},
      {"cloud/sync.cpp", "#include \"meta/shop.h\"", "cloud/sync.cpp:2: cloud may not include meta/shop.h"},
      {"core/combat.cpp", "#include <box2d/box2d.h>", "core/combat.cpp:2: core may not include <box2d/box2d.h>"},
      {"arsenal/aim.cpp", "#include <SDL.h>", "arsenal/aim.cpp:2: arsenal may not include <SDL.h>"},
      {"widgets/w.cpp", "#include \"core/combat.h\"", "widgets/w.cpp:1: the folder widgets has no place"},
      {"waves/spawner.cpp", "#include \"enemies/enemy.h\"", ""},
      {"meta/menu.cpp", "#include \"cloud/player_data.h\"", ""},
      {"app/main.cpp", "#include \"meta/menu.h\"", ""},
      {"platform/window.cpp", "#include <SDL.h>", ""},
      {"core/combat.cpp", "#include \"core/combat.h\"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.include);
    // The file of the case before would otherwise be checked again and its problem counted here.
    fs::remove_all(root);
    Plant(c.file, c.include);
    const auto problems = IncludeProblems(root);
    if (*c.problem == 0) {
      EXPECT_TRUE(problems.empty()) << Joined(problems);
    } else {
      ASSERT_EQ(problems.size(), 1u) << Joined(problems);
      // Only the start of the message is compared, so a case may leave out the tail that spells
      // out the order.
      EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
    }
  }
}

}  // namespace
}  // namespace apptest
