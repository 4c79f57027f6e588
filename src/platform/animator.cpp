/*
 * Runs one animator: it looks up a controller by name, keeps the parameter values and the current
 * state, and moves clip time forward. Advance drives each step: it tries transitions on the
 * parameters as they stand, adds the time, fires the clip events just crossed, then tries
 * transitions again over the span covered. Setters only store values, so a parameter change moves
 * the state at the next Advance. State changes go through Enter, whose serial number lets the
 * event code notice that an operation it called has entered a state.
 */
#include "platform/animator.h"

#include <cmath>

#include "platform/anim_system.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/reflection.h"

namespace ww {

namespace {
// More than this many transitions in one step means a cycle in the data; the rest wait.
constexpr int kMaxTransitionsPerStep = 4;
// Loops of a very short clip in one long step: events of further loops are dropped.
constexpr int kMaxLoopsPerStep = 16;
// currentStateName returns a reference, so the empty result needs storage that outlives the call.
const std::string kEmpty;
}  // namespace

// Copies settings only. The looked-up controller, current state and parameter values are not
// carried over.
Animator::Animator(const Animator& o)
    : Component(o),
      controller(o.controller),
      speed(o.speed),
      unscaledTime(o.unscaledTime),
      keepStateOnDisable(o.keepStateOnDisable) {}

// The live list holds raw pointers, so an entry must not outlast its animator. Unregister is also
// called on disable and on destroy, so it has to accept one that is already gone.
Animator::~Animator() { anim_detail::Unregister(this); }

// ---- set-up ----

void Animator::Resolve() {
  // Set before the lookup, so an unknown controller name is not looked up again at each use; the
  // animator then stays idle until SetRuntimeAnimatorController gives another name.
  resolved_ = true;
  ctrl_ = AnimationLibrary::Shared().FindController(controller);
  ResetParameters();
  state_ = -1;
  if (ctrl_ && !ctrl_->states.empty()) Enter(ctrl_->defaultState, 0);
}

// Keeps values_ parallel to the controller's parameters, which lets one index serve both. Triggers
// start unset whatever their default value says.
void Animator::ResetParameters() {
  values_.clear();
  if (!ctrl_) return;
  for (auto& p : ctrl_->parameters) values_.push_back(p.type == AnimParamType::Trigger ? 0.f : p.defaultValue);
}

// Starts over with the controller already held; a changed controller name is not picked up here
// once resolved.
void Animator::Rebind() {
  if (!resolved_) {
    Resolve();
    return;
  }
  ResetParameters();
  state_ = -1;
  if (ctrl_ && !ctrl_->states.empty()) Enter(ctrl_->defaultState, 0);
}

void Animator::SetRuntimeAnimatorController(const std::string& name) {
  controller = name;
  Resolve();
}

void Animator::Awake() {
  if (!resolved_) Resolve();
}

// Unless keepStateOnDisable is set, enabling returns to the default state and also discards
// parameter values set while the animator was disabled.
void Animator::OnEnable() {
  if (!resolved_) Resolve();
  else if (!keepStateOnDisable) Rebind();
  anim_detail::Register(this);
}

void Animator::OnDisable() { anim_detail::Unregister(this); }
void Animator::OnDestroy() { anim_detail::Unregister(this); }

// ---- parameters ----

void Animator::SetValue(std::string_view name, float v, bool isTrigger) {
  if (!resolved_) Resolve();
  if (!ctrl_) return;
  int i = ParameterIndex(name);
  if (i < 0) return;
  AnimParamType t = ctrl_->parameters[size_t(i)].type;
  // Trigger calls may also set or clear a bool, but leave floats and integers alone.
  if (isTrigger && t != AnimParamType::Trigger && t != AnimParamType::Bool) return;
  // Integers are stored as whole floats, cut toward zero: 2.7 becomes 2 and -2.7 becomes -2.
  if (t == AnimParamType::Int) v = std::trunc(v);
  values_[size_t(i)] = v;
}

// Tries a four-entry ring of recently found indices before the full search. A remembered index
// counts only if it is in range and its name matches, and names that were not found are not
// remembered. Needs a non-null ctrl_, which callers check first.
int Animator::ParameterIndex(std::string_view name) const {
  const AnimatorController& c = *ctrl_;
  if (recentOf_ != &c) {
    recentOf_ = &c;
    for (int& r : recent_) r = -1;
  }
  for (int kept : recent_)
    if (kept >= 0 && size_t(kept) < c.parameters.size() && c.parameters[size_t(kept)].name == name) return kept;
  const int i = c.FindParameter(name);
  if (i >= 0) recent_[nextRecent_++ % 4] = i;
  return i;
}

void Animator::SetTrigger(const std::string& name) { SetValue(name, 1, true); }
void Animator::ResetTrigger(const std::string& name) { SetValue(name, 0, true); }
void Animator::SetBool(std::string_view name, bool value) { SetValue(name, value ? 1.f : 0.f, false); }
void Animator::SetFloat(std::string_view name, float value) { SetValue(name, value, false); }
void Animator::SetInteger(std::string_view name, int value) { SetValue(name, float(value), false); }

bool Animator::HasParameter(std::string_view name) const { return ctrl_ && ctrl_->FindParameter(name) >= 0; }

// The getters do not trigger the lookup: before the controller is resolved they give false or 0.
bool Animator::GetBool(std::string_view name) const {
  int i = ctrl_ ? ParameterIndex(name) : -1;
  return i >= 0 && values_[size_t(i)] != 0;
}
float Animator::GetFloat(std::string_view name) const {
  int i = ctrl_ ? ParameterIndex(name) : -1;
  return i >= 0 ? values_[size_t(i)] : 0.f;
}
int Animator::GetInteger(std::string_view name) const {
  int i = ctrl_ ? ParameterIndex(name) : -1;
  return i >= 0 ? int(values_[size_t(i)]) : 0;
}

// ---- state ----

const std::string& Animator::currentStateName() const {
  if (!ctrl_ || state_ < 0) return kEmpty;
  return ctrl_->states[size_t(state_)].name;
}

const AnimationClip* Animator::currentClip() const {
  if (!ctrl_ || state_ < 0) return nullptr;
  int c = ctrl_->states[size_t(state_)].clip;
  return c < 0 ? nullptr : ctrl_->clips[size_t(c)].get();
}

double Animator::Normalized(double u) const {
  const AnimationClip* clip = currentClip();
  // An empty state or a single pose counts as finished, so exit times up to 1 are already reached.
  if (!clip || clip->length <= 0) return 1.0;
  return u / clip->length;
}

float Animator::normalizedTime() const { return float(Normalized(startOffset_ + stateTime_)); }

float Animator::clipTime() const {
  const AnimationClip* clip = currentClip();
  if (!clip || clip->length <= 0) return 0;
  double u = startOffset_ + stateTime_;
  // Total time keeps growing across loops and is wrapped only here: 5 seconds into a 2 second loop
  // gives clip time 1, while normalizedTime reports 2.5.
  if (clip->loop) return float(std::fmod(u, double(clip->length)));
  return float(std::min(u, double(clip->length)));
}

// `time` is in seconds, not a fraction. The serial rises even when the same state is entered
// again, so a restart is noticed as well as a change.
void Animator::Enter(int state, float time) {
  state_ = state;
  stateTime_ = 0;
  startOffset_ = time;
  freshState_ = true;
  ++enterSerial_;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  if (!resolved_) Resolve();
  if (!ctrl_) return;
  int s = ctrl_->FindState(state);
  if (s < 0) return;
  int c = ctrl_->states[size_t(s)].clip;
  float len = c < 0 ? 0.f : ctrl_->clips[size_t(c)]->length;
  // Negative, infinite and NaN starts become 0. Values above 1 are kept: 2.5 on a 2 second clip
  // starts at 5 seconds, which a looping clip wraps to 1.
  float n = std::isfinite(normalizedTime) ? std::max(0.f, normalizedTime) : 0.f;
  Enter(s, n * len);
}

float Animator::GetClipLength(const std::string& clipName) const {
  std::shared_ptr<const AnimatorController> c = ctrl_;
  // A const method cannot store the lookup, so before resolving it asks the library each time.
  if (!c && !resolved_) c = AnimationLibrary::Shared().FindController(controller);
  if (!c) return 0;
  const AnimationClip* clip = c->FindClip(clipName);
  return clip ? clip->length : 0.f;
}

// ---- stepping ----

bool Animator::ConditionsHold(const AnimTransition& t) const {
  for (const AnimCondition& c : t.conditions) {
    float v = values_[size_t(c.parameter)];
    switch (c.op) {
      case AnimConditionOp::If:
        if (v == 0) return false;
        break;
      case AnimConditionOp::IfNot:
        if (v != 0) return false;
        break;
      case AnimConditionOp::Greater:
        if (!(v > c.threshold)) return false;
        break;
      case AnimConditionOp::Less:
        if (!(v < c.threshold)) return false;
        break;
      case AnimConditionOp::Equals:
        // Both sides are cut to whole numbers, so a float parameter of 2.9 equals a threshold of
        // 2.
        if (int(v) != int(c.threshold)) return false;
        break;
      case AnimConditionOp::NotEqual:
        if (int(v) == int(c.threshold)) return false;
        break;
    }
  }
  return true;
}

// Clears only the triggers named by the transition taken; others stay set for a later one. A bool
// set through SetTrigger is not cleared.
void Animator::ConsumeTriggers(const AnimTransition& t) {
  for (const AnimCondition& c : t.conditions)
    if (ctrl_->parameters[size_t(c.parameter)].type == AnimParamType::Trigger) values_[size_t(c.parameter)] = 0;
}

void Animator::TryTransitions(double normFrom, double normTo) {
  for (int taken = 0; taken < kMaxTransitionsPerStep; ++taken) {
    const AnimTransition* chosen = nullptr;
    const AnimationClip* clip = currentClip();
    bool loops = clip && clip->loop && clip->length > 0;
    auto eligible = [&](const AnimTransition& t) {
      // Without this, an any-state transition whose bool stays true would restart its own target
      // at every step.
      if (t.from == -1 && t.to == state_ && !t.toSelf) return false;
      if (t.exitTime >= 0) {
        // A looping state passes its exit time again on every later loop.
        double e = t.exitTime;
        // For exit time 0.75, a step from 1.6 to 1.8 counts: floor(0.85) is 0 and floor(1.05) is
        // 1. An empty span never reaches a looping exit time.
        bool reached = loops ? normTo >= e && normTo > normFrom &&
                                   (normFrom < e || std::floor(normFrom - e) < std::floor(normTo - e))
                             : normTo >= e - 1e-6;
        if (!reached) return false;
      }
      return ConditionsHold(t);
    };
    // Any-state transitions come first, then the current state's, each in data order.
    if (size_t(state_) < ctrl_->outgoing.size()) {
      for (int i : ctrl_->outgoing[size_t(state_)])
        if (eligible(ctrl_->transitions[size_t(i)])) {
          chosen = &ctrl_->transitions[size_t(i)];
          break;
        }
    } else {
      // A controller put together without its index.
      for (int pass = 0; pass < 2 && !chosen; ++pass)
        for (const AnimTransition& t : ctrl_->transitions)
          if ((pass == 0 ? t.from == -1 : t.from == state_) && eligible(t)) {
            chosen = &t;
            break;
          }
    }
    if (!chosen) return;
    ConsumeTriggers(*chosen);
    Enter(chosen->to, 0);
    // The new state has played nothing yet, so the next round judges exit times at its start, not
    // with the old state's times.
    normFrom = normTo = 0;
  }
}

void Animator::Advance(float dt) {
  if (!resolved_) Resolve();
  if (!ctrl_ || state_ < 0) return;
  // A paused game (time scale 0) freezes the animator: no transitions, no events.
  if (!(dt > 0) || !(speed > 0)) return;

  double now = Normalized(startOffset_ + stateTime_);
  // An empty span at the current time: parameters set since the last step act before the clip
  // moves on.
  TryTransitions(now, now);

  const AnimState& st = ctrl_->states[size_t(state_)];
  // A state speed of 0 holds the pose, yet the transitions above were still tried; an animator
  // speed of 0 stops those too.
  if (!(st.speed > 0)) return;
  int serial = enterSerial_;
  double from = startOffset_ + stateTime_;
  stateTime_ += double(dt) * speed * st.speed;
  double to = startOffset_ + stateTime_;
  bool fresh = freshState_;
  freshState_ = false;
  if (const AnimationClip* clip = currentClip()) {
    auto keep = ctrl_;  // an event may swap the controller; the clip must outlive the call
    if (!FireEvents(*clip, from, to, fresh)) return;
    if (serial != enterSerial_) return;
  }
  // The real span is passed so that a looping clip's exit time inside this step is seen.
  TryTransitions(Normalized(from), Normalized(to));
}

// Fires events in the span after `from` up to and including `to`, so one on a step boundary fires
// once. A freshly entered state includes `from` too, or an event at time 0 would be missed.
// Returns false when an event entered a state or left the animator inactive, and the remaining
// events are dropped.
bool Animator::FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom) {
  if (clip.events.empty()) return true;
  int serial = enterSerial_;
  auto due = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
  auto fire = [&](const AnimEvent& e) {
    if (!CallEvent(e)) return false;
    return serial == enterSerial_ && isActiveAndEnabled();
  };
  double len = clip.length;
  if (!clip.loop || len <= 0) {
    for (const AnimEvent& e : clip.events)
      if (due(e.time) && !fire(e)) return false;
    return true;
  }
  long first = long(std::floor(from / len));
  long last = long(std::floor(to / len));
  // Keeps the latest loops: going from 0 to 40.5 on a 1 second clip, the count starts at loop 24.
  if (last - first > kMaxLoopsPerStep) first = last - kMaxLoopsPerStep;
  for (long k = first; k <= last; ++k)
    for (const AnimEvent& e : clip.events) {
      // Places the event on the unwrapped time line. With length 1 and a step from 0.9 to 2.1, an
      // event at 0 is due at 1 and at 2.
      double t = double(e.time) + double(k) * len;
      if (due(t) && !fire(e)) return false;
    }
  return true;
}

bool Animator::CallEvent(const AnimEvent& e) {
  GameObject* go = gameObject();
  if (!go) return false;
  // The list is copied because an operation may add or remove components while it is walked.
  // Entries that are gone or belong to another object are skipped.
  std::vector<Ref<Component>> targets;
  for (auto& c : go->components()) targets.emplace_back(c.get());
  bool hasArg = !e.argument.is_null();
  for (auto& ref : targets) {
    Component* c = ref.get();
    if (!c || c->gameObject() != go) continue;
    const ComponentType* t = c->type();
    const OperationInfo* op = t ? t->FindOperation(e.operation) : nullptr;
    if (!op || op->arity != (hasArg ? 1 : 0)) continue;
    try {
      op->call(*c, e.argument);
    } catch (const DataError&) {
      // An argument of the wrong type for this operation: skip it, as validation reports.
    }
    if (!isActiveAndEnabled()) return false;
  }
  return true;
}

// Clip events can call these operations on their own animator too. Events pass at most one
// argument, so Play is bound to PlayState instead of the two-parameter Play.
WW_COMPONENT(Animator) {
  t.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("unscaledTime", &Animator::unscaledTime)
      .Field("keepStateOnDisable", &Animator::keepStateOnDisable)
      .Op("SetTrigger", &Animator::SetTrigger)
      .Op("ResetTrigger", &Animator::ResetTrigger)
      .Op("Play", &Animator::PlayState)
      .Op("Rebind", &Animator::Rebind)
      .Op("SetRuntimeAnimatorController", &Animator::SetRuntimeAnimatorController);
}

}  // namespace ww
