/*
 * Plays a splash scene and checks when it passes control to the next scene. The fixture registers
 * two tiny in-memory scenes in an engine of its own; Open must run first, because it loads the
 * splash and fills the flash pointer. Time moves only when a test steps frames, 60 to the second,
 * so delays are checked to the frame. The ShippedSplash tests then use the real content: once
 * through the engine, once through the validator, and once through the whole headless app fed with
 * text commands.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <sstream>

#include "core/global_value.h"
#include "extras/flash_scene.h"
#include "platform/app_runner.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/ui_widgets.h"

using namespace wallward;

namespace {

class Splash : public ::testing::Test {
 protected:
  void Open(float delay) {
    engine.SetContent(std::make_unique<ww::ContentLibrary>());
    ww::Json splash = {
        {"objects",
         {{{"name", "Flash"}, {"components", {{{"type", "FlashScene"}, {"sceneLoad", "Next"}, {"delay", delay}}}}}}}};
    engine.content()->AddScene("Splash", splash);
    engine.content()->AddScene("Next", ww::Json::parse(R"({"objects":[{"name":"Arrived"}]})"));
    ASSERT_TRUE(engine.scenes().SwitchNow("Splash"));
    flash = ww::world().FindObjectOfType<FlashScene>();
    ASSERT_NE(flash, nullptr);
  }
  ww::Engine engine;
  FlashScene* flash = nullptr;
};

TEST_F(Splash, StartsLoadingAfterTheDelayNotEarlier) {
  Open(2);
  // 119 frames are 1.98 s, one frame short of the delay.
  engine.Step(119);
  EXPECT_FALSE(flash->loading());
  engine.Step(1);  // 2 s of frames
  ASSERT_TRUE(flash->loading());
  EXPECT_EQ(flash->loading()->sceneName(), "Next");
  // Loading takes frames of its own, so the switch is checked a little later.
  engine.Step(20);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Next");
  EXPECT_NE(ww::world().Find("Arrived"), nullptr);
}

TEST_F(Splash, ZeroDelayStartsOnTheNextFrame) {
  Open(0);
  EXPECT_FALSE(flash->loading());
  engine.Step(1);
  EXPECT_TRUE(flash->loading());
}

TEST_F(Splash, DelayIsScaledTime) {
  Open(1);
  engine.time().timeScale = 0;  // paused
  // Twice the delay in frames, yet no scaled time passes.
  engine.Step(120);
  EXPECT_FALSE(flash->loading());
  engine.time().timeScale = 1;
  engine.Step(60);
  EXPECT_TRUE(flash->loading());
}

TEST_F(Splash, AnUnknownSceneLeavesTheSplashShowing) {
  Open(0);
  // Changed before the first frame, so the load that starts there already uses the unknown name.
  flash->sceneLoad = "NoSuchScene";
  engine.Step(30);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Splash");
}

// The shipped content: the game opens at "Logo" and reaches "Menu" after two seconds.
TEST(ShippedSplash, LogoForwardsToMenu) {
  ww::Engine engine;
  engine.SetContent(std::make_unique<ww::ContentLibrary>(WALLWARD_CONTENT_DIR));
  std::vector<ww::DataProblem> problems;
  ASSERT_TRUE(engine.content()->Open(problems));
  ASSERT_TRUE(engine.scenes().SwitchNow("Logo"));
  // 110 frames are 1.83 s; the 40 after them reach 2.5 s, which leaves room for the load.
  engine.Step(110);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Logo");
  engine.Step(40);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Menu");
  EXPECT_EQ(ww::prefs().GetInt("currentWord"), 1);  // start-up keys were made on the way
}

}  // namespace

namespace {

TEST(ShippedSplash, ScenesValidate) {
  ww::Engine engine;
  engine.SetContent(std::make_unique<ww::ContentLibrary>(WALLWARD_CONTENT_DIR));
  std::vector<ww::DataProblem> problems;
  ASSERT_TRUE(engine.content()->Open(problems));
  EXPECT_TRUE(engine.content()->ValidateAll(problems));
  // Each problem becomes its own failure, even if the call above returned true.
  for (auto& p : problems) ADD_FAILURE() << p.ToString();
}

// The game as the command line starts it, headless and driven: it opens at the
// splash by default and is at the menu once the splash's two seconds are over.
TEST(ShippedSplash, TheHeadlessGameOpensAtTheSplashAndReachesTheMenu) {
  // The process id keeps parallel runs from sharing a store.
  std::string store = ::testing::TempDir() + "wallward_splash_run-" + std::to_string(::getpid()) + ".db";
  std::filesystem::remove(store);
  ww::CommandLine cl = ww::ParseCommandLine({"--headless", "--drive", "--store", store});
  ASSERT_TRUE(cl.error.empty()) << cl.error;
  std::istringstream in("scene\nrun 1.9\nscene\nrun 0.6\nscene\nquit\n");
  std::ostringstream out, err;
  EXPECT_EQ(ww::RunApp(cl, in, out, err), 0) << err.str();
  std::vector<std::string> scenes;
  std::istringstream answers(out.str());
  for (std::string line; std::getline(answers, line);) {
    ww::Json a = ww::Json::parse(line);
    EXPECT_TRUE(a.value("ok", false)) << line;
    if (a.contains("scene")) scenes.push_back(a["scene"]);
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Logo", "Logo", "Menu"}));
  // This static outlives the run, so it is set for the tests that follow.
  GlobalValue::levelPlaying = 1;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store + suffix);
}

}  // namespace
