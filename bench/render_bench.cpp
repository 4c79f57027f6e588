// Frame time of the software renderer at 1280 x 720: 500 sprites and 200 texts,
// the load of a busy battle with damage numbers. The target is under 8 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/sprite.h"
#include "platform/ui_widgets.h"

namespace {

// Builds the picture once. Sprites go straight into the renderer's draw list, while texts are
// objects under a canvas in the engine's world.
struct Scene {
  ww::Engine engine;
  ww::Renderer* renderer = nullptr;

  Scene(int sprites, int texts, bool empty = false, bool tinted = false) {
    renderer = engine.AddService(std::make_unique<ww::Renderer>(true, 1280, 720));
    ww::GameObject* cam = engine.world().CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<ww::Camera>()->ApplyFixedWidth();
    cam->transform().setPosition({0, 0, -10});
    ww::Random rng;
    // A fixed seed on its own generator gives the same layout on each run.
    rng.Seed(7);
    const char* art[] = {"demo/skeleton", "demo/archer", "demo/arrow", "demo/coin", "demo/star"};
    // A background and the ground, as every battle has.
    ww::SpriteDraw sky;
    sky.texture = "demo/sky";
    sky.size = {18, 10.2f};
    sky.uvOffset = {0.3f, 0};
    renderer->drawList().Sprite(sky);
    // The sky counts as one of the sprites, so 500 means 499 here and a count of 1 leaves the
    // background alone.
    for (int i = 0; i < sprites - 1; ++i) {
      ww::SpriteDraw d;
      d.texture = art[i % 5];
      d.position = {rng.Range(-9.f, 9.f), rng.Range(-4.5f, 4.5f)};
      // Sized from the art's own pixels, so sprites keep their natural proportions.
      ww::Vec2 px = ww::ArtPixelSize(d.texture);
      d.size = px / ww::kPixelsPerUnit;
      d.flipX = i % 2 == 0;
      // Index 2 of the art list is the arrow: only arrows are turned, 100 of them in the full
      // scene.
      d.rotation = i % 5 == 2 ? rng.Range(-60.f, 60.f) : 0;
      // Sprites are spread over three layers, and an order that is unique to each leaves no ties
      // within a layer.
      d.sortingLayer = i % 3;
      d.order = i;
      if (tinted) d.tint = {0.75f, 0.9f, 1, 0.9f};  // frozen or fading: the modulated path
      renderer->drawList().Sprite(d);
    }
    ww::GameObject* canvas = engine.world().CreateObject("Canvas");
    canvas->AddComponent<ww::Canvas>();
    for (int i = 0; i < texts; ++i) {
      ww::GameObject* go = engine.world().CreateObject("Text");
      go->transform().SetParent(&canvas->transform(), false);
      auto* rt = go->AddComponent<ww::RectTransform>();
      rt->anchorMin = rt->anchorMax = {0, 0};
      rt->anchoredPosition = {rng.Range(40.f, 1240.f), rng.Range(20.f, 700.f)};
      rt->sizeDelta = {160, 40};
      auto* t = go->AddComponent<ww::Text>();
      // Every fourth text is the phrase and the rest are numbers. Empty texts draw nothing from
      // the generator, so their positions differ from those of the filled case.
      t->text = empty ? "" : i % 4 == 0 ? "Defenda a muralha!" : std::to_string(rng.Range(10, 999));
      // Numbers come in sizes 18, 21 and 24, the phrase in 22, so the glyph cache has to serve
      // four sizes.
      t->fontSize = i % 4 == 0 ? 22 : 18 + (i % 3) * 3;
      t->color = {1, 0.9f, 0.3f, 1};
    }
  }
};

// Times drawing alone: the engine is not stepped between frames.
void Frame(benchmark::State& state, int sprites, int texts, bool empty = false, bool tinted = false) {
  Scene scene(sprites, texts, empty, tinted);
  scene.renderer->DrawOffscreen(1280, 720);  // warm the texture and glyph caches
  for (auto _ : state) {
    ww::RenderStats s = scene.renderer->DrawOffscreen(1280, 720);
    benchmark::DoNotOptimize(s);
  }
  // One more draw after the timing, because the statistics inside the loop are gone by now.
  ww::RenderStats s = scene.renderer->DrawOffscreen(1280, 720);
  state.counters["sprites"] = s.sprites;
  state.counters["texts"] = s.texts;
  state.counters["missingArt"] = s.missingArt;
}

void BM_Frame500Sprites200Texts(benchmark::State& state) { Frame(state, 500, 200); }
void BM_Frame500TintedSprites200Texts(benchmark::State& state) { Frame(state, 500, 200, false, true); }
void BM_Frame500Sprites(benchmark::State& state) { Frame(state, 500, 0); }
void BM_Frame200Texts(benchmark::State& state) { Frame(state, 1, 200); }
// The baseline: taking it from the 500-sprite case leaves the cost of the other 499.
void BM_FrameBackgroundOnly(benchmark::State& state) { Frame(state, 1, 0); }
// The same number of text objects with no glyphs to draw, which separates the cost of handling
// them from that of their letters.
void BM_Frame200EmptyTexts(benchmark::State& state) { Frame(state, 1, 200, true); }

BENCHMARK(BM_Frame500Sprites200Texts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame500TintedSprites200Texts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame500Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame200Texts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBackgroundOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame200EmptyTexts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
