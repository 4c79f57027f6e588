#pragma once
// The wallward command line: windowed play, headless runs, the driver, data validation.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/app_services.h"

namespace ww {

class Engine;

struct CommandLine {
  AppOptions app;
  bool drive = false;
  bool validateData = false;
  bool help = false;
  bool version = false;
  std::string contentOrigin;  // how the content folder was found (see LocateContent)
  std::string artDir;         // the rasterised art that goes with it
  std::string startScene = "Logo";
  int level = 0;                   // --level N: start at the battle scene of level N
  float seconds = -1;              // headless: run this long, then stop
  std::string screenshotFile;      // save a frame after `seconds`
  std::string recordFile;          // store the session's seed and input stream
  std::string replayFile;          // play a recorded session headless and print its end-state hash
  bool stats = false;              // print frame times, scene switches and start-up at exit
  std::vector<std::string> extra;  // options that a game module reads (see RegisterAppMode)
  std::string error;
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// A game module's own way of running the program, chosen by options kept in `extra`.
// Every registered mode sees the parsed line once the content is open and before any
// engine exists; one that answers a value has run the program, and that is the exit code.
struct AppModeContext {
  const CommandLine& cl;
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};
using AppMode = std::function<std::optional<int>(AppModeContext&)>;
// An option that a mode reads from `extra`; the command line refuses every other unknown one.
struct AppModeOption {
  std::string flag;  // "--profile"
  bool takesValue = false;
};
bool RegisterAppMode(const std::string& name, AppMode mode, const std::string& usage = "",
                     std::vector<AppModeOption> options = {});

// Runs right before a session's first scene opens (a normal start or a replay), so that a
// module can set what that scene expects of the process and the store (a battle's level
// number, say). `options` are the command line's module options (CommandLine::extra).
// A normal start runs the hooks before a recording takes its copy of the store, so a
// replay starts from what they wrote. A hook that refuses the scene answers why (and
// changes nothing); the program then stops with that message.
using SceneStartHook =
    std::function<std::string(Engine&, const std::string& scene, const std::vector<std::string>& options)>;
bool RegisterSceneStartHook(const std::string& name, SceneStartHook hook);
// The first refusal, or "" when every hook accepts the scene.
std::string RunSceneStartHooks(Engine& engine, const std::string& scene, const std::vector<std::string>& options = {});
std::string UsageText();
// Runs the program; returns the process exit code.
int RunApp(const CommandLine& cl, std::istream& in, std::ostream& out, std::ostream& err);

// Where content/ is when no --content is given (see LocateContent).
std::string DefaultContentDir();
// `--version`: the version, the content folder and how it was found.
std::string VersionText(const CommandLine& cl);

}  // namespace ww
