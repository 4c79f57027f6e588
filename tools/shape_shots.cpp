// Draws the shipped screens on the screen shapes the game supports, headless, for the
// documentation:   wallward_shape_shots docs/screenshots
// For each of 2340 x 1080, 1920 x 1080, 1600 x 720 and 1024 x 768: a battle (level 27, a
// few seconds in), the main menu, the level map and the shop, as shape_SCREEN_WxH.png;
// and the battle and the menu on a 2340 x 1080 phone with a notch on its left
// (shape_SCREEN_2340x1080_notch.png).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "driven_shots.h"
#include "platform/app_services.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/headless_driver.h"

namespace {

struct Shape {
  int w, h;
  ww::ScreenInsets safe;
  std::string suffix;
};

class Shots : public tools::DrivenShots {
 public:
  Shots(std::string out, const Shape& shape)
      : DrivenShots("shape_shots", std::move(out), Options(shape)), shape_(shape) {}

  void Battle() {
    // A player well into the map, the one-time offers already seen.
    for (const char* k : {"TutoralUseSpecialLife", "TutoralUseSpecialArcher", "TutoralUseSpecialArow"})
      Run(std::string("prefs.set int ") + k + " 1");
    Run("prefs.set int LevelReached 160");
    Run("load 27");
    Run("run 9");
    Shot("battle");
  }

  void Menu(bool all) {
    Run("prefs.set int LevelReached 24");
    Run("prefs.set int Coins 12450");
    Run("load Menu");
    Run("run 1");
    Shot("menu");
    if (!all) return;
    Run("click \"Canvas/Main/Buttons1/Play\"");
    Run("step 2");
    Run("click \"Canvas/Main/Buttons3/Half\"");
    Run("run 1");
    Shot("map");
    Run("load Menu");
    Run("run 1");
    Run("click \"Canvas/Main/Buttons2/Shop\"");
    Run("run 1");
    Shot("shop");
  }

 private:
  static ww::AppOptions Options(const Shape& shape) {
    ww::AppOptions options;
    options.windowWidth = shape.w;
    options.windowHeight = shape.h;
    options.safeArea = {shape.safe.left, shape.safe.top, shape.safe.right, shape.safe.bottom};
    return options;
  }
  void Shot(const std::string& screen) {
    ShotAs("shape_" + screen + "_" + std::to_string(shape_.w) + "x" + std::to_string(shape_.h) + shape_.suffix +
           ".png");
  }

  Shape shape_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wallward_shape_shots OUTPUT_FOLDER\n");
    return 2;
  }
  bool ok = true;
  const std::vector<Shape> shapes = {{2340, 1080, {}, ""},
                                     {1920, 1080, {}, ""},
                                     {1600, 720, {}, ""},
                                     {1024, 768, {}, ""},
                                     {2340, 1080, {110, 0, 60, 36}, "_notch"}};
  for (const Shape& s : shapes) {
    const bool notch = !s.suffix.empty();
    {
      Shots shots(argv[1], s);
      shots.Battle();
      ok = ok && shots.ok();
    }
    {
      Shots shots(argv[1], s);
      shots.Menu(!notch);
      ok = ok && shots.ok();
    }
  }
  return ok ? 0 : 1;
}
