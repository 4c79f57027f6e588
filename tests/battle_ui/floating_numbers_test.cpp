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

namespace {

// Numbers about one enemy: hits soon after another add into it, and however fast the
// hits come, only a few numbers about it show, the oldest making room first.
class OwnedNumbers : public FloatingNumbers {
 protected:
  ww::GameObject* ShowAbout(const ww::GameObject* owner, const std::string& s, ww::Vec2 at, ww::Color c = kYellow,
                            int size = -1) {
    return FloatingTextManager::Instance->ShowText(s, {0, 0}, c, at, size, owner);
  }
  std::vector<Live> About(const ww::GameObject* owner) {
    std::vector<Live> out;
    for (auto& l : Shown())
      if (l.motion->owner() == owner) out.push_back(l);
    return out;
  }
  ww::GameObject* a = engine.world().CreateObject("Enemy A");
  ww::GameObject* b = engine.world().CreateObject("Enemy B");
};

TEST_F(OwnedNumbers, HitsOnOneEnemySoonAfterAnotherAddUpWhileItWalks) {
  struct Case {
    const char* what;
    int framesApart;
    ww::Color second;
    const ww::GameObject* secondOwner;
    std::vector<std::string> expected;  // sorted
  };
  const Case cases[] = {
      {"next frame, a step further on", 1, kYellow, nullptr, {"70"}},
      {"within the window", 12, kYellow, nullptr, {"70"}},
      {"after the window", 30, kYellow, nullptr, {"30", "40"}},
      {"another colour", 1, ww::Color::White(), nullptr, {"30", "40"}},
      {"another enemy at the same spot", 1, kYellow, reinterpret_cast<const ww::GameObject*>(1), {"30", "40"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& l : Shown()) l.t->gameObject()->SetActive(false);
    ShowAbout(a, "30", {2, 1});
    Step(c.framesApart);
    ShowAbout(c.secondOwner ? b : a, "40", {2.f + 0.03f * float(c.framesApart), 1}, c.second);
    std::vector<std::string> texts;
    for (auto& l : Shown()) texts.push_back(l.text);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, c.expected);
  }
}

TEST_F(OwnedNumbers, AFastStreamOfHitsShowsAFewNumbersPerEnemyTheOldestGoingFirst) {
  // A new number about A every 19 frames (just past the adding-up window) for 2.5 s:
  // A never shows more than three steady numbers and one making room, the one making
  // room always its oldest. B, struck once beside it meanwhile, keeps its number.
  ww::GameObject* aboutB = ShowAbout(b, "7", {-2, 1});
  size_t most = 0;
  for (int i = 0; i < 8; ++i) {
    ShowAbout(a, std::to_string(100 + i), {2, 1});
    for (int f = 0; f < 19; ++f) {
      auto shown = About(a);
      most = std::max(most, shown.size());
      int steady = 0;
      float youngestLeaving = 1e9f, oldestSteady = 0;
      for (auto& l : shown) {
        if (l.motion->makingRoom()) {
          youngestLeaving = std::min(youngestLeaving, l.motion->age());
        } else {
          ++steady;
          oldestSteady = std::max(oldestSteady, l.motion->age());
        }
      }
      ASSERT_LE(steady, 3) << "hit " << i << " frame " << f;
      ASSERT_LE(shown.size(), 4u) << "hit " << i << " frame " << f;
      if (youngestLeaving < 1e9f) {
        EXPECT_GE(youngestLeaving, oldestSteady) << "hit " << i << " frame " << f;
      }
      if (i < 3) {
        EXPECT_FALSE(aboutB->GetComponent<FloatingNumberMotion>()->makingRoom());
      }
      Step();
    }
  }
  EXPECT_GE(most, 4u) << "the stream is fast enough to reach the limit";
  // The newest is whole.
  auto shown = About(a);
  ASSERT_FALSE(shown.empty());
  auto newest = std::min_element(shown.begin(), shown.end(),
                                 [](const Live& x, const Live& y) { return x.motion->age() < y.motion->age(); });
  EXPECT_EQ(newest->text, "107");
  EXPECT_EQ(newest->t->color.a, 1);
}

}  // namespace
