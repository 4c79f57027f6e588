// The campaign headless: the story levels played once, in order, by one fully upgraded
// player in full automatic mode, through the autoplay runner in this process (what
// `wallward --headless --autoplay 1-170 --profile full --jobs 1` plays).
//  - BM_Campaign: the whole campaign per iteration. `speed` is game seconds per wall-clock
//    second over all levels; `slowest_level` and `slowest_speed` name the slowest battle;
//    `levels_below_300x` counts the levels under 300x real time. The targets:
//    `every_level_300x` (each level at least 300x) and `campaign_500x` (the whole at least
//    500x) are 1 when they hold.
//  - BM_CampaignLevel/L: level L of the campaigns BM_Campaign played (its k-th repetition
//    reads the k-th campaign, so the spread over repetitions is real); the time is the
//    level's wall time, `speed` its game seconds per wall second.
// WALLWARD_CAMPAIGN_LEVELS (a level list, "1-20") plays fewer levels for a quick look.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay_runner.h"
#include "app/level_list.h"

using namespace wallward;

namespace {

constexpr double kLevelTarget = 300, kCampaignTarget = 500;

struct LevelFigures {
  int level = 0;
  double game = 0, wall = 0;
  bool win = false;
  double speed() const { return wall > 0 ? game / wall : 0; }
};

std::vector<int>& Levels() {
  static std::vector<int> levels;
  return levels;
}

// Every campaign played so far, in order.
std::vector<std::vector<LevelFigures>>& Campaigns() {
  static std::vector<std::vector<LevelFigures>> all;
  return all;
}

// Plays the campaign once; false with `error` when a level could not be played.
bool PlayCampaign(std::vector<LevelFigures>& out, std::string& error) {
  AutoplayOptions o;
  o.levels = Levels();
  o.profiles = {UpgradeProfile::Full};
  o.mode = AutoMode::Full;
  o.jobs = 1;
  o.app.headless = true;
  o.app.contentDir = WALLWARD_CONTENT_DIR;
  std::ostringstream lines, progress;
  const int code = RunAutoplay(o, lines, progress);
  std::istringstream in(lines.str());
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.contains("level")) continue;
    if (j.contains("error")) {
      error = "level " + std::to_string(j["level"].get<int>()) + ": " + j["error"].get<std::string>();
      return false;
    }
    out.push_back({j["level"].get<int>(), j["game_seconds"].get<double>(), j["wall_seconds"].get<double>(),
                   j["result"] == "win"});
  }
  if (code != 0 || out.size() != o.levels.size()) {
    error = "the runner ended with code " + std::to_string(code) + " after " + std::to_string(out.size()) + " levels";
    return false;
  }
  return true;
}

void BM_Campaign(benchmark::State& state) {
  std::vector<LevelFigures> figures;
  for (auto _ : state) {
    figures.clear();
    std::string error;
    if (!PlayCampaign(figures, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    Campaigns().push_back(figures);
  }
  double game = 0, wall = 0;
  int below = 0, wins = 0;
  const LevelFigures* slowest = &figures.front();
  for (const LevelFigures& f : figures) {
    game += f.game;
    wall += f.wall;
    below += f.speed() < kLevelTarget;
    wins += f.win;
    if (f.speed() < slowest->speed()) slowest = &f;
  }
  const double speed = wall > 0 ? game / wall : 0;
  state.counters["speed"] = speed;
  state.counters["slowest_level"] = slowest->level;
  state.counters["slowest_speed"] = slowest->speed();
  state.counters["levels_below_300x"] = below;
  state.counters["every_level_300x"] = below == 0;
  state.counters["campaign_500x"] = speed >= kCampaignTarget;
  state.counters["wins"] = wins;
  state.counters["game_hours"] = game / 3600;
}

void BM_CampaignLevel(benchmark::State& state, int level) {
  // Which repetition this is: the k-th reads the k-th campaign.
  static std::map<int, size_t> seen;
  const size_t k = seen[level]++;
  while (Campaigns().size() <= k) {
    std::vector<LevelFigures> figures;
    std::string error;
    if (!PlayCampaign(figures, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    Campaigns().push_back(std::move(figures));
  }
  const std::vector<LevelFigures>& campaign = Campaigns()[k];
  auto f = std::find_if(campaign.begin(), campaign.end(), [&](const LevelFigures& x) { return x.level == level; });
  for (auto _ : state) state.SetIterationTime(f->wall);
  state.counters["speed"] = f->speed();
  state.counters["level_300x"] = f->speed() >= kLevelTarget;
  state.counters["game_seconds"] = f->game;
}

}  // namespace

int main(int argc, char** argv) {
  const char* list = std::getenv("WALLWARD_CAMPAIGN_LEVELS");
  std::string error;
  if (!ParseLevelList(list && *list ? list : "1-170", Levels(), error) || Levels().empty()) {
    std::cerr << "campaign_bench: WALLWARD_CAMPAIGN_LEVELS: " << (error.empty() ? "no levels" : error) << "\n";
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RegisterBenchmark("BM_Campaign", BM_Campaign)->Unit(benchmark::kSecond)->Iterations(1);
  for (int level : Levels())
    benchmark::RegisterBenchmark(("BM_CampaignLevel/" + std::to_string(level)).c_str(), BM_CampaignLevel, level)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
