/*
 * Picks the content folder and the art folder that goes with it. LocateContent takes the first
 * source that applies and passes its folder to ArtFor, which makes its own separate choice. Of the
 * candidates, only the installed one is checked for project.json; an option, an environment value
 * or the built-in path is returned as given.
 */
#include "platform/install_layout.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef WALLWARD_CONTENT_DIR
#define WALLWARD_CONTENT_DIR ""
#endif
#ifndef WALLWARD_ART_DIR
#define WALLWARD_ART_DIR ""
#endif

namespace ww {
namespace fs = std::filesystem;

namespace {
bool HoldsContent(const fs::path& dir) {
  // The error_code overload answers a missing or unreadable path with false instead of throwing.
  std::error_code ec;
  return !dir.empty() && fs::is_regular_file(dir / "project.json", ec);
}

// The built PNGs that go with a content folder: its sibling "art" (the installed layout), else
// $WALLWARD_ART_DIR, else the ones this build made.
std::string ArtFor(const fs::path& contentDir) {
  std::error_code ec;
  // /usr/share/wallward/content gives /usr/share/wallward/art. A sibling that itself holds
  // project.json is a content folder that happens to be named art, so it is passed over.
  fs::path sibling = contentDir.parent_path() / "art";
  if (!contentDir.empty() && fs::is_directory(sibling, ec) && contentDir.filename() == "content" &&
      !HoldsContent(sibling))
    return sibling.string();
  if (const char* env = std::getenv("WALLWARD_ART_DIR"); env && *env) return env;
  return WALLWARD_ART_DIR;
}
}  // namespace

std::string ExecutableDir() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return "";
  return self.parent_path().string();
}

std::string InstalledDataDir(const std::string& binDir) {
  if (binDir.empty()) return "";
  fs::path data = fs::path(binDir).parent_path() / "share" / "wallward";
  return HoldsContent(data / "content") ? data.string() : "";
}

ContentLocation LocateContent(const std::string& explicitDir) {
  auto at = [](const fs::path& dir, const char* origin) { return ContentLocation{dir.string(), ArtFor(dir), origin}; };
  if (!explicitDir.empty()) return at(explicitDir, "option");
  if (const char* env = std::getenv("WALLWARD_CONTENT"); env && *env) return at(env, "environment");
  if (std::string data = InstalledDataDir(ExecutableDir()); !data.empty())
    return at(fs::path(data) / "content", "installed");
  return at(WALLWARD_CONTENT_DIR, "source tree");
}

}  // namespace ww
