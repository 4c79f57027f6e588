/*
 * Plays lists of levels without a display and prints the results as JSON lines. The parsed options
 * become passes, one per profile and run, and each pass plays its levels in an engine of its own.
 * A pass runs either in this process or in a forked worker that reports through a pipe as lines of
 * text. Both ways end in the same Collector, which holds results back until their pass's turn
 * comes and keeps the exit code. It has to hear the levels of a pass in list order and then be
 * told that the pass is over, because that is what lets the next one print.
 */
#include "app/autoplay_runner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <ostream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
  // A negative time shows as zero; 3725.4 seconds become 3725 and print as 1:02:05.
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
         "    --jobs N            play the profiles' and runs' passes in N processes at once\n"
         "                        (default: one per core; the output is the same)\n"
         "    --soak              fail when memory grows from the early levels to the late ones\n";
}

// Fills o while it reads, so after a false return o may already hold some of the options. An
// option given twice keeps its last value. The level and profile lists are only collected in the
// loop and are parsed after it.
bool ParseAutoplayOptions(const std::vector<std::string>& extra, AutoplayOptions& o, bool& wanted, std::string& error) {
  wanted = false;
  o.jobs = CoreCount();
  std::string levels, profiles;
  for (size_t i = 0; i < extra.size(); ++i) {
    const std::string& a = extra[i];
    auto value = [&](std::string& into) {
      // A word that begins with two dashes is taken for the next option: "--report --soak" is an
      // error, not a folder named "--soak". A single dash passes, so "-5" gets as far as the
      // number check.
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
      // Refuses text without a number, text after the number, and values not above zero. The
      // negated comparison also catches NaN, which a plain "<= 0" would let through.
      if (end == v.c_str() || *end || !(o.maxGameSeconds > 0)) {
        error = "bad value for --max-game-seconds";
        return false;
      }
    } else if (a == "--runs") {
      if (!value(v)) return false;
      char* end = nullptr;
      const long n = std::strtol(v.c_str(), &end, 10);
      // The range is checked on the long, before it is narrowed to int. A number too big for
      // strtol comes back as the largest long and fails here too.
      if (end == v.c_str() || *end || n < 1 || n > 100) {
        error = "--runs is a whole number from 1 to 100, not \"" + v + "\"";
        return false;
      }
      o.runs = int(n);
    } else if (a == "--jobs") {
      if (!value(v)) return false;
      char* end = nullptr;
      const long n = std::strtol(v.c_str(), &end, 10);
      if (end == v.c_str() || *end || n < 1 || n > 256) {
        error = "--jobs is a whole number from 1 to 256, not \"" + v + "\"";
        return false;
      }
      o.jobs = int(n);
    } else if (a == "--soak") {
      o.soak = true;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  // Without --autoplay the level and profile lists are not looked at. Nothing above sets an error
  // without returning, so the answer here depends on the string the caller passed in.
  if (!wanted) return error.empty();
  if (!ParseLevelList(levels, o.levels, error)) return false;
  if (!profiles.empty()) {
    // Drops the default profile, which would otherwise be played beside the ones named.
    o.profiles.clear();
    std::string list = profiles == "all" ? "none,affordable,full" : profiles;
    size_t start = 0;
    for (;;) {
      size_t comma = list.find(',', start);
      // For "none,full" the first turn finds the comma at 4 and cuts "none"; the second starts at
      // 5, finds no comma and takes the rest. A trailing comma leaves an empty last name, which is
      // looked up like the others.
      std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      auto p = ProfileFromName(name);
      if (!p) {
        error = "--profile is none, affordable, full or all, not \"" + name + "\"";
        return false;
      }
      // A profile named twice is played once, at the place of its first mention. This order is
      // also the order of the output.
      if (std::find(o.profiles.begin(), o.profiles.end(), *p) == o.profiles.end()) o.profiles.push_back(*p);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return true;
}

// A level that could not be played gets a short line with no result fields. The ordered JSON type
// keeps the keys in the order they are set here. Numbers are rounded for reading, so this line is
// no substitute for ToWire.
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

// Failed levels count in "levels" and "errors" but add nothing to the totals, so levels equals
// wins plus losses plus errors. The speed is total game time over total wall time: 100 game
// seconds in 1 s and another 100 in 4 s give 40, not the mean of 100 and 25.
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

// Works on the heap readings of the levels that were played and gave one. With fewer than eight
// readings the limit stays 0, which the caller takes as no verdict. The result is negative when
// the heap shrank.
long MemoryGrowthKb(const std::vector<LevelResult>& results, long& limitKb) {
  std::vector<long> rss;
  for (const LevelResult& r : results)
    if (r.error.empty() && r.heapKb > 0) rss.push_back(r.heapKb);
  limitKb = 0;
  if (rss.size() < 8) return 0;
  // The first quarter warms caches and pools; compare the second quarter with the last.
  auto median = [](std::vector<long> v) {
    // Takes its own copy because nth_element reorders it. A median keeps one unusually large level
    // from deciding the outcome; for an even count it is the upper of the two middle values.
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  // With 80 readings q is 20: the early part is readings 20 to 39 and the late part 60 to 79.
  const size_t q = rss.size() / 4;
  long early = median({rss.begin() + long(q), rss.begin() + long(2 * q)});
  long late = median({rss.end() - long(q), rss.end()});
  // The limit is for a run of every story level (which grows by about 1 MB when nothing
  // leaks); a shorter run is held to its share of it, so that a CI slice of 80 levels
  // catches a leak of a few kilobytes per battle, such as a log that keeps every sound
  // (5 MB over levels 1-80). Never below 1 MB: levels of different sizes leave that much.
  const long fullRunLimit = std::max(8L * 1024, early / 20);
  const long levels = long(rss.size());
  // With an early heap below 160 MB the full limit is 8192 KB, so 80 levels are allowed 8192 * 80
  // / 170 = 3855 KB. At 21 levels or fewer that share falls under 1024 KB and the floor applies.
  limitKb = levels >= kStoryLevels ? fullRunLimit : std::max(1L * 1024, fullRunLimit * levels / kStoryLevels);
  return late - early;
}

constexpr char kEntryScene[] = "Logo";

namespace {

// One player's pass through the level list: a profile and a run (its seed).
struct Pass {
  UpgradeProfile profile;
  int run;
};

// What a pass tells while it plays: a level is about to start, a level was played, and
// text for the error stream.
struct PassEvents {
  // PlayPass calls starting and then played once for each level, in list order. Lost counts on
  // this when it works out which levels are missing.
  std::function<void(int level)> starting;
  std::function<void(LevelResult)> played;
  std::function<void(const std::string&)> text;
};

// Plays one pass in a fresh engine with a fresh player; never the player's own store.
void PlayPass(const AutoplayOptions& o, const Pass& pass, const PassEvents& events) {
  const uint64_t seed = o.app.seed + uint64_t(pass.run);
  ww::Engine engine;
  std::unique_ptr<ww::ContentLibrary> content;
  if (o.content) {
    content = o.content();
  } else {
    content = std::make_unique<ww::ContentLibrary>(o.app.contentDir);
    std::vector<ww::DataProblem> problems;
    content->Open(problems);
    for (auto& p : problems) events.text("wallward: " + p.ToString() + "\n");
  }
  engine.SetContent(std::move(content));
  // Made once per pass, outside the level loop, so what one battle stores is there for the next.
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
  s.profile = pass.profile;
  s.frameTime = o.app.frameTime;
  s.maxGameSeconds = o.maxGameSeconds;
  for (int level : o.levels) {
    events.starting(level);
    engine.random().Seed(LevelSeed(seed, level));
    LevelResult r = PlayBattle(engine, level, s);
    // Records the seed of the pass, not the mixed one the generator got, so all lines of a pass
    // carry the same seed.
    r.seed = seed;
    events.played(std::move(r));
  }
}

// A level's result as a worker sends it to the runner: every field, numbers exact.
OJson ToWire(const LevelResult& r) {
  // The keys must match those in FromWire, and a new field of LevelResult has to be added to both,
  // or it would be lost when workers play and kept when they don't. The library prints doubles so
  // that they read back to the same value; NaN and infinity become null, which FromWire refuses.
  return {{"level", r.level},
          {"profile", r.profile},
          {"seed", r.seed},
          {"error", r.error},
          {"win", r.win},
          {"timedOut", r.timedOut},
          {"stars", r.stars},
          {"health", r.health},
          {"maxHealth", r.maxHealth},
          {"lowestHealth", r.lowestHealth},
          {"reached", r.reached},
          {"armyTotal", r.armyTotal},
          {"armyLeft", r.armyLeft},
          {"coins", r.coins},
          {"gameSeconds", r.gameSeconds},
          {"frames", r.frames},
          {"wallSeconds", r.wallSeconds},
          {"purchases", r.purchases},
          {"rssKb", r.rssKb},
          {"heapKb", r.heapKb}};
}

// Throws when a key is missing or has the wrong type; TakeMessages catches that and gives up on
// the worker.
LevelResult FromWire(const OJson& j) {
  LevelResult r;
  j.at("level").get_to(r.level);
  j.at("profile").get_to(r.profile);
  j.at("seed").get_to(r.seed);
  j.at("error").get_to(r.error);
  j.at("win").get_to(r.win);
  j.at("timedOut").get_to(r.timedOut);
  j.at("stars").get_to(r.stars);
  j.at("health").get_to(r.health);
  j.at("maxHealth").get_to(r.maxHealth);
  j.at("lowestHealth").get_to(r.lowestHealth);
  j.at("reached").get_to(r.reached);
  j.at("armyTotal").get_to(r.armyTotal);
  j.at("armyLeft").get_to(r.armyLeft);
  j.at("coins").get_to(r.coins);
  j.at("gameSeconds").get_to(r.gameSeconds);
  j.at("frames").get_to(r.frames);
  j.at("wallSeconds").get_to(r.wallSeconds);
  j.at("purchases").get_to(r.purchases);
  j.at("rssKb").get_to(r.rssKb);
  j.at("heapKb").get_to(r.heapKb);
  return r;
}

// A write to a pipe may take just part of the text, so it goes on from where the last one stopped.
// An interrupted call is repeated; other failures end it with false, and part of the text may then
// be sent already.
bool WriteAll(int fd, const std::string& text) {
  size_t at = 0;
  while (at < text.size()) {
    ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += size_t(n);
  }
  return true;
}

// The runner's side of the work: progress, the results of each pass as they come, and the
// lines printed in the order of the passes, so that the output never depends on which
// pass ends first.
class Collector {
 public:
  // Keeps references to the options and both streams, so they must outlive the collector.
  Collector(const AutoplayOptions& o, std::vector<Pass> passes, std::ostream& out, std::ostream& err)
      : o_(o),
        passes_(std::move(passes)),
        out_(out),
        err_(err),
        results_(passes_.size()),
        finished_(passes_.size(), false) {
    total_ = o.levels.size() * passes_.size();
    start_ = std::chrono::steady_clock::now();
  }

  void Starting(size_t pass, int level) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // Average time per level so far, times the levels left: 10 of 50 done in 20 s gives 20 / 10 *
    // 40 = 80 s. Until a level is done there is nothing to divide by and no estimate is shown.
    // Since elapsed time is shared by all workers, playing in parallel is already accounted for.
    const double left = done_ ? elapsed / double(done_) * double(total_ - done_) : 0;
    const uint64_t seed = o_.app.seed + uint64_t(passes_[pass].run);
    const std::string who = std::string(ProfileName(passes_[pass].profile)) +
                            (o_.runs > 1 ? ", seed " + std::to_string(seed) : std::string());
    std::string progress = "autoplay [" + who + "] level " + std::to_string(level) + " (" + std::to_string(done_ + 1) +
                           "/" + std::to_string(total_) + ")" + (done_ ? ", about " + Clock(left) + " left" : "");
    // Returns to the start of the row and erases what is right of the new text, so a shorter line
    // leaves no tail of a longer one.
    if (o_.progressInPlace) err_ << "\r" << progress << "\x1b[K" << std::flush;
    else err_ << progress << "\n" << std::flush;
  }

  // Takes the next result of a pass; its place in the pass is simply the order of arrival. A
  // failed level raises the exit code to at least 1 and is stored like the others, so it still
  // gets its output line.
  void Played(size_t pass, LevelResult r) {
    ++done_;
    if (!r.error.empty()) {
      code_ = std::max(code_, 1);
      // Moves off the progress row, or the message would be joined to it.
      if (o_.progressInPlace) err_ << "\n";
      err_ << "wallward: autoplay: " << r.error << "\n";
    }
    results_[pass].push_back(std::move(r));
    Flush();
  }

  void Text(const std::string& text) { err_ << text << std::flush; }

  // Must follow the last result of the pass: Flush may empty the pass's list at once and move on,
  // and a later result would not be printed.
  void Finished(size_t pass) {
    finished_[pass] = true;
    Flush();
  }

  // A worker that stopped before the end of its pass: the levels it never told about are
  // errors.
  void Lost(size_t pass, const std::string& why) {
    // The list of an unfinished pass has not been emptied yet, so its size tells how many levels
    // were reported. With 5 levels and 2 results, indexes 2 to 4 become errors.
    for (size_t i = results_[pass].size(); i < o_.levels.size(); ++i) {
      LevelResult r;
      r.level = o_.levels[i];
      r.profile = ProfileName(passes_[pass].profile);
      r.seed = o_.app.seed + uint64_t(passes_[pass].run);
      r.error = "level " + std::to_string(r.level) + ": " + why;
      Played(pass, std::move(r));
    }
    Finished(pass);
  }

  int code() const { return code_; }
  std::vector<std::pair<std::string, std::vector<LevelResult>>>& all() { return all_; }

 private:
  // Prints what the passes before the first unfinished one hold, in pass order.
  void Flush() {
    // Results of later passes wait in results_ until the earlier ones are finished. If pass 1 ends
    // before pass 0, none of its lines appear until pass 0 finishes; then this loop goes straight
    // on and prints them all.
    while (next_ < passes_.size()) {
      auto& rs = results_[next_];
      for (; printed_ < rs.size(); ++printed_) out_ << ResultLine(rs[printed_]) << "\n";
      out_ << std::flush;
      // The pass is still playing: printed_ keeps its place, so the next call prints just the new
      // lines.
      if (!finished_[next_]) return;
      if (o_.progressInPlace) err_ << "\r\x1b[K" << std::flush;
      const UpgradeProfile profile = passes_[next_].profile;
      if (o_.soak) {
        long limit = 0;
        // Measured per pass and before the list is emptied below; each pass has its own engine, so
        // readings of different passes do not belong in one series.
        long growth = MemoryGrowthKb(rs, limit);
        err_ << "soak [" << ProfileName(profile) << "]: heap in use grew " << growth / 1024 << " MB from the early "
             << "levels to the late ones (limit " << limit / 1024 << " MB)\n";
        // The message shows whole megabytes, but the comparison is in kilobytes. A limit of 0
        // means too few levels to judge.
        if (limit > 0 && growth > limit) code_ = std::max(code_, 3);
      }
      ofProfile_.insert(ofProfile_.end(), std::make_move_iterator(rs.begin()), std::make_move_iterator(rs.end()));
      rs.clear();
      printed_ = 0;
      ++next_;
      // A profile is complete when the next pass has another one, which works because RunAutoplay
      // puts the runs of a profile side by side. With two profiles of three runs each, the
      // summaries follow passes 2 and 5, counting from 0.
      if (next_ == passes_.size() || passes_[next_].profile != profile) {
        out_ << SummaryLine(ProfileName(profile), ofProfile_) << "\n" << std::flush;
        all_.emplace_back(ProfileName(profile), std::move(ofProfile_));
        ofProfile_.clear();
      }
    }
  }

  const AutoplayOptions& o_;
  // Stays declared before results_ and finished_: members are initialised in that order, and those
  // two take their sizes from this one.
  std::vector<Pass> passes_;
  std::ostream& out_;
  std::ostream& err_;
  std::vector<std::vector<LevelResult>> results_;
  std::vector<bool> finished_;
  size_t next_ = 0, printed_ = 0;
  std::vector<LevelResult> ofProfile_;
  std::vector<std::pair<std::string, std::vector<LevelResult>>> all_;
  size_t total_ = 0, done_ = 0;
  std::chrono::steady_clock::time_point start_;
  // Raised through max and not lowered again, so a grown heap (3) outranks a level that could not
  // be played (1), whichever comes first.
  int code_ = 0;
};

// A worker process playing one pass; it writes one message a line to its pipe:
// "S level" before a level, "R {result}" after it, "T \"text\"" for the error stream.
struct Worker {
  pid_t pid = -1;
  // The reading end of the pipe, owned by the runner, which closes it when it is done with the
  // worker.
  int fd = -1;
  size_t pass = 0;
  // Bytes received but not yet handled; between reads it holds at most the start of an unfinished
  // message.
  std::string buffer;
};

// Runs in the child process and leaves through _exit, so the exit handlers and stdio buffers
// copied from the runner are not run or written a second time. The exit code tells the runner
// whether every message could be written.
[[noreturn]] void WorkerMain(const AutoplayOptions& o, const Pass& pass, int fd) {
  bool ok = true;
  // After one failed write nothing more is sent, so the runner never gets a message that follows a
  // gap. The JSON dump escapes line breaks inside text, which keeps each message on a single line.
  auto send = [&](const std::string& line) { ok = ok && WriteAll(fd, line + "\n"); };
  PassEvents events{
      [&](int level) { send("S " + std::to_string(level)); },
      [&](LevelResult r) { send("R " + ToWire(r).dump()); },
      [&](const std::string& text) { send("T " + OJson(text).dump()); },
  };
  PlayPass(o, pass, events);
  ::close(fd);
  ::_exit(ok ? 0 : 1);
}

// Reads the complete lines a worker has sent; false when one makes no sense.
bool TakeMessages(Worker& w, Collector& c) {
  size_t nl;
  // A read can end in the middle of a message: "S 12\nR {" handles the first line and leaves "R {"
  // in the buffer until the rest arrives.
  while ((nl = w.buffer.find('\n')) != std::string::npos) {
    std::string line = w.buffer.substr(0, nl);
    w.buffer.erase(0, nl + 1);
    if (line.size() < 2 || line[1] != ' ') return false;
    const std::string body = line.substr(2);
    try {
      // A number or JSON that does not parse throws and counts as nonsense, like an unknown
      // letter.
      switch (line[0]) {
        case 'S': c.Starting(w.pass, std::stoi(body)); break;
        case 'R': c.Played(w.pass, FromWire(OJson::parse(body))); break;
        case 'T': c.Text(OJson::parse(body).get<std::string>()); break;
        default: return false;
      }
    } catch (const std::exception&) {
      return false;
    }
  }
  return true;
}

// Expects the status of a process that has ended. Exit code 0 can appear here too, when a worker
// ends well but leaves half a line behind.
std::string HowItEnded(int status) {
  if (WIFSIGNALED(status)) return "the worker playing it was stopped by signal " + std::to_string(WTERMSIG(status));
  return "the worker playing it ended early (exit code " + std::to_string(WEXITSTATUS(status)) + ")";
}

// Plays the passes in up to `jobs` worker processes at once.
void PlayInWorkers(const AutoplayOptions& o, const std::vector<Pass>& passes, Collector& c, std::ostream& out,
                   std::ostream& err) {
  std::vector<Worker> running;
  size_t next = 0;
  const size_t jobs = size_t(std::max(1, o.jobs));
  // Each turn first fills the free places with new workers, then waits for news and handles it.
  // Finished workers leave the list, which frees places for the next turn.
  while (next < passes.size() || !running.empty()) {
    while (next < passes.size() && running.size() < jobs) {
      int fds[2];
      // The child gets a copy of whatever is still buffered, and that text could then be written
      // twice.
      out.flush();
      err.flush();
      if (::pipe2(fds, O_CLOEXEC) != 0) {
        // Moving on here means that a pass which cannot start is reported once and not tried
        // again.
        c.Lost(next++, std::string("no pipe for a worker: ") + std::strerror(errno));
        continue;
      }
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(fds[0]);
        // The child inherits the runner's reading ends of the other pipes. Left open, they would
        // keep those pipes alive for writing even after the runner is gone.
        for (const Worker& w : running) ::close(w.fd);
        WorkerMain(o, passes[next], fds[1]);
      }
      ::close(fds[1]);
      // The runner has just closed its copy of the writing end. While a copy is open, read does
      // not report the end of the pipe and a finished worker would go unnoticed.
      if (pid < 0) {
        ::close(fds[0]);
        c.Lost(next++, std::string("no worker process: ") + std::strerror(errno));
        continue;
      }
      running.push_back({pid, fds[0], next++, {}});
    }
    // If no worker could be started, poll would wait for ever on an empty set.
    if (running.empty()) continue;
    std::vector<pollfd> polls;
    for (const Worker& w : running) polls.push_back({w.fd, POLLIN, 0});
    if (::poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;  // cannot happen with valid descriptors; the workers below are reaped
    }
    // Goes from the back because finished workers are erased on the way: removing index 2 leaves 0
    // and 1 in step with polls.
    for (size_t i = running.size(); i-- > 0;) {
      // Also set when a worker has closed its end, which poll reports unasked; the read below then
      // returns 0.
      if (!polls[i].revents) continue;
      Worker& w = running[i];
      char buf[65536];
      const ssize_t n = ::read(w.fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      bool sane = true;
      if (n > 0) {
        w.buffer.append(buf, size_t(n));
        sane = TakeMessages(w, c);
        if (sane) continue;
        ::kill(w.pid, SIGKILL);
      }
      ::close(w.fd);
      // Reached at the end of the pipe, on a read error, or after nonsense, when the worker has
      // been killed. Waiting collects the exit status and leaves no zombie process.
      int status = 0;
      while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
      }
      // A pass counts as finished only if all its messages made sense, no half line is left and
      // the worker exited with 0. In the other cases the levels it did not report become errors.
      if (sane && w.buffer.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0) c.Finished(w.pass);
      else c.Lost(w.pass, sane ? HowItEnded(status) : "the worker playing it sent a message that makes no sense");
      running.erase(running.begin() + long(i));
    }
  }
  for (const Worker& w : running) {  // only after a failed poll
    ::kill(w.pid, SIGKILL);
    ::close(w.fd);
    int status = 0;
    ::waitpid(w.pid, &status, 0);
    c.Lost(w.pass, "the runner lost sight of its worker");
  }
}

}  // namespace

// Asks for the processors the process is allowed to use, so a limit set with taskset is respected.
// The fallback may answer 0 when the number is unknown, hence the minimum of 1.
int CoreCount() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

int RunAutoplay(const AutoplayOptions& o, std::ostream& out, std::ostream& err) {
  // Profile by profile, run by run: the order the lines come out in.
  std::vector<Pass> passes;
  // Two profiles with three runs make six passes, the three of the first profile in front. Flush
  // needs this grouping to know when a profile is complete.
  for (UpgradeProfile profile : o.profiles)
    for (int run = 0; run < o.runs; ++run) passes.push_back({profile, run});
  Collector c(o, passes, out, err);

  // A single pass gains nothing from a worker, so it is played in this process whatever the number
  // of jobs.
  if (o.jobs > 1 && passes.size() > 1) {
    PlayInWorkers(o, passes, c, out, err);
  } else {
    for (size_t i = 0; i < passes.size(); ++i) {
      PassEvents events{
          [&](int level) { c.Starting(i, level); },
          [&](LevelResult r) { c.Played(i, std::move(r)); },
          [&](const std::string& text) { c.Text(text); },
      };
      PlayPass(o, passes[i], events);
      c.Finished(i);
    }
  }
  int code = c.code();
  if (!o.reportDir.empty()) {
    std::string why;
    // The collector hands over one entry per profile, with the results of all its runs joined in
    // pass order.
    if (!WriteBalanceReport(o.reportDir, c.all(), why)) {
      err << "wallward: autoplay: " << why << "\n";
      // Takes the place of a 1 or 3 from the passes; their lines are already printed by then.
      return 4;
    }
    err << "autoplay: balance report in " << o.reportDir << "\n";
  }
  return code;
}

}  // namespace wallward
