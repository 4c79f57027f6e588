#pragma once
// How each engine service joins the application: a module registers an installer,
// and the app (window or headless) runs every installer in order at start-up.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace ww {

class Engine;

struct AppOptions {
  bool headless = false;
  std::string contentDir;
  std::string storePath;  // empty: the user's data directory
  uint64_t seed = 1;
  float frameTime = 1.0f / 60;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  // The screen's safe-area insets in pixels: left, top, right, bottom (see Screen).
  std::array<int, 4> safeArea{0, 0, 0, 0};
};

using ServiceInstaller = std::function<void(Engine&, const AppOptions&)>;

// Lower order installs first (physics before drawing, say). Call from a static initialiser.
bool RegisterServiceInstaller(const std::string& name, int order, ServiceInstaller installer);
void InstallServices(Engine& engine, const AppOptions& options);

}  // namespace ww
