#pragma once
// Animation controllers as data: parameters, states with one clip each, transitions
// and the clips themselves (length, looping, events, bone keyframes). Files live
// under content/animation/; see docs/animation.md for the format.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content.h"
#include "platform/math.h"
#include "platform/reflection.h"

namespace ww {

enum class AnimParamType { Trigger, Bool, Float, Int };

struct AnimParameter {
  std::string name;
  AnimParamType type = AnimParamType::Trigger;
  float defaultValue = 0;  // bools and triggers as 0/1, integers as whole numbers
};

// Calls the operation `operation` on the components of the animator's object when the
// clip's time crosses `time` (seconds). With an argument, only one-argument operations
// are called; without, only operations that take none.
struct AnimEvent {
  float time = 0;
  std::string operation;
  Json argument;  // null: none
};

// Keyframes of one bone. Values are relative to the bone's rest pose: rotation in
// degrees added, offset added to the rest position, scale multiplied.
struct BoneKey1 {
  float time = 0;
  float value = 0;
};
struct BoneKey2 {
  float time = 0;
  Vec2 value;
};
struct BoneTrack {
  std::string bone;
  std::vector<BoneKey1> rotation;
  std::vector<BoneKey2> offset;
  std::vector<BoneKey2> scale;
};

struct AnimationClip {
  std::string name;
  std::string file;  // where it was read from
  float length = 0;  // seconds; 0 is a single pose
  bool loop = false;
  std::vector<AnimEvent> events;  // sorted by time
  std::vector<BoneTrack> bones;

  // Sampled values at clip time t (seconds, already wrapped or clamped).
  static float Sample(const std::vector<BoneKey1>& keys, float t, float fallback);
  static Vec2 Sample(const std::vector<BoneKey2>& keys, float t, Vec2 fallback);
};

enum class AnimConditionOp { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimCondition {
  int parameter = -1;  // index into the controller's parameters
  AnimConditionOp op = AnimConditionOp::If;
  float threshold = 0;
};

struct AnimTransition {
  int from = -1;  // state index; -1 means from any state
  int to = 0;
  std::vector<AnimCondition> conditions;  // all must hold
  // Exit time as a fraction of the clip (1 = its end). A transition with an exit time
  // waits for it; with no conditions it fires there on its own. Below 0: none.
  float exitTime = -1;
  bool toSelf = false;  // an any-state transition may re-enter the current state
};

struct AnimState {
  std::string name;
  int clip = -1;  // index into the controller's clips; -1: an empty state
  float speed = 1;
};

// A ready-to-run controller. An override controller is built as a full copy of its
// base with some clips replaced, so animators never need to know the difference.
class AnimatorController {
 public:
  std::string name;
  std::string file;      // where it was read from
  std::string baseName;  // the base of an override controller, else empty
  std::vector<AnimParameter> parameters;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;  // any-state ones and per-state ones, in data order
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  std::vector<std::string> baseClipNames;  // per clip slot: the base controller's clip name
  int defaultState = 0;
  // Per state: the indices of the transitions that may leave it, the any-state ones
  // first, each group in data order (the order they are tried in). Made by
  // IndexTransitions once the transitions are read, so that a step looks only at these.
  std::vector<std::vector<int>> outgoing;
  void IndexTransitions();

  int FindState(const std::string& n) const;    // -1 when absent
  int FindParameter(std::string_view n) const;  // -1 when absent
  // The first clip named `n`; failing that, the clip that replaced the base clip named `n`.
  const AnimationClip* FindClip(const std::string& n) const;
};

// Every controller and clip of the content folder, by name. Loaded on first use from
// <content>/animation; tests may add data from memory.
class AnimationLibrary {
 public:
  static AnimationLibrary& Shared();

  // Null when there is no such controller (or its data was faulty).
  std::shared_ptr<const AnimatorController> FindController(const std::string& name);
  std::shared_ptr<const AnimationClip> FindClip(const std::string& name);

  // Reads <contentDir>/animation and remembers it as read. Problems name file and field.
  bool Load(const std::string& contentDir, std::vector<DataProblem>& problems);
  // Reads every .json below `dir`.
  bool LoadFolder(const std::string& dir, std::vector<DataProblem>& problems);
  // One document: {"clips":[...], "controllers":[...], "overrides":[...]}.
  bool AddDocument(const Json& doc, const std::string& file, std::vector<DataProblem>& problems);
  // Several documents read as one, so that they may refer to each other's clips.
  bool AddDocuments(const std::vector<std::pair<std::string, Json>>& docs, std::vector<DataProblem>& problems);

  std::vector<std::string> ControllerNames() const;
  std::vector<std::shared_ptr<const AnimationClip>> AllClips() const;
  // Forgets everything, including which folder was read.
  void Clear();
  // The folder read on first use; empty: the engine's content root, else the built-in one.
  void SetContentDir(const std::string& contentDir);

 private:
  void EnsureLoaded();

  std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
  std::string contentDir_;
  std::string loadedDir_;
  bool loaded_ = false;
};

// Checks every animation file under <contentDir>/animation and every Animator of the
// templates and scenes (known controller name). True when nothing is wrong.
bool ValidateAnimationContent(const std::string& contentDir, std::vector<DataProblem>& problems);

}  // namespace ww
