#include "app/autoplay_runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/balance_report.h"
#include "app/level_list.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/preferences.h"
#include "platform/render.h"

namespace wallward {

namespace {
using OJson = nlohmann::ordered_json;

// Rounds to `digits` decimals so that the printed number is short (25.9, not 25.900000000000002).
double Round(double v, int digits) {
  const double scale = std::pow(10.0, digits);
  return std::round(v * scale) / scale;
}

std::string Clock(double seconds) {
  long s = std::lround(std::max(0.0, seconds));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
  return buf;
}

// Each level gets its own random sequence, so a level plays the same alone or in a range.
uint64_t LevelSeed(uint64_t seed, int level) { return seed * 1000003ULL + uint64_t(level); }
}  // namespace

std::string AutoplayUsage() {
  return "  --autoplay LEVELS     headless: play levels (\"1-170,501\") and print one JSON line each\n"
         "    --profile P         upgrades: none, affordable, full or all, or a list (default none)\n"
         "    --mode M            full or partial automatic play (default full)\n"
         "    --report DIR        write the balance report (Markdown and SVG) into DIR\n"
         "    --runs N            play the list N times per profile, with seeds S, S+1, ... (default 1)\n"
         "    --max-game-seconds S  a battle still running after S game seconds counts as lost (1800)\n"
         "    --soak              fail when memory grows from the early levels to the late ones\n";
}

bool ParseAutoplayOptions(const std::vector<std::string>& extra, AutoplayOptions& o, bool& wanted, std::string& error) {
  wanted = false;
  std::string levels, profiles;
  for (size_t i = 0; i < extra.size(); ++i) {
    const std::string& a = extra[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= extra.size() || extra[i + 1].rfind("--", 0) == 0) {
        error = "option " + a + " needs a value";
        return false;
      }
      into = extra[++i];
      return true;
    };
    std::string v;
    if (a == "--autoplay") {
      wanted = true;
      if (!value(levels)) return false;
    } else if (a == "--profile") {
      if (!value(profiles)) return false;
    } else if (a == "--mode") {
      if (!value(v)) return false;
      if (v == "full") o.mode = AutoMode::Full;
      else if (v == "partial") o.mode = AutoMode::Partial;
      else {
        error = "--mode is full or partial, not \"" + v + "\"";
        return false;
      }
    } else if (a == "--report") {
      if (!value(o.reportDir)) return false;
    } else if (a == "--max-game-seconds") {
      if (!value(v)) return false;
      char* end = nullptr;
      o.maxGameSeconds = std::strtod(v.c_str(), &end);
      if (end == v.c_str() || *end || !(o.maxGameSeconds > 0)) {
        error = "bad value for --max-game-seconds";
        return false;
      }
    } else if (a == "--runs") {
      if (!value(v)) return false;
      char* end = nullptr;
      const long n = std::strtol(v.c_str(), &end, 10);
      if (end == v.c_str() || *end || n < 1 || n > 100) {
        error = "--runs is a whole number from 1 to 100, not \"" + v + "\"";
        return false;
      }
      o.runs = int(n);
    } else if (a == "--soak") {
      o.soak = true;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  if (!wanted) return error.empty();
  if (!ParseLevelList(levels, o.levels, error)) return false;
  if (!profiles.empty()) {
    o.profiles.clear();
    std::string list = profiles == "all" ? "none,affordable,full" : profiles;
    size_t start = 0;
    for (;;) {
      size_t comma = list.find(',', start);
      std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      auto p = ProfileFromName(name);
      if (!p) {
        error = "--profile is none, affordable, full or all, not \"" + name + "\"";
        return false;
      }
      if (std::find(o.profiles.begin(), o.profiles.end(), *p) == o.profiles.end()) o.profiles.push_back(*p);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return true;
}

std::string ResultLine(const LevelResult& r) {
  OJson j;
  j["level"] = r.level;
  if (!r.error.empty()) {
    j["profile"] = r.profile;
    j["error"] = r.error;
    return j.dump();
  }
  j["result"] = r.win ? "win" : "loss";
  j["stars"] = r.stars;
  j["health"] = Round(r.health, 2);
  j["lowest_health"] = Round(r.lowestHealth, 2);
  j["max_health"] = Round(r.maxHealth, 2);
  j["coins"] = r.coins;
  j["game_seconds"] = Round(r.gameSeconds, 3);
  j["frames"] = r.frames;
  j["wall_seconds"] = Round(r.wallSeconds, 3);
  j["speed"] = Round(r.speed(), 1);
  j["profile"] = r.profile;
  j["seed"] = r.seed;
  if (r.timedOut) j["timeout"] = true;
  return j.dump();
}

std::string SummaryLine(const std::string& profile, const std::vector<LevelResult>& results) {
  int wins = 0, losses = 0, errors = 0, stars = 0;
  long frames = 0;
  double game = 0, wall = 0;
  for (const LevelResult& r : results) {
    if (!r.error.empty()) {
      ++errors;
      continue;
    }
    (r.win ? wins : losses)++;
    stars += r.stars;
    frames += r.frames;
    game += r.gameSeconds;
    wall += r.wallSeconds;
  }
  OJson j;
  j["summary"] = true;
  j["profile"] = profile;
  j["levels"] = results.size();
  j["wins"] = wins;
  j["losses"] = losses;
  j["errors"] = errors;
  j["stars"] = stars;
  j["frames"] = frames;
  j["game_seconds"] = Round(game, 3);
  j["wall_seconds"] = Round(wall, 3);
  j["speed"] = Round(wall > 0 ? game / wall : 0, 1);
  return j.dump();
}

constexpr long kStoryLevels = 170;

long MemoryGrowthKb(const std::vector<LevelResult>& results, long& limitKb) {
  std::vector<long> rss;
  for (const LevelResult& r : results)
    if (r.error.empty() && r.heapKb > 0) rss.push_back(r.heapKb);
  limitKb = 0;
  if (rss.size() < 8) return 0;
  // The first quarter warms caches and pools; compare the second quarter with the last.
  auto median = [](std::vector<long> v) {
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const size_t q = rss.size() / 4;
  long early = median({rss.begin() + long(q), rss.begin() + long(2 * q)});
  long late = median({rss.end() - long(q), rss.end()});
  // The limit is for a run of every story level (which grows by about 1 MB when nothing
  // leaks); a shorter run is held to its share of it, so that a CI slice of 80 levels
  // catches a leak of a few kilobytes per battle, such as a log that keeps every sound
  // (5 MB over levels 1-80). Never below 1 MB: levels of different sizes leave that much.
  const long fullRunLimit = std::max(8L * 1024, early / 20);
  const long levels = long(rss.size());
  limitKb = levels >= kStoryLevels ? fullRunLimit : std::max(1L * 1024, fullRunLimit * levels / kStoryLevels);
  return late - early;
}

constexpr char kEntryScene[] = "Logo";

int RunAutoplay(const AutoplayOptions& o, std::ostream& out, std::ostream& err) {
  using Clock_ = std::chrono::steady_clock;
  const size_t total = o.levels.size() * o.profiles.size() * size_t(o.runs);
  size_t done = 0;
  double wallSoFar = 0;
  int code = 0;
  std::vector<std::pair<std::string, std::vector<LevelResult>>> all;

  for (UpgradeProfile profile : o.profiles) {
    std::vector<LevelResult> ofProfile;
    for (int run = 0; run < o.runs; ++run) {
      const uint64_t seed = o.app.seed + uint64_t(run);
      // A fresh player for each profile and run; never the player's own store.
      ww::Engine engine;
      std::unique_ptr<ww::ContentLibrary> content;
      if (o.content) {
        content = o.content();
      } else {
        content = std::make_unique<ww::ContentLibrary>(o.app.contentDir);
        std::vector<ww::DataProblem> problems;
        content->Open(problems);
        for (auto& p : problems) err << "wallward: " << p.ToString() << "\n";
      }
      engine.SetContent(std::move(content));
      engine.SetPreferences(std::make_unique<ww::MemoryPreferenceStore>());
      ww::AppOptions app = o.app;
      app.headless = true;
      ww::InstallServices(engine, app);
      // Nobody looks at an autoplay run: skip collecting and drawing frames.
      if (ww::Renderer* r = engine.service<ww::Renderer>()) r->SetDrawing(false);
      engine.AddService(std::make_unique<AutoplayPlayer>(engine, o.mode));

      // The game starts at the splash, whose start-up keys and shop prices every later scene
      // relies on; one frame there creates them, then the battles begin.
      if (engine.scenes().HasScene(kEntryScene) && engine.scenes().SwitchNow(kEntryScene, nullptr))
        engine.Frame(o.app.frameTime);

      BattleSettings s;
      s.mode = o.mode;
      s.profile = profile;
      s.frameTime = o.app.frameTime;
      s.maxGameSeconds = o.maxGameSeconds;
      std::vector<LevelResult> results;
      for (int level : o.levels) {
        const double left = done ? wallSoFar / double(done) * double(total - done) : 0;
        const std::string who = std::string(ProfileName(profile)) +
                                (o.runs > 1 ? ", seed " + std::to_string(seed) : std::string());
        std::string progress = "autoplay [" + who + "] level " + std::to_string(level) + " (" +
                               std::to_string(done + 1) + "/" + std::to_string(total) + ")" +
                               (done ? ", about " + Clock(left) + " left" : "");
        if (o.progressInPlace) err << "\r" << progress << "\x1b[K" << std::flush;
        else err << progress << "\n" << std::flush;

        const auto w0 = Clock_::now();
        engine.random().Seed(LevelSeed(seed, level));
        LevelResult r = PlayBattle(engine, level, s);
        r.seed = seed;
        wallSoFar += std::chrono::duration<double>(Clock_::now() - w0).count();
        ++done;
        if (!r.error.empty()) {
          code = std::max(code, 1);
          if (o.progressInPlace) err << "\n";
          err << "wallward: autoplay: " << r.error << "\n";
        }
        out << ResultLine(r) << "\n" << std::flush;
        results.push_back(std::move(r));
      }
      if (o.progressInPlace) err << "\r\x1b[K" << std::flush;
      if (o.soak) {
        long limit = 0;
        long growth = MemoryGrowthKb(results, limit);
        err << "soak [" << ProfileName(profile) << "]: heap in use grew " << growth / 1024 << " MB from the early "
            << "levels to the late ones (limit " << limit / 1024 << " MB)\n";
        if (limit > 0 && growth > limit) code = std::max(code, 3);
      }
      ofProfile.insert(ofProfile.end(), std::make_move_iterator(results.begin()),
                       std::make_move_iterator(results.end()));
    }
    out << SummaryLine(ProfileName(profile), ofProfile) << "\n" << std::flush;
    all.emplace_back(ProfileName(profile), std::move(ofProfile));
  }
  if (!o.reportDir.empty()) {
    std::string why;
    if (!WriteBalanceReport(o.reportDir, all, why)) {
      err << "wallward: autoplay: " << why << "\n";
      return 4;
    }
    err << "autoplay: balance report in " << o.reportDir << "\n";
  }
  return code;
}

}  // namespace wallward
