/*
 * Turns a session into text, one JSON object per line, and back, and boils a run's end state down
 * to a short fingerprint. ReplayRecorder takes the starting state when it is built, gathers input
 * through two engine callbacks and closes a frame at each OnAfterUpdate. Parse checks such text as
 * it reads it and turns each failure into an error string. PlayRecording restores the starting
 * state, then drives the engine frame by frame, after which StateHash can be compared with the
 * first run's.
 */
#include "platform/replay.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>

#include "platform/driver_commands.h"
#include "platform/engine.h"
#include "platform/json_input.h"

namespace ww {

using Json = nlohmann::json;

namespace {
Json EventToJson(const InputEvent& e) { return Json::array({int(e.type), e.position.x, e.position.y, int(e.key)}); }
int IntIn(const Json& j, int lo, int hi, const char* what) {
  // A JSON number above INT64_MAX turns negative when read as int64_t: 18446744073709551615
  // becomes -1, which a range starting at INT32_MIN would accept, so unsigned values are also
  // compared unsigned.
  if (!j.is_number_integer() || j.get<int64_t>() < lo || j.get<int64_t>() > hi ||
      (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(hi)))
    throw std::runtime_error(std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
                             std::to_string(hi));
  return int(j.get<int64_t>());
}
// Positions and frame times are floats; anything beyond what a float holds is refused.
float FloatIn(const Json& j, double lo, double hi, const char* what) {
  if (!j.is_number()) throw std::runtime_error(std::string(what) + " must be a number");
  double d = j.get<double>();
  // Written as a negated range test so that NaN, for which both comparisons are false, is refused
  // as well.
  if (!(d >= lo && d <= hi)) throw std::runtime_error(std::string(what) + " out of range");
  return float(d);
}
InputEvent EventFromJson(const Json& j) {
  if (!j.is_array() || j.size() != 4) throw std::runtime_error("an input event is [type, x, y, key]");
  // The enum casts below rely on these bounds; an enumerator placed after PointerCancel or Key::B
  // needs its bound moved, or Parse refuses recordings that hold it.
  int type = IntIn(j[0], 0, int(InputEvent::Type::PointerCancel), "unknown input event: its type");
  int key = IntIn(j[3], 0, int(Key::B), "unknown input event: its key");
  return {InputEvent::Type(type), {FloatIn(j[1], -1e6, 1e6, "x"), FloatIn(j[2], -1e6, 1e6, "y")}, Key(key)};
}
// Each recorded value is {"int": N}, {"float": X} or {"string": "text"}.
void CheckRecordedPrefs(const Json& prefs) {
  if (!prefs.is_object()) throw std::runtime_error("field \"prefs\" must be an object");
  for (auto it = prefs.begin(); it != prefs.end(); ++it) {
    const Json& v = it.value();
    std::string where = "prefs \"" + it.key() + "\"";
    if (!v.is_object() || v.size() != 1)
      throw std::runtime_error(where + " must be {\"int\"|\"float\"|\"string\": value}");
    // IntIn and FloatIn are called for their exceptions; the converted values are dropped.
    if (v.contains("int")) IntIn(v["int"], INT32_MIN, INT32_MAX, where.c_str());
    else if (v.contains("float")) FloatIn(v["float"], -FLT_MAX, FLT_MAX, where.c_str());
    else if (!v.contains("string") || !v["string"].is_string())
      throw std::runtime_error(where + " must be {\"int\"|\"float\"|\"string\": value}");
  }
}
Json PrefsSnapshot(const PreferenceStore& p) {
  Json out = Json::object();
  for (auto& [k, v] : p.values()) {
    if (auto* i = std::get_if<int>(&v)) out[k] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&v)) out[k] = {{"float", *f}};
    else out[k] = {{"string", std::get<std::string>(v)}};
  }
  return out;
}
// Created on first call, so registrations made by static initializers work in whatever order they
// run. The map sorts by name, which keeps StateHash independent of that order.
std::map<std::string, StateHashContributor>& Contributors() {
  static std::map<std::string, StateHashContributor> m;
  return m;
}

// The same fingerprint a replay prints, asked in a driven session.
[[maybe_unused]] const bool kHashCommand =
    RegisterDriverCommand("hash", [](Engine& e, const std::vector<std::string>& args) {
      if (!args.empty()) throw DriverError("usage: hash");
      return Json{{"hash", StateHash(e)}};
    });
}  // namespace

bool Recording::Save(const std::string& file, std::string* error) const {
  std::ofstream out(file);
  if (!out) {
    if (error) *error = "cannot write " + file;
    return false;
  }
  // One JSON header line, then one line per frame, so a long session streams.
  out << Json{{"format", "wallward-replay"},
              {"version", 1},
              {"seed", seed},
              {"startScene", startScene},
              {"prefs", prefs}}
             .dump()
      << "\n";
  for (const RecordedFrame& f : frames) {
    // A float widened to JSON's double survives the text round trip exactly, so the replay gets
    // the same delta. Empty event lists are left out; Parse reads a missing "e" or "a" as none.
    Json line = {{"dt", f.dt}};
    if (!f.events.empty()) {
      Json ev = Json::array();
      for (auto& e : f.events) ev.push_back(EventToJson(e));
      line["e"] = ev;
    }
    if (!f.appEvents.empty()) {
      Json app = Json::array();
      for (AppEvent e : f.appEvents) app.push_back(AppEventName(e));
      line["a"] = app;
    }
    out << line.dump() << "\n";
  }
  return bool(out);
}

bool Recording::Load(const std::string& file, Recording& rec, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file + ": cannot read the file";
    return false;
  }
  if (!Parse(in, rec, error)) {
    error = file + ":" + error;
    return false;
  }
  return true;
}

// Frames are appended to those rec already holds, and after a false return it keeps what was read
// before the bad line. Pass a fresh Recording and use it only on true.
bool Recording::Parse(std::istream& in, Recording& rec, std::string& error) {
  std::string line;
  int lineNo = 0;
  auto parseLine = [&]() {
    std::string why;
    auto j = ParseJsonInput(line, why);
    if (!j) throw std::runtime_error("not valid JSON: " + why);
    if (!j->is_object()) throw std::runtime_error("each line is a JSON object");
    return std::move(*j);
  };
  try {
    if (!std::getline(in, line)) throw std::runtime_error("empty file");
    ++lineNo;
    Json h = parseLine();
    if (h.value("format", Json()) != "wallward-replay") throw std::runtime_error("not a replay file");
    if (h.value("version", Json()) != 1) throw std::runtime_error("unsupported replay version");
    // A uint64_t seed parses back as unsigned, so its full range is kept, while negative and
    // fractional numbers are refused.
    if (!h.contains("seed") || !h["seed"].is_number_unsigned())
      throw std::runtime_error("field \"seed\" must be a whole number");
    rec.seed = h["seed"].get<uint64_t>();
    if (!h.contains("startScene") || !h["startScene"].is_string())
      throw std::runtime_error("field \"startScene\" must be a text");
    rec.startScene = h["startScene"].get<std::string>();
    rec.prefs = h.contains("prefs") ? h["prefs"] : Json();
    CheckRecordedPrefs(rec.prefs);
    while (std::getline(in, line)) {
      // Blank lines are counted before they are skipped, so the number in an error matches the
      // file.
      ++lineNo;
      if (line.empty()) continue;
      Json j = parseLine();
      RecordedFrame f;
      if (!j.contains("dt")) throw std::runtime_error("field \"dt\" is missing");
      f.dt = FloatIn(j["dt"], 0, 10, "field \"dt\"");
      if (j.contains("e")) {
        if (!j["e"].is_array()) throw std::runtime_error("field \"e\" must be an array of input events");
        for (auto& e : j["e"]) f.events.push_back(EventFromJson(e));
      }
      if (j.contains("a")) {
        if (!j["a"].is_array()) throw std::runtime_error("field \"a\" must be an array of app events");
        for (auto& a : j["a"]) {
          std::optional<AppEvent> e = a.is_string() ? AppEventFromName(a.get<std::string>()) : std::nullopt;
          if (!e) throw std::runtime_error("unknown app event " + a.dump());
          f.appEvents.push_back(*e);
        }
      }
      rec.frames.push_back(std::move(f));
    }
  } catch (const std::exception& e) {
    error = std::to_string(lineNo) + ": " + e.what();
    return false;
  }
  return true;
}

// Only the seed and the preferences as they stand now are captured, so build the recorder before
// the session does anything a replay must repeat.
ReplayRecorder::ReplayRecorder(Engine& engine, const std::string& startScene) : engine_(engine) {
  rec_.seed = engine.random().seed();
  rec_.startScene = startScene;
  rec_.prefs = PrefsSnapshot(engine.prefs());
  // Both callbacks hold this, so the recorder must outlive the engine's use of them.
  engine.input().onApplied = [this](const InputEvent& e) { pending_.push_back(e); };
  engine.onAppEvent = [this](AppEvent e) { pendingApp_.push_back(e); };
}

void ReplayRecorder::OnAfterUpdate() {
  // Life-cycle events after this point (the window's, at the end of the frame) belong to the next.
  rec_.frames.push_back({engine_.time().unscaledDeltaTime, std::move(pending_), {}});
  pending_.clear();
  auto& app = rec_.frames.back().appEvents;
  app = std::move(pendingApp_);
  // Move assignment leaves the source's contents unspecified; clear() makes sure no event is
  // recorded twice.
  pendingApp_.clear();
}

// A second function under the same name replaces the first. The constant true lets a
// namespace-scope variable register from its initializer.
bool RegisterStateHashContributor(const std::string& name, StateHashContributor fn) {
  Contributors()[name] = std::move(fn);
  return true;
}

// Builds one text, the preferences followed by "|name=text" for each contributor in name order,
// and folds it into 64 bits. A contributor must return the same text for the same state, or equal
// runs stop matching.
std::string StateHash(Engine& engine) {
  // FNV-1a over a canonical text of the state.
  std::string text = JsonText(PrefsSnapshot(engine.prefs()));  // keys sorted by the JSON object
  for (auto& [name, fn] : Contributors()) text += "|" + name + "=" + fn(engine);
  uint64_t h = 1469598103934665603ULL;
  // Unsigned, so a byte such as 0xE9 is XORed as 233; as a signed char it would widen to -23 and
  // flip the upper bits too.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

void ApplyRecordedPrefs(PreferenceStore& p, const Json& prefs) {
  // Clearing first removes keys the recording does not mention; prefs that are not an object
  // therefore leave the store empty.
  p.DeleteAll();
  if (!prefs.is_object()) return;
  // Loaded recordings were checked; a value of the wrong shape is skipped, never thrown.
  for (auto it = prefs.begin(); it != prefs.end(); ++it) {
    const Json& v = it.value();
    if (!v.is_object()) continue;
    try {
      if (v.contains("int")) p.SetInt(it.key(), IntIn(v["int"], INT32_MIN, INT32_MAX, "int"));
      else if (v.contains("float")) p.SetFloat(it.key(), FloatIn(v["float"], -FLT_MAX, FLT_MAX, "float"));
      else if (v.contains("string") && v["string"].is_string()) p.SetString(it.key(), v["string"].get<std::string>());
    } catch (const std::exception&) {
    }
  }
}

void PlayRecording(Engine& engine, const Recording& rec) {
  // Seed and preferences go in before the scene switch, so start-up code that draws numbers or
  // reads settings meets the recorded state.
  engine.random().Seed(rec.seed);
  ApplyRecordedPrefs(engine.prefs(), rec.prefs);
  engine.scenes().SwitchNow(rec.startScene);
  for (const RecordedFrame& f : rec.frames) {
    if (engine.quitRequested) break;
    for (AppEvent a : f.appEvents) engine.HandleAppEvent(a);
    // Checked again because an app event may itself request the quit; this frame's input and
    // update are then skipped.
    if (engine.quitRequested) break;
    for (auto& e : f.events) engine.input().Queue(e);
    engine.Frame(f.dt);
  }
}

}  // namespace ww
