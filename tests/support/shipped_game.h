#pragma once
// The game as it ships, headless, for tests that play its scenes through the driver: the
// content under content/ (a problem in it fails the test), every engine service, a
// headless driver at 60 frames a second, English texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app_services.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/headless_driver.h"

namespace testsupport {

class ShippedGame : public ::testing::Test {
 protected:
  ShippedGame() {
    auto lib = std::make_unique<ww::ContentLibrary>(WALLWARD_CONTENT_DIR);
    std::vector<ww::DataProblem> problems;
    lib->Open(problems);
    for (auto& p : problems) ADD_FAILURE() << p.ToString();
    engine.SetContent(std::move(lib));
    ww::AppOptions options;
    options.headless = true;
    options.contentDir = WALLWARD_CONTENT_DIR;
    ww::InstallServices(engine, options);
    engine.platform().OverrideLanguage(false);
    driver = std::make_unique<ww::HeadlessDriver>(engine, 1.0f / 60);
  }
  ~ShippedGame() override { engine.world().DestroyEverything(); }

  // One driver command that must succeed.
  ww::Json Run(const std::string& line) {
    ww::Json r = driver->Execute(line);
    EXPECT_TRUE(r.value("ok", false)) << line << " -> " << r.dump();
    return r;
  }

  ww::Engine engine;
  std::unique_ptr<ww::HeadlessDriver> driver;
};

}  // namespace testsupport
