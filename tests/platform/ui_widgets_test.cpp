/*
 * Checks the game's interface: canvas scaling, rectangle layout, which widget takes a press, and
 * what buttons, sliders and text fields report. Pointer tests queue input events and run engine
 * frames, in which the UIRouter finds the topmost target and the widget calls its listeners or its
 * named actions. UiProbe records those calls so the tests can read them afterwards. Widgets sit in
 * a canvas that matches a 1280 x 720 screen, so at that size canvas units and pixels agree. Screen
 * size and safe insets are global, so tests that change them have to put them back.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "platform/camera.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/ui_router.h"
#include "platform/ui_widgets.h"

namespace ww {

// Records what the widgets called.
class UiProbe : public Component {
 public:
  int clicks = 0;
  // -1 stands for "not called yet", since the tests pass other values.
  int lastArgument = -1;
  float lastValue = -1;
  std::string submitted;
  int changes = 0;
  void Hit() { ++clicks; }
  void HitWith(int v) { lastArgument = v; }
  void Value(float v) { lastValue = v; }
  void Submitted(const std::string& s) { submitted = s; }
  // Changes the text from inside its own change notice, which causes a second notice. That one
  // finds the text already in capitals, so SetText changes nothing and the chain ends.
  void UpperCase() {
    ++changes;
    auto* f = gameObject()->GetComponent<InputField>();
    std::string up = f->text;
    // std::toupper is defined for unsigned char values and EOF, so a negative char, as in UTF-8
    // letters, has to be cast first.
    for (char& c : up) c = char(std::toupper(static_cast<unsigned char>(c)));
    f->SetText(up);
  }
};
// Gives the methods the names by which actions in scene data and the UIAction in a test call them.
WW_COMPONENT(UiProbe) {
  t.Op("Hit", &UiProbe::Hit)
      .Op("HitWith", &UiProbe::HitWith)
      .Op("Value", &UiProbe::Value)
      .Op("Submitted", &UiProbe::Submitted)
      .Op("UpperCase", &UiProbe::UpperCase);
}

namespace {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1280, 720);
    engine.AddService(std::make_unique<UIRouter>());
    canvasObject = engine.world().CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    canvas->referenceResolution = {1280, 720};
  }
  // The screen size outlives the fixture, so a test's own size is undone here for the next one.
  void TearDown() override { Screen::SetSize(1280, 720); }

  // Anchors and pivot at the bottom left make pos the box's lower left corner, measured from the
  // parent's, in canvas units. Tests that need another anchor change it afterwards.
  GameObject* Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* go = engine.world().CreateObject(name);
    go->transform().SetParent(&parent->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
  }
  // The Image is what a press can hit; without a raycast target the button would be passed over.
  // The new probe is handed back through the reference.
  Button* MakeButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, UiProbe*& probe) {
    GameObject* go = Box(name, parent, pos, size);
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    probe = go->AddComponent<UiProbe>();
    // Copies the probe's pointer into the listener, which must not hold on to the caller's
    // variable, as that may be gone when the click comes.
    b->onClick.AddListener([p = probe] { p->Hit(); });
    return b;
  }
  // Press and release go into separate frames, like a real tap, and the click comes with the
  // release.
  void Tap(Vec2 p) {
    engine.input().Queue({InputEvent::Type::PointerDown, p});
    engine.Frame(1.f / 60);
    // Read between the two frames, so it tells who took the press and not what the release did.
    downConsumed = engine.input().pressConsumedByUI;
    engine.input().Queue({InputEvent::Type::PointerUp, p});
    engine.Frame(1.f / 60);
  }

  Engine engine;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  bool downConsumed = false;
};

TEST_F(UiTest, CanvasScalesFromItsReferenceResolution) {
  struct Case {
    int w, h;
    float match, scale;
  };
  // Match 0 follows the width ratio, 1 the height ratio, and 0.5 their geometric mean. For 2560 x
  // 720 the ratios are 2 and 1, so the scale is the square root of 2.
  const Case cases[] = {{1280, 720, 0.5f, 1}, {1920, 1080, 0.5f, 1.5f},       {2560, 720, 0, 2},
                        {2560, 720, 1, 1},    {2560, 720, 0.5f, 1.41421356f}, {640, 720, 0, 0.5f}};
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h << " match " << c.match;
    // The canvas's size in its own units times the scale must give back the screen.
    EXPECT_NEAR(canvas->size().x * c.scale, float(c.w), 1e-2);
    EXPECT_NEAR(canvas->size().y * c.scale, float(c.h), 1e-2);
  }
}

TEST_F(UiTest, AnExpandingCanvasHoldsItsWholeReferenceOnEveryShape) {
  canvas->referenceResolution = {1920, 1080};
  // Expand takes the smaller of the two ratios, so the other side gains room and the reference is
  // never cut.
  canvas->screenMatchMode = ScreenMatchMode::Expand;
  struct Case {
    int w, h;
    float width, height;  // the canvas in canvas units
  };
  // For 1600 x 720 the ratios are 0.833 and 0.667; dividing by 0.667 gives 2400 x 1080. For 1024 x
  // 768 the width is the tighter side: 0.533 gives 1920 x 1440.
  const Case cases[] = {{2340, 1080, 2340, 1080},
                        {1920, 1080, 1920, 1080},
                        {1600, 720, 2400, 1080},
                        {1024, 768, 1920, 1440},
                        {640, 360, 1920, 1080}};
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    EXPECT_NEAR(canvas->size().x, c.width, 0.5f) << c.w << "x" << c.h;
    EXPECT_NEAR(canvas->size().y, c.height, 0.5f) << c.w << "x" << c.h;
    EXPECT_GE(canvas->size().x, 1920 - 0.01f);
    EXPECT_GE(canvas->size().y, 1080 - 0.01f);
  }
}

TEST_F(UiTest, SafeAreaInsetsAreKeptWithinHalfTheScreen) {
  struct Case {
    ScreenInsets set, applied;
  };
  // Insets are left, top, right, bottom in pixels. Negative ones become 0, and a single one stops
  // at half its side, such as 360 of 720.
  const Case cases[] = {{{96, 0, 48, 30}, {96, 0, 48, 30}},
                        {{-5, -1, 0, 0}, {0, 0, 0, 0}},
                        {{1000, 0, 1000, 0}, {320, 0, 320, 0}},  // half of 1280 across, shared
                        {{0, 5000, 0, 0}, {0, 360, 0, 0}}};
  for (const Case& c : cases) {
    Screen::SetSafeInsets(c.set);
    EXPECT_EQ(Screen::safeInsets(), c.applied)
        << c.set.left << "," << c.set.top << "," << c.set.right << "," << c.set.bottom;
  }
  Screen::SetSafeInsets({});
}

TEST_F(UiTest, ASafeAreaObjectAnchorsToTheSafeAreaInsteadOfItsParent) {
  Screen::SetSize(2560, 1440);  // canvas scale 2
  // In canvas units these are 60, 20, 30 and 10, which leaves x from 60 to 1280 - 30 = 1250 and y
  // from 10 to 720 - 20 = 700.
  Screen::SetSafeInsets({120, 40, 60, 20});
  GameObject* hud = Box("HUD", canvasObject, {0, 0}, {0, 0});
  auto* hrt = hud->GetComponent<RectTransform>();
  hrt->Stretch();
  hud->AddComponent<SafeArea>();
  Rect r = hrt->rect();
  EXPECT_FLOAT_EQ(r.min.x, 60);
  EXPECT_FLOAT_EQ(r.min.y, 10);
  EXPECT_FLOAT_EQ(r.max.x, 1250);
  EXPECT_FLOAT_EQ(r.max.y, 700);
  // A corner button inside it keeps clear of the notch; a sibling without the component
  // still reaches the screen's edge.
  GameObject* pause = Box("Pause", hud, {0, 0}, {100, 100});
  auto* prt = pause->GetComponent<RectTransform>();
  prt->anchorMin = prt->anchorMax = prt->pivot = {1, 1};
  // The button hangs in the HUD's top right corner, so the right and top insets hold it off the
  // screen's edge in full pixels.
  EXPECT_FLOAT_EQ(prt->screenRect().max.x, 2560 - 60);
  EXPECT_FLOAT_EQ(prt->screenRect().max.y, 1440 - 40);
  GameObject* back = Box("Back", canvasObject, {0, 0}, {0, 0});
  back->GetComponent<RectTransform>()->Stretch();
  EXPECT_FLOAT_EQ(back->GetComponent<RectTransform>()->screenRect().min.x, 0);
  // Under a scaled parent the safe area stays where the screen's is.
  GameObject* group = Box("Group", canvasObject, {0, 0}, {0, 0});
  group->GetComponent<RectTransform>()->Stretch();
  group->transform().setLocalScale({0.5f, 0.5f, 1});
  // The HUD's new parent is half size, yet its rectangle must come out as before, so the layout
  // has to undo the parent's scale.
  hud->transform().SetParent(&group->transform(), false);
  EXPECT_NEAR(hrt->rect().min.x, 60, 1e-3);
  EXPECT_NEAR(hrt->rect().max.y, 700, 1e-3);
  // Switched off, the object follows its parent again.
  hud->GetComponent<SafeArea>()->SetEnabled(false);
  // As an ordinary stretched child it now fills the group, which is 1280 * 0.5 = 640 wide.
  EXPECT_NEAR(hrt->rect().max.x, 640, 1e-3);  // the group scales about its bottom-left pivot
  Screen::SetSafeInsets({});
}

TEST_F(UiTest, AnchorsPivotAndSizeLayOutTheRectangle) {
  GameObject* panel = Box("Panel", canvasObject, {0, 0}, {0, 0});
  auto* prt = panel->GetComponent<RectTransform>();
  prt->Stretch();
  prt->pivot = {0.5f, 0.5f};
  // On a stretched rectangle sizeDelta is added to the parent's size: 1280 - 40 = 1240 wide. The
  // centre pivot splits the difference evenly, hence 20 to 1260.
  prt->sizeDelta = {-40, -20};  // 20 and 10 units of margin
  Rect pr = prt->rect();
  EXPECT_FLOAT_EQ(pr.min.x, 20);
  EXPECT_FLOAT_EQ(pr.min.y, 10);
  EXPECT_FLOAT_EQ(pr.max.x, 1260);
  EXPECT_FLOAT_EQ(pr.max.y, 710);

  GameObject* child = Box("Child", panel, {0, 0}, {100, 50});
  auto* crt = child->GetComponent<RectTransform>();
  crt->anchorMin = crt->anchorMax = {1, 1};  // top-right of the panel
  crt->pivot = {1, 1};
  // With pivot and anchor both at the top right, the child's corner lies 5 in from the panel's:
  // 1260 - 5 and 710 - 5.
  crt->anchoredPosition = {-5, -5};
  Rect cr = crt->rect();
  EXPECT_FLOAT_EQ(cr.max.x, 1255);
  EXPECT_FLOAT_EQ(cr.max.y, 705);
  EXPECT_FLOAT_EQ(cr.min.x, 1155);
  EXPECT_FLOAT_EQ(cr.min.y, 655);

  // Scaling the panel about its pivot (the centre) scales the child with it.
  panel->transform().setLocalScale({0.5f, 0.5f, 1});
  Rect scaled = crt->rect();
  // The corner's distance from the panel's centre, 615, is halved, and so is the child's width of
  // 100.
  EXPECT_FLOAT_EQ(scaled.max.x, 640 + (1255 - 640) * 0.5f);
  EXPECT_FLOAT_EQ(scaled.size().x, 50);

  // Screen pixels follow the canvas scale.
  panel->transform().setLocalScale({1, 1, 1});
  Screen::SetSize(1920, 1080);
  Rect sr = crt->screenRect();
  // The canvas scale is 1080 / 720 = 1.5, so the child's height of 50 units becomes 75 pixels.
  EXPECT_NEAR(sr.max.x, 1255 * 1.5f, 1e-3);
  EXPECT_NEAR(sr.size().y, 75, 1e-3);
}

TEST_F(UiTest, SetScreenPositionPutsThePivotOnTheScreenPoint) {
  Screen::SetSize(1920, 1080);
  GameObject* parent = Box("Parent", canvasObject, {100, 100}, {400, 400});
  parent->transform().setLocalScale({2, 2, 1});
  GameObject* label = Box("Label", parent, {0, 0}, {60, 20});
  auto* rt = label->GetComponent<RectTransform>();
  rt->pivot = {0.5f, 0.5f};
  // SetScreenPosition has to undo both scales. Pixel (900, 300) is canvas point (600, 200); taking
  // off the parent's corner and halving gives (250, 50) inside the parent.
  rt->SetScreenPosition({900, 300});
  Rect r = rt->screenRect();
  EXPECT_NEAR(r.center().x, 900, 1e-2);
  EXPECT_NEAR(r.center().y, 300, 1e-2);
}

TEST_F(UiTest, TheTopmostButtonTakesThePressAndTheWorldDoesNot) {
  UiProbe *lower = nullptr, *upper = nullptr;
  // Lower covers 100 to 300 both ways and Upper 150 to 350, so (200, 200) lies in both and (120,
  // 120) in Lower alone.
  MakeButton("Lower", canvasObject, {100, 100}, {200, 200}, lower);
  MakeButton("Upper", canvasObject, {150, 150}, {200, 200}, upper);  // later sibling: on top
  Tap({200, 200});                                                   // inside both
  EXPECT_EQ(upper->clicks, 1);
  EXPECT_EQ(lower->clicks, 0);
  EXPECT_TRUE(downConsumed);
  Tap({120, 120});  // only the lower one
  EXPECT_EQ(lower->clicks, 1);
  Tap({800, 600});  // nothing there: the press reaches the world
  EXPECT_FALSE(downConsumed);
  EXPECT_EQ(lower->clicks + upper->clicks, 2);
}

TEST_F(UiTest, BlockedPressesClickNothingButStillStayOffTheWorld) {
  struct Case {
    const char* name;
    void (*setup)(Button* upper, GameObject* upperObject);
    int upperClicks, lowerClicks;
    bool consumed;
  };
  // Two kinds of rows. A button that is switched off but still drawn swallows the press, so
  // neither button clicks. An upper button that is hidden, transparent or out of raycasting lets
  // the press fall to the lower one. The interface takes the press either way, so the world does
  // not see it.
  const Case cases[] = {
      {"not interactable", [](Button* b, GameObject*) { b->interactable = false; }, 0, 0, true},
      {"disabled", [](Button* b, GameObject*) { b->SetEnabled(false); }, 0, 0, true},
      {"group not interactable", [](Button*, GameObject* go) { go->AddComponent<CanvasGroup>()->interactable = false; },
       0, 0, true},
      {"group lets presses through",
       [](Button*, GameObject* go) { go->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 0, 1, true},
      {"transparent group", [](Button*, GameObject* go) { go->AddComponent<CanvasGroup>()->alpha = 0; }, 0, 1, true},
      {"hidden", [](Button*, GameObject* go) { go->SetActive(false); }, 0, 1, true},
      {"no raycast target", [](Button*, GameObject* go) { go->GetComponent<Image>()->raycastTarget = false; }, 0, 1,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiProbe *lower = nullptr, *upper = nullptr;
    // Both buttons have the same rectangle under a root of their own, which is hidden after the
    // row so it cannot catch the next row's tap.
    GameObject* root = Box("Root", canvasObject, {0, 0}, {1280, 720});
    MakeButton("Lower", root, {100, 100}, {200, 200}, lower);
    Button* ub = MakeButton("Upper", root, {100, 100}, {200, 200}, upper);
    c.setup(ub, ub->gameObject());
    Tap({150, 150});
    EXPECT_EQ(upper->clicks, c.upperClicks);
    EXPECT_EQ(lower->clicks, c.lowerClicks);
    EXPECT_EQ(downConsumed, c.consumed);
    root->SetActive(false);
  }
}

TEST_F(UiTest, AHigherCanvasWinsWhateverItsCreationOrder) {
  UiProbe *front = nullptr, *back = nullptr;
  // Front is made first but has the higher order, so the order must decide and not which canvas
  // came later.
  canvas->sortingOrder = 10;
  MakeButton("Front", canvasObject, {0, 0}, {300, 300}, front);
  GameObject* other = engine.world().CreateObject("Back Canvas");
  other->AddComponent<Canvas>()->sortingOrder = 0;
  MakeButton("Back", other, {0, 0}, {300, 300}, back);
  Tap({50, 50});
  EXPECT_EQ(front->clicks, 1);
  EXPECT_EQ(back->clicks, 0);
}

TEST_F(UiTest, ReleasingOutsideTheButtonCancelsTheClick) {
  UiProbe* p = nullptr;
  MakeButton("B", canvasObject, {100, 100}, {100, 100}, p);
  engine.input().Queue({InputEvent::Type::PointerDown, {150, 150}});
  engine.Frame(1.f / 60);
  // A click needs press and release on the same button; this release is well outside its 100 to
  // 200 square.
  engine.input().Queue({InputEvent::Type::PointerUp, {600, 600}});
  engine.Frame(1.f / 60);
  EXPECT_EQ(p->clicks, 0);
  EXPECT_TRUE(engine.input().pressConsumedByUI);  // the release belongs to the interface's press
}

TEST_F(UiTest, ClickActsLikeAPlayersTap) {
  UiProbe *under = nullptr, *p = nullptr;
  MakeButton("Under", canvasObject, {100, 100}, {100, 100}, under);
  Button* b = MakeButton("B", canvasObject, {400, 100}, {100, 100}, p);
  std::string why;
  // ui::Click returns whether the click went through and, if not, writes the reason into why.
  EXPECT_TRUE(ui::Click(b->gameObject(), &why)) << why;
  EXPECT_EQ(p->clicks, 1);

  b->interactable = false;
  EXPECT_FALSE(ui::Click(b->gameObject(), &why));
  EXPECT_NE(why.find("not interactable"), std::string::npos);
  b->interactable = true;
  b->SetEnabled(false);
  EXPECT_FALSE(ui::Click(b->gameObject(), &why));
  EXPECT_NE(why.find("disabled"), std::string::npos);
  b->SetEnabled(true);
  b->gameObject()->SetActive(false);
  EXPECT_FALSE(ui::Click(b->gameObject(), &why));
  EXPECT_NE(why.find("hidden"), std::string::npos);
  b->gameObject()->SetActive(true);
  // Still the one click from the start: the refused attempts reached no listener.
  EXPECT_EQ(p->clicks, 1);

  // A panel on top covers the lower button.
  GameObject* cover = Box("Cover", canvasObject, {50, 50}, {200, 200});
  cover->AddComponent<Image>();
  EXPECT_FALSE(ui::Click(under->gameObject(), &why));
  EXPECT_NE(why.find("Cover"), std::string::npos);
  EXPECT_EQ(under->clicks, 0);
  EXPECT_FALSE(ui::Click(cover, &why));  // no Button there
}

TEST_F(UiTest, SliderFollowsThePointerAndNotifiesChanges) {
  GameObject* go = Box("Slider", canvasObject, {100, 100}, {400, 40});
  go->AddComponent<Image>();
  auto* s = go->AddComponent<Slider>();
  GameObject* fill = Box("Fill", go, {0, 0}, {0, 0});
  s->fillRect = fill;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](const Json& v) { seen.push_back(v.get<float>()); });

  // The slider runs from 100 to 500, so x 200 is 100 / 400 of the way.
  engine.input().Queue({InputEvent::Type::PointerDown, {200, 120}});  // a quarter along
  engine.Frame(1.f / 60);
  EXPECT_NEAR(s->value, 0.25f, 1e-5);
  // The fill shows the value by its right anchor, so it follows without a size of its own.
  EXPECT_NEAR(fill->GetComponent<RectTransform>()->anchorMax.x, 0.25f, 1e-5);
  // The pointer is now outside the slider, but the press began on it, so it keeps following and
  // the value stops at 1.
  engine.input().Queue({InputEvent::Type::PointerMove, {900, 120}});  // dragged past the end
  engine.Frame(1.f / 60);
  EXPECT_FLOAT_EQ(s->value, 1);
  engine.input().Queue({InputEvent::Type::PointerUp, {900, 120}});
  engine.Frame(1.f / 60);
  // One notice for 0.25 and one for 1; the release at the same place adds none.
  ASSERT_EQ(seen.size(), 2u);

  s->SetValue(1);  // no change: no notice
  // Clamped to the minimum of 0, which is a change and so the third notice. SetValueWithoutNotify
  // then adds none.
  s->SetValue(-3);
  EXPECT_FLOAT_EQ(s->value, 0);
  s->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(seen.size(), 3u);
  s->maxValue = 10;
  s->wholeNumbers = true;
  // Whole numbers round to the nearest, 6.6 to 7, and 7 of 10 is 0.7 in normalized form.
  s->SetValue(6.6f);
  EXPECT_FLOAT_EQ(s->value, 7);
  EXPECT_NEAR(s->normalizedValue(), 0.7f, 1e-5);

  s->interactable = false;
  // Near the left end, so a working slider would drop far below 7.
  engine.input().Queue({InputEvent::Type::PointerDown, {120, 120}});
  engine.Frame(1.f / 60);
  EXPECT_FLOAT_EQ(s->value, 7);
}

TEST_F(UiTest, InputFieldTypesEditsAndSubmits) {
  GameObject* go = Box("Field", canvasObject, {100, 100}, {300, 50});
  go->AddComponent<Image>();
  auto* f = go->AddComponent<InputField>();
  f->placeholder = "MAGIC WORD...";
  std::vector<std::string> changes, ends;
  f->onValueChanged.AddListener([&](const Json& v) { changes.push_back(v.get<std::string>()); });
  f->onEndEdit.AddListener([&](const Json& v) { ends.push_back(v.get<std::string>()); });

  ui::TypeText("x");  // nothing focused yet
  EXPECT_EQ(f->text, "");
  // Typed text goes to the focused field, and a tap is what gives it the focus.
  Tap({150, 120});
  EXPECT_TRUE(f->isFocused());
  ui::TypeText("ab");
  ui::TypeText("\x01");      // control characters are dropped
  ui::TypeText("\xc3\xa7");  // ç
  EXPECT_EQ(f->text, "ab\xc3\xa7");
  // The letter is the bytes c3 a7; taking off the last byte alone would leave broken UTF-8.
  ui::TypeBackspace();  // removes the whole two-byte letter
  EXPECT_EQ(f->text, "ab");
  ui::TypeEnter();
  EXPECT_FALSE(f->isFocused());
  // Three notices: two for typing and one for the backspace. The dropped control character gives
  // none, and neither does Enter.
  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "ab\xc3\xa7", "ab"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));

  // A press elsewhere ends the edit too.
  Tap({150, 120});
  ui::TypeText("c");
  // The tap lands outside the field, which ends the edit and reports "abc", as the text was kept
  // from the first edit.
  Tap({900, 600});
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ends.back(), "abc");

  f->characterLimit = 4;
  // The limit holds for text set from code as well: the first four characters stay.
  f->SetText("abcdefg");
  EXPECT_EQ(f->text, "abcd");
}

TEST_F(UiTest, AChangeHandlerMayRewriteTheText) {
  GameObject* go = Box("Field", canvasObject, {100, 100}, {300, 50});
  auto* f = go->AddComponent<InputField>();
  auto* probe = go->AddComponent<UiProbe>();
  UIAction a;
  a.target = go;
  a.component = "UiProbe";
  a.operation = "UpperCase";
  // The same kind of binding that scene data makes: the action names a component and an operation,
  // found on the target object.
  f->onValueChanged.actions.push_back(a);
  f->Focus();
  f->AppendText("magic");
  EXPECT_EQ(f->text, "MAGIC");
  // "magic" gives the first notice, and the handler's SetText("MAGIC") the second. The handler
  // then sets the same text again, which is no change.
  EXPECT_EQ(probe->changes, 2);  // once for the typing, once for the rewrite
}

TEST(UiDataTest, ActionsBindInDataAndBadBindingsNameTheField) {
  Engine engine;
  ContentLibrary lib;
  auto scene = Json::parse(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiProbe"}], "children": [
      {"name": "Play", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 80]},
        {"type": "Image", "color": "#ffcc00"},
        {"type": "Button", "onClick": [
          {"target": {"ref": "Canvas"}, "component": "UiProbe", "operation": "HitWith", "argument": 7},
          {"target": {"ref": "Canvas"}, "component": "UiProbe", "operation": "Hit"}]}]},
      {"name": "Volume", "components": [
        {"type": "RectTransform"},
        {"type": "Slider", "value": 0.5, "onValueChanged": [
          {"target": {"ref": "Canvas"}, "component": "UiProbe", "operation": "Value"}]}]}
    ]}]})");
  std::vector<DataProblem> problems;
  ASSERT_TRUE(BuildSceneIntoWorld(lib, engine.world(), scene, "demo.json", problems))
      << (problems.empty() ? "" : problems[0].ToString());
  auto* probe = engine.world().Find("Canvas")->GetComponent<UiProbe>();
  // One click runs both of the button's actions, HitWith with the 7 from the data and Hit without
  // an argument.
  ASSERT_TRUE(ui::Click(engine.world().FindByPath("Canvas/Play")));
  EXPECT_EQ(probe->lastArgument, 7);
  EXPECT_EQ(probe->clicks, 1);
  engine.world().FindByPath("Canvas/Volume")->GetComponent<Slider>()->SetValue(0.75f);
  // The binding has no argument of its own, so the operation receives the slider's new value.
  EXPECT_FLOAT_EQ(probe->lastValue, 0.75f);

  struct Bad {
    const char* action;
    // Part of the message that the problem must contain, so its full wording is left open.
    const char* message;
  };
  const Bad bad[] = {
      {R"({"target": {"ref": "Canvas"}, "component": "UiProbe", "operation": "Nope"})", "no operation \"Nope\""},
      {R"({"target": {"ref": "Canvas"}, "component": "Slider", "operation": "Hit"})", "no component \"Slider\""},
      {R"({"target": {"ref": "Missing"}, "component": "UiProbe", "operation": "Hit"})", "dangling reference"},
      {R"({"target": {"ref": "Canvas"}, "component": "UiProbe", "operation": "Hit", "argument": 1})",
       "takes no argument"},
      {R"({"target": {"ref": "Canvas"}, "component": "UiProbe", "operation": "Hit", "extra": 1})",
       "unknown action key"},
  };
  for (const Bad& b : bad) {
    auto s = Json::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiProbe"},
                             {"type": "Button"}]}]})");
    // Puts the faulty action on the Button, the third component, so every row differs in nothing
    // but that action.
    s["objects"][0]["components"][2]["onClick"] = Json::array({Json::parse(b.action)});
    std::vector<DataProblem> ps;
    std::vector<GameObject*> roots;
    // roots holds plain pointers, owned the objects themselves.
    std::vector<std::unique_ptr<GameObject>> owned;
    EXPECT_FALSE(lib.BuildPrototype(s, "bad.json", roots, owned, ps));
    // A failed build can leave objects behind in owned, so they are freed before the checks,
    // whatever those find.
    FreeDetached(owned);
    ASSERT_FALSE(ps.empty());
    // The problem must point at the component and field where the binding was written, so that
    // someone editing the data can find it.
    EXPECT_EQ(ps[0].field, "onClick");
    EXPECT_EQ(ps[0].component, "Button");
    EXPECT_NE(ps[0].message.find(b.message), std::string::npos) << ps[0].message;
  }
}

}  // namespace
}  // namespace ww
