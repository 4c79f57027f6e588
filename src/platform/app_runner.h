#pragma once
// The wallward command line: windowed play, headless runs, the driver, data validation.
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/app_services.h"

namespace ww {

struct CommandLine {
  AppOptions app;
  bool drive = false;
  bool validateData = false;
  bool help = false;
  std::string startScene = "Logo";
  float seconds = -1;           // headless: run this long, then stop
  std::string screenshotFile;   // save a frame after `seconds`
  std::string recordFile;       // store the session's seed and input stream
  std::string replayFile;       // play a recorded session headless and print its end-state hash
  std::vector<std::string> extra;  // options that a game module reads (e.g. --level)
  std::string error;
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
// Runs the program; returns the process exit code.
int RunApp(const CommandLine& cl, std::istream& in, std::ostream& out, std::ostream& err);

// Where content/ is: $WALLWARD_CONTENT, else the source tree this binary was built from.
std::string DefaultContentDir();

}  // namespace ww
