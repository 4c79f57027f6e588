// Art per scene over the shipped scenes: a switch keeps the pictures the new scene and the
// one just left name and lets go of the rest, so going back and forth does not make the renderer's cache grow.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/sprite.h"
#include "platform/ui_widgets.h"
#include "support/shipped_game.h"

namespace {

class SceneArt : public testsupport::ShippedGame {
 protected:
  ww::Renderer& renderer() { return *engine.service<ww::Renderer>(); }
  std::set<std::string> Cached() {
    std::vector<std::string> v = renderer().cachedPictures();
    return {v.begin(), v.end()};
  }
  // Opens the scene and draws a frame of it; answers the pictures held after the drawing.
  std::set<std::string> Visit(const std::string& scene) {
    Run("load " + scene);
    Run("step 2");
    ww::FrameImage frame;
    EXPECT_TRUE(renderer().Capture(frame));
    return Cached();
  }
  // Every picture the scene's objects name, hidden ones included.
  std::set<std::string> Named() {
    std::set<std::string> names;
    for (auto* s : engine.world().FindObjectsOfType<ww::SpriteRenderer>(true)) names.insert(s->sprite);
    for (auto* i : engine.world().FindObjectsOfType<ww::Image>(true)) names.insert(i->sprite);
    return names;
  }
};

TEST_F(SceneArt, ASwitchLetsGoOfTheArtNeitherTheNewSceneNorTheOneLeftUsesAndKeepsWhatTheyShare) {
  const std::set<std::string> menu = Visit("Menu");
  ASSERT_FALSE(menu.empty());
  const std::set<std::string> battle = Visit("163");
  std::set<std::string> battleOnly, shared;
  for (const std::string& n : battle) (menu.count(n) ? shared : battleOnly).insert(n);
  ASSERT_FALSE(battleOnly.empty()) << "the battle draws pictures the menu does not";

  // Back in the menu, the battle just left stays ready (a player often plays it again).
  Run("load Menu");
  const std::set<std::string> named = Named(), held = Cached();
  for (const std::string& n : held)
    EXPECT_TRUE(named.count(n) || battle.count(n)) << n << " stays loaded though neither scene uses it";
  for (const std::string& n : battleOnly) EXPECT_TRUE(held.count(n)) << n << " was let go one switch early";
  int sharedKept = 0;
  for (const std::string& n : shared)
    if (named.count(n)) {
      EXPECT_TRUE(held.count(n)) << n << " is used by both scenes and was let go";
      ++sharedKept;
    }
  EXPECT_GT(sharedKept, 0) << "the two scenes share some art";

  // One switch later, what only the battle used is gone.
  Run("load Menu");
  const std::set<std::string> after = Cached(), namedNow = Named();
  for (const std::string& n : after)
    EXPECT_TRUE(namedNow.count(n)) << n << " stays loaded though the menu does not use it";
  for (const std::string& n : battleOnly)
    EXPECT_TRUE(namedNow.count(n) || !after.count(n)) << n << " is the battle's only and stays loaded";
}

TEST_F(SceneArt, ManySwitchesDoNotGrowTheCache) {
  Visit("Menu");
  Visit("163");
  const size_t menuPictures = Visit("Menu").size(), menuItems = renderer().cachedArtCount();
  for (int i = 0; i < 10; ++i) {
    Visit("163");
    EXPECT_EQ(Visit("Menu").size(), menuPictures) << "round " << i;
    EXPECT_LE(renderer().cachedArtCount(), menuItems) << "round " << i;
  }
}

}  // namespace
