// Phone readability of the menu's own screens and the tutorial's overlay: at 640 x 360
// every text is at least 3 % of the screen height and every button 7 %.
#include <string>

#include "menu_fixture.h"
#include "platform/camera.h"
#include "platform/world.h"

namespace meta_test {

class Readability : public MenuTest {
 protected:
  ~Readability() override { ww::Screen::SetSize(1280, 720); }
  // Checks every text and button under the root (hidden ones too), skipping the
  // panels other parts of the game supply.
  void Check(const std::string& root, bool hasButtons = true) {
    ww::GameObject* top = engine.world().FindByPath(root);
    ASSERT_NE(top, nullptr) << root;
    const ww::Canvas* canvas = top->GetComponentInChildren<ww::Canvas>(true);
    ASSERT_NE(canvas, nullptr);
    const float height = canvas->size().y;  // canvas units on a 16:9 screen
    int texts = 0, buttons = 0;
    for (auto* t : top->GetComponentsInChildren<ww::Text>(true)) {
      if (Skipped(t->gameObject())) continue;
      ++texts;
      EXPECT_GE(float(t->fontSize), 0.03f * height) << t->gameObject()->Path();
    }
    for (auto* b : top->GetComponentsInChildren<ww::Button>(true)) {
      if (Skipped(b->gameObject())) continue;
      ++buttons;
      auto* rt = b->gameObject()->GetComponent<ww::RectTransform>();
      ASSERT_NE(rt, nullptr) << b->gameObject()->Path();
      EXPECT_GE(rt->rect().size().y, 0.07f * height) << b->gameObject()->Path();
    }
    EXPECT_GT(texts, 0);
    if (hasButtons) {
      EXPECT_GT(buttons, 0);
    }
  }
  static bool Skipped(const ww::GameObject* go) {
    const std::string p = go->Path();
    for (const char* panel : {"Canvas/Shop", "Canvas/StudioDialog", "Canvas/CloudDialog"})
      if (p.rfind(panel, 0) == 0) return true;
    return false;
  }
};

TEST_F(Readability, MenuTextsAndButtonsAreBigEnoughOnAPhone) {
  ww::Screen::SetSize(640, 360);
  OpenMenu();
  Check("Canvas");
  Check("Loading", false);
}

TEST_F(Readability, TutorialOverlayIsBigEnoughOnAPhone) {
  ww::Screen::SetSize(640, 360);
  Run("load Tutorial");
  Step(2);
  Check("Tutorial Overlay");
}

}  // namespace meta_test
