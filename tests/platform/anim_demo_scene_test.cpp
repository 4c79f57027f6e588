// The demo scene with every service the app installs: figures and particles reach
// the renderer's frame list, and the arrow rain hits the target through the physics
// world's line cast.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/anim_controller.h"
#include "platform/animator.h"
#include "platform/app_services.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/particle_system.h"
#include "platform/render.h"

namespace ww {
namespace {

// Keeps one entry per call, so an object struck several times appears several times and the test
// can check both who was hit and that nothing else was.
class HitCounter : public Component, public IParticleCollisionHandler {
 public:
  std::vector<std::string> names;
  void OnParticleCollision(GameObject* other) override { names.push_back(other->name); }
};

TEST(AnimationDemoScene, FiguresAndEffectsAreDrawnAndTheRainHitsThroughPhysics) {
  AnimationLibrary::Shared().Clear();
  AnimationLibrary::Shared().SetContentDir(WALLWARD_CONTENT_DIR);
  // The library and the collision query are shared by the whole process, so whatever an earlier
  // test left there goes before this engine installs its services. With the query reset, the hits
  // come from what InstallServices puts in.
  ResetParticleCollisionQuery();
  {
    Engine engine;
    auto content = std::make_unique<ContentLibrary>(WALLWARD_CONTENT_DIR);
    std::vector<DataProblem> problems;
    ASSERT_TRUE(content->Open(problems));
    engine.SetContent(std::move(content));
    AppOptions opts;
    opts.headless = true;
    opts.contentDir = WALLWARD_CONTENT_DIR;
    InstallServices(engine, opts);
    std::string why;
    ASSERT_TRUE(engine.scenes().SwitchNow("AnimationDemo", &why)) << why;
    GameObject* rain = engine.world().Find("ArrowRain");
    ASSERT_NE(rain, nullptr);
    // Added after the switch, because the scene's objects do not exist before it, and ahead of the
    // first step, so no hit is missed.
    auto* hits = rain->AddComponent<HitCounter>();

    engine.Step(150);  // 2.5 s
    // Taken after the steps, so it holds what the last frame drew.
    const DrawList& frame = Renderer::current()->drawList();
    auto count = [&](const std::string& texture) {
      return std::count_if(frame.sprites.begin(), frame.sprites.end(),
                           [&](const SpriteDraw& s) { return s.texture == texture; });
    };
    EXPECT_EQ(count("animation/body"), 5);  // one per figure
    EXPECT_EQ(count("animation/sword"), 5);
    EXPECT_GT(count("demo/arrow"), 0);    // rain in the air
    EXPECT_GT(frame.shapes.size(), 10u);  // smoke and sparks
    ASSERT_FALSE(hits->names.empty());
    for (const std::string& n : hits->names) EXPECT_TRUE(n == "Target" || n == "Ground") << n;
    EXPECT_NE(std::find(hits->names.begin(), hits->names.end(), "Target"), hits->names.end());

    // Each figure shows its state.
    auto state = [&](const char* figure) {
      return engine.world().Find(figure)->GetComponent<Animator>()->currentStateName();
    };
    EXPECT_EQ(state("Idle"), "Idle");
    EXPECT_EQ(state("Walk"), "Walk");
    EXPECT_EQ(state("Die"), "Die");
    engine.world().DestroyEverything();
  }
  // The engine is gone by now, but the screen size and the library outlive it, so they are put
  // back for the tests that follow.
  Screen::SetSize(1280, 720);
  AnimationLibrary::Shared().Clear();
  AnimationLibrary::Shared().SetContentDir("");
}

}  // namespace
}  // namespace ww
