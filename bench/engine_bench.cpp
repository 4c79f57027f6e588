// Cost of the frame loop itself (many updating objects, many waiting routines) and of
// the object model's common questions: world placement of nested objects, lookups of
// components by type name.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics_geometry.h"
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

// Nearly all of its time is two loads a component and two calls, so where the linker puts
// this file's functions moves it by about 10 % (measured: the same library with this file's
// functions aligned to 64 bytes ran it 9-16 % slower, with the same instruction and cache-miss
// counts); before reading a ratio of a few per cent as a regression, compare those counts
// (valgrind --tool=cachegrind).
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

// Colliders three levels down (an enemy's body parts), asked for their world placement
// several times a frame while one object in ten moves.
void BM_WorldPlacementOfNestedObjects(benchmark::State& state) {
  ww::Engine engine;
  std::vector<ww::Transform*> roots, leaves;
  for (int i = 0; i < state.range(0); ++i) {
    ww::Transform* parent = nullptr;
    for (int depth = 0; depth < 4; ++depth) {
      ww::Transform& t = engine.world().CreateObject("part")->transform();
      if (parent) t.SetParent(parent, false);
      t.setLocalPosition({float(depth), 0.5f, 0});
      t.setLocalEulerAngles({0, 0, 10.f * float(depth)});
      if (!parent) roots.push_back(&t);
      parent = &t;
    }
    leaves.push_back(parent);
  }
  size_t frame = 0;
  for (auto _ : state) {
    for (size_t i = frame % 10; i < roots.size(); i += 10) roots[i]->Translate({0.01f, 0, 0});
    for (int ask = 0; ask < 3; ++ask)
      for (ww::Transform* t : leaves) {
        ww::Affine2 placement = ww::Affine2::Of(*t);
        benchmark::DoNotOptimize(placement);
      }
    ++frame;
  }
  state.SetLabel("4-deep objects, 3 asks each a frame");
}
BENCHMARK(BM_WorldPlacementOfNestedObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Finding a component by its registered name, as the headless driver's paths do.
void BM_LookupByTypeName(benchmark::State& state) {
  ww::Engine engine;
  std::vector<ww::GameObject*> objects;
  for (int i = 0; i < state.range(0); ++i) {
    ww::GameObject* go = engine.world().CreateObject("o");
    go->AddComponent<Sleeper>();
    go->AddComponent<Spinner>();
    objects.push_back(go);
  }
  const std::string name = "Spinner";
  for (auto _ : state)
    for (ww::GameObject* go : objects) {
      ww::Component* found = go->GetComponentByTypeName(name);
      benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LookupByTypeName)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
