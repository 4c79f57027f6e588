// Cost per frame of the animation service, headless: 300 animated skeletal figures
// (the demo figure running through its states) and 5 000 live particles, with and
// without filling the draw list.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/anim_controller.h"
#include "platform/anim_system.h"
#include "platform/animator.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/particle_system.h"
#include "platform/skeleton_figure.h"

namespace {

using namespace ww;

// Holds one engine and all it animates. The content library is declared after the engine and so is
// destroyed before it, which is why the destructor empties the world first: no figure outlives the
// template it was copied from.
struct Scene {
  Engine engine;
  std::unique_ptr<ContentLibrary> content = std::make_unique<ContentLibrary>(WALLWARD_CONTENT_DIR);
  DrawList draw;

  Scene(int figures, int systems, int perSystem) {
    AnimationLibrary::Shared().SetContentDir(WALLWARD_CONTENT_DIR);
    InstallAnimation(engine);
    std::vector<DataProblem> problems;
    content->Open(problems);
    if (figures > 0) {
      GameObject* t = content->FindTemplate("DemoFigure");
      for (int i = 0; i < figures; ++i) {
        // Rows of thirty, one unit apart across and two up: figure 31 stands at x = -14, y = 2.
        GameObject* go = engine.world().Instantiate(*t, Vec3{float(i % 30) - 15, float(i / 30) * 2, 0}, Quat{});
        auto* a = go->GetComponent<Animator>();
        a->SetRuntimeAnimatorController("DemoFigureTour");
        a->Play("Idle", float(i % 17) / 17.f);  // not all in step
      }
    }
    for (int s = 0; s < systems; ++s) {
      GameObject* go = engine.world().CreateObject("Smoke");
      // The object stays inactive until the fields below are filled in, so the emitter goes live
      // with these settings and not with its defaults.
      go->SetActive(false);
      auto* p = go->AddComponent<ParticleSystem>();
      p->rate = float(perSystem);  // with a one second life: perSystem alive
      p->lifetimeMin = p->lifetimeMax = 1;
      // Twice the steady count, so the cap does not cut emission short: 500 alive against a limit
      // of 1000.
      p->maxParticles = perSystem * 2;
      p->spread = 60;
      p->speedMin = 1;
      p->speedMax = 2;
      p->gravityModifier = 0.1f;
      p->sizeOverLife = {{0, 0.5f}, {1, 2}};
      p->colorOverLife = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
      // Seeds differ between emitters but repeat from run to run.
      p->randomSeed = s + 1;
      go->transform().setPosition({float(s), 0, 0});
      go->SetActive(true);
    }
    engine.Step(90);  // warm up: particle counts reach their steady level
  }
  ~Scene() {
    engine.world().DestroyEverything();
    AnimationLibrary::Shared().SetContentDir("");
  }
  int Particles() const {
    int n = 0;
    for (ParticleSystem* p : LiveParticleSystems()) n += p->particleCount();
    return n;
  }
};

// Times the engine's frame, plus filling the draw list when asked. The counters are read once
// after the loop; with drawing off the list is never filled and the sprite counter stays at zero.
void Report(benchmark::State& state, Scene& s, bool draw) {
  for (auto _ : state) {
    s.engine.Frame(1.0f / 60);
    if (draw) {
      // Without this the list would grow by a full set of sprites each frame.
      s.draw.Clear();
      DrawAnimated(s.draw);
      benchmark::DoNotOptimize(s.draw.sprites.data());
    }
  }
  state.counters["figures"] = double(LiveFigures().size());
  state.counters["particles"] = s.Particles();
  state.counters["sprites"] = double(s.draw.sprites.size());
}

void BM_Figures300(benchmark::State& state) {
  Scene s(300, 0, 0);
  Report(state, s, state.range(0) != 0);
}
BENCHMARK(BM_Figures300)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

void BM_Particles5000(benchmark::State& state) {
  // Ten emitters of 500 particles each give the 5000.
  Scene s(0, 10, 500);
  Report(state, s, state.range(0) != 0);
}
BENCHMARK(BM_Particles5000)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

// The target case: both together, drawn, under 2 ms a frame.
void BM_Figures300AndParticles5000(benchmark::State& state) {
  Scene s(300, 10, 500);
  Report(state, s, state.range(0) != 0);
}
BENCHMARK(BM_Figures300AndParticles5000)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
