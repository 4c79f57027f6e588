/*
 * Drives the engine from text commands and answers each with a JSON object. Run reads lines and
 * passes them to Execute, which splits them into words, hands these to Dispatch and wraps the
 * result or the error text. Dispatch acts on scenes, time, prefs, objects and input, and falls
 * back to separately registered commands. Game time moves only when a command steps frames, so
 * queued input waits for a later command that does so, except in swipe, which steps its own.
 */
#include "platform/headless_driver.h"

#include <cmath>
#include <sstream>

#include "platform/driver_commands.h"
#include "platform/engine.h"
#include "platform/json_input.h"
#include "platform/reflection.h"

namespace ww {

using Json = nlohmann::json;

// A quote is special only at the start of a word: a"b c gives the two words a"b and c. A closing
// quote ends the word at once, so "a"b also gives two words.
std::vector<std::string> HeadlessDriver::Split(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0, n = line.size();
  while (i < n) {
    while (i < n && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= n) break;
    if (line[i] == '"') {
      // A JSON string literal, so quotes and backslashes can be escaped.
      size_t j = i + 1;
      while (j < n && line[j] != '"') j += (line[j] == '\\') ? 2 : 1;
      // An escape skips two characters, so a backslash at the end of the line can carry j past n;
      // the test therefore uses >= and not ==.
      if (j >= n) throw DriverError("unterminated quoted word");
      std::string why;
      auto word = ParseJsonInput(line.substr(i, j - i + 1), why);
      if (!word || !word->is_string()) throw DriverError("bad quoted word: " + why);
      out.push_back(word->get<std::string>());
      i = j + 1;
    } else {
      size_t j = i;
      while (j < n && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
      out.push_back(line.substr(i, j - i));
      i = j;
    }
  }
  return out;
}

// An unknown component type throws, while a missing object gives null, which callers turn into
// their own error.
GameObject* HeadlessDriver::ResolvePath(Engine& engine, const std::string& path) {
  if (!path.empty() && path[0] == '@') {
    const ComponentType* t = ComponentRegistry::Get().Find(path.substr(1));
    if (!t) throw DriverError("unknown component type \"" + path.substr(1) + "\"");
    // The autoplayer looks up panels this way many times a battle: a component that is not
    // of the type and has no registered base (so cannot be one of it) is passed over first.
    for (Component* c : engine.world().components()) {
      const ComponentType* ct = c->type();
      if (!ct || (ct != t && ct->bases.empty())) continue;
      // A disabled component still counts if its object is active. The comparison with c accepts
      // only the component that a lookup by name on that object would return, so a derived
      // component is passed over when the object also carries the exact type.
      if (c->isActiveAndEnabled() || (c->gameObject()->activeInHierarchy()))
        if (c->gameObject()->GetComponentByTypeName(t->name) == c) return c->gameObject();
    }
    return nullptr;
  }
  return engine.world().FindByPath(path);
}

// Stops early once quitRequested is set, so fewer than n frames may run.
void HeadlessDriver::StepFrames(int n) {
  for (int i = 0; i < n && !engine_.quitRequested; ++i) engine_.Frame(frameTime_);
}

namespace {
// Parsing as long long lets a value such as 3000000000 be read and then refused by the range
// check. The comparison with used refuses trailing text such as 12abc. The thrown 0 only jumps to
// the catch below, which gives every failure the same message.
int ParseInt(const std::string& s, const char* what) {
  try {
    size_t used = 0;
    long long v = std::stoll(s, &used);
    if (used != s.size() || v < INT32_MIN || v > INT32_MAX) throw 0;
    return int(v);
  } catch (...) {
    throw DriverError(std::string("expected an integer for ") + what + ", got \"" + s + "\"");
  }
}
float ParseFloat(const std::string& s, const char* what) {
  try {
    size_t used = 0;
    float v = std::stof(s, &used);
    // stof accepts nan and inf as words, so they are refused here.
    if (used != s.size() || !std::isfinite(v)) throw 0;
    return v;
  } catch (...) {
    throw DriverError(std::string("expected a number for ") + what + ", got \"" + s + "\"");
  }
}
// The count n includes the command word itself: "load SCENE" needs 2.
void NeedArgs(const std::vector<std::string>& w, size_t n, const char* usage) {
  if (w.size() < n) throw DriverError(std::string("usage: ") + usage);
}
// The word 12 becomes a number and hello a text. Split has already removed the outer quotes, so
// "12" in quotes still becomes a number; the text 12 has to be written as "\"12\"".
Json ValueFromWord(const std::string& s) {
  // Words that read as JSON are JSON; anything else is a text.
  std::string why;
  if (auto j = ParseJsonInput(s, why)) return *j;
  return s;
}
Component* ComponentOf(Engine& engine, const std::string& path, const std::string& type) {
  GameObject* go = HeadlessDriver::ResolvePath(engine, path);
  if (!go) throw DriverError("no object at \"" + path + "\"");
  Component* c = go->GetComponentByTypeName(type);
  if (!c) throw DriverError("object \"" + path + "\" has no component \"" + type + "\"");
  return c;
}
}  // namespace

Json HeadlessDriver::Execute(const std::string& line) {
  try {
    auto words = Split(line);
    if (words.empty()) throw DriverError("empty command");
    Json r = Dispatch(words);
    Json out = {{"ok", true}};
    // Only the fields of an object are copied into the answer; a result of another kind is dropped
    // and leaves just ok.
    if (r.is_object())
      for (auto it = r.begin(); it != r.end(); ++it) out[it.key()] = it.value();
    return out;
  } catch (const std::exception& e) {
    return {{"ok", false}, {"error", e.what()}};
  }
}

// Needs at least one word, which Execute checks first. Failures are thrown as DriverError and
// become the error answer there.
Json HeadlessDriver::Dispatch(const std::vector<std::string>& w) {
  const std::string& cmd = w[0];
  // Reads the clock when called, so step and run report the time after their frames.
  auto timeJson = [this] {
    auto& t = engine_.time();
    return Json{
        {"time", t.time}, {"unscaledTime", t.unscaledTime}, {"timeScale", t.timeScale}, {"frame", t.frameCount}};
  };
  if (cmd == "quit") {
    // Only sets the flag: this command is still answered, and Run stops before reading another
    // line.
    quit_ = true;
    return Json::object();
  }
  if (cmd == "scene") return {{"scene", engine_.scenes().activeSceneName()}};
  if (cmd == "time") return timeJson();
  if (cmd == "load") {
    NeedArgs(w, 2, "load SCENE");
    if (!engine_.scenes().LoadScene(w[1])) throw DriverError("no scene named \"" + w[1] + "\"");
    int frames = 0;
    // The switch happens at the end of the next frame.
    while (engine_.scenes().isSwitchPending() && frames < 10) {
      StepFrames(1);
      ++frames;
    }
    // A switch can end without the wanted scene becoming active, so the name is checked before
    // success is reported.
    if (engine_.scenes().activeSceneName() != w[1]) throw DriverError("scene \"" + w[1] + "\" failed to load");
    return {{"scene", w[1]}, {"frames", frames}};
  }
  if (cmd == "step") {
    int n = w.size() > 1 ? ParseInt(w[1], "N") : 1;
    if (n < 0) throw DriverError("step needs N >= 0");
    StepFrames(n);
    return timeJson();
  }
  if (cmd == "run") {
    NeedArgs(w, 2, "run SECONDS");
    float s = ParseFloat(w[1], "SECONDS");
    if (s < 0) throw DriverError("run needs SECONDS >= 0");
    double end = engine_.time().unscaledTime + s;
    int frames = 0;
    // The 1e-9 absorbs rounding in the summed clock: at 0.9999999999 with an end of 1 the loop
    // stops instead of running one more frame.
    while (engine_.time().unscaledTime + 1e-9 < end && !engine_.quitRequested) {
      StepFrames(1);
      ++frames;
    }
    Json j = timeJson();
    j["frames"] = frames;
    return j;
  }
  if (cmd.rfind("prefs.", 0) == 0) {
    auto& p = engine_.prefs();
    std::string op = cmd.substr(6);
    if (op == "get") {
      NeedArgs(w, 3, "prefs.get int|float|string KEY");
      // The "has" field lets the caller tell a stored value from what the getter gives for an
      // absent key.
      if (w[1] == "int") return {{"value", p.GetInt(w[2])}, {"has", p.HasKey(w[2])}};
      if (w[1] == "float") return {{"value", p.GetFloat(w[2])}, {"has", p.HasKey(w[2])}};
      if (w[1] == "string") return {{"value", p.GetString(w[2])}, {"has", p.HasKey(w[2])}};
      throw DriverError("type must be int, float or string");
    }
    if (op == "set") {
      NeedArgs(w, 4, "prefs.set int|float|string KEY VALUE");
      // The text is converted before the setter is called, so a bad number leaves the stored value
      // as it was.
      if (w[1] == "int") p.SetInt(w[2], ParseInt(w[3], "VALUE"));
      else if (w[1] == "float") p.SetFloat(w[2], ParseFloat(w[3], "VALUE"));
      else if (w[1] == "string") {
        if (!p.SetString(w[2], w[3])) throw DriverError("a text value and its key must be valid UTF-8");
      } else throw DriverError("type must be int, float or string");
      return Json::object();
    }
    if (op == "has") {
      NeedArgs(w, 2, "prefs.has KEY");
      return {{"value", p.HasKey(w[1])}};
    }
    if (op == "delete") {
      NeedArgs(w, 2, "prefs.delete KEY");
      p.DeleteKey(w[1]);
      return Json::object();
    }
    if (op == "clear") {
      p.DeleteAll();
      return Json::object();
    }
    // Names starting with "prefs." end here and never reach the registered commands below.
    throw DriverError("unknown command \"" + cmd + "\"");
  }
  if (cmd == "find") {
    NeedArgs(w, 2, "find NAME");
    Json paths = Json::array();
    for (GameObject* go : engine_.world().FindAll(w[1])) paths.push_back(go->Path());
    return {{"paths", paths}};
  }
  if (cmd == "active") {
    NeedArgs(w, 2, "active PATH");
    GameObject* go = ResolvePath(engine_, w[1]);
    if (!go) throw DriverError("no object at \"" + w[1] + "\"");
    return {{"active", go->activeInHierarchy()}, {"activeSelf", go->activeSelf()}};
  }
  if (cmd == "get" || cmd == "set") {
    bool setting = cmd == "set";
    NeedArgs(w, setting ? 5 : 4, setting ? "set PATH COMPONENT FIELD VALUE" : "get PATH COMPONENT FIELD");
    Component* c = ComponentOf(engine_, w[1], w[2]);
    const FieldInfo* f = c->type() ? c->type()->FindField(w[3]) : nullptr;
    if (!f) throw DriverError("component \"" + w[2] + "\" has no field \"" + w[3] + "\"");
    if (!setting) return {{"value", f->save(*c)}};
    try {
      f->load(*c, ValueFromWord(w[4]), nullptr);
    } catch (const DataError& e) {
      throw DriverError(std::string("field \"") + w[3] + "\": " + e.what());
    }
    // The field is read back after loading, so the answer shows what it now holds, not the word
    // that was sent.
    return {{"value", f->save(*c)}};
  }
  if (cmd == "call") {
    NeedArgs(w, 4, "call PATH COMPONENT OPERATION [ARG]");
    Component* c = ComponentOf(engine_, w[1], w[2]);
    const OperationInfo* op = c->type() ? c->type()->FindOperation(w[3]) : nullptr;
    if (!op) throw DriverError("component \"" + w[2] + "\" has no operation \"" + w[3] + "\"");
    // The argument count is checked both ways before the call, so a mismatch is refused without
    // running the operation.
    if (op->arity == 1 && w.size() < 5) throw DriverError("operation \"" + w[3] + "\" needs an argument");
    if (op->arity == 0 && w.size() > 4) throw DriverError("operation \"" + w[3] + "\" takes no argument");
    try {
      Json result = op->call(*c, op->arity ? ValueFromWord(w[4]) : Json());
      // A null result gives an answer with no "value" field.
      return result.is_null() ? Json::object() : Json{{"value", result}};
    } catch (const DataError& e) {
      throw DriverError(std::string("argument: ") + e.what());
    }
  }
  if (cmd == "pointer") {
    NeedArgs(w, 4, "pointer down|up|move X Y");
    Vec2 p{ParseFloat(w[2], "X"), ParseFloat(w[3], "Y")};
    InputEvent::Type t;
    if (w[1] == "down") t = InputEvent::Type::PointerDown;
    else if (w[1] == "up") t = InputEvent::Type::PointerUp;
    else if (w[1] == "move") t = InputEvent::Type::PointerMove;
    else throw DriverError("pointer needs down, up or move");
    // No frame runs here; a press and its release reach separate frames only if the caller steps
    // between them.
    engine_.input().Queue({t, p});
    return Json::object();
  }
  if (cmd == "swipe") {
    NeedArgs(w, 5, "swipe X1 Y1 X2 Y2");
    Vec2 a{ParseFloat(w[1], "X1"), ParseFloat(w[2], "Y1")};
    Vec2 b{ParseFloat(w[3], "X2"), ParseFloat(w[4], "Y2")};
    // Press now; move over four frames; release on the frame after.
    engine_.input().Queue({InputEvent::Type::PointerDown, a});
    StepFrames(1);
    for (int i = 1; i <= 4; ++i) {
      // From (0, 0) to (100, 40) the moves go to (25, 10), (50, 20), (75, 30) and (100, 40), so
      // the release happens where the last move ended.
      engine_.input().Queue({InputEvent::Type::PointerMove, a + (b - a) * (float(i) / 4.f)});
      StepFrames(1);
    }
    engine_.input().Queue({InputEvent::Type::PointerUp, b});
    StepFrames(1);
    // One frame for the press, four for the moves and one for the release.
    return {{"frames", 6}};
  }
  if (cmd == "key") {
    NeedArgs(w, 2, "key Escape|B");
    Key k;
    if (w[1] == "Escape") k = Key::Escape;
    else if (w[1] == "B") k = Key::B;
    else throw DriverError("key must be Escape or B");
    // Press and release are queued together with no frame between them.
    engine_.input().Queue({InputEvent::Type::KeyDown, {}, k});
    engine_.input().Queue({InputEvent::Type::KeyUp, {}, k});
    return Json::object();
  }
  // Looked up last, so a built-in command wins over a registered one of the same name.
  if (const DriverCommand* extra = FindDriverCommand(cmd)) {
    // Registered commands get their arguments without the command word, so their first argument is
    // at index 0.
    std::vector<std::string> args(w.begin() + 1, w.end());
    return (*extra)(engine_, args);
  }
  throw DriverError("unknown command \"" + cmd + "\"");
}

// Each answer is flushed at once, so a program at the other end of a pipe can wait for it before
// sending its next command.
void HeadlessDriver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!quit_ && std::getline(in, line)) {
    // Empty lines and lines starting with # get no answer. A line of spaces alone is not empty
    // here and is answered with the "empty command" error.
    if (line.empty() || line[0] == '#') continue;
    // An answer may quote the command back; bytes that are not UTF-8 are replaced there.
    out << JsonText(Execute(line)) << "\n" << std::flush;
  }
}

}  // namespace ww
