#pragma once
// A headless engine with the animation service and an animation library that holds
// only what the test adds (the real content folder is not read).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim_controller.h"
#include "platform/anim_system.h"
#include "platform/engine.h"

namespace ww::testing {

class AnimFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    AnimationLibrary::Shared().Clear();
    AnimationLibrary::Shared().SetContentDir("/nonexistent-wallward-content");
    InstallAnimation(engine);
  }
  void TearDown() override {
    engine.world().DestroyEverything();
    AnimationLibrary::Shared().Clear();
    AnimationLibrary::Shared().SetContentDir("");
  }

  void AddAnimation(const std::string& text) {
    std::vector<DataProblem> problems;
    bool ok = AnimationLibrary::Shared().AddDocument(Json::parse(text), "test.json", problems);
    std::string all;
    for (auto& p : problems) all += p.ToString() + "\n";
    ASSERT_TRUE(ok) << all;
  }

  void Frames(int n, float dt = 1.0f / 60) { engine.Step(n, dt); }

  Engine engine;
};

}  // namespace ww::testing
