#pragma once
// Where the game finds its data: the content folder (scenes, templates, levels, sounds) and the
// rasterised art beside it. An installed game keeps both under <prefix>/share/wallward; a build
// runs from the source tree it was built from.
#include <string>

namespace ww {

struct ContentLocation {
  std::string contentDir;  // the folder that holds project.json
  std::string artDir;      // the rasterised pictures (PNG); missing ones fall back to content/art SVGs
  std::string origin;      // "option", "environment", "installed" or "source tree", for --version
};

// In order: an explicit folder (the --content option), $WALLWARD_CONTENT, the data installed beside
// this binary (<bin>/../share/wallward), then the source tree. An explicit choice always wins, so a
// player or a test can point an installed game at other data.
ContentLocation LocateContent(const std::string& explicitDir = "");

// The folder of the running executable ("" where the system cannot say).
std::string ExecutableDir();

// The installed data folder that belongs to an executable in `binDir`, if it is there.
std::string InstalledDataDir(const std::string& binDir);

}  // namespace ww
