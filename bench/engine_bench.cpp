// Cost of the frame loop itself: many updating objects, many waiting routines.
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/reflection.h"

namespace {

class Spinner : public ww::Component {
 public:
  float angle = 0;
  void Update() override { angle += 90.f * ww::Time::deltaTime(); }
};
WW_COMPONENT(Spinner) {}

class Sleeper : public ww::Component {
 public:
  int wakes = 0;
  ww::Routine Nap() {
    for (;;) {
      co_await ww::WaitForSeconds(0.5f);
      ++wakes;
    }
  }
};
WW_COMPONENT(Sleeper) {}

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
  ww::Engine engine;
  for (int i = 0; i < state.range(0); ++i) engine.world().CreateObject("o")->AddComponent<Spinner>();
  engine.Frame(1.0f / 60);
  for (auto _ : state) engine.Frame(1.0f / 60);
  state.SetLabel("objects with Update");
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every routine is resumed each frame (a wait that ends every frame), the worst case.
void BM_ResumeWaitingRoutines(benchmark::State& state) {
  ww::Engine engine;
  engine.time().timeScale = 1;
  std::vector<Sleeper*> sleepers;
  for (int i = 0; i < state.range(0); ++i) {
    auto* s = engine.world().CreateObject("s")->AddComponent<Sleeper>();
    sleepers.push_back(s);
  }
  for (auto* s : sleepers) s->StartCoroutine(s->Nap());
  // Frames of 0.5 s so every routine is due on every frame.
  engine.time().maximumDeltaTime = 1;
  engine.time().fixedDeltaTime = 1;  // keep fixed steps out of this measurement
  for (auto _ : state) engine.Frame(0.5f);
  state.SetLabel("routines resumed per frame");
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Routines that are waiting and not yet due: the per-frame cost of checking them.
void BM_CheckPendingRoutines(benchmark::State& state) {
  ww::Engine engine;
  std::vector<Sleeper*> sleepers;
  for (int i = 0; i < state.range(0); ++i)
    sleepers.push_back(engine.world().CreateObject("s")->AddComponent<Sleeper>());
  for (auto* s : sleepers) s->StartCoroutine(s->Nap());
  for (auto _ : state) {
    engine.Frame(1.0f / 600);
    if (engine.time().time > 0.4) {
      state.PauseTiming();
      engine.time().time = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_CheckPendingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
