// Handing out pooled copies during a battle: no creation, two lookups and a cursor step.
#include <benchmark/benchmark.h>

#include "core/object_pool.h"
#include "platform/content.h"
#include "platform/engine.h"

namespace {

// Asks for 12 templates in turn, so successive calls switch pools; the argument is the number of
// copies preloaded for each. Copies are handed out without being activated.
void BM_PoolGetNextObject(benchmark::State& state) {
  ww::Engine engine;
  engine.SetContent(std::make_unique<ww::ContentLibrary>());
  std::vector<ww::DataProblem> problems;
  std::vector<ww::GameObject*> templates;
  for (int i = 0; i < 12; ++i)
    templates.push_back(engine.content()->AddTemplate(ww::Json{{"name", "Fx" + std::to_string(i)}}, "bench", problems));
  auto* pool = ww::world().CreateObject("Pool")->AddComponent<wallward::SpawnSystemHelper>();
  for (auto* t : templates) {
    // The two lists are matched by index, so each template needs its count pushed along with it.
    pool->objectsToPreload.emplace_back(t);
    pool->objectsToPreloadTimes.push_back(int(state.range(0)));
  }
  // Gives the pool its step to preload before timing starts, so that creation stays out of the
  // loop.
  engine.Step(1);
  size_t i = 0;
  for (auto _ : state) {
    ww::GameObject* copy = wallward::SpawnSystemHelper::GetNextObject(templates[i++ % templates.size()], false);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_PoolGetNextObject)->Arg(5)->Arg(50);

// Switching each copy off again is timed as well. Without it, the cursor would come back round the
// 20 copies to active ones, and activating them would change nothing.
void BM_PoolGetNextObjectActivating(benchmark::State& state) {
  ww::Engine engine;
  engine.SetContent(std::make_unique<ww::ContentLibrary>());
  std::vector<ww::DataProblem> problems;
  auto* t = engine.content()->AddTemplate(ww::Json{{"name", "Hit"}}, "bench", problems);
  auto* pool = ww::world().CreateObject("Pool")->AddComponent<wallward::SpawnSystemHelper>();
  pool->objectsToPreload.emplace_back(t);
  pool->objectsToPreloadTimes.push_back(20);
  engine.Step(1);
  for (auto _ : state) {
    ww::GameObject* copy = wallward::SpawnSystemHelper::GetNextObject(t, true);
    copy->SetActive(false);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_PoolGetNextObjectActivating);

}  // namespace

BENCHMARK_MAIN();
