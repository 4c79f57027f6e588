/*
 * Checks the small visual behaviours of the game: fades and the black overlay, effects that switch
 * themselves off, rotation, camera fit, parallax, tutorial hints, label language, start-up
 * settings and bow aiming. A test builds its objects in the world of a fresh engine, advances it
 * by a counted number of frames and compares the state. A step without a length is a sixtieth of a
 * second, so frame counts stand for times, with a frame or two of slack around each deadline.
 * Objects whose components read their fields on being enabled are built inactive and switched on
 * last. Screen size and the animation library outlive an engine, so tests restore or reuse them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/global_value.h"
#include "platform/anim_controller.h"
#include "platform/anim_system.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "presentation/effect_helpers.h"
#include "presentation/fades.h"
#include "presentation/motion_helpers.h"
#include "presentation/screen_helpers.h"

using namespace wallward;

namespace {

// Runs fades on an object of its own.
class Runner : public ww::Component {};

// The curve is 3t² - 2t³, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625. Times outside 0 to 1 are
// clamped: 2 yields the end value and -1 the start value, also when the end is below the start.
TEST(Fades, SmoothStepEasesAndClamps) {
  EXPECT_FLOAT_EQ(MMFade::SmoothStep(0, 1, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(MMFade::SmoothStep(0, 1, 0.25f), 3 * 0.0625f - 2 * 0.015625f);
  EXPECT_FLOAT_EQ(MMFade::SmoothStep(1, 0, 2.f), 0.f);
  EXPECT_FLOAT_EQ(MMFade::SmoothStep(0.2f, 0.8f, -1.f), 0.2f);
}

// The fade lasts 0.5 s, or 30 frames. After 15 steps only 14 frames have counted, so t is 14/30
// and alpha about 0.45.
TEST(Fades, CanvasGroupEasesFrameByFrameAndLandsOnTheTarget) {
  ww::Engine engine;
  auto* go = ww::world().CreateObject("Panel");
  auto* group = go->AddComponent<ww::CanvasGroup>();
  auto* runner = go->AddComponent<Runner>();
  group->alpha = 0;
  runner->StartCoroutine(MMFade::FadeCanvasGroup(group, 0.5f, 1));
  EXPECT_FLOAT_EQ(group->alpha, 0.f);  // t = 0 on the first step
  float last = 0;
  for (int i = 0; i < 15; ++i) {
    engine.Step(1);
    // The first step still shows t = 0, so alpha can only be expected to grow from the second one
    // on.
    if (i > 0) {
      EXPECT_GT(group->alpha, last) << i;
    }
    last = group->alpha;
  }
  // Eased: slow at the ends, so half way in time is just under half way in alpha.
  EXPECT_NEAR(group->alpha, MMFade::SmoothStep(0, 1, 14.f / 30), 1e-3f);  // the start step adds no time
  // This makes 33 steps in all, enough to pass the 30 frames of the fade, and the final alpha must
  // be the target itself.
  engine.Step(18);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
}

// The runner sits on an object of its own, so destroying the panel does not take the coroutine's
// owner away and the fade has to notice the lost target itself.
TEST(Fades, ZeroDurationAndADestroyedTargetEndTheFade) {
  ww::Engine engine;
  auto* go = ww::world().CreateObject("Panel");
  auto* group = go->AddComponent<ww::CanvasGroup>();
  auto* runner = ww::world().CreateObject("Runner")->AddComponent<Runner>();
  // With time stopped, a frame adds 0 s to a fade of 0 s. Dividing the two would give NaN, and
  // waiting for time to pass would never end.
  engine.time().timeScale = 0;
  runner->StartCoroutine(MMFade::FadeCanvasGroup(group, 0, 0.25f));
  engine.Step(2);
  EXPECT_FLOAT_EQ(group->alpha, 0.25f);
  EXPECT_FALSE(std::isnan(group->alpha));
  engine.time().timeScale = 1;
  runner->StartCoroutine(MMFade::FadeCanvasGroup(group, 1, 1));
  ww::Destroy(go);
  engine.Step(5);
  EXPECT_EQ(engine.scheduler().runningCount(), 0u);
  // A null target must finish the fade within the starting call, as no step runs before the count
  // is read.
  runner->StartCoroutine(MMFade::FadeCanvasGroup(nullptr, 1, 1));
  EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

// Red, green and blue take the target's values at once, while alpha alone follows the curve. After
// 30 steps 29 of 60 frames have counted, which leaves alpha at about 0.525.
TEST(Fades, SpriteColourJumpsAndOnlyAlphaEases) {
  ww::Engine engine;
  auto* go = ww::world().CreateObject("Bar");
  auto* sprite = go->AddComponent<ww::SpriteRenderer>();
  auto* runner = go->AddComponent<Runner>();
  sprite->color = {1, 1, 1, 1};
  runner->StartCoroutine(MMFade::FadeSpriteRenderer(sprite, 1, ww::Color{1, 0, 0, 0}));
  engine.Step(30);
  EXPECT_FLOAT_EQ(sprite->color.g, 0.f);
  EXPECT_FLOAT_EQ(sprite->color.b, 0.f);
  EXPECT_NEAR(sprite->color.a, 1 - MMFade::SmoothStep(0, 1, 29.f / 60), 1e-3f);
  engine.Step(33);
  // Exact equality holds because the end of the fade lands on the target colour and not on a value
  // rounded near it.
  EXPECT_EQ(sprite->color, (ww::Color{1, 0, 0, 0}));
}

// Puts the overlay, its canvas group and its image on one object, the way the component expects to
// find them through its two fields.
class Overlay : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* go = ww::world().CreateObject("BlackScreen");
    group = go->AddComponent<ww::CanvasGroup>();
    image = go->AddComponent<ww::Image>();
    // Starts white so that the black seen later must have been written by the overlay.
    image->color = ww::Color::White();
    screen = go->AddComponent<BlackScreenUI>();
    screen->canvas = group;
    screen->image = image;
  }
  ww::Engine engine;
  ww::CanvasGroup* group = nullptr;
  ww::Image* image = nullptr;
  BlackScreenUI* screen = nullptr;
};

// Hide has to take over from the Show of the same frame: alpha jumps to 1 and only falls from
// there. Were both fades left running, they would write alpha in turn and the screen would
// flicker.
TEST_F(Overlay, ShowThenHideInOneFrameIsAFlashThatClears) {
  EXPECT_EQ(BlackScreenUI::instance.get(), screen);
  screen->Show(0.3f);
  screen->Hide(0.3f);
  EXPECT_EQ(image->color, ww::Color::Black());
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  float last = 1;
  for (int i = 0; i < 30; ++i) {
    engine.Step(1);
    EXPECT_LE(group->alpha, last + 1e-6f) << i;  // never darkens again
    last = group->alpha;
  }
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
}

// Hide ends after 12 frames and Show would end after 60. Stepping 90 frames passes both, so a Show
// left running would leave alpha at 1.
TEST_F(Overlay, LongerEarlierFadeDoesNotWinAfterTheLaterEnds) {
  screen->Show(1.0f);
  screen->Hide(0.2f);
  engine.Step(90);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
}

// Without a Hide, the fade in starts from 0 and is complete within 40 frames, as 0.5 s is 30. Once
// canvas is null, Hide must leave the old group untouched at 1.
TEST_F(Overlay, ShowFadesInAndWithoutAGroupNothingHappens) {
  screen->Show(0.5f);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  engine.Step(40);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  screen->canvas = nullptr;
  screen->Hide(0.5f);
  engine.Step(40);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
}

// The helper looks only every timeDisable seconds, so an effect goes at the first look after its
// last particle. Particles living 1.2 s outlast the looks at 0.5 and 1.0 and are gone at 1.5.
TEST(EffectHelpers, ParticleEffectIsDeactivatedAtTheFirstCheckAfterItsParticlesDied) {
  ww::Engine engine;
  ww::InstallAnimation(engine);
  auto* go = ww::world().CreateObject("Hit");
  go->SetActive(false);
  auto* ps = go->AddComponent<ww::ParticleSystem>();
  ps->looping = false;
  ps->duration = 0.1f;
  // A rate of 0 leaves Emit as the only source of particles, which keeps their end time known.
  ps->rate = 0;
  ps->lifetimeMin = ps->lifetimeMax = 1.2f;
  ps->Emit(5);
  auto* helper = go->AddComponent<AutoDisableParticleSystemHelper>();
  helper->timeDisable = 0.5f;
  go->SetActive(true);
  ps->Emit(5);
  engine.Step(89);  // 1.48 s: the 0.5 and 1.0 checks saw live particles
  EXPECT_TRUE(go->activeSelf());
  engine.Step(2);  // the 1.5 s check
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FALSE(go->isDestroyed());
}

// There is no particle system on this object, so nothing is alive to hold it back and it goes
// within 31 frames.
TEST(EffectHelpers, DestroysInsteadWhenAsked) {
  ww::Engine engine;
  ww::InstallAnimation(engine);
  auto* go = ww::world().CreateObject("Smoke");
  go->SetActive(false);
  go->AddComponent<AutoDisableParticleSystemHelper>()->OnlyDeactivate = false;
  go->SetActive(true);
  // The raw pointer must not be used once the object is destroyed, so the test asks a Ref, which
  // then reads as empty.
  ww::Ref<ww::GameObject> ref(go);
  engine.Step(31);
  EXPECT_FALSE(ref);
}

// Builds a one-shot effect whose clip lasts 0.5 s, or 30 frames. Enabling it draws a scale and a
// picture and starts its timer, so the object stays inactive until its fields are filled.
class OneShot : public ::testing::Test {
 protected:
  void SetUp() override {
    ww::InstallAnimation(engine);
    std::vector<ww::DataProblem> problems;
    // The library is the process's: an earlier test of this binary may have added it.
    if (!ww::AnimationLibrary::Shared().FindController("VfxHitTest")) {
      ASSERT_TRUE(
          ww::AnimationLibrary::Shared().AddDocument(ww::Json::parse(R"({"clips":[{"name":"vfxHitClip","length":0.5}],
                           "controllers":[{"name":"VfxHitTest","states":[{"name":"Play","clip":"vfxHitClip"}]}]})"),
                                                     "fixture", problems));
    }
    auto* go = ww::world().CreateObject("Slash");
    go->SetActive(false);
    // A depth of 3 lies outside the 0.5 to 1 range of the random scale, so a test can tell whether
    // z was left alone.
    go->transform().setLocalScale({1, 1, 3});
    go->AddComponent<ww::Animator>()->controller = "VfxHitTest";
    sprite = go->AddComponent<ww::SpriteRenderer>();
    fx = go->AddComponent<AnimDisableAuto>();
    fx->clipName = "vfxHitClip";
    fx->SpriteRandom = sprite;
    fx->RandomSprite = {"fx/a", "fx/b"};
    go->SetActive(true);
  }
  ww::Engine engine;
  ww::SpriteRenderer* sprite = nullptr;
  AnimDisableAuto* fx = nullptr;
};

// The clip's length sets the lifetime: the object is still active after 29 frames and off after
// 31. An unknown clip name or a null animator yields a length of 0.
TEST_F(OneShot, DisablesAfterItsClipWithARandomScaleAndPicture) {
  EXPECT_FLOAT_EQ(AnimationHelper::getAnimationLength(fx->anim.get(), "vfxHitClip"), 0.5f);
  EXPECT_FLOAT_EQ(AnimationHelper::getAnimationLength(fx->anim.get(), "missing"), 0.f);
  EXPECT_FLOAT_EQ(AnimationHelper::getAnimationLength(nullptr, "vfxHitClip"), 0.f);
  ww::Vec3 s = fx->transform().localScale();
  EXPECT_GE(s.x, 0.5f);
  EXPECT_LE(s.x, 1.f);
  EXPECT_GE(s.y, 0.5f);
  EXPECT_LE(s.y, 1.f);
  EXPECT_FLOAT_EQ(s.z, 3.f);  // depth kept from creation
  EXPECT_TRUE(sprite->sprite == "fx/a" || sprite->sprite == "fx/b");
  engine.Step(29);
  EXPECT_TRUE(fx->gameObject()->activeSelf());
  engine.Step(2);
  EXPECT_FALSE(fx->gameObject()->activeSelf());
}

// The second enabling must start a full 30 frames again. After 20 + 20 frames the first timer
// would have fired, but the new one is at 20, and 11 more bring it to its end.
TEST_F(OneShot, ReEnablingRestartsTheTimer) {
  engine.Step(20);
  // Kept to show that the random scale is drawn anew at each enabling and not just once.
  ww::Vec3 before = fx->transform().localScale();
  fx->gameObject()->SetActive(false);
  fx->gameObject()->SetActive(true);
  ww::Vec3 after = fx->transform().localScale();
  EXPECT_FALSE(before == after);
  engine.Step(20);  // past the first timer's end
  EXPECT_TRUE(fx->gameObject()->activeSelf());
  engine.Step(11);
  EXPECT_FALSE(fx->gameObject()->activeSelf());
}

// Auto_Rotate turns by 400 degrees a second, and -400 read as an angle from 0 to 360 is 320.
// RotateAround turns by a fixed angle per frame: 30 frames at speed 2 make 60 degrees, so its pace
// changes with the frame rate.
TEST(Motion, AutoRotateUsesFrameTimeAndRotateAroundDoesNot) {
  ww::Engine engine;
  auto* spinner = ww::world().CreateObject("Saw")->AddComponent<Auto_Rotate>();
  auto* cw = ww::world().CreateObject("Cw")->AddComponent<RotateAround>();
  auto* ccw = ww::world().CreateObject("Ccw")->AddComponent<RotateAround>();
  ccw->rotateType = RotateType::CClk;
  ccw->speed = -2;  // the sign of the speed does not matter
  auto* stopped = ww::world().CreateObject("Stopped")->AddComponent<RotateAround>();
  stopped->isStop = true;
  engine.Step(30, 1.0f / 30);  // one second at 30 frames per second
  EXPECT_NEAR(spinner->transform().eulerAngles().z, 360.f - 400.f + 360.f, 0.05f);
  EXPECT_NEAR(cw->transform().eulerAngles().z, 360.f - 15.f, 0.01f);
  EXPECT_NEAR(ccw->transform().eulerAngles().z, 60.f, 0.01f);
  EXPECT_NEAR(stopped->transform().eulerAngles().z, 0.f, 1e-4f);
  EXPECT_NE(dynamic_cast<IListener*>(cw), nullptr);
}

// Half the width is fixed at 9 units and the camera's size is half the height, so size = 9 * h /
// w. For 2400x1080 that is 9 * 0.45 = 4.05.
TEST(Motion, FixedWidthCameraKeepsEighteenUnitsAcross) {
  struct Case {
    int w, h;
    float size;
  };
  for (Case c : {Case{1920, 1080, 9.f * 1080 / 1920}, Case{2400, 1080, 4.05f}, Case{1280, 720, 5.0625f}}) {
    ww::Engine engine;
    ww::Screen::SetSize(c.w, c.h);
    auto* go = ww::world().CreateObject("Main Camera");
    auto* cam = go->AddComponent<ww::Camera>();
    go->AddComponent<FixedWidthCamera>();
    engine.Step(1);
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-4f) << c.w << "x" << c.h;
    EXPECT_NEAR(cam->visibleSize().x, 18.f, 1e-3f);
  }
  // The screen size is shared by the whole process, so it is put back for the tests that follow.
  ww::Screen::SetSize(1280, 720);
}

// With a floor on the height, a wide phone sees more across instead of a thinner strip;
// the camera follows the screen when it changes shape.
TEST(Motion, FixedWidthCameraKeepsItsHeightFloorAndFollowsTheScreen) {
  ww::Engine engine;
  ww::Screen::SetSize(1920, 1080);
  auto* go = ww::world().CreateObject("Main Camera");
  auto* cam = go->AddComponent<ww::Camera>();
  auto* fit = go->AddComponent<FixedWidthCamera>();
  fit->sizeSort = 17.2f;
  fit->minHalfHeight = 8.5f;
  struct Case {
    int w, h;
    float across, up;
  };
  // Half the width is 17.2, so 1920x1080 gives a half height of 9.675, or 19.35 up. At 2340x1080
  // it would be 7.94, below the floor of 8.5, so the height becomes 17 and the width 17 * 2340 /
  // 1080 = 36.83.
  for (Case c : {Case{1920, 1080, 34.4f, 19.35f}, Case{1024, 768, 34.4f, 25.8f}, Case{2340, 1080, 36.83f, 17.f},
                 Case{2520, 1080, 39.67f, 17.f}}) {
    // The same camera goes through all the rows, so each new size must be picked up while running
    // and not just at the start.
    ww::Screen::SetSize(c.w, c.h);
    engine.Step(1);
    EXPECT_NEAR(cam->visibleSize().x, c.across, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(cam->visibleSize().y, c.up, 0.01f) << c.w << "x" << c.h;
  }
  ww::Screen::SetSize(1280, 720);
}

// The far layer moves 0.1 a second and the middle one 0.2, and only x may change. The allowed
// errors equal 0.03 s of scrolling, as physics steps need not line up with frames.
TEST(Motion, ParallaxScrollsEachLayerAtItsSpeedAndWraps) {
  ww::Engine engine;
  auto* cam = ww::world().CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<ww::Camera>();
  auto* go = ww::world().CreateObject("Background");
  auto* far = go->AddComponent<ww::SpriteRenderer>();
  far->textureOffset.y = 0.25f;
  auto* mid = go->AddComponent<ww::SpriteRenderer>();
  auto* bg = go->AddComponent<BackGroundControllerX>();
  bg->Background = far;
  bg->Midground = mid;
  engine.Step(60);  // one second of physics steps
  EXPECT_NEAR(far->textureOffset.x, 0.1f, 0.003f);
  EXPECT_FLOAT_EQ(far->textureOffset.y, 0.25f);
  EXPECT_NEAR(mid->textureOffset.x, 0.2f, 0.006f);
  engine.Step(60 * 9);
  EXPECT_LT(far->textureOffset.x, 0.01f + 0.003f);  // 1.0 wrapped to 0

  // Following the camera instead.
  bg->autoScrolling = false;
  bg->timeBase = 1;
  // In this mode the offset comes from the camera's x times the layer's speed: 2.5 * 0.1 = 0.25
  // and 2.5 * 0.2 = 0.5.
  cam->transform().setPosition({2.5f, 0, -10});
  engine.Step(1);
  EXPECT_NEAR(far->textureOffset.x, 0.25f, 1e-4f);
  EXPECT_NEAR(mid->textureOffset.x, 0.5f, 1e-4f);
}

// Having passed level 3, the player still gets the full hint. It is hidden after 59 frames and
// shown after 61, on either side of the 1 s delay. Showing it stops time, reveals the button and
// records the preference.
TEST(Hints, TutorialShowsAfterItsDelayForEarlyPlayersAndStopsTime) {
  ww::Engine engine;
  GlobalValue::LevelPass(3);
  auto* panel = ww::world().CreateObject("Tutorial");
  auto* group = panel->AddComponent<ww::CanvasGroup>();
  auto* hint = ww::world().CreateObject("Hint");
  hint->SetActive(false);
  auto* impulse = ww::world().CreateObject("Impulse");
  impulse->SetActive(false);
  auto* tut = panel->AddComponent<Tutorial>();
  tut->canvasG = group;
  tut->objTutorial = hint;
  tut->objButtonImpulse = impulse;
  tut->timeDelay = 1;
  engine.Step(1);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  engine.Step(58);
  EXPECT_FALSE(hint->activeSelf());
  engine.Step(2);
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_TRUE(impulse->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  EXPECT_FLOAT_EQ(ww::Time::timeScale(), 0.f);
  EXPECT_EQ(ww::prefs().GetInt("isChangeSpeed"), 1);
}

// At level 8 the button appears but the hint stays off and time keeps running. No canvas group is
// assigned here, so the component has to cope without one, and 13 s are enough for its default
// delay.
TEST(Hints, LaterPlayersGetOnlyTheButtonAndNoPause) {
  ww::Engine engine;
  GlobalValue::LevelPass(8);
  auto* hint = ww::world().CreateObject("Hint");
  hint->SetActive(false);
  auto* impulse = ww::world().CreateObject("Impulse");
  impulse->SetActive(false);
  auto* tut = ww::world().CreateObject("Tutorial")->AddComponent<Tutorial>();
  tut->objTutorial = hint;
  tut->objButtonImpulse = impulse;
  engine.Step(60 * 13);
  EXPECT_TRUE(impulse->activeSelf());
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_FLOAT_EQ(ww::Time::timeScale(), 1.f);
}

// Passing the first level is enough for CloseTutorial to switch its object off. DisableDialog
// hides the dialog of a level already passed, and lets that of a level still ahead stand until its
// timer destroys it.
TEST(Hints, CloseTutorialAndDisableDialogFollowProgress) {
  struct Case {
    int levelPass;
    bool closeTutorialShown;
  };
  for (Case c : {Case{0, true}, Case{1, false}}) {
    ww::Engine engine;
    GlobalValue::LevelPass(c.levelPass);
    auto* go = ww::world().CreateObject("Hint");
    go->AddComponent<CloseTutorial>();
    engine.Step(1);
    EXPECT_EQ(go->activeSelf(), c.closeTutorialShown) << c.levelPass;
  }
  ww::Engine engine;
  GlobalValue::LevelPass(5);
  auto* seen = ww::world().CreateObject("Seen");
  auto* d1 = seen->AddComponent<DisableDialog>();
  d1->myCurrentLevel = 5;
  d1->isDisabledDialog = true;
  auto* fresh = ww::world().CreateObject("Fresh");
  auto* d2 = fresh->AddComponent<DisableDialog>();
  d2->myCurrentLevel = 6;
  d2->isDisabledDialog = true;
  d2->timeToDestroy = 1;
  // The fresh dialog is destroyed, not just hidden, so its pointer cannot be asked afterwards and
  // a Ref stands in for it.
  ww::Ref<ww::GameObject> freshRef(fresh);
  engine.Step(1);
  EXPECT_FALSE(seen->activeSelf());
  EXPECT_TRUE(freshRef);
  engine.Step(61);
  EXPECT_FALSE(freshRef);
}

// The language is set before the component's first frame, when the label receives its text. The
// second pair of texts has no label, and that must not keep the first from being filled.
TEST(Language, PortugueseDevicesGetThePortugueseTexts) {
  for (bool pt : {true, false}) {
    ww::Engine engine;
    engine.platform().OverrideLanguage(pt);
    auto* go = ww::world().CreateObject("Label");
    auto* text = go->AddComponent<ww::Text>();
    auto* lc = go->AddComponent<LanguageController>();
    lc->PTtext1 = "Jogar";
    lc->ENtext1 = "Play";
    lc->PTtext2 = "Loja";
    lc->ENtext2 = "Shop";
    lc->text1 = text;  // only one of the two elements exists
    engine.Step(1);
    EXPECT_EQ(text->text, pt ? "Jogar" : "Play");
  }
}

// No step is run, so adding the component must apply the settings at once. The rate begins at 30
// so that 60 can only come from the component, and the screen is kept on for Android alone.
TEST(StartUp, AsksForSixtyFramesAndKeepsPhonesAwake) {
  for (bool android : {false, true}) {
    ww::Engine engine;
    engine.platform().targetFrameRate = 30;
    engine.platform().OverrideAndroid(android);
    ww::world().CreateObject("Settings")->AddComponent<Analytics>();
    EXPECT_EQ(engine.platform().targetFrameRate, 60);
    EXPECT_EQ(engine.platform().keepScreenOn, android);
  }
}

// The bone position is local to the archer, so the target has the archer's own place taken off:
// (5, 4) - (3, 1) = (2, 3).
TEST(Aiming, TheBowBoneFollowsTheTargetRelativeToTheArcher) {
  ww::Engine engine;
  ww::InstallAnimation(engine);
  auto* archer = ww::world().CreateObject("Archer");
  archer->SetActive(false);
  archer->transform().setPosition({3, 1, 0});
  auto* figure = archer->AddComponent<ww::SkeletonFigure>();
  // The bones are in place before the archer is activated, because the component looks up boneName
  // among them and keeps the index, here 1 for "aim".
  figure->bones.push_back({});
  figure->bones[0].name = "root";
  figure->bones.push_back({});
  figure->bones[1].name = "aim";
  figure->bones[1].parent = "root";
  auto* ik = archer->AddComponent<PlayerSetIKPosition>();
  ik->boneName = "aim";
  archer->SetActive(true);
  engine.Step(1);
  EXPECT_EQ(ik->bone, 1);
  ik->SetAnimIK({5, 4, 0});
  EXPECT_EQ(ik->targetPosition, (ww::Vec3{2, 3, 0}));
  // SetAnimIK only stores the offset; the bone itself is moved during the next frame.
  engine.Step(1);
  EXPECT_EQ(figure->GetBoneLocalPosition(1), (ww::Vec2{2, 3}));
}

}  // namespace
