/*
 * Checks the camera against a live engine: finding the main camera by tag, converting between
 * world, screen and viewport points, and fitting a fixed width. The fixture builds one tagged
 * orthographic camera on a 1280x720 screen, centred on (2, 1) with half height 5, and the expected
 * numbers follow from those values. Screen size is static state that outlives a case, so the
 * fixture sets it both before and after each one.
 */
#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/engine.h"

namespace ww {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1280, 720);
    GameObject* go = engine.world().CreateObject("Main Camera");
    go->tag = "MainCamera";
    cam = go->AddComponent<Camera>();
    cam->orthographicSize = 5;
    go->transform().setPosition({2, 1, -10});
  }
  void TearDown() override { Screen::SetSize(1280, 720); }
  Engine engine;
  Camera* cam = nullptr;
};

TEST_F(CameraTest, MainCameraIsFoundByTag) {
  engine.world().CreateObject("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  cam->gameObject()->tag = "Untagged";
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, MainCameraFollowsActivationAndDestruction) {
  cam->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* spare = engine.world().CreateObject("Spare Camera");
  spare->tag = "MainCamera";
  Camera* second = spare->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), second);
  cam->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), second);  // the one enabled first wins
  // Destroying an object is deferred to the end of the frame, so a frame runs before the lookup is
  // checked again.
  engine.world().Destroy(spare);
  engine.Frame(1.f / 60);
  EXPECT_EQ(Camera::main(), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, WorldToScreenPutsTheCameraCentreMidScreenWithYUp) {
  Vec3 s = cam->WorldToScreenPoint({2, 1, 0});
  EXPECT_FLOAT_EQ(s.x, 640);
  EXPECT_FLOAT_EQ(s.y, 360);
  EXPECT_FLOAT_EQ(s.z, 10);  // distance in front of the camera
  // Top-right corner of the view: half height 5, half width 5 * 16/9.
  Vec3 tr = cam->WorldToScreenPoint({2 + 5 * 16.f / 9.f, 6, 0});
  EXPECT_NEAR(tr.x, 1280, 1e-3);
  EXPECT_NEAR(tr.y, 720, 1e-3);
  // One half height below the centre is the bottom edge, which is viewport y 0.
  Vec3 v = cam->WorldToViewportPoint({2, 1 - 5, 0});
  EXPECT_NEAR(v.y, 0, 1e-6);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
  // The last point lies off the z = 0 plane: its depth from the camera at z -10 is 12, and the
  // inverse needs that depth to recover z = 2.
  const Vec3 points[] = {{0, 0, 0}, {-7.5f, 3.25f, 0}, {11, -4, 2}};
  for (Vec3 p : points) {
    Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    EXPECT_NEAR(back.z, p.z, 1e-4);
  }
  // A screen point with a plane distance lands that far in front of the camera.
  EXPECT_FLOAT_EQ(cam->ScreenToWorldPoint({640, 360, 10}).z, 0);
}

TEST_F(CameraTest, FixedWidthShowsEighteenUnitsOnEveryShape) {
  struct Case {
    int w, h;
    float size;
  };
  // The size is 9 * height / width, half of 18 units scaled by the aspect: 9 * 1080 / 2400 = 4.05
  // and 9 * 768 / 1024 = 6.75.
  const Case cases[] = {{1920, 1080, 9.f * 1080 / 1920}, {2400, 1080, 4.05f}, {1280, 720, 5.0625f}, {1024, 768, 6.75f}};
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    cam->ApplyFixedWidth();
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-4) << c.w << "x" << c.h;
    EXPECT_NEAR(cam->visibleSize().x, 18, 1e-4);
  }
  EXPECT_NEAR(FixedWidthOrthographicSize(9, 2400, 1080), 4.05f, 1e-5);
}

TEST_F(CameraTest, FixedWidthFlagFollowsResizes) {
  cam->fixedWidth = true;
  // With the flag set, a step refits the camera without a call to ApplyFixedWidth: 9 * 720 / 1280
  // = 5.0625.
  engine.Step(1);
  EXPECT_NEAR(cam->orthographicSize, 5.0625f, 1e-4);
  Screen::SetSize(2400, 1080);
  engine.Step(1);
  EXPECT_NEAR(cam->orthographicSize, 4.05f, 1e-4);
}

TEST_F(CameraTest, AZeroSizedScreenKeepsTheLastSize) {
  Screen::SetSize(0, 0);  // a minimised window
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
}

}  // namespace
}  // namespace ww
