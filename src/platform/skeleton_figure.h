#pragma once
// A skeletal figure: a tree of named bones with rest poses and a sprite part on each
// bone, posed by its animator's current clip and drawn with one tint colour. Game code
// queries bone positions, overrides bones in a local-update callback, swaps materials
// and can let the figure fall apart procedurally (ragdoll death).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/reflection.h"

namespace ww {

class Animator;
struct AnimationClip;

// One bone and the sprite part it carries. A part with an empty texture or a zero
// size draws nothing (a pure joint such as "hip" or a fire point).
struct SkeletonBone {
  std::string name;
  std::string parent;  // empty: a root bone; a parent is listed before its children
  Vec2 position;       // rest position relative to the parent bone
  float rotation = 0;  // rest rotation in degrees, counter-clockwise
  Vec2 scale{1, 1};
  std::string texture;      // part picture (a material name the swap table may replace)
  Vec2 size{0, 0};          // part size in world units
  Vec2 pivot{0.5f, 0.5f};   // where the bone sits on the part, 0..1
  int order = 0;            // draw order within the figure; equal orders keep list order
  Color color{1, 1, 1, 1};  // multiplied with the figure's tint
  static void Describe(RecordBuilder<SkeletonBone>& r);
};

struct MaterialSwap {
  std::string from;
  std::string to;
  static void Describe(RecordBuilder<MaterialSwap>& r);
};

class SkeletonFigure : public Component {
 public:
  SkeletonFigure() = default;
  SkeletonFigure(const SkeletonFigure& o);  // fields only
  ~SkeletonFigure() override;

  // Fields.
  std::vector<SkeletonBone> bones;
  Color color{1, 1, 1, 1};  // tint of every part
  int sortingLayer = 0;
  int sortingOrder = 0;
  std::vector<MaterialSwap> materialOverrides;
  Ref<Animator> animator;          // unset: the Animator on this object or a parent
  float ragdollGravity = -20;      // world units per second squared
  float ragdollSettleTime = 2.5f;  // a ragdoll counts as settled at the latest then

  // Bones. Indices are stable for the figure's life; -1 means no such bone.
  int FindBone(const std::string& name) const;
  int boneCount() const { return int(bones.size()); }
  // World position of a bone in the current pose; the object's position for -1.
  Vec3 GetBoneWorldPosition(int bone) const;
  Vec3 GetBoneWorldPosition(const std::string& name) const { return GetBoneWorldPosition(FindBone(name)); }
  float GetBoneWorldRotation(int bone) const;  // degrees
  // Local values of the current pose (relative to the parent bone). Setting them is
  // meant for local-update callbacks; the next pose replaces them.
  Vec2 GetBoneLocalPosition(int bone) const;
  void SetBoneLocalPosition(int bone, Vec2 p);
  float GetBoneLocalRotation(int bone) const;
  void SetBoneLocalRotation(int bone, float degrees);
  // Figure-space position (the object's local space) of a bone in the current pose.
  Vec2 GetBoneFigurePosition(int bone) const;

  // Called every pose after the clip was applied and before world positions are
  // computed; set bone local values here. Returns an id for removal.
  using LocalUpdate = std::function<void(SkeletonFigure&)>;
  int AddLocalUpdate(LocalUpdate callback);
  void RemoveLocalUpdate(int id);

  // Tint.
  void SetColor(Color c) { color = c; }
  Color GetColor() const { return color; }

  // Material swap table: a part whose texture is `from` draws `to` instead.
  void SetMaterialOverride(const std::string& from, const std::string& to);
  void ClearMaterialOverride(const std::string& from);
  void ClearMaterialOverrides() { materialOverrides.clear(); }
  const std::string& ResolveMaterial(const std::string& texture) const;

  // Ragdoll: the parts leave the animation and fall under gravity, tumbling, until
  // they rest on the ground line (the figure's lowest point when it started).
  void StartRagdoll(Vec2 impulse = {});
  void StartRagdollNow() { StartRagdoll({}); }
  void StopRagdoll();  // back to the animated pose; enabling the figure again does this too
  bool isRagdoll() const { return ragdoll_; }
  bool ragdollSettled() const;

  // Poses the figure from its animator and callbacks (the animation system calls it).
  void UpdatePose(float dt);
  void Draw(DrawList& out) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pose {
    Vec2 localPos;
    float localRot = 0;
    Vec2 localScale{1, 1};
    // Figure space (relative to the object), as a 2x3 affine matrix.
    float m[6] = {1, 0, 0, 1, 0, 0};
    // Cosine and sine of the rotation last used, kept while it stays the same (most
    // bones keep theirs from frame to frame).
    bool turnKnown = false;
    float turnOf = 0, cosTurn = 1, sinTurn = 0;
  };
  struct Piece {  // one ragdoll part, in figure space
    Vec2 pos, vel;
    float rot = 0, spin = 0;
    bool resting = false;
  };
  void Build();
  void EnsureBuilt() const;
  void ApplyClip();
  void ComputeWorld();
  void StepRagdoll(float dt);
  Animator* FindAnimator() const;

  std::vector<Pose> pose_;
  std::vector<int> parentIndex_;
  std::vector<int> drawOrder_;
  const AnimationClip* trackClip_ = nullptr;  // the clip trackBone_ was made for
  std::vector<int> trackBone_;                // per track of that clip: bone index or -1
  std::map<std::string, int> byName_;
  std::vector<std::pair<int, LocalUpdate>> callbacks_;
  int nextCallbackId_ = 1;
  bool built_ = false;
  size_t builtCount_ = 0;
  bool ragdoll_ = false;
  float ragdollTime_ = 0;
  float groundY_ = 0;
  std::vector<Piece> pieces_;
};

}  // namespace ww
