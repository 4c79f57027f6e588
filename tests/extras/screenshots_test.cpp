// Renders the memory game and the puzzle at a few screen shapes for the documentation
// and for looking at the layout. Not part of the normal run:
//   WALLWARD_SHOTS=docs/screenshots ./test_extras --gtest_also_run_disabled_tests --gtest_filter='*ExtrasScreens*'
#include <cstdlib>
#include <utility>

#include "extras_fixture.h"
#include "platform/camera.h"

namespace {

class ExtrasScreens : public extras_test::ShippedContent {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("WALLWARD_SHOTS");
    if (!dir) GTEST_SKIP() << "set WALLWARD_SHOTS to the output folder";
    out = dir;
    engine.content()->AddScene("PuzzleStage", ww::Json::parse(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "fixedWidth": true}]},
      {"template": "[Menu] Puzzle", "name": "Puzzle"}]})"));
  }
  void Shot(const std::string& name) { Run("screenshot " + out + "/" + name + ".png"); }
  std::string out;
};

TEST_F(ExtrasScreens, DISABLED_RenderShapes) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1024, 768}}) {
    ww::Screen::SetSize(w, h);
    const std::string shape = std::to_string(w) + "x" + std::to_string(h);
    Run("load Memory");
    Run("run 4");
    Shot("memory_remember_" + shape);
    Run("run 6.1");
    Shot("memory_pick_" + shape);
    Run("load PuzzleStage");
    Run("run 3");
    Shot("puzzle_" + shape);
  }
  ww::Screen::SetSize(1280, 720);
}

}  // namespace
