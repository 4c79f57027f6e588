#pragma once
// The animation controller of a scene object: parameters set by game code, a current
// state that follows the controller's transitions, clip time that advances with
// scaled game time, and clip events that call operations on the object's components.
// The animation system advances every animator once a frame, after Update.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim_controller.h"
#include "platform/component.h"

namespace ww {

class Animator : public Component {
 public:
  Animator() = default;
  Animator(const Animator& o);  // fields only; a copy starts from the default state
  ~Animator() override;

  // Fields.
  std::string controller;           // controller name under content/animation
  float speed = 1;                  // playback speed of every state
  bool unscaledTime = false;        // menus that animate while the game is paused
  bool keepStateOnDisable = false;  // otherwise enabling again starts from the default state

  // Parameters. Unknown names are ignored and read as 0/false. A trigger stays set
  // until a transition uses it; setting a trigger on a bool sets the bool. Names are taken
  // as views: enemies set their parameters from literals every frame.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Jumps to a state by name at a fraction of its clip (0 = start). Unknown: ignored.
  void Play(const std::string& state, float normalizedTime = 0);
  void PlayState(const std::string& state) { Play(state, 0); }
  // Back to the default state with every parameter at its default.
  void Rebind();

  // The controller in use: its name, or another controller (typically an override of
  // the same states with other clips) swapped in; the animator starts over.
  const std::string& runtimeAnimatorController() const { return controller; }
  void SetRuntimeAnimatorController(const std::string& name);
  bool isInitialized() const { return ctrl_ != nullptr; }
  const AnimatorController* controllerData() const { return ctrl_.get(); }

  // Current state.
  const std::string& currentStateName() const;  // empty when not initialised
  bool IsInState(const std::string& state) const { return isInitialized() && currentStateName() == state; }
  float stateTime() const { return float(stateTime_); }  // seconds since the state was entered
  float clipTime() const;                                // seconds into the clip (wrapped when looping)
  float normalizedTime() const;                          // fraction of the clip, past 1 for loops
  const AnimationClip* currentClip() const;

  // Length in seconds of the first clip with this name; 0 when none or not initialised.
  float GetClipLength(const std::string& clipName) const;

  // One step of `dt` seconds: transitions, clip time, events. The animation system
  // calls it; tests may call it directly.
  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Resolve();
  void ResetParameters();
  void Enter(int state, float time);
  // Takes at most a few transitions; exit times count as reached when the state's
  // normalised time passed them between `normFrom` and `normTo`.
  void TryTransitions(double normFrom, double normTo);
  double Normalized(double unwrappedClipSeconds) const;
  bool ConditionsHold(const AnimTransition& t) const;
  void ConsumeTriggers(const AnimTransition& t);
  // False when an event changed the state or switched the animator off.
  bool FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom);
  bool CallEvent(const AnimEvent& e);
  void SetValue(std::string_view name, float v, bool isTrigger);

  std::shared_ptr<const AnimatorController> ctrl_;
  // A parameter's index by name. The last four found are tried first (an enemy sets and
  // reads the same few names every frame); a controller's names are unique, so a kept
  // index whose parameter has the name is the one.
  int ParameterIndex(std::string_view name) const;
  mutable const AnimatorController* recentOf_ = nullptr;
  mutable int recent_[4] = {-1, -1, -1, -1};
  mutable unsigned nextRecent_ = 0;
  std::vector<float> values_;
  int state_ = -1;
  double stateTime_ = 0;     // seconds since entering, times speed
  double startOffset_ = 0;   // clip seconds at entry (Play with a normalised time)
  bool freshState_ = false;  // events at the entry time still due
  int enterSerial_ = 0;      // changes whenever a state is entered
  bool resolved_ = false;
};

}  // namespace ww
