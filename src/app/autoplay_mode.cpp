// The autoplay runner as a mode of the wallward command line.
#include <unistd.h>

#include <iostream>

#include "app/autoplay_runner.h"
#include "platform/app_runner.h"

namespace wallward {
namespace {

// Turns a parsed command line into an autoplay run: it reads the mode's own options from the extra
// arguments, rejects combinations it cannot honour with a message and exit code 2, then hands over
// to RunAutoplay, whose result becomes the exit code. An empty optional means autoplay was not
// requested.
std::optional<int> RunAutoplayMode(ww::AppModeContext& c) {
  AutoplayOptions o;
  bool wanted = false;
  std::string error;
  // A parse failure counts only when autoplay was requested; otherwise the error text is dropped
  // and the next check returns empty.
  if (!ParseAutoplayOptions(c.cl.extra, o, wanted, error) && wanted) {
    c.err << "wallward: " << error << "\n";
    return 2;
  }
  if (!wanted) return std::nullopt;
  if (!c.cl.app.headless) {
    c.err << "wallward: --autoplay runs headless: add --headless\n";
    return 2;
  }
  if (c.cl.drive || !c.cl.recordFile.empty() || !c.cl.replayFile.empty() || c.cl.level) {
    c.err << "wallward: --autoplay goes with none of --drive, --record, --replay and --level\n";
    return 2;
  }
  if (!c.cl.app.storePath.empty())
    c.err << "wallward: autoplay plays as a fresh player in memory; --store " << c.cl.app.storePath << " is not used\n";
  // Copied after the checks, so the run's app options always have headless set.
  o.app = c.cl.app;
  // Needs both tests: err may be another stream while the process's stderr is still a terminal.
  o.progressInPlace = &c.err == &std::cerr && isatty(STDERR_FILENO);
  return RunAutoplay(o, c.out, c.err);
}

// The constant exists for its initializer, which registers the mode during static initialization.
[[maybe_unused]] const bool kRegistered = ww::RegisterAppMode("autoplay", RunAutoplayMode, AutoplayUsage(),
                                                              {{"--autoplay", true},
                                                               {"--profile", true},
                                                               {"--mode", true},
                                                               {"--report", true},
                                                               {"--runs", true},
                                                               {"--jobs", true},
                                                               {"--max-game-seconds", true},
                                                               {"--soak", false}});

}  // namespace
}  // namespace wallward
