// The shipped screens on the phone and desktop shapes the game supports (4:3 to 21:9),
// with and without a notch: no widget leaves the screen or its safe area, no two
// interactive widgets overlap, the battle's world fills the screen with the wall and the
// portal in view; and at phone size (640 x 360) texts and buttons are big enough.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/global_value.h"
#include "platform/camera.h"
#include "platform/sprite.h"
#include "platform/world.h"
#include "support/screen_layout.h"
#include "support/shipped_game.h"

namespace {

struct Shape {
  int w, h;
  ww::ScreenInsets safe;
};
// The documented sizes, and a notched 20:9 phone held either way round.
const Shape kShapes[] = {{2340, 1080, {}},
                         {1920, 1080, {}},
                         {1600, 720, {}},
                         {1024, 768, {}},
                         {2340, 1080, {110, 0, 60, 36}},
                         {2340, 1080, {60, 0, 110, 36}}};

const std::string kUi = "[UI] Battle Interface";

class ScreenShapes : public testsupport::ShippedGame {
 protected:
  ~ScreenShapes() override {
    ww::Screen::SetSize(1280, 720);
    ww::Screen::SetSafeInsets({});
    wallward::GlobalValue::levelPlaying = 1;
  }
  void Click(const std::string& path) { Run("click \"" + path + "\""); }
  void Step(int n = 1) { Run("step " + std::to_string(n)); }

  // A story battle past its get-ready second, the one-time offers already seen.
  void OpenBattle(int level = 27) {
    for (const char* k : {"TutoralUseSpecialLife", "TutoralUseSpecialArcher", "TutoralUseSpecialArow"})
      engine.prefs().SetInt(k, 1);
    engine.prefs().SetInt("LevelReached", 160);
    Run("load " + std::to_string(level));
    Run("run 2");
  }
  void OpenMenu() {
    Run("load Menu");
    Step(2);
  }

  void ExpectFits(const std::string& root, const std::vector<std::string>& scrolled = {}) {
    ww::GameObject* top = engine.world().FindByPath(root);
    ASSERT_NE(top, nullptr) << root;
    for (const Shape& s : kShapes) {
      ww::Screen::SetSize(s.w, s.h);
      ww::Screen::SetSafeInsets(s.safe);
      Step(1);  // cameras and layouts follow the new shape
      auto found = testsupport::CheckScreenFit(top, scrolled);
      EXPECT_TRUE(found.empty()) << root << " at " << s.w << "x" << s.h << " insets " << s.safe.left << ","
                                 << s.safe.top << "," << s.safe.right << "," << s.safe.bottom
                                 << testsupport::Join(found);
    }
    ww::Screen::SetSize(1280, 720);
    ww::Screen::SetSafeInsets({});
  }
};

TEST_F(ScreenShapes, BattleScreensFitEveryShape) {
  struct Screen {
    const char* name;
    std::function<void()> open;
    std::string root;
  };
  const std::vector<Screen> screens = {
      {"hud", [] {}, kUi + "/UI"},
      {"boost panel",
       [&] {
         Click(kUi + "/UI/Actions/BoostButton");
         Step(2);
       },
       kUi + "/UI"},
      {"pause",
       [&] {
         Click(kUi + "/UI/Actions/BoostButton");
         Click(kUi + "/UI/PauseButton");
         Step(2);
       },
       kUi + "/PauseUI"},
      {"potions",
       [&] {
         Click(kUi + "/PauseUI/Panel/Resume");
         Click(kUi + "/UI/Actions/PotionsButton");
         Step(2);
       },
       kUi + "/PotionsPanel"},
      {"extra shop",
       [&] {
         Click(kUi + "/PotionsPanel/Panel/Close");
         Click(kUi + "/UI/Actions/Shop1Button");
         Step(2);
       },
       kUi + "/ExtraPanel1"},
      {"victory",
       [&] {
         Click(kUi + "/ExtraPanel1/Panel/Close");
         Run("call @GameManager GameManager Victory");
         Run("run 5");
       },
       kUi + "/VictotyUI"},
      {"end shop",
       [&] {
         Click(kUi + "/VictotyUI/Panel/Buttons/Shop");
         Step(2);
       },
       kUi + "/Shop"},
  };
  OpenBattle();
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    s.open();
    ExpectFits(s.root);
  }
}

// The battles of their own kind: the epic and legendary selections that open them, the
// switch level's attack switch, the dodge round's clock, prize and pause, and the guided
// first battle's overlay.
TEST_F(ScreenShapes, SpecialBattleScreensFitEveryShape) {
  struct Case {
    std::string scene;
    std::vector<std::string> roots;
  };
  const Case cases[] = {{"501", {"[UI] Epic Selection"}},
                        {"513", {"[UI] Legendary Selection"}},
                        {"903", {"Attack Switch", kUi + "/UI"}},
                        {"907", {kUi + "/UI"}},
                        {"Tutorial", {"Tutorial Overlay", kUi + "/UI"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    engine.prefs().SetInt("LevelReached", 160);
    Run("load " + c.scene);
    Run("run 2");
    for (const std::string& root : c.roots) {
      auto* top = engine.world().FindByPath(root);
      ASSERT_NE(top, nullptr) << root;
      EXPECT_TRUE(top->activeInHierarchy()) << root << " shows when the battle opens";
      ExpectFits(root);
      ww::Screen::SetSize(640, 360);
      auto found = testsupport::CheckReadable(top, 0.03f, 0.07f);
      EXPECT_TRUE(found.empty()) << root << testsupport::Join(found);
      ww::Screen::SetSize(1280, 720);
    }
  }
}

TEST_F(ScreenShapes, MenuScreensFitEveryShape) {
  // The level map slides its world pages in from the sides: only the page in view counts.
  const std::vector<std::string> pages = {"Canvas/MapUI/Strip"};
  OpenMenu();
  ExpectFits("Canvas");
  Click("Canvas/Main/Buttons1/Play");
  Step(2);
  ExpectFits("Canvas");
  Click("Canvas/Main/Buttons3/Half");
  Step(2);
  ExpectFits("Canvas", pages);
  OpenMenu();
  Click("Canvas/Main/Buttons2/Shop");
  Step(2);
  ExpectFits("Canvas/Shop");
  OpenMenu();
  Click("Canvas/Main/Buttons2/Studio");
  Step(2);
  ExpectFits("StudioDialog");
  OpenMenu();
  Click("Canvas/Main/Buttons2/Puzzle");
  Step(2);
  ExpectFits("Puzzle");
}

TEST_F(ScreenShapes, TheMemoryGameFitsEveryShape) {
  Run("load Memory");
  Run("run 1");
  for (auto* canvas : engine.world().FindObjectsOfType<ww::Canvas>()) {
    SCOPED_TRACE(canvas->gameObject()->Path());
    if (!canvas->gameObject()->transform().parent()) ExpectFits(canvas->gameObject()->Path());
  }
}

// The world behind the interface: the backdrop reaches every edge, the wall and the
// portal are whole on the screen, whatever its shape.
TEST_F(ScreenShapes, TheBattleFieldFillsTheScreenWithTheWallAndThePortalInView) {
  OpenBattle();
  auto bounds = [&](const std::string& path) {
    ww::GameObject* go = engine.world().FindByPath(path);
    EXPECT_NE(go, nullptr) << path;
    auto* sr = go ? go->GetComponent<ww::SpriteRenderer>() : nullptr;
    ww::Vec3 p = go ? go->transform().position() : ww::Vec3{};
    ww::Vec2 half = sr ? sr->size * 0.5f : ww::Vec2{};
    return ww::Rect{{p.x - half.x, p.y - half.y}, {p.x + half.x, p.y + half.y}};
  };
  for (const Shape& s : kShapes) {
    ww::Screen::SetSize(s.w, s.h);
    Step(1);
    ww::Camera* cam = ww::Camera::main();
    ASSERT_NE(cam, nullptr);
    const ww::Vec3 c = cam->transform().position();
    const ww::Vec2 v = cam->visibleSize() * 0.5f;
    const ww::Rect view{{c.x - v.x, c.y - v.y}, {c.x + v.x, c.y + v.y}};
    const std::string at = std::to_string(s.w) + "x" + std::to_string(s.h);
    for (const char* whole : {"Fortress/Wall", "Portal"}) {
      ww::Rect r = bounds(whole);
      EXPECT_TRUE(r.min.x >= view.min.x && r.max.x <= view.max.x && r.min.y >= view.min.y && r.max.y <= view.max.y)
          << whole << " is cut off at " << at;
    }
    // The sky reaches the top and both sides, the deep ground the bottom.
    ww::Rect sky = bounds("Worlds/World 1/Sky"), deep = bounds("Worlds/World 1/Deep");
    EXPECT_LE(sky.min.x, view.min.x) << at;
    EXPECT_GE(sky.max.x, view.max.x) << at;
    EXPECT_GE(sky.max.y, view.max.y) << at;
    EXPECT_LE(deep.min.y, view.min.y) << at;
    EXPECT_LE(deep.min.x, view.min.x) << at;
    EXPECT_GE(deep.max.x, view.max.x) << at;
    for (const char* layer : {"Far", "Near", "Ground"}) {
      ww::Rect r = bounds(std::string("Worlds/World 1/") + layer);
      EXPECT_LE(r.min.x, view.min.x) << layer << " at " << at;
      EXPECT_GE(r.max.x, view.max.x) << layer << " at " << at;
    }
  }
}

// At 640 x 360 every text is at least 3 % of the screen height and every button 7 %.
TEST_F(ScreenShapes, BattleTextsAndButtonsAreReadableOnAPhone) {
  OpenBattle();
  ww::Screen::SetSize(640, 360);
  Step(1);
  for (const char* root : {"[UI] Battle Interface", "Attack Switch", "Canvas"}) {
    ww::GameObject* top = engine.world().FindByPath(root);
    ASSERT_NE(top, nullptr) << root;
    // The end screens' shop is the menu's shop panel, measured with the menu.
    auto found = testsupport::CheckReadable(top, 0.03f, 0.07f, {kUi + "/Shop"});
    EXPECT_TRUE(found.empty()) << testsupport::Join(found);
  }
}

// The shop panel, which the menu and the end screens share, and the menu's other panels.
TEST_F(ScreenShapes, MenuPanelsAreReadableOnAPhone) {
  OpenMenu();
  ww::Screen::SetSize(640, 360);
  Step(1);
  for (const char* root : {"Canvas/Shop", "Canvas/CloudDialog", "StudioDialog", "Puzzle"}) {
    ww::GameObject* top = engine.world().FindByPath(root);
    ASSERT_NE(top, nullptr) << root;
    auto found = testsupport::CheckReadable(top, 0.03f, 0.07f);
    EXPECT_TRUE(found.empty()) << root << testsupport::Join(found);
  }
}

// "ARROW RAIN": its caption can be read and its countdown sits beside its icon, not on it.
TEST_F(ScreenShapes, TheArrowRainCountdownLeavesItsIconClear) {
  OpenBattle();
  ww::Screen::SetSize(640, 360);
  Step(1);
  const std::string rain = kUi + "/UI/ArrowRainButton";
  auto rect = [&](const std::string& p) {
    ww::GameObject* go = engine.world().FindByPath(rain + p);
    EXPECT_NE(go, nullptr) << p;
    return go ? go->GetComponent<ww::RectTransform>()->screenRect() : ww::Rect{};
  };
  const ww::Rect icon = rect("/Icon"), timer = rect("/Timer");
  EXPECT_FALSE(testsupport::layout_detail::Overlap(icon, timer))
      << "timer " << testsupport::layout_detail::Describe(timer) << " icon "
      << testsupport::layout_detail::Describe(icon);
  auto* timerText = engine.world().FindByPath(rain + "/Timer")->GetComponent<ww::Text>();
  EXPECT_FALSE(timerText->text.empty()) << "the rain charges at the start, its countdown showing";
  ww::GameObject* caption = engine.world().FindByPath(rain + "/Caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->GetComponent<ww::Text>()->text, "ARROW RAIN");
  // Its caption stays on the screen.
  auto found = testsupport::CheckScreenFit(engine.world().FindByPath(rain));
  EXPECT_TRUE(found.empty()) << testsupport::Join(found);
}

}  // namespace
