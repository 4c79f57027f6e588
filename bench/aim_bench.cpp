// The launch-angle search of archers and cannons: the hottest code of a battle. One
// iteration is one shot's search at the shipped settings (sampling every 0.1 fixed
// step, one degree per tried angle, 3.5 g), over a spread of targets from two to
// fifteen units away on both sides of the wall, on the ground and in the air.
// Goal: under 0.3 ms per shot on the build machine.
#include <benchmark/benchmark.h>

#include <vector>

#include "arsenal/aim_search.h"

namespace {

std::vector<wallward::AimQuery> Shots(float force) {
  std::vector<wallward::AimQuery> shots;
  const wallward::AimQuery base = [&] {
    wallward::AimQuery q;
    q.from = {-6, 3.2f};  // an archer's fire bone on the wall top
    q.force = force;
    q.gravityY = -9.81f * 3.5f;
    q.fixedStep = 0.02f;
    q.stepCheck = 0.1f;
    q.stepAngle = 1;
    return q;
  }();
  for (float dx = 2; dx <= 15; dx += 1)
    for (float y : {0.f, 1.f, 3.f, 6.f})
      for (int side : {1, -1}) {
        wallward::AimQuery q = base;
        q.target = {q.from.x + side * dx, y};
        q.targetRight = side > 0;
        shots.push_back(q);
      }
  return shots;
}

void BM_AimSearchPerShot(benchmark::State& state) {
  const std::vector<wallward::AimQuery> shots = Shots(float(state.range(0)));
  size_t i = 0;
  long samples = 0, angles = 0;
  for (auto _ : state) {
    wallward::AimResult r = wallward::SearchLaunchAngle(shots[i++ % shots.size()]);
    samples += r.samples;
    angles += r.anglesTried;
    benchmark::DoNotOptimize(r);
  }
  state.counters["angles/shot"] = benchmark::Counter(double(angles), benchmark::Counter::kAvgIterations);
  state.counters["samples/shot"] = benchmark::Counter(double(samples), benchmark::Counter::kAvgIterations);
}
// Launch speed 25 (no upgrade) and 36 (a cannon raised twice by the long-shot upgrade).
BENCHMARK(BM_AimSearchPerShot)->Arg(25)->Arg(36)->Unit(benchmark::kMicrosecond);

// The slowest single shot of the spread: the bound that matters for a frame.
void BM_AimSearchWorstShot(benchmark::State& state) {
  const std::vector<wallward::AimQuery> shots = Shots(float(state.range(0)));
  size_t worst = 0;
  long most = 0;
  for (size_t i = 0; i < shots.size(); ++i) {
    long s = wallward::SearchLaunchAngle(shots[i]).samples;
    if (s > most) most = s, worst = i;
  }
  for (auto _ : state) benchmark::DoNotOptimize(wallward::SearchLaunchAngle(shots[worst]));
  state.counters["samples/shot"] = double(most);
}
BENCHMARK(BM_AimSearchWorstShot)->Arg(25)->Arg(36)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
