// Draws the two mini-games on three screen shapes, headless, for the documentation and for
// looking at their layout:   wallward_extras_shots docs/screenshots
// For each of 1280 x 720, 2400 x 1080 and 1024 x 768: the memory game while it shows the toys
// (memory_remember_WxH.png), once it asks for them (memory_pick_WxH.png), and the sliding
// puzzle (puzzle_WxH.png).
#include <cstdio>
#include <string>
#include <utility>

#include "driven_shots.h"
#include "platform/app_services.h"
#include "platform/content.h"
#include "platform/engine.h"

namespace {

class Shots : public tools::DrivenShots {
 public:
  Shots(std::string out, int w, int h)
      : DrivenShots("extras_shots", std::move(out), Options(w, h)),
        shape_(std::to_string(w) + "x" + std::to_string(h)) {
    // The puzzle is a menu panel; a bare stage shows it alone.
    engine_.content()->AddScene("PuzzleStage", ww::Json::parse(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "fixedWidth": true}]},
      {"template": "[Menu] Puzzle", "name": "Puzzle"}]})"));
  }

  void All() {
    Run("load Memory");
    Run("run 4");
    ShotAs("memory_remember_" + shape_ + ".png");
    Run("run 6.1");
    ShotAs("memory_pick_" + shape_ + ".png");
    Run("load PuzzleStage");
    Run("run 3");
    ShotAs("puzzle_" + shape_ + ".png");
  }

 private:
  static ww::AppOptions Options(int w, int h) {
    ww::AppOptions options;
    options.windowWidth = w;
    options.windowHeight = h;
    return options;
  }
  std::string shape_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wallward_extras_shots OUTPUT_FOLDER\n");
    return 2;
  }
  bool ok = true;
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1024, 768}}) {
    Shots shots(argv[1], w, h);
    shots.All();
    ok = ok && shots.ok();
  }
  return ok ? 0 : 1;
}
