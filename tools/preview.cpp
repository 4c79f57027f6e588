// Opens a scene of the game's content, in a window or headless, and can save a
// screenshot after a while:  wallward_preview --scene Demo [--window]
//   [--seconds S] [--screenshot FILE] [--size WxH]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "platform/app_services.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/render.h"

// Reads the options, opens one scene and runs frames until the time is up or the engine is asked
// to quit, then saves a picture if a file was named. The content is set and the services installed
// before the switch to the scene. Exit code 2 means bad arguments, 1 that the content, scene or
// screenshot failed.
int main(int argc, char** argv) {
  std::string scene = "Demo", shot;
  double seconds = -1;
  ww::AppOptions options;
  options.headless = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves i on as it takes the value, so the loop does not read that value as an option.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "preview: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--scene") scene = next();
    else if (a == "--window") options.headless = false;
    else if (a == "--seconds") seconds = std::atof(next().c_str());
    else if (a == "--screenshot") shot = next();
    else if (a == "--size") {
      std::string v = next();
      // Both numbers must be read: 1024x768 gives two, while 1024 alone gives one and is refused.
      if (std::sscanf(v.c_str(), "%dx%d", &options.windowWidth, &options.windowHeight) != 2) {
        std::fprintf(stderr, "preview: --size wants WxH\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: %s [--scene NAME] [--window] [--seconds S] [--screenshot FILE] [--size WxH]\n",
                   argv[0]);
      return 2;
    }
  }
  // Decided after the loop because --window may follow --seconds; a negative value counts as not
  // given.
  if (seconds < 0) seconds = options.headless ? 1.0 : 1e9;

  ww::Engine engine;
  auto content = std::make_unique<ww::ContentLibrary>(WALLWARD_CONTENT_DIR);
  std::vector<ww::DataProblem> problems;
  if (!content->Open(problems)) {
    for (auto& p : problems) std::fprintf(stderr, "%s\n", p.ToString().c_str());
    return 1;
  }
  engine.SetContent(std::move(content));
  ww::InstallServices(engine, options);
  std::string err;
  if (!engine.scenes().SwitchNow(scene, &err)) {
    std::fprintf(stderr, "preview: cannot open scene %s: %s\n", scene.c_str(), err.c_str());
    return 1;
  }
  const float dt = 1.0f / 60;
  double elapsed = 0;
  auto last = std::chrono::steady_clock::now();
  while (!engine.quitRequested && elapsed < seconds) {
    // Headless frames take a fixed 1/60 second without waiting for the clock, so the default
    // second is about 60 frames at any machine speed. A window uses the real time since the last
    // frame.
    float step = dt;
    if (!options.headless) {
      auto now = std::chrono::steady_clock::now();
      step = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    engine.Frame(step);
    elapsed += options.headless ? dt : step;
  }
  if (!shot.empty()) {
    if (!ww::SaveScreenshot(engine, shot)) return 1;
    std::printf("saved %s\n", shot.c_str());
  }
  return 0;
}
