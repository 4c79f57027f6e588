#include "platform/replay.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/driver_commands.h"
#include "platform/engine.h"

namespace ww {

using Json = nlohmann::json;

namespace {
Json EventToJson(const InputEvent& e) { return Json::array({int(e.type), e.position.x, e.position.y, int(e.key)}); }
InputEvent EventFromJson(const Json& j) {
  if (!j.is_array() || j.size() != 4) throw std::runtime_error("an input event is [type, x, y, key]");
  int type = j[0].get<int>(), key = j[3].get<int>();
  if (type < 0 || type > int(InputEvent::Type::KeyUp) || key < 0 || key > int(Key::B))
    throw std::runtime_error("unknown input event");
  return {InputEvent::Type(type), {j[1].get<float>(), j[2].get<float>()}, Key(key)};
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
std::map<std::string, StateHashContributor>& Contributors() {
  static std::map<std::string, StateHashContributor> m;
  return m;
}

// The same fingerprint a replay prints, asked in a driven session.
[[maybe_unused]] const bool kHashCommand = RegisterDriverCommand("hash", [](Engine& e, const std::vector<std::string>& args) {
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
  out << Json{{"format", "wallward-replay"}, {"version", 1}, {"seed", seed}, {"startScene", startScene}, {"prefs", prefs}}
             .dump()
      << "\n";
  for (const RecordedFrame& f : frames) {
    Json line = {{"dt", f.dt}};
    if (!f.events.empty()) {
      Json ev = Json::array();
      for (auto& e : f.events) ev.push_back(EventToJson(e));
      line["e"] = ev;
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
  std::string line;
  int lineNo = 0;
  try {
    if (!std::getline(in, line)) throw std::runtime_error("empty file");
    ++lineNo;
    Json h = Json::parse(line);
    if (h.value("format", "") != "wallward-replay") throw std::runtime_error("not a replay file");
    if (h.value("version", 0) != 1) throw std::runtime_error("unsupported replay version");
    rec.seed = h.at("seed").get<uint64_t>();
    rec.startScene = h.at("startScene").get<std::string>();
    rec.prefs = h.at("prefs");
    if (!rec.prefs.is_object()) throw std::runtime_error("field \"prefs\" must be an object");
    while (std::getline(in, line)) {
      ++lineNo;
      if (line.empty()) continue;
      Json j = Json::parse(line);
      RecordedFrame f;
      f.dt = j.at("dt").get<float>();
      if (!(f.dt >= 0 && f.dt <= 10)) throw std::runtime_error("field \"dt\" out of range");
      if (j.contains("e"))
        for (auto& e : j["e"]) f.events.push_back(EventFromJson(e));
      rec.frames.push_back(std::move(f));
    }
  } catch (const std::exception& e) {
    error = file + ":" + std::to_string(lineNo) + ": " + e.what();
    return false;
  }
  return true;
}

ReplayRecorder::ReplayRecorder(Engine& engine, const std::string& startScene) : engine_(engine) {
  rec_.seed = engine.random().seed();
  rec_.startScene = startScene;
  rec_.prefs = PrefsSnapshot(engine.prefs());
  engine.input().onApplied = [this](const InputEvent& e) { pending_.push_back(e); };
}

void ReplayRecorder::OnAfterUpdate() {
  rec_.frames.push_back({engine_.time().unscaledDeltaTime, std::move(pending_)});
  pending_.clear();
}

bool RegisterStateHashContributor(const std::string& name, StateHashContributor fn) {
  Contributors()[name] = std::move(fn);
  return true;
}

std::string StateHash(Engine& engine) {
  // FNV-1a over a canonical text of the state.
  std::string text = PrefsSnapshot(engine.prefs()).dump();  // keys sorted by the JSON object
  for (auto& [name, fn] : Contributors()) text += "|" + name + "=" + fn(engine);
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

void PlayRecording(Engine& engine, const Recording& rec) {
  engine.random().Seed(rec.seed);
  auto& p = engine.prefs();
  p.DeleteAll();
  for (auto it = rec.prefs.begin(); it != rec.prefs.end(); ++it) {
    const Json& v = it.value();
    if (v.contains("int")) p.SetInt(it.key(), v["int"].get<int>());
    else if (v.contains("float")) p.SetFloat(it.key(), v["float"].get<float>());
    else if (v.contains("string")) p.SetString(it.key(), v["string"].get<std::string>());
  }
  engine.scenes().SwitchNow(rec.startScene);
  for (const RecordedFrame& f : rec.frames) {
    if (engine.quitRequested) break;
    for (auto& e : f.events) engine.input().Queue(e);
    engine.Frame(f.dt);
  }
}

}  // namespace ww
