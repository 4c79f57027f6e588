/*
 * Checks how the program finds its content: beside an installed binary, through an explicit
 * folder, through the environment, or in the source tree. A throwaway prefix on disk stands for an
 * installation, and a guard object sets or clears the environment variable and restores it on
 * leaving its scope. The later cases check that the version and help texts report the same choices
 * to the user.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app_runner.h"
#include "platform/install_layout.h"

namespace {
namespace fs = std::filesystem;

// A fake installed prefix: <root>/usr/bin and <root>/usr/share/wallward/{content,art}.
struct FakePrefix {
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path root = fs::temp_directory_path() / ("ww_install_" + std::to_string(::getpid()));
  FakePrefix() {
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "usr/share/wallward/content");
    fs::create_directories(root / "usr/share/wallward/art");
    std::ofstream(root / "usr/share/wallward/content/project.json") << "{}";
  }
  ~FakePrefix() {
    std::error_code ec;
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    fs::remove_all(root, ec);
  }
};

// Sets an environment variable for one test and puts the old value back.
struct EnvVar {
  std::string name;
  std::string old;
  // Tells a variable that was unset from one set to an empty string, so that the destructor
  // restores the right state.
  bool had;
  EnvVar(const char* n, const char* value) : name(n) {
    const char* o = std::getenv(n);
    had = o != nullptr;
    // The text is copied because the pointer from getenv may no longer hold the old value after
    // setenv or unsetenv.
    if (had) old = o;
    if (value) ::setenv(n, value, 1);
    else ::unsetenv(n);
  }
  ~EnvVar() {
    if (had) ::setenv(name.c_str(), old.c_str(), 1);
    else ::unsetenv(name.c_str());
  }
};

// From usr/bin the answer is the sibling usr/share/wallward, the parent of content. Removing
// project.json alone turns the answer into an empty string, though the folders remain.
TEST(InstallLayout, InstalledDataIsFoundBesideTheBinaryOnlyWhenItIsThere) {
  FakePrefix prefix;
  EXPECT_EQ(ww::InstalledDataDir((prefix.root / "usr/bin").string()), (prefix.root / "usr/share/wallward").string());
  fs::remove(prefix.root / "usr/share/wallward/content/project.json");
  EXPECT_EQ(ww::InstalledDataDir((prefix.root / "usr/bin").string()), "")
      << "a folder without project.json is not content";
  EXPECT_EQ(ww::InstalledDataDir(""), "");
}

TEST(InstallLayout, AnExplicitFolderWinsThenTheEnvironmentThenTheSourceTree) {
  FakePrefix prefix;
  std::string content = (prefix.root / "usr/share/wallward/content").string();
  {
    // Both sources are set here, so the first lookup shows that the option wins. The second passes
    // no folder and takes the variable's value as it stands, though the test never creates that
    // path.
    EnvVar env("WALLWARD_CONTENT", "/somewhere/else");
    ww::ContentLocation at = ww::LocateContent(content);
    EXPECT_EQ(at.origin, "option");
    EXPECT_EQ(at.contentDir, content);
    EXPECT_EQ(at.artDir, (prefix.root / "usr/share/wallward/art").string())
        << "installed art goes with installed content";
    EXPECT_EQ(ww::LocateContent().origin, "environment");
    EXPECT_EQ(ww::LocateContent().contentDir, "/somewhere/else");
  }
  // Clears a value the developer's own shell may have set, which would otherwise win over the
  // source tree.
  EnvVar none("WALLWARD_CONTENT", nullptr);
  // The test binary lives in the build tree, which has no share/wallward beside it.
  ww::ContentLocation at = ww::LocateContent();
  EXPECT_EQ(at.origin, "source tree");
  EXPECT_TRUE(fs::exists(fs::path(at.contentDir) / "project.json"));
  EXPECT_FALSE(ww::ExecutableDir().empty());
}

TEST(InstallLayout, VersionSaysWhichContentIsUsed) {
  EnvVar none("WALLWARD_CONTENT", nullptr);
  ww::CommandLine cl = ww::ParseCommandLine({"--version"});
  ASSERT_TRUE(cl.error.empty());
  std::ostringstream out, err;
  std::istringstream in;
  EXPECT_EQ(ww::RunApp(cl, in, out, err), 0);
  EXPECT_NE(out.str().find(std::string("wallward ") + WALLWARD_VERSION), std::string::npos) << out.str();
  // The expected folder comes from the parsed command line, so the check holds wherever the source
  // tree lies.
  EXPECT_NE(out.str().find("content: " + cl.app.contentDir + " (source tree)"), std::string::npos) << out.str();
}

TEST(InstallLayout, HelpFitsOnOneScreenAndNamesEveryOption) {
  std::string usage = ww::UsageText();
  int lines = 0;
  // The comparison gives 1 for each newline and 0 otherwise, so the sum is the number of lines.
  for (char c : usage) lines += c == '\n';
  EXPECT_LE(lines, 40) << usage;
  for (const char* option : {"--help", "--version", "--content", "--store", "--level", "--headless", "--validate-data"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
