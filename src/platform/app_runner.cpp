/*
 * Turns the command line into one run of the program. ParseCommandLine fills a CommandLine or its
 * error, and RunApp acts on it: an error, help or version ends at once, then the content opens,
 * and after that come validation, the registered modes, a replay, or an ordinary session that is
 * driven, headless or windowed. Modes and scene start hooks wait in two registries that other
 * modules fill; a mode must be registered before parsing, which refuses flags that nobody
 * declared.
 */
#include "platform/app_runner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

#include "platform/anim_controller.h"
#include "platform/content.h"
#include "platform/driver_commands.h"
#include "platform/engine.h"
#include "platform/headless_driver.h"
#include "platform/install_layout.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/replay.h"
#include "platform/sqlite_preferences.h"
#include "platform/synth.h"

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
  std::vector<AppModeOption> options;
};
// The function-local static is built on first use, so a static initialiser in another source file
// can register safely whatever the initialisation order. The map is walked in name order, which
// decides which mode is asked first.
std::map<std::string, ModeEntry>& Modes() {
  static std::map<std::string, ModeEntry> m;
  return m;
}
std::map<std::string, SceneStartHook>& StartHooks() {
  static std::map<std::string, SceneStartHook> m;
  return m;
}
}  // namespace

bool RegisterAppMode(const std::string& name, AppMode mode, const std::string& usage,
                     std::vector<AppModeOption> options) {
  // Registering a name again replaces the earlier entry. The returned true lets a namespace-scope
  // constant be initialised by the call, which is what makes it run at start-up.
  Modes()[name] = {std::move(mode), usage, std::move(options)};
  return true;
}

bool RegisterSceneStartHook(const std::string& name, SceneStartHook hook) {
  StartHooks()[name] = std::move(hook);
  return true;
}

std::string RunSceneStartHooks(Engine& engine, const std::string& scene, const std::vector<std::string>& options) {
  // Hooks run in name order and the first refusal ends the loop, so hooks earlier in that order
  // have already done their work by then.
  for (auto& [name, hook] : StartHooks())
    if (std::string why = hook(engine, scene, options); !why.empty()) return why;
  return "";
}

std::string UsageText() {
  std::string modes;
  // Usage texts are joined as they come, so each must bring its own indentation and line break.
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
         "  --size WxH            window (or headless screen) size in pixels (default 1280x720)\n"
         "  --safe-area L,T,R,B   screen insets in pixels that the interface keeps clear of,\n"
         "                        as a phone's notch or rounded corners would (default 0,0,0,0)\n"
         "  --record FILE         record this session (seed, store, input) to FILE\n"
         "  --replay FILE         play a recording headless and print the end state's hash\n"
         "  --stats               at exit, print frames, mean fps, frame time percentiles (update,\n"
         "                        physics, drawing), scene switch times and start-up time;\n"
         "                        F3 in a window shows them live\n" +
         modes;
}

namespace {
// Whole-text numbers only: "12a", "nan", "inf" and "" are refused.
bool ReadFloat(const std::string& v, float& out) {
  char* end = nullptr;
  errno = 0;
  double d = std::strtod(v.c_str(), &end);
  // strtod stops at the first character it cannot use, so for "12a" the end pointer falls short of
  // the text's end and the value is refused. The 1e30 bound keeps the narrowing below within a
  // float's range, which ends near 3.4e38.
  if (v.empty() || end != v.c_str() + v.size() || errno == ERANGE || !std::isfinite(d) || std::fabs(d) > 1e30)
    return false;
  out = float(d);
  return true;
}
bool ReadWhole(const std::string& v, unsigned long long& out) {
  // strtoull alone would accept leading spaces and a sign, and would turn "-1" into a huge number,
  // so only digits get through to it. Numbers too long for the type are caught by ERANGE.
  if (v.empty() || !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtoull(v.c_str(), &end, 10);
  return errno != ERANGE;
}
// Whole numbers parted by one separator ("1920x1080", "0,40,0,0"); no empty parts.
bool ReadWholeList(const std::string& v, char separator, std::vector<unsigned long long>& out) {
  out.clear();
  size_t start = 0;
  while (true) {
    // For "1920x1080" the first pass reads 1920 and moves start past the separator; the second
    // finds no separator, reads 1080 and returns. For "1920x" the second part is empty, which
    // ReadWhole refuses.
    size_t end = v.find(separator, start);
    unsigned long long n = 0;
    if (!ReadWhole(v.substr(start, end == std::string::npos ? std::string::npos : end - start), n)) return false;
    out.push_back(n);
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}
}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  // Every option the program knows is read here: its own below, and those the registered
  // modes declared, which are kept in `extra` for them. Anything else is refused.
  auto modeOption = [](const std::string& a) -> const AppModeOption* {
    // The pointer returned leads into the registry, so it holds only while no mode is registered
    // again; parsing registers none.
    for (auto& [name, m] : Modes())
      for (auto& o : m.options)
        if (o.flag == a) return &o;
    return nullptr;
  };
  for (size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
    const std::string& a = args[i];
    // Takes the following argument, even one that begins with a dash, and moves i past it so that
    // the loop does not read it as an option. The reference a was bound before i moved, so error
    // messages still name the option.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        cl.error = "option " + a + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    auto bad = [&](const std::string& v, const std::string& expected) {
      cl.error = "bad value \"" + v + "\" for " + a + ": " + expected;
    };
    // The range check is a plain function pointer, so the lambdas passed in cannot capture
    // anything. On a bad value the target keeps what it had.
    auto number = [&](float& into, bool (*ok)(float), const char* expected) {
      auto v = value();
      if (!v) return;
      float f = 0;
      if (!ReadFloat(*v, f) || !ok(f)) bad(*v, expected);
      else into = f;
    };
    auto text = [&](std::string& into) {
      auto v = value();
      if (!v) return;
      if (v->empty()) bad(*v, "expected a non-empty value");
      else into = *v;
    };
    if (a == "--headless") cl.app.headless = true;
    else if (a == "--drive") cl.drive = true;
    else if (a == "--validate-data") cl.validateData = true;
    else if (a == "--help" || a == "-h") cl.help = true;
    else if (a == "--version") cl.version = true;
    else if (a == "--fullscreen") cl.app.fullscreen = true;
    else if (a == "--stats") cl.stats = true;
    else if (a == "--scene") text(cl.startScene);
    else if (a == "--level") {
      auto v = value();
      unsigned long long n = 0;
      // A missing value has already set cl.error, so the loop's condition ends the parsing here.
      if (!v) continue;
      // The upper bound keeps the number well inside an int for the cast below.
      if (!ReadWhole(*v, n) || n < 1 || n > 99999999) bad(*v, "expected a level number from 1");
      else {
        cl.level = int(n);
        // The scene is named by the number itself: "--level 12" starts at scene "12". The --scene
        // option writes the same field, so whichever comes later on the line decides the scene.
        cl.startScene = std::to_string(n);
      }
    } else if (a == "--seconds")
      number(
          cl.seconds, [](float f) { return f >= 0; }, "expected seconds >= 0");
    else if (a == "--frame-time")
      number(
          cl.app.frameTime, [](float f) { return f > 0 && f <= 1; }, "expected seconds in (0, 1]");
    else if (a == "--screenshot") text(cl.screenshotFile);
    else if (a == "--store") text(cl.app.storePath);
    else if (a == "--seed") {
      auto v = value();
      unsigned long long n = 0;
      if (!v) continue;
      if (!ReadWhole(*v, n)) bad(*v, "expected a whole number >= 0");
      else cl.app.seed = n;
    } else if (a == "--content") text(cl.app.contentDir);
    else if (a == "--size") {
      auto v = value();
      if (!v) continue;
      std::vector<unsigned long long> n;
      // The size is tested before n[0] and n[1] are read, so a list with too few parts is never
      // indexed.
      if (!ReadWholeList(*v, 'x', n) || n.size() != 2 || n[0] < 160 || n[1] < 120 || n[0] > 16384 || n[1] > 16384)
        bad(*v, "expected WIDTHxHEIGHT in pixels, from 160x120 to 16384x16384");
      else {
        cl.app.windowWidth = int(n[0]);
        cl.app.windowHeight = int(n[1]);
      }
    } else if (a == "--safe-area") {
      auto v = value();
      if (!v) continue;
      std::vector<unsigned long long> n;
      if (!ReadWholeList(*v, ',', n) || n.size() != 4 || *std::max_element(n.begin(), n.end()) > 16384)
        bad(*v, "expected LEFT,TOP,RIGHT,BOTTOM in pixels");
      else
        for (size_t k = 0; k < 4; ++k) cl.app.safeArea[k] = int(n[k]);
    } else if (a == "--record") text(cl.recordFile);
    else if (a == "--replay") text(cl.replayFile);
    else if (const AppModeOption* o = modeOption(a)) {
      // Flag and value go in as separate entries, in the order given. Built-in names are compared
      // first, so a mode that declares one of them never receives it.
      cl.extra.push_back(a);
      if (o->takesValue) {
        if (auto v = value()) cl.extra.push_back(*v);
      }
    } else if (a.rfind("-", 0) == 0) {
      cl.error = "unknown option " + a;
    } else {
      cl.error = "unexpected argument \"" + a + "\"";
    }
  }
  // Must follow the loop, since --content may have named the folder to look for. It also runs
  // after an error, and replaces contentDir with the location found.
  ContentLocation where = LocateContent(cl.app.contentDir);
  cl.app.contentDir = where.contentDir;
  cl.contentOrigin = where.origin;
  cl.artDir = where.artDir;
  // RunApp tests the driver inside an ordinary session and the windowed loop last, so forcing the
  // flag here keeps both kinds of run from being set up as windowed.
  if (cl.error.empty() && (cl.drive || !cl.replayFile.empty())) cl.app.headless = true;
  if (cl.error.empty() && !cl.recordFile.empty() && !cl.replayFile.empty())
    cl.error = "--record and --replay exclude each other";
  return cl;
}

namespace {
// The physics settings and every sound description, read as the game reads them.
void ValidatePhysicsAndSoundContent(const std::string& root, std::vector<DataProblem>& problems) {
  namespace fs = std::filesystem;
  std::string physics = root + "/physics.json";
  if (fs::exists(physics)) {
    PhysicsSettings settings;
    LoadPhysicsSettings(physics, settings, problems);
  }
  // With an error code passed in, a missing audio folder gives an empty walk instead of an
  // exception.
  std::error_code ec;
  std::vector<fs::path> sounds;
  for (auto& e : fs::directory_iterator(root + "/audio", ec))
    if (e.is_regular_file() && e.path().extension() == ".json") sounds.push_back(e.path());
  // Directory order is unspecified; sorting gives the problems the same order on every run.
  std::sort(sounds.begin(), sounds.end());
  for (auto& f : sounds) {
    try {
      // The sound itself is dropped: only an exception matters. Each file has its own try, so one
      // bad description does not hide the problems of those after it.
      SynthesizeFile(f.string(), 8000);
    } catch (const std::exception& e) {
      problems.push_back({f.string(), "", "", "", e.what()});
    }
  }
}
}  // namespace

// Returns 2 for a bad command line, 1 when validation finds problems or a run cannot start or take
// its screenshot, and otherwise 0 or the code a mode answered.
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
    // The list already holds what Open reported, so those problems count towards the total and the
    // exit code too.
    content->ValidateAll(problems);
    ValidateAnimationContent(cl.app.contentDir, problems);
    ValidatePhysicsAndSoundContent(cl.app.contentDir, problems);
    RunContentValidators(cl.app.contentDir, problems);
    for (auto& p : problems) err << p.ToString() << "\n";
    out << "validate-data: " << problems.size() << " problem(s) in " << cl.app.contentDir << "\n";
    return problems.empty() ? 0 : 1;
  }
  // Outside validation, problems found while opening are only printed, and the run goes on.
  for (auto& p : problems) err << "wallward: " << p.ToString() << "\n";

  AppModeContext modeContext{cl, in, out, err};
  // A mode that answers nullopt passes the run on to the next; the first to give a code ends the
  // program before an engine is built.
  for (auto& [name, m] : Modes())
    if (std::optional<int> code = m.mode(modeContext)) return *code;

  Engine engine;
  engine.random().Seed(cl.app.seed);
  // Ownership passes to the engine, so content is null from here on.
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
    // No options are passed, so the hooks see an empty list whatever this command line holds in
    // extra.
    if (std::string refused = RunSceneStartHooks(engine, rec.startScene); !refused.empty()) {
      err << "wallward: cannot start at scene \"" << rec.startScene << "\": " << refused << "\n";
      return 1;
    }
    PlayRecording(engine, rec);
    out << nlohmann::json{{"frames", rec.frames.size()},
                          {"scene", engine.scenes().activeSceneName()},
                          {"hash", StateHash(engine)}}
               .dump()
        << "\n";
    return 0;
  }
  std::string storePath = cl.app.storePath.empty() ? SqlitePreferenceStore::DefaultPath() : cl.app.storePath;
  // Two games on one store would each overwrite the other's progress.
  StoreLock storeLock(storePath);
  if (storeLock.inUseElsewhere()) {
    err << "wallward: another game is already using the preference store " << storePath
        << "; close it, or give this one its own --store\n";
    return 1;
  }
  // The store goes in before the hooks run, because they may write to it what the first scene
  // expects.
  engine.SetPreferences(std::make_unique<SqlitePreferenceStore>(storePath));
  engine.platform().openLinksForReal = !cl.app.headless;
  AppOptions opts = cl.app;
  // Services get the path actually in use, also when the command line gave none.
  opts.storePath = storePath;
  InstallServices(engine, opts);

  std::string why;
  if (std::string refused = RunSceneStartHooks(engine, cl.startScene, cl.extra); !refused.empty()) {
    err << "wallward: cannot start at scene \"" << cl.startScene << "\": " << refused << "\n";
    return 1;
  }
  engine.stats().enabled = cl.stats;
  ReplayRecorder* recorder = nullptr;
  // The engine owns the recorder; this pointer is only borrowed and stays null when nothing is
  // recorded. It is added before the first scene opens.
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
    // Runs on every return below, a failed screenshot included. The engine is declared earlier and
    // so outlives this object, which keeps r valid here. The exit code is already chosen, so a
    // failed save only prints a message.
    ~SaveOnExit() {
      std::string e;
      if (r && !r->recording().Save(file, &e)) err << "wallward: " << e << "\n";
    }
  } saveOnExit{recorder, cl.recordFile, err};
  struct StatsOnExit {
    Engine& engine;
    bool wanted;
    std::ostream& out;
    // Declared after saveOnExit and so destroyed before it: the statistics are printed first, then
    // the recording is saved.
    ~StatsOnExit() {
      if (!wanted) return;
      for (const std::string& line : engine.stats().Lines()) out << "stats: " << line << "\n";
    }
  } statsOnExit{engine, cl.stats, out};

  // Must come before the headless branch, since parsing made a driven run headless as well.
  if (cl.drive) {
    HeadlessDriver driver(engine, cl.app.frameTime);
    driver.Run(in, out);
    return 0;
  }
  if (cl.app.headless) {
    // Without --seconds, a screenshot alone gives a limit of 0, so no frame runs and the picture
    // shows the scene as it opened. With neither option the limit is -1, and the run lasts until
    // something asks to quit.
    float limit = cl.seconds >= 0 ? cl.seconds : (cl.screenshotFile.empty() ? -1 : 0);
    // No limit becomes a time that is never reached. The 1e-9 in the loop absorbs rounding: with a
    // limit of 1 and a summed time of 0.9999999999, it stops instead of running one frame too
    // many.
    double end = limit >= 0 ? double(limit) : 1e300;
    while (!engine.quitRequested && engine.time().unscaledTime + 1e-9 < end) engine.Frame(cl.app.frameTime);
    if (!cl.screenshotFile.empty()) {
      // Looked up by name when needed, so the runner itself does not depend on the command being
      // registered.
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
  // A steady clock never jumps back when the system time is changed, so dt cannot be negative. The
  // first frame's dt is close to zero.
  auto last = Clock::now();
  double started = 0;
  while (!engine.quitRequested) {
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    engine.Frame(dt);
    started += dt;
    // Tested after the frame, so even --seconds 0 shows one frame here, where the headless loop
    // would run none.
    if (cl.seconds >= 0 && started >= cl.seconds) break;
    if (engine.services().empty())
      std::this_thread::sleep_for(std::chrono::milliseconds(16));  // no window service: do not spin
  }
  return 0;
}

}  // namespace ww
