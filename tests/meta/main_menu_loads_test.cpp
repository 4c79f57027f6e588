// The menu's background load of a battle over the shipped scenes: while the loading bar
// runs, the pictures of the one world the battle shows are decoded, and only those.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "meta/main_menu_home_scene.h"
#include "platform/render.h"
#include "platform/scene_manager.h"
#include "support/shipped_game.h"

namespace {

class MenuLoads : public testsupport::ShippedGame {
 protected:
  ww::Renderer& renderer() { return *engine.service<ww::Renderer>(); }
};

TEST_F(MenuLoads, ABattleOpensWithItsWorldDecodedDuringTheLoadingFramesAndNoOtherWorld) {
  struct Case {
    const char* level;
    const char* world;
  };
  engine.scenes().maxPrepareSeconds = 60;  // a slow machine still sees every picture decoded ahead
  for (const Case c : {Case{"163", "worlds/world_17/"}, Case{"25", "worlds/world_03/"}}) {
    SCOPED_TRACE(c.level);
    Run("load Menu");
    Run("step 2");
    ww::FrameImage frame;
    ASSERT_TRUE(renderer().Capture(frame));  // the menu drawn: the offscreen painter exists
    Run("load Menu");                        // and the battles' art left two switches behind
    const std::vector<std::string> menuHeld = renderer().cachedPictures();
    const std::set<std::string> before(menuHeld.begin(), menuHeld.end());
    wallward::MainMenuHomeScene::LoadSceneFromAnywhere(c.level);
    // The bar waits for the decoding, which takes what it takes on a busy machine.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (engine.scenes().activeSceneName() != c.level && std::chrono::steady_clock::now() < until) Run("step 1");
    ASSERT_EQ(engine.scenes().activeSceneName(), c.level);
    EXPECT_FALSE(renderer().preparing());
    // Nothing of the battle has been drawn yet: what is held was decoded ahead.
    const std::vector<std::string> held = renderer().cachedPictures();
    std::set<std::string> world;
    for (const std::string& p : held)
      if (p.rfind("worlds/", 0) == 0 && !before.count(p)) {
        EXPECT_EQ(p.rfind(c.world, 0), 0u) << p << " belongs to another world";
        world.insert(p);
      }
    for (const char* part : {"sky", "clouds", "far", "near", "ground_line"}) {
      const std::string name = std::string(c.world) + part;
      EXPECT_TRUE(world.count(name) || before.count(name)) << part << " was not decoded ahead";
    }
    EXPECT_FALSE(world.empty()) << "the battle's world was decoded ahead";
  }
}

}  // namespace
