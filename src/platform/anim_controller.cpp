/*
 * Reads animation clips, controllers and controller overrides from JSON, samples keyed tracks, and
 * checks content that refers to them. The readers note each problem and carry on, so one pass
 * reports many mistakes, but an object that caused a problem is not returned. AnimationLibrary
 * stores clips first, then controllers, then overrides, because each kind refers to the one before
 * by name. Lookups that miss load the content folder on demand, while ValidateAnimationContent
 * works on a library of its own.
 */
#include "platform/anim_controller.h"
#include "platform/json_input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "platform/engine.h"

namespace fs = std::filesystem;

namespace ww {

// ---- sampling ----

float AnimationClip::Sample(const std::vector<BoneKey1>& keys, float t, float fallback) {
  // The fallback serves only a track without keys. Outside its keys a track holds its first or
  // last value; it neither extrapolates nor wraps, so looping is up to the caller.
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key later than t. The two checks above ensure that it exists and has a key
  // before it. With keys (0, 0) and (1, 90), t = 0.25 gives f = 0.25 and a result of 22.5. Where
  // two keys share a time, the later one in the list wins at that instant, which allows a sudden
  // jump. Keys must be sorted by time.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const BoneKey1& k) { return v < k.time; });
  const BoneKey1& b = *it;
  const BoneKey1& a = *(it - 1);
  float span = b.time - a.time;
  float f = span > 0 ? (t - a.time) / span : 1.f;
  return a.value + (b.value - a.value) * f;
}

// Same search as the scalar version, with one factor for both axes: between (0, {0, 0}) and (2,
// {4, 8}), t = 0.5 gives f = 0.25 and {1, 2}.
Vec2 AnimationClip::Sample(const std::vector<BoneKey2>& keys, float t, Vec2 fallback) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const BoneKey2& k) { return v < k.time; });
  const BoneKey2& b = *it;
  const BoneKey2& a = *(it - 1);
  float span = b.time - a.time;
  float f = span > 0 ? (t - a.time) / span : 1.f;
  return a.value + (b.value - a.value) * f;
}

// ---- controller lookups ----

int AnimatorController::FindState(const std::string& n) const {
  // The index returned is what transitions store, so states must not be reordered once transitions
  // have been read. A missing name gives -1, which in a transition's from field means any state,
  // so callers must test for it before storing.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return int(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view n) const {
  // Conditions keep this index rather than the name, so the order of parameters is fixed once
  // conditions exist.
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return int(i);
  return -1;
}

// Builds, for each state, the list of transitions that can leave it: those from any state first,
// then its own, each group in file order. If transition 0 leaves A, 1 leaves any state and 2
// leaves A, then outgoing[A] is {1, 0, 2}. Must run again whenever states or transitions change.
void AnimatorController::IndexTransitions() {
  outgoing.assign(states.size(), {});
  // Two passes: -1 picks the any-state transitions, and 0 stands for all others, not for state 0.
  for (int from : {-1, 0})
    for (size_t i = 0; i < transitions.size(); ++i) {
      int f = transitions[i].from;
      if ((from == -1) != (f == -1)) continue;
      for (size_t s = 0; s < states.size(); ++s)
        if (f == -1 || f == int(s)) outgoing[s].push_back(int(i));
    }
}

const AnimationClip* AnimatorController::FindClip(const std::string& n) const {
  // The clip's own name is tried first. Slots may be null, hence the check.
  for (auto& c : clips)
    if (c && c->name == n) return c.get();
  // Then the name the slot had in the base controller. If an override puts "limp" in the "walk"
  // slot, asking for "walk" still finds "limp".
  for (size_t i = 0; i < baseClipNames.size() && i < clips.size(); ++i)
    if (baseClipNames[i] == n && clips[i]) return clips[i].get();
  return nullptr;
}

// ---- reading ----

namespace {

// Reads one document with a running field path, collecting problems.
class Reader {
 public:
  // Keeps a reference to the caller's list, which must outlive the reader.
  Reader(std::string file, std::vector<DataProblem>& problems) : file_(std::move(file)), problems_(problems) {}

  // count_ covers only this reader's problems. The Read functions compare it before and after
  // their work to tell whether their own object was sound, as one reader serves several objects of
  // a file.
  void Problem(const std::string& object, const std::string& field, const std::string& msg) {
    problems_.push_back({file_, object, "", field, msg});
    ++count_;
  }
  size_t count() const { return count_; }

  // Reports keys outside `allowed`.
  void Keys(const Json& j, const std::string& object, const std::string& path,
            std::initializer_list<const char*> allowed) {
    // Needs an object, because it.key() has no meaning for arrays; the callers check that first.
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool ok = false;
      for (const char* a : allowed) ok = ok || it.key() == a;
      if (!ok) Problem(object, Join(path, it.key()), "unknown key");
    }
  }

  // False means no usable value, not always a problem: an optional key that is absent returns
  // false silently. In that case, or when the value is of the wrong kind, out keeps the caller's
  // default.
  bool Number(const Json& j, const std::string& object, const std::string& path, const char* key, float& out,
              bool required) {
    if (!j.contains(key)) {
      if (required) Problem(object, Join(path, key), "missing");
      return false;
    }
    const Json& v = j[key];
    // The type test must come first, since get<double> throws on a value that is not a number.
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
      Problem(object, Join(path, key), "expected a number, got " + JsonTypeName(v));
      return false;
    }
    // A finite double can still be too large for a float, 1e300 for example; that is reported
    // separately, and out is left as NaN.
    out = JsonFloatOrNaN(v);
    if (std::isnan(out)) {
      Problem(object, Join(path, key), "number out of range");
      return false;
    }
    return true;
  }
  // An empty text is a problem even for an optional key, so a true result promises a non-empty
  // string.
  bool Text(const Json& j, const std::string& object, const std::string& path, const char* key, std::string& out,
            bool required) {
    if (!j.contains(key)) {
      if (required) Problem(object, Join(path, key), "missing");
      return false;
    }
    const Json& v = j[key];
    if (!v.is_string() || v.get<std::string>().empty()) {
      Problem(object, Join(path, key),
              "expected a non-empty text, got " + (v.is_string() ? std::string("\"\"") : JsonTypeName(v)));
      return false;
    }
    out = v.get<std::string>();
    return true;
  }
  // The key is optional: when absent, out keeps its default and nothing is reported.
  bool Bool(const Json& j, const std::string& object, const std::string& path, const char* key, bool& out) {
    if (!j.contains(key)) return false;
    if (!j[key].is_boolean()) {
      Problem(object, Join(path, key), "expected a boolean, got " + JsonTypeName(j[key]));
      return false;
    }
    out = j[key].get<bool>();
    return true;
  }

  // An empty path adds no leading dot. Joined with Index this gives paths such as
  // "clips[2].events[0].time".
  static std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "." + b; }
  static std::string Index(const std::string& a, size_t i) { return a + "[" + std::to_string(i) + "]"; }

 private:
  std::string file_;
  std::vector<DataProblem>& problems_;
  size_t count_ = 0;
};

// Reads [time, degrees] keys for width 1 and [time, x, y] keys for width 2. Both outputs grow
// together, so times[i] belongs to values[i]; for width 1 the number sits in x and y is 0. A key
// with a bad time is still appended, but its problem makes ReadClip drop the whole clip.
bool ReadKeyTimes(Reader& r, const Json& arr, const std::string& clip, const std::string& path, size_t width,
                  float length, std::vector<float>& times, std::vector<Vec2>& values) {
  if (!arr.is_array()) {
    r.Problem(clip, path, "expected an array of keys [time, value...], got " + JsonTypeName(arr));
    return false;
  }
  bool ok = true;
  // Below any valid time, so a first key at 0 passes the order check.
  float last = -1;
  for (size_t i = 0; i < arr.size(); ++i) {
    const Json& k = arr[i];
    std::string kp = Reader::Index(path, i);
    if (!k.is_array() || k.size() != width + 1) {
      r.Problem(clip, kp, "expected [time" + std::string(width == 1 ? ", degrees]" : ", x, y]"));
      ok = false;
      continue;
    }
    bool nums = true;
    // Once one element fails, the && stops get<double> from being called on the rest.
    for (auto& e : k) nums = nums && e.is_number() && std::isfinite(e.get<double>());
    if (!nums) {
      r.Problem(clip, kp, "keys hold numbers only");
      ok = false;
      continue;
    }
    float t = JsonFloatOrNaN(k[0]);
    if (std::isnan(t)) t = -1;  // out of range: reported below as outside the clip
    // The small margin forgives rounding: in a clip of length 1, a key at 1.00005 passes and one
    // at 1.001 does not.
    if (t < 0 || t > length + 1e-4f) {
      r.Problem(clip, kp, "key time " + std::to_string(t) + " outside the clip (0.." + std::to_string(length) + ")");
      ok = false;
    }
    // Equal times are allowed; Sample needs only that they never go down.
    if (t < last) {
      r.Problem(clip, kp, "key times must not decrease");
      ok = false;
    }
    // Moves on even after a bad key, so one slip gives one message: with times 0, 0.8, 0.5, 0.6
    // only 0.5 is reported.
    last = t;
    times.push_back(t);
    values.push_back(width == 1 ? Vec2{JsonFloatOrNaN(k[1]), 0} : Vec2{JsonFloatOrNaN(k[1]), JsonFloatOrNaN(k[2])});
  }
  return ok;
}

// Returns the clip only if reading it added no problem, and null otherwise. It goes on after a
// mistake so that the author of the data sees the others in the same run.
std::shared_ptr<AnimationClip> ReadClip(Reader& r, const Json& j, const std::string& path, const std::string& file) {
  if (!j.is_object()) {
    r.Problem("", path, "a clip must be an object, got " + JsonTypeName(j));
    return nullptr;
  }
  size_t before = r.count();
  auto clip = std::make_shared<AnimationClip>();
  clip->file = file;
  // The name comes first because every later message is labelled with it through the reference n.
  r.Text(j, "", path, "name", clip->name, true);
  const std::string& n = clip->name;
  r.Keys(j, n, path, {"name", "length", "loop", "events", "bones", "comment"});
  // The length must be read before events and bones, whose times are checked against it.
  if (r.Number(j, n, path, "length", clip->length, true) && clip->length < 0)
    r.Problem(n, Reader::Join(path, "length"), "must not be negative");
  r.Bool(j, n, path, "loop", clip->loop);
  if (j.contains("events")) {
    const Json& ev = j["events"];
    std::string ep = Reader::Join(path, "events");
    if (!ev.is_array()) {
      r.Problem(n, ep, "expected an array");
    } else {
      for (size_t i = 0; i < ev.size(); ++i) {
        std::string p = Reader::Index(ep, i);
        if (!ev[i].is_object()) {
          r.Problem(n, p, "an event must be an object");
          continue;
        }
        r.Keys(ev[i], n, p, {"time", "operation", "argument", "comment"});
        AnimEvent e;
        bool ok = r.Number(ev[i], n, p, "time", e.time, true);
        if (ok && (e.time < 0 || e.time > clip->length + 1e-4f)) {
          r.Problem(n, Reader::Join(p, "time"),
                    "event time outside the clip (0.." + std::to_string(clip->length) + ")");
          ok = false;
        }
        // Text is called before "&& ok" so that a bad operation is reported even when the time was
        // already wrong.
        ok = r.Text(ev[i], n, p, "operation", e.operation, true) && ok;
        // Kept as raw JSON. CheckEventOperations takes a null argument to mean an operation called
        // without one.
        if (ev[i].contains("argument")) e.argument = ev[i]["argument"];
        if (ok) clip->events.push_back(std::move(e));
      }
      // Events may be listed in any order in the file. The stable sort keeps those with equal
      // times in the order they were written.
      std::stable_sort(clip->events.begin(), clip->events.end(),
                       [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
  }
  if (j.contains("bones")) {
    const Json& bj = j["bones"];
    std::string bp = Reader::Join(path, "bones");
    if (!bj.is_object()) {
      r.Problem(n, bp, "expected an object of bone name -> tracks");
    } else {
      for (auto it = bj.begin(); it != bj.end(); ++it) {
        std::string p = Reader::Join(bp, it.key());
        if (!it.value().is_object()) {
          r.Problem(n, p, "expected an object with rotation, offset or scale keys");
          continue;
        }
        r.Keys(it.value(), n, p, {"rotation", "offset", "scale"});
        BoneTrack track;
        track.bone = it.key();
        for (const char* kind : {"rotation", "offset", "scale"}) {
          if (!it.value().contains(kind)) continue;
          std::vector<float> times;
          std::vector<Vec2> values;
          // Rotation is one angle per key; offset and scale are pairs.
          size_t width = std::string(kind) == "rotation" ? 1 : 2;
          // The result is not needed here: any failure has raised the reader's count, which the
          // return below checks.
          ReadKeyTimes(r, it.value()[kind], n, Reader::Join(p, kind), width, clip->length, times, values);
          for (size_t i = 0; i < times.size(); ++i) {
            if (width == 1) track.rotation.push_back({times[i], values[i].x});
            else if (std::string(kind) == "offset") track.offset.push_back({times[i], values[i]});
            else track.scale.push_back({times[i], values[i]});
          }
        }
        clip->bones.push_back(std::move(track));
      }
    }
  }
  return r.count() == before ? clip : nullptr;
}

// On an unknown word t is left as it was and the caller reports the problem.
bool ParseParamType(const std::string& s, AnimParamType& t) {
  if (s == "trigger") t = AnimParamType::Trigger;
  else if (s == "bool") t = AnimParamType::Bool;
  else if (s == "float") t = AnimParamType::Float;
  else if (s == "int") t = AnimParamType::Int;
  else return false;
  return true;
}

using ClipLookup = std::function<std::shared_ptr<const AnimationClip>(const std::string&)>;

// Reads parameters, then states, then transitions, because transitions turn the names of the other
// two into indices. Like ReadClip it gives all or nothing: one problem anywhere and the controller
// is null.
std::shared_ptr<AnimatorController> ReadController(Reader& r, const Json& j, const std::string& path,
                                                   const std::string& file, const ClipLookup& findClip) {
  if (!j.is_object()) {
    r.Problem("", path, "a controller must be an object, got " + JsonTypeName(j));
    return nullptr;
  }
  size_t before = r.count();
  auto c = std::make_shared<AnimatorController>();
  c->file = file;
  r.Text(j, "", path, "name", c->name, true);
  const std::string& n = c->name;
  r.Keys(j, n, path, {"name", "parameters", "states", "transitions", "defaultState", "comment"});

  // Parameters.
  if (j.contains("parameters")) {
    const Json& pj = j["parameters"];
    std::string pp = Reader::Join(path, "parameters");
    if (!pj.is_array()) r.Problem(n, pp, "expected an array");
    else
      for (size_t i = 0; i < pj.size(); ++i) {
        std::string p = Reader::Index(pp, i);
        if (!pj[i].is_object()) {
          r.Problem(n, p, "a parameter must be an object {\"name\", \"type\"}");
          continue;
        }
        r.Keys(pj[i], n, p, {"name", "type", "default"});
        AnimParameter par;
        std::string type;
        bool ok = r.Text(pj[i], n, p, "name", par.name, true);
        if (r.Text(pj[i], n, p, "type", type, true) && !ParseParamType(type, par.type)) {
          r.Problem(n, Reader::Join(p, "type"), "unknown type \"" + type + "\" (trigger, bool, float or int)");
          ok = false;
        }
        if (pj[i].contains("default")) {
          const Json& d = pj[i]["default"];
          // Defaults are stored as a float whatever the type, so true becomes 1. An int is clamped
          // to a billion either way, which a 32-bit int can hold. A trigger takes no default and
          // ends in the last branch.
          if (d.is_boolean() && (par.type == AnimParamType::Bool)) par.defaultValue = d.get<bool>() ? 1.f : 0.f;
          else if (d.is_number() && (par.type == AnimParamType::Float || par.type == AnimParamType::Int))
            par.defaultValue =
                par.type == AnimParamType::Int ? float(std::clamp(d.get<double>(), -1e9, 1e9)) : JsonFloatOrNaN(d);
          else r.Problem(n, Reader::Join(p, "default"), "does not fit the parameter's type");
        }
        // Only parameters already accepted are searched, so it is the second declaration that gets
        // reported.
        if (ok && c->FindParameter(par.name) >= 0) {
          r.Problem(n, Reader::Join(p, "name"), "parameter \"" + par.name + "\" declared twice");
          ok = false;
        }
        if (ok) c->parameters.push_back(par);
      }
  }

  // States, each with its clip.
  const Json* sj = j.contains("states") ? &j["states"] : nullptr;
  std::string sp = Reader::Join(path, "states");
  // At least one state is required, so a controller that is returned has a state at index 0.
  if (!sj || !sj->is_array() || sj->empty()) {
    r.Problem(n, sp, "expected a non-empty array of states");
  } else {
    for (size_t i = 0; i < sj->size(); ++i) {
      const Json& s = (*sj)[i];
      std::string p = Reader::Index(sp, i);
      if (!s.is_object()) {
        r.Problem(n, p, "a state must be an object");
        continue;
      }
      r.Keys(s, n, p, {"name", "clip", "speed", "comment"});
      AnimState st;
      // A state without a usable name is dropped, as nothing could refer to it.
      if (!r.Text(s, n, p, "name", st.name, true)) continue;
      if (c->FindState(st.name) >= 0) {
        r.Problem(n, Reader::Join(p, "name"), "state \"" + st.name + "\" declared twice");
        continue;
      }
      r.Number(s, n, p, "speed", st.speed, false);
      std::string clipName;
      // The clip is optional: a state without one keeps the default st.clip and is not a problem.
      if (r.Text(s, n, p, "clip", clipName, false)) {
        auto clip = findClip(clipName);
        if (!clip) {
          r.Problem(n, Reader::Join(p, "clip"), "unknown clip \"" + clipName + "\"");
        } else {
          // States that use the same clip share one slot. For states playing idle, walk and idle,
          // clips holds two entries and the third state gets slot 0 again. An override that
          // replaces a slot therefore changes all its states at once.
          int slot = -1;
          for (size_t k = 0; k < c->clips.size(); ++k)
            if (c->clips[k] == clip) slot = int(k);
          if (slot < 0) {
            slot = int(c->clips.size());
            c->clips.push_back(clip);
            // Runs parallel to clips, index for index; ReadOverride finds the slot to replace
            // through it.
            c->baseClipNames.push_back(clip->name);
          }
          st.clip = slot;
        }
      }
      // Added even when its clip was unknown, so transitions naming this state do not cause
      // further messages. The controller is rejected anyway.
      c->states.push_back(st);
    }
  }

  // Default state.
  std::string def;
  if (r.Text(j, n, path, "defaultState", def, false)) {
    c->defaultState = c->FindState(def);
    if (c->defaultState < 0) {
      r.Problem(n, Reader::Join(path, "defaultState"), "unknown state \"" + def + "\"");
      // Keeps the index in range for the rest of the read; the problem just recorded already rules
      // the controller out.
      c->defaultState = 0;
    }
  }

  // Transitions.
  if (j.contains("transitions")) {
    const Json& tj = j["transitions"];
    std::string tp = Reader::Join(path, "transitions");
    if (!tj.is_array()) r.Problem(n, tp, "expected an array");
    else
      for (size_t i = 0; i < tj.size(); ++i) {
        const Json& t = tj[i];
        std::string p = Reader::Index(tp, i);
        if (!t.is_object()) {
          r.Problem(n, p, "a transition must be an object");
          continue;
        }
        r.Keys(t, n, p, {"from", "to", "conditions", "exitTime", "atEnd", "toSelf", "comment"});
        AnimTransition tr;
        bool ok = true;
        std::string from, to;
        if (r.Text(t, n, p, "from", from, true)) {
          if (from == "*") tr.from = -1;
          else if ((tr.from = c->FindState(from)) < 0) {
            r.Problem(n, Reader::Join(p, "from"), "unknown state \"" + from + "\" (\"*\" is any state)");
            // Needed because a failed lookup leaves -1 in tr.from, the same value that means any
            // state.
            ok = false;
          }
        } else ok = false;
        if (r.Text(t, n, p, "to", to, true)) {
          if ((tr.to = c->FindState(to)) < 0) {
            r.Problem(n, Reader::Join(p, "to"), "unknown state \"" + to + "\"");
            ok = false;
          }
        } else ok = false;
        bool atEnd = false;
        r.Bool(t, n, p, "atEnd", atEnd);
        if (r.Number(t, n, p, "exitTime", tr.exitTime, false) && tr.exitTime < 0) {
          r.Problem(n, Reader::Join(p, "exitTime"), "must not be negative");
          ok = false;
        }
        // atEnd is shorthand for an exitTime of 1 and wins over an exitTime given beside it.
        if (atEnd) tr.exitTime = 1;
        r.Bool(t, n, p, "toSelf", tr.toSelf);
        if (t.contains("conditions")) {
          const Json& cj = t["conditions"];
          std::string cp = Reader::Join(p, "conditions");
          if (!cj.is_array()) {
            r.Problem(n, cp, "expected an array");
            ok = false;
          } else {
            for (size_t k = 0; k < cj.size(); ++k) {
              const Json& cd = cj[k];
              std::string q = Reader::Index(cp, k);
              if (!cd.is_object()) {
                r.Problem(n, q, "a condition must be an object {\"parameter\", \"op\", \"value\"}");
                ok = false;
                continue;
              }
              r.Keys(cd, n, q, {"parameter", "op", "value"});
              AnimCondition cond;
              // The default op suits bool and int conditions. A float condition has to name its
              // op, because "==" is refused for floats below.
              std::string pname, op = "==";
              if (!r.Text(cd, n, q, "parameter", pname, true)) {
                ok = false;
                continue;
              }
              cond.parameter = c->FindParameter(pname);
              if (cond.parameter < 0) {
                r.Problem(n, Reader::Join(q, "parameter"), "unknown parameter \"" + pname + "\"");
                ok = false;
                continue;
              }
              // The parameter's type decides which ops and values the condition may have, so the
              // parameter has to be resolved first.
              AnimParamType type = c->parameters[size_t(cond.parameter)].type;
              r.Text(cd, n, q, "op", op, false);
              const Json* v = cd.contains("value") ? &cd["value"] : nullptr;
              // Records the problem and marks the transition as unusable; leaving the current
              // condition is up to the caller.
              auto bad = [&](const std::string& m) {
                r.Problem(n, q, m);
                ok = false;
              };
              if (type == AnimParamType::Trigger) {
                if (v || cd.contains("op")) bad("a trigger condition takes no op or value");
                cond.op = AnimConditionOp::If;
              } else if (type == AnimParamType::Bool) {
                // A bool condition without a value asks for true. Value and op fold into one wish:
                // "!=" with false flips to true and becomes If, while "!=" with true becomes
                // IfNot.
                bool want = true;
                if (v && !v->is_boolean()) {
                  bad("a bool condition's value must be true or false");
                  continue;
                }
                if (v) want = v->get<bool>();
                if (op == "!=") want = !want;
                else if (op != "==") {
                  bad("a bool condition's op is == or !=");
                  continue;
                }
                cond.op = want ? AnimConditionOp::If : AnimConditionOp::IfNot;
              } else {
                if (!v || !v->is_number()) {
                  bad("a number condition needs a numeric value");
                  continue;
                }
                cond.threshold = JsonFloatOrNaN(*v);
                if (op == ">") cond.op = AnimConditionOp::Greater;
                else if (op == "<") cond.op = AnimConditionOp::Less;
                else if (type == AnimParamType::Int && op == "==") cond.op = AnimConditionOp::Equals;
                else if (type == AnimParamType::Int && op == "!=") cond.op = AnimConditionOp::NotEqual;
                else {
                  bad(type == AnimParamType::Float ? "a float condition's op is > or <"
                                                   : "an int condition's op is >, <, == or !=");
                  continue;
                }
              }
              tr.conditions.push_back(cond);
            }
          }
        }
        // A negative exitTime means none was given, so such a transition would have nothing to
        // wait for. Testing ok first avoids a second message for one whose conditions were already
        // refused.
        if (ok && tr.conditions.empty() && tr.exitTime < 0) {
          r.Problem(n, p, "a transition needs conditions, an exitTime or atEnd");
          ok = false;
        }
        if (ok) c->transitions.push_back(tr);
      }
  }
  // Comes after the last state and transition have been added, since the lists hold their indices.
  // Overrides copy the finished lists.
  c->IndexTransitions();
  return r.count() == before ? c : nullptr;
}

// An override is a full copy of its base with some clips swapped. States, parameters, transitions
// and the outgoing lists keep their indices, so nothing needs to be indexed again.
std::shared_ptr<AnimatorController> ReadOverride(
    Reader& r, const Json& j, const std::string& path, const std::string& file,
    const std::function<std::shared_ptr<const AnimatorController>(const std::string&)>& findController,
    const ClipLookup& findClip) {
  if (!j.is_object()) {
    r.Problem("", path, "an override must be an object, got " + JsonTypeName(j));
    return nullptr;
  }
  size_t before = r.count();
  std::string name, base;
  r.Text(j, "", path, "name", name, true);
  r.Keys(j, name, path, {"name", "base", "clips", "comment"});
  // Without a base there is nothing to copy, so this ends the read at once, unlike most other
  // mistakes.
  if (!r.Text(j, name, path, "base", base, true)) return nullptr;
  auto b = findController(base);
  if (!b) {
    r.Problem(name, Reader::Join(path, "base"), "unknown controller \"" + base + "\"");
    return nullptr;
  }
  // The clips themselves are shared through their pointers. Changing a slot in the copy leaves the
  // base controller untouched.
  auto c = std::make_shared<AnimatorController>(*b);
  c->name = name;
  c->file = file;
  c->baseName = base;
  if (j.contains("clips")) {
    const Json& cj = j["clips"];
    std::string cp = Reader::Join(path, "clips");
    if (!cj.is_object()) r.Problem(name, cp, "expected an object of base clip name -> clip name");
    else
      for (auto it = cj.begin(); it != cj.end(); ++it) {
        std::string p = Reader::Join(cp, it.key());
        int slot = -1;
        // Matches the names of the original controller, even when the base is itself an override.
        // If that one put "limp" in the "walk" slot, this one still addresses the slot as "walk".
        for (size_t k = 0; k < c->baseClipNames.size(); ++k)
          if (c->baseClipNames[k] == it.key()) slot = int(k);
        if (slot < 0) {
          r.Problem(name, p, "the base controller uses no clip \"" + it.key() + "\"");
          continue;
        }
        if (!it.value().is_string()) {
          r.Problem(name, p, "expected a clip name");
          continue;
        }
        auto clip = findClip(it.value().get<std::string>());
        if (!clip) {
          r.Problem(name, p, "unknown clip \"" + it.value().get<std::string>() + "\"");
          continue;
        }
        c->clips[size_t(slot)] = clip;
      }
  }
  return r.count() == before ? c : nullptr;
}

}  // namespace

// ---- library ----

AnimationLibrary& AnimationLibrary::Shared() {
  // Created on first use and shared by all callers of Shared.
  static AnimationLibrary lib;
  return lib;
}

// The directory set by SetContentDir is kept, so the next lookup that misses loads the content
// afresh.
void AnimationLibrary::Clear() {
  clips_.clear();
  controllers_.clear();
  loaded_ = false;
  loadedDir_.clear();
}

void AnimationLibrary::SetContentDir(const std::string& contentDir) { contentDir_ = contentDir; }

void AnimationLibrary::EnsureLoaded() {
  // A directory set explicitly comes first, then the content root of the running engine, and last
  // the one fixed when the program was built.
  std::string dir = contentDir_;
  if (dir.empty() && Engine::exists())
    if (ContentLibrary* c = Engine::current().content()) dir = c->root();
  if (dir.empty()) dir = WALLWARD_CONTENT_DIR;
  // Once this directory has been loaded, asking again for an unknown name does not read the disk
  // again.
  if (loaded_ && loadedDir_ == dir) return;
  std::vector<DataProblem> problems;
  Load(dir, problems);
  // Problems do not stop the game: whatever was read without fault stays in the library.
  for (auto& p : problems) std::fprintf(stderr, "wallward: %s\n", p.ToString().c_str());
}

bool AnimationLibrary::Load(const std::string& contentDir, std::vector<DataProblem>& problems) {
  // Set before reading and whatever the outcome, so a folder with mistakes is not read again at
  // every miss.
  loaded_ = true;
  loadedDir_ = contentDir;
  return LoadFolder((fs::path(contentDir) / "animation").string(), problems);
}

std::shared_ptr<const AnimatorController> AnimationLibrary::FindController(const std::string& name) {
  // An empty name returns before any loading can start.
  if (name.empty()) return nullptr;
  auto it = controllers_.find(name);
  // A hit returns without loading, so documents added by AddDocument are found without touching
  // the content folder.
  if (it != controllers_.end()) return it->second;
  EnsureLoaded();
  it = controllers_.find(name);
  return it == controllers_.end() ? nullptr : it->second;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::FindClip(const std::string& name) {
  // The same two tries as FindController: the library as it is, then once more after EnsureLoaded.
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  EnsureLoaded();
  it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<const AnimationClip>> AnimationLibrary::AllClips() const {
  std::vector<std::shared_ptr<const AnimationClip>> out;
  for (auto& [n, c] : clips_) out.push_back(c);
  return out;
}

std::vector<std::string> AnimationLibrary::ControllerNames() const {
  std::vector<std::string> out;
  for (auto& [n, c] : controllers_) out.push_back(n);
  return out;
}

bool AnimationLibrary::LoadFolder(const std::string& dir, std::vector<DataProblem>& problems) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return true;  // no animation data at all is fine
  std::vector<fs::path> files;
  for (auto& e : fs::recursive_directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified. Sorting makes the outcome repeatable where order matters:
  // which of two equal names wins, and which overrides come before others.
  std::sort(files.begin(), files.end());
  std::vector<std::pair<std::string, Json>> docs;
  size_t before = problems.size();
  for (auto& f : files) {
    std::ifstream in(f);
    if (!in) {
      problems.push_back({f.string(), "", "", "", "cannot read the file"});
      continue;
    }
    std::string why;
    if (auto j = ReadJsonFile(f.string(), why)) {
      docs.emplace_back(f.string(), std::move(*j));
    } else {
      problems.push_back({f.string(), "", "", "", "not valid JSON: " + why});
    }
  }
  // All files go in together, so a controller in one can use clips from another whatever their
  // order.
  bool ok = AddDocuments(docs, problems);
  // ok covers only the documents themselves; the count also takes in files that could not be read
  // or parsed.
  return ok && problems.size() == before;
}

// The document may refer to clips and controllers already in the library as well as its own.
bool AnimationLibrary::AddDocument(const Json& doc, const std::string& file, std::vector<DataProblem>& problems) {
  return AddDocuments({{file, doc}}, problems);
}

// Makes three passes over the documents, for clips, controllers and overrides. Sound objects are
// stored even when others fail, so false means that something was reported, not that nothing was
// added.
bool AnimationLibrary::AddDocuments(const std::vector<std::pair<std::string, Json>>& docs,
                                    std::vector<DataProblem>& problems) {
  size_t before = problems.size();
  // ctrlFile starts with the controllers already stored, clipFile with nothing. A clash with a
  // clip from an earlier call is therefore found through clips_ and reported without a file name.
  std::map<std::string, std::string> clipFile, ctrlFile;
  for (auto& [n, c] : controllers_) ctrlFile[n] = c->file;
  // Clips of every document first, so that controllers may use clips from any file.
  for (auto& [file, doc] : docs) {
    Reader r(file, problems);
    if (!doc.is_object()) {
      r.Problem("", "", "an animation file holds an object with clips, controllers or overrides");
      continue;
    }
    r.Keys(doc, "", "", {"clips", "controllers", "overrides", "comment"});
    if (!doc.contains("clips")) continue;
    if (!doc["clips"].is_array()) {
      r.Problem("", "clips", "expected an array");
      continue;
    }
    for (size_t i = 0; i < doc["clips"].size(); ++i) {
      auto clip = ReadClip(r, doc["clips"][i], Reader::Index("clips", i), file);
      if (!clip) continue;
      if (clipFile.count(clip->name) || clips_.count(clip->name)) {
        r.Problem(
            clip->name, Reader::Index("clips", i) + ".name",
            "clip name already used" + (clipFile.count(clip->name) ? " in " + clipFile[clip->name] : std::string()));
        continue;
      }
      clipFile[clip->name] = file;
      // Stored at once so that the next clip of the same name is caught: the first one stays and
      // later ones are reported.
      clips_[clip->name] = clip;
    }
  }
  // Looks in the map directly, because the FindClip method could start loading the content folder
  // in the middle of this call.
  ClipLookup findClip = [this](const std::string& n) -> std::shared_ptr<const AnimationClip> {
    auto it = clips_.find(n);
    return it == clips_.end() ? nullptr : it->second;
  };
  // Takes the null that a failed read returns, whose problems are already recorded. Controllers
  // and overrides share one set of names, so an override may not reuse a controller's.
  auto add = [&](Reader& r, std::shared_ptr<AnimatorController> c, const std::string& path) {
    if (!c) return;
    if (ctrlFile.count(c->name)) {
      r.Problem(c->name, path + ".name", "controller name already used in " + ctrlFile[c->name]);
      return;
    }
    ctrlFile[c->name] = c->file;
    controllers_[c->name] = std::move(c);
  };
  for (auto& [file, doc] : docs) {
    // A document that is not an object was reported in the first pass and is passed over silently
    // here.
    if (!doc.is_object() || !doc.contains("controllers")) continue;
    Reader r(file, problems);
    if (!doc["controllers"].is_array()) {
      r.Problem("", "controllers", "expected an array");
      continue;
    }
    for (size_t i = 0; i < doc["controllers"].size(); ++i)
      add(r, ReadController(r, doc["controllers"][i], Reader::Index("controllers", i), file, findClip),
          Reader::Index("controllers", i));
  }
  // Overrides last; an override may build on another override listed before it.
  auto findController = [this](const std::string& n) -> std::shared_ptr<const AnimatorController> {
    // add stores each override before the next one is read, which is what lets a later override
    // find it here.
    auto it = controllers_.find(n);
    return it == controllers_.end() ? nullptr : it->second;
  };
  for (auto& [file, doc] : docs) {
    if (!doc.is_object() || !doc.contains("overrides")) continue;
    Reader r(file, problems);
    if (!doc["overrides"].is_array()) {
      r.Problem("", "overrides", "expected an array");
      continue;
    }
    for (size_t i = 0; i < doc["overrides"].size(); ++i)
      add(r, ReadOverride(r, doc["overrides"][i], Reader::Index("overrides", i), file, findController, findClip),
          Reader::Index("overrides", i));
  }
  return problems.size() == before;
}

// ---- validation ----

namespace {

// Every {"type":"Animator", "controller": X} inside a template or scene file.
void CheckAnimatorRefs(const Json& j, const std::string& file, const std::string& path, AnimationLibrary& lib,
                       std::vector<DataProblem>& problems) {
  // Walks the whole tree, through every member and element, so an Animator is found at any depth.
  // An empty controller name is accepted as no controller.
  if (j.is_object()) {
    if (j.contains("type") && j["type"] == "Animator" && j.contains("controller")) {
      const Json& c = j["controller"];
      if (!c.is_string()) problems.push_back({file, path, "Animator", "controller", "expected a controller name"});
      else if (!c.get<std::string>().empty() && !lib.FindController(c.get<std::string>()))
        problems.push_back(
            {file, path, "Animator", "controller", "unknown controller \"" + c.get<std::string>() + "\""});
    }
    // The path grows by the names met on the way down: "Enemy" holding "Body" gives "Enemy/Body".
    // Objects without a name pass on the path of their parent.
    std::string here = path;
    if (j.contains("name") && j["name"].is_string())
      here = path.empty() ? j["name"].get<std::string>() : path + "/" + j["name"].get<std::string>();
    for (auto it = j.begin(); it != j.end(); ++it) CheckAnimatorRefs(it.value(), file, here, lib, problems);
  } else if (j.is_array()) {
    for (auto& e : j) CheckAnimatorRefs(e, file, path, lib, problems);
  }
}

// Event operations must exist on some registered component type, or they would never run.
void CheckEventOperations(const AnimationLibrary& lib, std::vector<DataProblem>& problems) {
  // Operations without an argument go into ops0, the rest into ops1. A name may be in both, and an
  // event must match the set that fits its argument. Component types have to be registered before
  // this runs.
  std::set<std::string> ops0, ops1;
  for (const ComponentType* t : ComponentRegistry::Get().All())
    for (const OperationInfo* o : t->AllOperations()) (o->arity == 0 ? ops0 : ops1).insert(o->name);
  for (auto& clip : lib.AllClips())
    for (size_t i = 0; i < clip->events.size(); ++i) {
      const AnimEvent& e = clip->events[i];
      bool ok = e.argument.is_null() ? ops0.count(e.operation) : ops1.count(e.operation);
      if (!ok)
        problems.push_back({clip->file, clip->name, "", "events",
                            "no component has an operation \"" + e.operation + "\"" +
                                (e.argument.is_null() ? " taking no argument" : " taking one argument")});
    }
}

}  // namespace

// True means that this call added no problem; the list may already hold some from earlier checks.
bool ValidateAnimationContent(const std::string& contentDir, std::vector<DataProblem>& problems) {
  size_t before = problems.size();
  AnimationLibrary lib;
  // Load alone would not be enough: a lookup of an unknown controller calls EnsureLoaded, which
  // without this might pick the engine's directory and load that content into this library too.
  lib.SetContentDir(contentDir);
  lib.Load(contentDir, problems);
  CheckEventOperations(lib, problems);

  std::error_code ec;
  for (const char* sub : {"templates", "scenes"}) {
    fs::path d = fs::path(contentDir) / sub;
    // Either folder may be absent, which is not a problem.
    if (!fs::is_directory(d, ec)) continue;
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(d, ec))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Sorted so that problems are listed in the same order on every run.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
      std::string why;
      auto j = ReadJsonFile(f.string(), why);
      if (!j) continue;  // the content loader reports unreadable files
      CheckAnimatorRefs(*j, f.string(), "", lib, problems);
    }
  }
  return problems.size() == before;
}

}  // namespace ww
