/*
 * Checks floating texts and the camera shake they must stay steady under, by stepping an engine
 * frame by frame. The Texts fixture loads a small scene with a pool, a canvas and a manager, and
 * follows ShowText through to the screen position. The Shake fixture builds just a camera and a
 * shaker in code. Frame counts rest on half a second taking 30 steps.
 */
#include <gtest/gtest.h>

#include "core/object_pool.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "presentation/floating_text.h"
#include "presentation/shake_camera.h"

using namespace wallward;

namespace {

class Texts : public ::testing::Test {
 protected:
  void SetUp() override {
    ww::Screen::SetSize(1280, 720);
    engine.SetContent(std::make_unique<ww::ContentLibrary>());
    std::vector<ww::DataProblem> problems;
    tmpl = engine.content()->AddTemplate(ww::Json::parse(R"({"name":"DamageText","components":[
        {"type":"RectTransform","sizeDelta":[80,30]},{"type":"Text","fontSize":30},
        {"type":"FloatingText","floatingText":{"ref":"."}}]})"),
                                         "fixture", problems);
    ASSERT_NE(tmpl, nullptr) << (problems.empty() ? "" : problems[0].ToString());
    // The pool preloads two texts, and the reuse test depends on that number: its third text has
    // to take over the first object.
    engine.content()->AddScene("Battle", ww::Json::parse(R"({"objects":[
        {"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],
         "components":[{"type":"Camera","orthographicSize":5}]},
        {"name":"Canvas","components":[{"type":"Canvas"},{"type":"RectTransform"}],
         "children":[{"name":"Texts","components":[{"type":"RectTransform"}]}]},
        {"name":"Pool","components":[{"type":"SpawnSystemHelper","objectsToPreload":[{"template":"DamageText"}],
                                       "objectsToPreloadTimes":[2]}]},
        {"name":"FloatingTexts","components":[{"type":"FloatingTextManager","FloatingText":{"template":"DamageText"},
                                               "FloatTextParent":{"ref":"Canvas/Texts"}}]}]})"));
    ASSERT_TRUE(engine.scenes().SwitchNow("Battle"));
    engine.Step(1);
    // The tests use Instance without checking it; a fatal failure here keeps their bodies from
    // running.
    ASSERT_TRUE(FloatingTextManager::Instance);
  }
  static ww::Vec2 ScreenOf(ww::Vec2 world) {
    // Goes through the live camera, so the expected point moves along with a shake.
    ww::Vec3 s = ww::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  static ww::Vec2 CentreOf(ww::GameObject* go) { return go->GetComponent<ww::RectTransform>()->screenRect().center(); }

  ww::Engine engine;
  ww::GameObject* tmpl = nullptr;
};

TEST_F(Texts, ShowsAPooledTextOverTheWorldPoint) {
  ww::GameObject* shown = FloatingTextManager::Instance->ShowText("12", {0, 1}, ww::Color::Red(), {2, 0}, -1);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->activeInHierarchy());
  EXPECT_EQ(shown->transform().parent()->gameObject()->name, "Texts");
  auto* text = shown->GetComponent<ww::Text>();
  EXPECT_EQ(text->text, "12");
  EXPECT_EQ(text->fontSize, 18);  // -1: the default size
  EXPECT_EQ(text->color, ww::Color::Red());
  // The offset is added to the world point: {0, 1} + {2, 0} = {2, 1}.
  EXPECT_EQ(shown->GetComponent<FloatingText>()->currentPos, (ww::Vec2{2, 1}));
  ww::Vec2 c = CentreOf(shown), want = ScreenOf({2, 1});
  EXPECT_NEAR(c.x, want.x, 0.01f);
  EXPECT_NEAR(c.y, want.y, 0.01f);
}

TEST_F(Texts, ExplicitSizeIsKept) {
  ww::GameObject* shown = FloatingTextManager::Instance->ShowText("x", {0, 0}, ww::Color::White(), {0, 0}, 24);
  EXPECT_EQ(shown->GetComponent<ww::Text>()->fontSize, 24);
}

TEST_F(Texts, StaysOverItsPointWhileTheCameraShakes) {
  ww::GameObject* shown = FloatingTextManager::Instance->ShowText("7", {0, 0}, ww::Color::White(), {-3, 2}, -1);
  auto* shaker = ww::world().CreateObject("Shaker")->AddComponent<ShakeCamera>();
  shaker->cameraOrigin = {0, 0, -10};
  // Unlike in MakeShaker, the fields are filled after the component is added to an object that was
  // not switched off, and the shake is started by hand.
  shaker->strength = shaker->strengthDefault = {0.5f, 0.5f, 0};
  shaker->StartShake();
  for (int i = 0; i < 10; ++i) {
    engine.Step(1);
    ww::Vec2 c = CentreOf(shown), want = ScreenOf({-3, 2});
    EXPECT_NEAR(c.x, want.x, 0.01f) << i;
    EXPECT_NEAR(c.y, want.y, 0.01f) << i;
  }
  // Shows that the camera really moved; with a still camera the loop above would pass without
  // testing anything.
  EXPECT_NE(ww::Camera::main()->transform().position(), (ww::Vec3{0, 0, -10}));
}

TEST_F(Texts, TheOldestTextIsReusedAndUnpooledTemplatesShowNothing) {
  auto* m = FloatingTextManager::Instance.get();
  ww::GameObject* a = m->ShowText("1", {}, ww::Color::White(), {}, -1);
  ww::GameObject* b = m->ShowText("2", {}, ww::Color::White(), {}, -1);
  ww::GameObject* c = m->ShowText("3", {}, ww::Color::White(), {}, -1);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, c);
  EXPECT_EQ(c->GetComponent<ww::Text>()->text, "3");

  std::vector<ww::DataProblem> problems;
  // No pool preloads this template, so ShowText has no object to hand out and returns null.
  m->FloatingText = engine.content()->AddTemplate(ww::Json::parse(R"({"name":"Unpooled"})"), "fixture", problems);
  EXPECT_EQ(m->ShowText("x", {}, ww::Color::White(), {}, -1), nullptr);
  m->FloatingText = nullptr;
  EXPECT_EQ(m->ShowText("x", {}, ww::Color::White(), {}, -1), nullptr);
}

class Shake : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* cam = ww::world().CreateObject("Main Camera");
    cam->tag = "MainCamera";
    // Away from zero, so that a return to the origin of the shake can't be confused with a reset
    // to {0, 0}.
    cam->transform().setPosition({1, 2, -10});
    cam->AddComponent<ww::Camera>();
    camera = &cam->transform();
  }
  ShakeCamera* MakeShaker(float delay, bool active = true) {
    auto* go = ww::world().CreateObject("Boom");
    go->SetActive(false);  // creation hooks wait until the fields are set
    auto* s = go->AddComponent<ShakeCamera>();
    s->cameraOrigin = {1, 2, -10};
    s->strength = {0.2f, 0.2f, 0};
    s->delay = delay;
    if (active) go->SetActive(true);
    return s;
  }
  ww::Engine engine;
  ww::Transform* camera = nullptr;
};

TEST_F(Shake, AmplitudeDecaysEachFrameAndTheCameraReturnsToItsOrigin) {
  ShakeCamera* s = MakeShaker(0);
  engine.Step(1);  // the delay of 0 ends on this frame's routines, after Update
  ASSERT_TRUE(s->isShaking);
  float bound = 0.2f;
  for (int n = 0; n < 59; ++n) {
    engine.Step(1);
    ww::Vec3 off = camera->position() - ww::Vec3{1, 2, -10};
    EXPECT_LE(std::fabs(off.x), bound + 1e-5f) << n;
    EXPECT_LE(std::fabs(off.y), bound + 1e-5f) << n;
    EXPECT_FLOAT_EQ(off.z, 0.f);
    // The limit shrinks by a fifth per frame: 0.2, 0.16, 0.128 and so on. Near the end it is below
    // 1e-6, and the added 1e-5 absorbs the rounding of positions around 1 and 2.
    bound *= 0.8f;
  }
  engine.Step(3);
  EXPECT_FALSE(s->isShaking);
  // Compared exactly: the camera must be put back, not left at a last tiny offset.
  EXPECT_EQ(camera->position(), (ww::Vec3{1, 2, -10}));
}

TEST_F(Shake, WaitsForTheDelayAndRestartsOnEveryEnable) {
  ShakeCamera* s = MakeShaker(0.5f);
  // A delay of 0.5 is 30 frames, so frame 29 is still quiet and the next one starts the shake.
  engine.Step(29);
  EXPECT_FALSE(s->isShaking);
  engine.Step(1);
  EXPECT_TRUE(s->isShaking);
  // The shake lasts one second, about 60 frames, so 90 leave room to spare.
  engine.Step(90);
  EXPECT_FALSE(s->isShaking);
  s->gameObject()->SetActive(false);
  s->gameObject()->SetActive(true);
  engine.Step(29);
  EXPECT_FALSE(s->isShaking);
  engine.Step(1);
  EXPECT_TRUE(s->isShaking);
  // The first shake wore the strength down; the restart has to bring it back to the full 0.2.
  EXPECT_FLOAT_EQ(s->strength.x, 0.2f);
}

TEST_F(Shake, StartShakeDuringAShakeRestartsAtFullStrength) {
  ShakeCamera* s = MakeShaker(0);
  engine.Step(20);
  // One step goes to the delay and about 19 to the decay: 0.2 * 0.8^19 is roughly 0.003.
  EXPECT_LT(s->strength.x, 0.01f);
  s->StartShake();
  // No step lies between, so StartShake itself must restore strength and time.
  EXPECT_FLOAT_EQ(s->strength.x, 0.2f);
  EXPECT_FLOAT_EQ(s->shakeTime, 1.f);
}

}  // namespace
