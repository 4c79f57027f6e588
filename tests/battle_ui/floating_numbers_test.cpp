// Damage numbers stay readable when many land together: same-frame hits on one spot
// add up, others stack on free lines, and every number rises, fades and goes back to
// the pool.
#include <algorithm>
#include <cmath>
#include <vector>

#include "battle_ui/floating_number_motion.h"
#include "platform/camera.h"
#include "platform/ui_widgets.h"
#include "presentation/floating_text.h"
#include "support/engine_fixture.h"

namespace {

using wallward::FloatingNumberMotion;
using wallward::FloatingText;
using wallward::FloatingTextManager;

constexpr ww::Color kYellow{1, 0.92f, 0.016f, 1};

class FloatingNumbers : public wwtest::EngineTest {
 protected:
  void SetUp() override {
    ww::Screen::SetSize(1280, 720);
    AddTemplate(R"({"name":"DamageText","components":[
        {"type":"RectTransform","sizeDelta":[160,44]},
        {"type":"Text","fontSize":30,"outlineColor":[0.17,0.13,0.2,1]},
        {"type":"FloatingText","floatingText":{"ref":".","component":"Text"},"defaultFontSize":30},
        {"type":"FloatingNumberMotion","lifeTime":1.0,"fadeTime":0.4,"rise":1.0,"lanesUp":3}]})");
    AddScene("Battle", R"({"objects":[
        {"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],"components":[{"type":"Camera","orthographicSize":9}]},
        {"name":"Canvas","components":[{"type":"Canvas"},{"type":"RectTransform"}],
         "children":[{"name":"Texts","components":[{"type":"RectTransform"}]}]},
        {"name":"Pool","components":[{"type":"SpawnSystemHelper","objectsToPreload":[{"template":"DamageText"}],
                                      "objectsToPreloadTimes":[6]}]},
        {"name":"Texts","components":[{"type":"FloatingTextManager","FloatingText":{"template":"DamageText"},
                                       "FloatTextParent":{"ref":"Canvas/Texts"}}]}]})");
    Switch("Battle");
    Step();
  }
  ww::GameObject* Show(const std::string& s, ww::Vec2 at, ww::Color c = kYellow, int size = -1) {
    return FloatingTextManager::Instance->ShowText(s, {0, 0}, c, at, size);
  }
  struct Live {
    std::string text;
    ww::Vec2 pos;
    FloatingNumberMotion* motion;
    ww::Text* t;
  };
  std::vector<Live> Shown() {
    std::vector<Live> out;
    for (auto* f : engine.world().FindObjectsOfType<FloatingText>())
      out.push_back({f->floatingText->text, f->currentPos, f->gameObject()->GetComponent<FloatingNumberMotion>(),
                     f->floatingText.get()});
    return out;
  }
  // One line of a 30-unit number on this screen, in world units (720 px for 18 units).
  static constexpr float kLine = 30 * 1.05f / 40.f;
};

TEST_F(FloatingNumbers, SameFrameHitsOnOneSpotAddUpOthersStayApart) {
  struct Case {
    const char* what;
    ww::Color second;
    int secondSize;
    ww::Vec2 secondAt;
    std::vector<std::string> expected;  // sorted
  };
  const Case cases[] = {
      {"same spot, colour and size", kYellow, -1, {2, 1}, {"120"}},
      {"another colour", ww::Color::White(), -1, {2, 1}, {"40", "80"}},
      {"another size", kYellow, 24, {2, 1}, {"40", "80"}},
      {"another target", kYellow, -1, {-4, 1}, {"40", "80"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& l : Shown()) l.t->gameObject()->SetActive(false);
    Show("40", {2, 1});
    Show("80", c.secondAt, c.second, c.secondSize);
    std::vector<std::string> texts;
    for (auto& l : Shown()) texts.push_back(l.text);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, c.expected);
    Step();
  }
  // Words are never added up.
  for (auto& l : Shown()) l.t->gameObject()->SetActive(false);
  Show("37.5", {2, 1});
  Show("MISS", {2, 1});
  EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(FloatingNumbers, NumbersLandingTogetherTakeFreeLinesAndNeverCoverEachOther) {
  // Five hits on one enemy, a frame apart: three lines up, then beside them.
  for (int i = 0; i < 5; ++i) {
    Show(std::to_string(30 + i), {2, 1});
    Step();
  }
  auto shown = Shown();
  ASSERT_EQ(shown.size(), 5u);
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const ww::Vec2 d = shown[i].pos - shown[j].pos;
      EXPECT_TRUE(std::fabs(d.y) >= kLine * 0.95f || std::fabs(d.x) >= kLine * 1.5f)
          << shown[i].text << " and " << shown[j].text << " overlap";
    }
  // A number on a far target keeps its own spot.
  ww::GameObject* far = Show("99", {-6, 1});
  EXPECT_EQ(far->GetComponent<FloatingNumberMotion>()->lane(), 0);
}

TEST_F(FloatingNumbers, RiseFadeAndGoBackToThePool) {
  ww::GameObject* go = Show("50", {0, 0});
  auto* text = go->GetComponent<ww::Text>();
  auto* pinned = go->GetComponent<FloatingText>();
  Step(30);  // half its life: risen half the way at its steady pace, not faded yet
  EXPECT_NEAR(pinned->currentPos.y, 0.5f, 0.03f);
  EXPECT_EQ(text->color.a, 1);
  Step(18);  // in the fade: text and outline together
  EXPECT_GT(text->color.a, 0.1f);
  EXPECT_LT(text->color.a, 0.9f);
  EXPECT_FLOAT_EQ(text->outlineColor.a, text->color.a);
  Step(15);
  EXPECT_FALSE(go->activeSelf());

  // The pool hands a text out again, faded or still showing: it starts afresh, whole.
  for (int i = 0; i < 6; ++i) Show("7", {5, 0});
  Step();
  ww::GameObject* again = Show("8", {-3, 2});
  auto* m = again->GetComponent<FloatingNumberMotion>();
  Step();
  EXPECT_LT(m->age(), 0.05f);
  EXPECT_EQ(m->anchor(), (ww::Vec2{-3, 2}));
  EXPECT_EQ(again->GetComponent<ww::Text>()->outlineColor.a, 1);
}

}  // namespace
