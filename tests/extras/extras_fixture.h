#pragma once
// The game's real content and engine services, driven through the headless driver as
// a player or a script would: the memory scene and the puzzle panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/global_value.h"
#include "platform/app_services.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/headless_driver.h"

namespace extras_test {

class ShippedContent : public ::testing::Test {
 protected:
  ShippedContent() {
    auto lib = std::make_unique<ww::ContentLibrary>(WALLWARD_CONTENT_DIR);
    std::vector<ww::DataProblem> problems;
    lib->Open(problems);
    for (auto& p : problems) ADD_FAILURE() << p.ToString();
    engine.SetContent(std::move(lib));
    ww::AppOptions options;
    options.headless = true;
    options.contentDir = WALLWARD_CONTENT_DIR;
    ww::InstallServices(engine, options);
    driver = std::make_unique<ww::HeadlessDriver>(engine, 1.0f / 60);
    engine.platform().OverrideLanguage(false);
  }
  ~ShippedContent() override { engine.world().DestroyEverything(); }

  ww::Json Run(const std::string& line) {
    ww::Json r = driver->Execute(line);
    EXPECT_TRUE(r.value("ok", false)) << line << " -> " << r.dump();
    return r;
  }
  static std::string Quoted(const std::string& path) { return "\"" + path + "\""; }
  bool Active(const std::string& path) { return Run("active " + Quoted(path))["active"].get<bool>(); }
  ww::Json Get(const std::string& path, const std::string& component, const std::string& field) {
    return Run("get " + Quoted(path) + " " + component + " " + field)["value"];
  }
  int Coins() { return wallward::GlobalValue::SavedCoins(); }

  ww::Engine engine;
  std::unique_ptr<ww::HeadlessDriver> driver;
};

}  // namespace extras_test
