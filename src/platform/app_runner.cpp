#include "platform/app_runner.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <thread>

#include "platform/anim_controller.h"
#include "platform/content.h"
#include "platform/driver_commands.h"
#include "platform/engine.h"
#include "platform/headless_driver.h"
#include "platform/install_layout.h"
#include "platform/render.h"
#include "platform/replay.h"
#include "platform/sqlite_preferences.h"

namespace ww {

std::string DefaultContentDir() { return LocateContent().contentDir; }

std::string VersionText(const CommandLine& cl) {
  return std::string("wallward ") + WALLWARD_VERSION + "\ncontent: " + cl.app.contentDir + " (" + cl.contentOrigin +
         ")\nart: " + (cl.artDir.empty() ? std::string("the content's SVG pictures") : cl.artDir) + "\n";
}

namespace {
struct ModeEntry {
  AppMode mode;
  std::string usage;
};
std::map<std::string, ModeEntry>& Modes() {
  static std::map<std::string, ModeEntry> m;
  return m;
}
std::map<std::string, SceneStartHook>& StartHooks() {
  static std::map<std::string, SceneStartHook> m;
  return m;
}
}  // namespace

bool RegisterAppMode(const std::string& name, AppMode mode, const std::string& usage) {
  Modes()[name] = {std::move(mode), usage};
  return true;
}

bool RegisterSceneStartHook(const std::string& name, SceneStartHook hook) {
  StartHooks()[name] = std::move(hook);
  return true;
}

std::string RunSceneStartHooks(Engine& engine, const std::string& scene, const std::vector<std::string>& options) {
  for (auto& [name, hook] : StartHooks())
    if (std::string why = hook(engine, scene, options); !why.empty()) return why;
  return "";
}

std::string UsageText() {
  std::string modes;
  for (auto& [name, m] : Modes()) modes += m.usage;
  return "usage: wallward [options]\n"
         "  --headless            no window and no sound\n"
         "  --drive               read driver commands on standard input (with --headless)\n"
         "  --validate-data       load every scene and template, report problems, exit\n"
         "  --scene NAME          start at this scene (default Logo)\n"
         "  --level N             start at the battle scene of level N (as its menu button\n"
         "                        opens it; story levels in the mode of --mode partial|full,\n"
         "                        by default the one last chosen)\n"
         "  --seconds S           headless: stop after S seconds of real frame time\n"
         "  --screenshot FILE     save the frame at the end of --seconds as PNG\n"
         "  --store PATH          preference store file (default: user data directory,\n"
         "                        or $WALLWARD_STORE)\n"
         "  --seed N              random seed (default 1)\n"
         "  --frame-time S        headless frame time in seconds (default 1/60)\n"
         "  --content DIR         content folder (default $WALLWARD_CONTENT, the installed data,\n"
         "                        else the source tree)\n"
         "  --version             print the version and where the content is, exit\n"
         "  --help                print this list, exit\n"
         "  --fullscreen          start in fullscreen\n"
         "  --record FILE         record this session (seed, store, input) to FILE\n"
         "  --replay FILE         play a recording headless and print the end state's hash\n" +
         modes;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  auto value = [&](size_t& i) -> std::string {
    if (i + 1 >= args.size()) {
      cl.error = "option " + args[i] + " needs a value";
      return "";
    }
    return args[++i];
  };
  for (size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
    const std::string& a = args[i];
    try {
      if (a == "--headless") cl.app.headless = true;
      else if (a == "--drive") cl.drive = true;
      else if (a == "--validate-data") cl.validateData = true;
      else if (a == "--help" || a == "-h") cl.help = true;
      else if (a == "--version") cl.version = true;
      else if (a == "--fullscreen") cl.app.fullscreen = true;
      else if (a == "--scene") cl.startScene = value(i);
      else if (a == "--level") {
        std::string v = value(i);
        size_t used = 0;
        int n = v.empty() ? 0 : std::stoi(v, &used);
        if (used != v.size() || n < 1) throw std::invalid_argument("level");
        cl.level = n;
        cl.startScene = std::to_string(n);
      }
      else if (a == "--seconds") cl.seconds = std::stof(value(i));
      else if (a == "--screenshot") cl.screenshotFile = value(i);
      else if (a == "--store") cl.app.storePath = value(i);
      else if (a == "--seed") cl.app.seed = std::stoull(value(i));
      else if (a == "--frame-time") cl.app.frameTime = std::stof(value(i));
      else if (a == "--content") cl.app.contentDir = value(i);
      else if (a == "--record") cl.recordFile = value(i);
      else if (a == "--replay") cl.replayFile = value(i);
      else if (a.rfind("--", 0) == 0) {
        // Game modules read their own options; keep the option and its value.
        cl.extra.push_back(a);
        if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) cl.extra.push_back(args[++i]);
      } else {
        cl.error = "unexpected argument \"" + a + "\"";
      }
    } catch (const std::exception&) {
      cl.error = "bad value for " + a;
    }
  }
  ContentLocation where = LocateContent(cl.app.contentDir);
  cl.app.contentDir = where.contentDir;
  cl.contentOrigin = where.origin;
  cl.artDir = where.artDir;
  if (cl.error.empty() && !(cl.app.frameTime > 0 && cl.app.frameTime <= 1)) cl.error = "--frame-time must be in (0, 1]";
  if (cl.error.empty() && (cl.drive || !cl.replayFile.empty())) cl.app.headless = true;
  if (cl.error.empty() && !cl.recordFile.empty() && !cl.replayFile.empty()) cl.error = "--record and --replay exclude each other";
  return cl;
}

int RunApp(const CommandLine& cl, std::istream& in, std::ostream& out, std::ostream& err) {
  if (!cl.error.empty()) {
    err << "wallward: " << cl.error << "\n" << UsageText();
    return 2;
  }
  if (cl.help) {
    out << UsageText();
    return 0;
  }
  if (cl.version) {
    out << VersionText(cl);
    return 0;
  }
  if (!cl.artDir.empty()) SetArtDirectory(cl.artDir);
  auto content = std::make_unique<ContentLibrary>(cl.app.contentDir);
  std::vector<DataProblem> problems;
  content->Open(problems);
  if (cl.validateData) {
    content->ValidateAll(problems);
    ValidateAnimationContent(cl.app.contentDir, problems);
    RunContentValidators(cl.app.contentDir, problems);
    for (auto& p : problems) err << p.ToString() << "\n";
    out << "validate-data: " << problems.size() << " problem(s) in " << cl.app.contentDir << "\n";
    return problems.empty() ? 0 : 1;
  }
  for (auto& p : problems) err << "wallward: " << p.ToString() << "\n";

  AppModeContext modeContext{cl, in, out, err};
  for (auto& [name, m] : Modes())
    if (std::optional<int> code = m.mode(modeContext)) return *code;

  Engine engine;
  engine.random().Seed(cl.app.seed);
  engine.SetContent(std::move(content));
  if (!cl.replayFile.empty()) {
    Recording rec;
    std::string why;
    if (!Recording::Load(cl.replayFile, rec, why)) {
      err << "wallward: " << why << "\n";
      return 1;
    }
    // A replay never touches the player's store.
    AppOptions opts = cl.app;
    opts.headless = true;
    InstallServices(engine, opts);
    if (!engine.scenes().HasScene(rec.startScene)) {
      err << "wallward: the recording starts at unknown scene \"" << rec.startScene << "\"\n";
      return 1;
    }
    if (std::string refused = RunSceneStartHooks(engine, rec.startScene); !refused.empty()) {
      err << "wallward: cannot start at scene \"" << rec.startScene << "\": " << refused << "\n";
      return 1;
    }
    PlayRecording(engine, rec);
    out << nlohmann::json{{"frames", rec.frames.size()}, {"scene", engine.scenes().activeSceneName()},
                          {"hash", StateHash(engine)}}.dump()
        << "\n";
    return 0;
  }
  std::string storePath = cl.app.storePath.empty() ? SqlitePreferenceStore::DefaultPath() : cl.app.storePath;
  engine.SetPreferences(std::make_unique<SqlitePreferenceStore>(storePath));
  engine.platform().openLinksForReal = !cl.app.headless;
  AppOptions opts = cl.app;
  opts.storePath = storePath;
  InstallServices(engine, opts);

  std::string why;
  if (std::string refused = RunSceneStartHooks(engine, cl.startScene, cl.extra); !refused.empty()) {
    err << "wallward: cannot start at scene \"" << cl.startScene << "\": " << refused << "\n";
    return 1;
  }
  ReplayRecorder* recorder = nullptr;
  if (!cl.recordFile.empty()) recorder = engine.AddService(std::make_unique<ReplayRecorder>(engine, cl.startScene));
  if (!engine.scenes().SwitchNow(cl.startScene, &why)) {
    err << "wallward: cannot start at scene \"" << cl.startScene << "\": " << why << "\n";
    return 1;
  }
  // Saves the recording however the run below ends.
  struct SaveOnExit {
    ReplayRecorder* r;
    const std::string& file;
    std::ostream& err;
    ~SaveOnExit() {
      std::string e;
      if (r && !r->recording().Save(file, &e)) err << "wallward: " << e << "\n";
    }
  } saveOnExit{recorder, cl.recordFile, err};

  if (cl.drive) {
    HeadlessDriver driver(engine, cl.app.frameTime);
    driver.Run(in, out);
    return 0;
  }
  if (cl.app.headless) {
    float limit = cl.seconds >= 0 ? cl.seconds : (cl.screenshotFile.empty() ? -1 : 0);
    double end = limit >= 0 ? double(limit) : 1e300;
    while (!engine.quitRequested && engine.time().unscaledTime + 1e-9 < end) engine.Frame(cl.app.frameTime);
    if (!cl.screenshotFile.empty()) {
      const DriverCommand* shot = FindDriverCommand("screenshot");
      if (!shot) {
        err << "wallward: this build cannot take screenshots\n";
        return 1;
      }
      try {
        (*shot)(engine, {cl.screenshotFile});
      } catch (const std::exception& e) {
        err << "wallward: screenshot failed: " << e.what() << "\n";
        return 1;
      }
      out << "screenshot: " << cl.screenshotFile << "\n";
    }
    return 0;
  }
  // Windowed: real frame time; the window service polls events and presents.
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  double started = 0;
  while (!engine.quitRequested) {
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    engine.Frame(dt);
    started += dt;
    if (cl.seconds >= 0 && started >= cl.seconds) break;
    if (engine.services().empty())
      std::this_thread::sleep_for(std::chrono::milliseconds(16));  // no window service: do not spin
  }
  return 0;
}

}  // namespace ww
