// Times scene switches the way a player makes them: the menu, then a battle opened
// through the menu's loading panel, a while in the battle, and back to the menu, a few
// rounds over. Runs in a window (under Xvfb on a machine without a display) unless
// --headless; prints one JSON object with every switch (from its activation to the new
// scene's first frame), each battle's whole load (from the level button to its first
// frame, the loading panel's frames included), the start-up and peak memory:
//   wallward_switch_timing [--level N] [--rounds R] [--battle-seconds S] [--menu-seconds S]
//     [--headless] [--content DIR]
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "meta/main_menu_home_scene.h"
#include "platform/app_runner.h"
#include "platform/app_services.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/frame_stats.h"
#include "platform/render.h"
#include "platform/scene_manager.h"
#include "platform/sqlite_preferences.h"

namespace {

using Clock = std::chrono::steady_clock;

// Frames at real frame time until `done` or `seconds` pass; false when the time ran out.
template <class Done>
bool RunUntil(ww::Engine& engine, double seconds, Done done) {
  const auto start = Clock::now();
  auto last = start;
  while (!engine.quitRequested) {
    if (done()) return true;
    if (std::chrono::duration<double>(Clock::now() - start).count() >= seconds) return false;
    auto now = Clock::now();
    engine.Frame(std::chrono::duration<float>(now - last).count());
    last = now;
  }
  return false;
}

double PeakResidentMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
  int level = 163, rounds = 3;
  double battleSeconds = 2, menuSeconds = 2;
  std::string contentDir = WALLWARD_CONTENT_DIR;
  ww::AppOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "switch_timing: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--level") level = std::atoi(next().c_str());
    else if (a == "--rounds") rounds = std::atoi(next().c_str());
    else if (a == "--battle-seconds") battleSeconds = std::atof(next().c_str());
    else if (a == "--menu-seconds") menuSeconds = std::atof(next().c_str());
    else if (a == "--headless") options.headless = true;
    else if (a == "--content") contentDir = next();
    else {
      std::fprintf(stderr,
                   "usage: %s [--level N] [--rounds R] [--battle-seconds S] [--menu-seconds S] [--headless] "
                   "[--content DIR]\n",
                   argv[0]);
      return 2;
    }
  }
  const std::string battle = std::to_string(level);
  const std::filesystem::path store =
      std::filesystem::temp_directory_path() / ("wallward-switch-timing-" + std::to_string(::getpid()) + ".db");

  int code = 0;
  {
    ww::Engine engine;
    auto content = std::make_unique<ww::ContentLibrary>(contentDir);
    std::vector<ww::DataProblem> problems;
    if (!content->Open(problems)) {
      for (auto& p : problems) std::fprintf(stderr, "%s\n", p.ToString().c_str());
      return 1;
    }
    engine.SetContent(std::move(content));
    engine.SetPreferences(std::make_unique<ww::SqlitePreferenceStore>(store.string()));
    options.contentDir = contentDir;
    options.storePath = store.string();
    ww::InstallServices(engine, options);
    engine.stats().enabled = true;
    // The level's menu button writes what kind of battle it opens; the start hook writes the same.
    if (std::string refused = ww::RunSceneStartHooks(engine, battle); !refused.empty()) {
      std::fprintf(stderr, "switch_timing: %s\n", refused.c_str());
      return 1;
    }
    std::string why;
    if (!engine.scenes().SwitchNow("Menu", &why)) {
      std::fprintf(stderr, "switch_timing: cannot open the menu: %s\n", why.c_str());
      return 1;
    }
    auto& scenes = engine.scenes();
    std::vector<double> loads;  // the level button to the battle's first frame, loading panel included
    for (int r = 0; r < rounds && code == 0; ++r) {
      RunUntil(engine, menuSeconds, [] { return false; });
      const size_t switchesBefore = engine.stats().switches().size();
      const auto asked = Clock::now();
      wallward::MainMenuHomeScene::LoadSceneFromAnywhere(battle);
      if (!RunUntil(engine, 20, [&] { return engine.stats().switches().size() > switchesBefore; })) code = 1;
      loads.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
      RunUntil(engine, battleSeconds, [] { return false; });
      scenes.LoadSceneAsync("Menu");
      if (!RunUntil(engine, 20, [&] { return scenes.activeSceneName() == "Menu"; })) code = 1;
    }
    RunUntil(engine, 0.5, [] { return false; });  // the last switch's first frame
    ww::Json out = ww::Json::object();
    out["level"] = level;
    out["window"] = !options.headless && ww::Renderer::current() && ww::Renderer::current()->hasWindow();
    out["startupMs"] = engine.stats().startupSeconds * 1000;
    ww::Json list = ww::Json::array();
    for (const auto& s : engine.stats().switches())
      list.push_back({{"from", s.from}, {"to", s.to}, {"ms", s.seconds * 1000}});
    out["switches"] = list;
    out["menuToBattleLoadMs"] = loads;
    out["peakResidentMb"] = PeakResidentMb();
    if (ww::Renderer* rd = ww::Renderer::current()) out["cachedArt"] = rd->cachedArtCount();
    std::printf("%s\n", out.dump().c_str());
    engine.world().DestroyEverything();
  }
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store.string() + suffix, ec);
  return code;
}
