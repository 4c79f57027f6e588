#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/sprite.h"
#include "platform/ui_widgets.h"

namespace ww {
namespace {

bool Near(Color a, Color b, float tol = 0.06f) {
  return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = engine.AddService(std::make_unique<Renderer>(true, 320, 180));
    GameObject* cam = engine.world().CreateObject("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;  // 18 pixels a unit at 180 pixels high
    camera->backgroundColor = Color::Black();
    cam->transform().setPosition({0, 0, -10});
  }
  void TearDown() override { Screen::SetSize(1280, 720); }
  FrameImage Capture() {
    FrameImage img;
    EXPECT_TRUE(renderer->Capture(img));
    return img;
  }
  static ShapeDraw Box(Vec2 min, Vec2 max, Color c, int layer, int order) {
    ShapeDraw s;
    s.kind = ShapeDraw::Kind::Rect;
    s.points = {min, max};
    s.color = c;
    s.sortingLayer = layer;
    s.order = order;
    return s;
  }
  Engine engine;
  Renderer* renderer = nullptr;
  Camera* camera = nullptr;
};

TEST_F(RenderTest, SortingLayerThenOrderDecideWhatIsOnTop) {
  DrawList& dl = renderer->drawList();
  dl.Shape(Box({-1, -1}, {1, 1}, Color::Red(), 5, 0));
  dl.Shape(Box({-2, -2}, {2, 2}, Color::Green(), 2, 100));  // lower layer, whatever its order
  dl.Shape(Box({-1.5f, -1.5f}, {1.5f, 1.5f}, {0, 0, 1, 1}, 5, -1));
  FrameImage img = Capture();
  EXPECT_TRUE(Near(img.At(160, 90), Color::Red()));
  EXPECT_TRUE(Near(img.At(160 + 22, 90), {0, 0, 1, 1}));  // 1.2 units right: only blue there
  EXPECT_TRUE(Near(img.At(160 + 32, 90), Color::Green()));
  EXPECT_TRUE(Near(img.At(5, 5), Color::Black()));
  // The camera moves the world.
  camera->transform().setPosition({-4, 0, -10});
  img = Capture();
  EXPECT_TRUE(Near(img.At(160 + 72, 90), Color::Red()));
}

TEST_F(RenderTest, SpriteRenderersJoinTheFrameAndTheListClearsNextFrame) {
  auto* go = engine.world().CreateObject("Coin");
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = "demo/coin";
  engine.Step(1);
  ASSERT_EQ(renderer->drawList().sprites.size(), 1u);
  EXPECT_NEAR(renderer->drawList().sprites[0].size.x, 0.64f, 1e-4);  // 64 px of art at 100 px a unit
  FrameImage img = Capture();
  EXPECT_EQ(renderer->lastStats().missingArt, 0);
  EXPECT_GT(img.At(160, 90).r, 0.5f);  // gold coin over black
  go->SetActive(false);
  engine.Step(1);
  EXPECT_TRUE(renderer->drawList().sprites.empty());

  // Missing art shows its tint as a box and is counted.
  go->SetActive(true);
  sr->sprite = "no/such/picture";
  sr->size = {2, 2};
  sr->color = Color::Green();
  engine.Step(1);
  img = Capture();
  EXPECT_EQ(renderer->lastStats().missingArt, 1);
  EXPECT_TRUE(Near(img.At(160, 90), Color::Green()));
}

TEST_F(RenderTest, HalfTurnsAndNegativeScalesMirrorTheSprite) {
  struct Case {
    Vec3 euler;
    Vec3 scale;
    bool flipField;
    bool flipX;
    float rotation;
  };
  const Case cases[] = {
      {{0, 0, 0}, {1, 1, 1}, false, false, 0},     {{0, 180, 0}, {1, 1, 1}, false, true, 0},
      {{0, 0, 0}, {-1, 1, 1}, false, true, 0},     {{0, 180, 0}, {1, 1, 1}, true, false, 0},
      {{0, 180, 30}, {1, 1, 1}, false, true, -30}, {{0, 0, 30}, {2, 1, 1}, false, false, 30},
  };
  auto* sr = engine.world().CreateObject("S")->AddComponent<SpriteRenderer>();
  sr->size = {1, 1};
  for (const Case& c : cases) {
    sr->transform().setEulerAngles(c.euler);
    sr->transform().setLocalScale(c.scale);
    sr->flipX = c.flipField;
    SpriteDraw d = sr->MakeDraw();
    EXPECT_EQ(d.flipX, c.flipX) << c.euler.y << " " << c.scale.x;
    float rot = std::fmod(d.rotation + 360.f, 360.f), want = std::fmod(c.rotation + 360.f, 360.f);
    EXPECT_NEAR(rot, want, 1e-3);
    EXPECT_NEAR(d.size.x, std::fabs(c.scale.x), 1e-5);
  }
}

TEST_F(RenderTest, TextureOffsetScrollsAndWraps) {
  // The ground art is a green strip over brown earth. Scrolled by half its height,
  // the top of the sprite shows the wrapped-around earth instead of the grass.
  auto* sr = engine.world().CreateObject("Ground")->AddComponent<SpriteRenderer>();
  sr->sprite = "demo/ground";
  sr->size = {8, 4};
  Vec2 top{160, 90 + 36 - 4};  // 4 pixels below the sprite's top edge
  FrameImage img = Capture();
  Color grass = img.At(int(top.x), int(top.y));
  EXPECT_GT(grass.g, grass.r);
  sr->textureOffset = {0, 0.5f};
  engine.Step(1);
  img = Capture();
  Color earth = img.At(int(top.x), int(top.y));
  EXPECT_GT(earth.r, earth.g);
  // A whole turn of the offset looks like none; repeats keep the picture inside the box.
  sr->textureOffset = {3, 1};
  sr->textureScale = {4, 1};
  engine.Step(1);
  img = Capture();
  EXPECT_TRUE(Near(img.At(int(top.x), int(top.y)), grass, 0.1f));
  EXPECT_TRUE(Near(img.At(160 + 80, 90), Color::Black()));  // beyond the sprite's 4 units
  // Scrolled by half, the grass band lies 0.28..0.5 up the sprite; mirrored top to
  // bottom, 0.5..0.72 up.
  sr->textureOffset = {0, 0.5f};
  sr->textureScale = {1, 1};
  for (bool mirrored : {false, true}) {
    sr->flipY = mirrored;
    engine.Step(1);
    img = Capture();
    Color low = img.At(160, 90 - 36 + int(0.38f * 72)), high = img.At(160, 90 - 36 + int(0.62f * 72));
    Color grassBand = mirrored ? high : low, earthBand = mirrored ? low : high;
    EXPECT_GT(grassBand.g, grassBand.r) << mirrored;
    EXPECT_GT(earthBand.r, earthBand.g) << mirrored;
  }
}

TEST_F(RenderTest, RepeatedTilesMeetWithoutSeams) {
  // Repeats that put the tile edges between whole pixels, and a tile blown up far
  // beyond its art with its edge mid-screen.
  struct Case {
    float width, repeats, offset;
  };
  auto* sr = engine.world().CreateObject("Ground")->AddComponent<SpriteRenderer>();
  sr->sprite = "demo/ground";
  for (auto [width, repeats, offset] :
       {Case{8, 7, 0}, {8, 7, 0.3f}, {8, 6.8f, 0}, {8, 6.8f, 0.45f}, {16, 0.25f, 0.875f}}) {
    sr->size = {width, 4};
    sr->textureScale = {repeats, 1};
    sr->textureOffset = {offset, 0};
    engine.Step(1);
    FrameImage img = Capture();
    const Color earth{0.541f, 0.353f, 0.235f, 1};  // below the stones
    for (int x = 89; x < 231; ++x) {
      Color c = img.At(x, 61);  // screenshots keep alpha: a see-through seam shows there too
      ASSERT_TRUE(Near(c, earth, 0.08f) && c.a > 0.99f)
          << "seam at x " << x << ", " << repeats << " repeats, offset " << offset;
    }
  }
}

TEST_F(RenderTest, TurnedSpritesTurnAboutTheirPivot) {
  // The ground art's grass is along its top. Turned a quarter anticlockwise about its
  // bottom-left corner, a 4 x 2 sprite covers x -2..0, y 0..4 with the grass on the
  // left; mirrored top to bottom first, the grass ends on the right.
  auto* sr = engine.world().CreateObject("Ground")->AddComponent<SpriteRenderer>();
  sr->sprite = "demo/ground";
  sr->size = {4, 2};
  sr->pivot = {0, 0};
  sr->transform().setEulerAngles({0, 0, 90});
  auto px = [](Vec2 w) { return std::pair{int(160 + w.x * 18), int(90 + w.y * 18)}; };
  auto at = [&](const FrameImage& img, Vec2 w) {
    auto [x, y] = px(w);
    return img.At(x, y);
  };
  for (bool mirrored : {false, true}) {
    sr->flipY = mirrored;
    engine.Step(1);
    FrameImage img = Capture();
    Color left = at(img, {-1.85f, 2}), right = at(img, {-0.15f, 2});
    Color grass = mirrored ? right : left, earth = mirrored ? left : right;
    EXPECT_GT(grass.g, grass.r) << mirrored;
    EXPECT_GT(earth.r, earth.g) << mirrored;
    EXPECT_TRUE(Near(at(img, {0.5f, 2}), Color::Black())) << mirrored;    // right of the pivot
    EXPECT_TRUE(Near(at(img, {-1, -0.5f}), Color::Black())) << mirrored;  // below it
    EXPECT_TRUE(Near(at(img, {-1, 4.3f}), Color::Black())) << mirrored;   // above its far end
  }
  // A tint multiplies the same turned picture: the grass loses its green.
  Color before = at(Capture(), {-0.15f, 2});
  sr->color = {1, 0, 1, 1};
  engine.Step(1);
  Color tinted = at(Capture(), {-0.15f, 2});
  EXPECT_LT(tinted.g, 0.05f);
  EXPECT_NEAR(tinted.r, before.r, 0.05f);
}

class RenderUiTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    canvasObject = engine.world().CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>()->referenceResolution = {320, 180};
  }
  GameObject* Box(const std::string& name, Vec2 pos, Vec2 size) {
    GameObject* go = engine.world().CreateObject(name);
    go->transform().SetParent(&canvasObject->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
  }
  GameObject* canvasObject = nullptr;
};

TEST_F(RenderUiTest, ImagesFillTintAndFadeWithTheirGroup) {
  auto* fill = Box("Fill", {0, 0}, {100, 20})->AddComponent<Image>();
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0.5f;
  GameObject* b = Box("Button", {150, 50}, {60, 40});
  b->AddComponent<Image>();
  auto* button = b->AddComponent<Button>();
  GameObject* hidden = Box("Hidden", {0, 100}, {60, 40});
  hidden->AddComponent<Image>();
  hidden->AddComponent<CanvasGroup>()->alpha = 0;

  FrameImage img = Capture();
  EXPECT_TRUE(Near(img.At(10, 10), Color::White()));
  EXPECT_TRUE(Near(img.At(80, 10), Color::Black()));  // past half the fill
  EXPECT_TRUE(Near(img.At(20, 120), Color::Black()));
  float normal = img.At(180, 70).r;
  button->interactable = false;  // drawn greyed
  img = Capture();
  float greyed = img.At(180, 70).r;
  EXPECT_GT(normal, 0.9f);
  EXPECT_LT(greyed, 0.5f);
  EXPECT_GT(greyed, 0.1f);
}

TEST_F(RenderUiTest, TextIsDrawnWhereItsAlignmentSays) {
  auto* t = Box("Label", {20, 60}, {280, 60})->AddComponent<Text>();
  t->text = "Ação";
  t->fontSize = 30;
  t->color = Color::White();
  auto inkSpan = [&](const FrameImage& img) {
    int lo = 10000, hi = -1;
    for (int x = 0; x < img.width; ++x)
      for (int y = 60; y < 120; ++y)
        if (img.At(x, y).r > 0.5f) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
    return std::pair{lo, hi};
  };
  t->alignment = TextAnchor::MiddleLeft;
  auto [l0, l1] = inkSpan(Capture());
  ASSERT_GE(l1, 0) << "no text drawn";
  EXPECT_LT(l0, 30);
  t->alignment = TextAnchor::MiddleRight;
  auto [r0, r1] = inkSpan(Capture());
  EXPECT_GT(r1, 285);
  EXPECT_NEAR(r1 - r0, l1 - l0, 2);  // same word, same width
  // Wrapping keeps a long text inside a narrow box's width.
  t->text = "uma frase longa que precisa quebrar em linhas";
  t->alignment = TextAnchor::UpperLeft;
  canvasObject->transform().Find("Label")->gameObject()->GetComponent<RectTransform>()->sizeDelta = {120, 60};
  auto [w0, w1] = inkSpan(Capture());
  EXPECT_LE(w1, 20 + 120);
}

TEST_F(RenderTest, ScreenshotsArePngFilesAndBadPathsFailCleanly) {
  std::string file = (std::filesystem::temp_directory_path() / "ww_render_test.png").string();
  renderer->drawList().Shape(Box({-1, -1}, {1, 1}, Color::Red(), 0, 0));
  ASSERT_TRUE(SaveScreenshot(engine, file));
  std::ifstream in(file, std::ios::binary);
  char sig[4] = {};
  in.read(sig, 4);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  std::filesystem::remove(file);
  std::string err;
  EXPECT_FALSE(renderer->SaveScreenshot("/no/such/folder/x.png", &err));
  EXPECT_NE(err.find("/no/such/folder/x.png"), std::string::npos);
}

}  // namespace
}  // namespace ww
