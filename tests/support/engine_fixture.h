#pragma once
// A fresh engine with an empty content library; scenes and templates come from JSON.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/content.h"
#include "platform/engine.h"

namespace wwtest {

class EngineTest : public ::testing::Test {
 protected:
  // The game's own project settings (layer names), with no templates or scenes.
  EngineTest() {
    auto lib = std::make_unique<ww::ContentLibrary>();
    std::ifstream in(std::string(WALLWARD_CONTENT_DIR) + "/project.json");
    if (in) lib->SetProject(ww::Json::parse(in));
    engine.SetContent(std::move(lib));
  }

  ww::ContentLibrary& content() { return *engine.content(); }
  ww::GameObject* AddTemplate(const std::string& json) {
    std::vector<ww::DataProblem> problems;
    ww::GameObject* t = content().AddTemplate(ww::Json::parse(json), "fixture", problems);
    for (auto& p : problems) ADD_FAILURE() << p.ToString();
    return t;
  }
  void AddScene(const std::string& name, const std::string& json) { content().AddScene(name, ww::Json::parse(json)); }
  void Switch(const std::string& name) {
    std::string err;
    ASSERT_TRUE(engine.scenes().SwitchNow(name, &err)) << err;
  }
  void Step(int frames = 1) { engine.Step(frames, 1.0f / 60); }
  // Steps until the scaled time reaches `t` (within half a frame).
  void StepUntil(double t) {
    while (engine.time().time + 1.0 / 120 < t) Step();
  }

  ww::Engine engine;
};

}  // namespace wwtest
