#pragma once
// `wallward --headless --autoplay LEVELS`: plays levels back to back, one fresh player per
// upgrade profile and run, and prints one JSON line per level and a summary.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/battle_session.h"
#include "platform/app_services.h"

namespace ww {
class ContentLibrary;
}

namespace wallward {

struct AutoplayOptions {
  std::vector<int> levels;
  std::vector<UpgradeProfile> profiles{UpgradeProfile::None};
  AutoMode mode = AutoMode::Full;
  std::string reportDir;
  bool soak = false;  // check that memory does not grow from level to level
  double maxGameSeconds = 1800;
  // Each profile plays the whole list this many times, run k with seed app.seed + k, so the
  // report can show how often a level is won.
  int runs = 1;
  // Passes (a profile's run through the list) played at once, each in its own worker
  // process with its own store and seed. A pass is never split: a player's progress carries
  // from one level to the next (coins, stock, levels reached), so a level's result depends
  // on the levels played before it in its pass.
  int jobs = 1;
  bool progressInPlace = false;  // the progress line rewrites itself (a terminal)
  ww::AppOptions app;
  // Where the battles come from: the content folder of `app`, unless this makes a library.
  std::function<std::unique_ptr<ww::ContentLibrary>()> content;
};

// Reads the autoplay options among a command line's game options. `wanted` tells whether
// --autoplay was given at all; false with an error names the bad option.
bool ParseAutoplayOptions(const std::vector<std::string>& extra, AutoplayOptions& out, bool& wanted,
                          std::string& error);
std::string AutoplayUsage();

// The JSON line of one level and the summary line of one profile.
std::string ResultLine(const LevelResult& r);
std::string SummaryLine(const std::string& profile, const std::vector<LevelResult>& results);

// Memory growth from the early levels to the late ones, in kilobytes, or 0 when too few
// levels ran to tell; `limitKb` is what counts as growth for that run.
long MemoryGrowthKb(const std::vector<LevelResult>& results, long& limitKb);

// Processors this process may run on: the default for --jobs.
int CoreCount();

// Returns the exit code: 0 when every level was played, 1 when some could not be,
// 3 when the soak check saw memory grow, 4 when the report could not be written.
int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace wallward
