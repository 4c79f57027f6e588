/*
 * Poses a tree of bones from an animation clip, or lets its parts tumble as a ragdoll, and turns
 * the result into sprites. Build lays out tables indexed like the bone list, and EnsureBuilt makes
 * them on first use. UpdatePose starts from the rest values, applies the clip, runs the callbacks
 * and then computes figure-space matrices, which the world queries and Draw combine with the
 * object's transform. StartRagdoll copies those matrices into separate pieces; from then on
 * UpdatePose moves only the pieces, and the matrices stay as they were.
 */
#include "platform/skeleton_figure.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/anim_system.h"
#include "platform/animator.h"
#include "platform/game_object.h"

namespace ww {

// The check on scale gives its message for zero, negative and NaN alike, because both comparisons
// must hold.
void SkeletonBone::Describe(RecordBuilder<SkeletonBone>& r) {
  r.Field("name", &SkeletonBone::name)
      .Field("parent", &SkeletonBone::parent)
      .Field("position", &SkeletonBone::position)
      .Field("rotation", &SkeletonBone::rotation)
      .Field(
          "scale", &SkeletonBone::scale,
          +[](const Vec2& v) -> std::string { return v.x > 0 && v.y > 0 ? "" : "must be above 0 in both directions"; })
      .Field("texture", &SkeletonBone::texture)
      .Field("size", &SkeletonBone::size)
      .Field("pivot", &SkeletonBone::pivot)
      .Field("order", &SkeletonBone::order)
      .Field("color", &SkeletonBone::color);
}

void MaterialSwap::Describe(RecordBuilder<MaterialSwap>& r) {
  r.Field("from", &MaterialSwap::from).Field("to", &MaterialSwap::to);
}

namespace {

// 2x3 affine matrices: {a, b, c, d, tx, ty} maps (x, y) to (a x + c y + tx, b x + d y + ty).
void Compose(const float* p, const float* l, float* out) {
  // Applies l first, then p. With p a quarter turn moved by (5, 0), {0, 1, -1, 0, 5, 0}, and l a
  // plain move by (2, 0), the result's origin is (5, 2). The inputs are still read after the first
  // write, so out must not be the same array as p or l.
  out[0] = p[0] * l[0] + p[2] * l[1];
  out[1] = p[1] * l[0] + p[3] * l[1];
  out[2] = p[0] * l[2] + p[2] * l[3];
  out[3] = p[1] * l[2] + p[3] * l[3];
  out[4] = p[0] * l[4] + p[2] * l[5] + p[4];
  out[5] = p[1] * l[4] + p[3] * l[5] + p[5];
}

// Scales, then turns, then moves. m[0..1] is where the x axis lands and m[2..3] where the y axis
// lands: 90 degrees with scale (2, 1) gives about {0, 2, -1, 0}.
void LocalMatrix(Vec2 pos, float rotDeg, Vec2 scale, float* m) {
  float c = std::cos(rotDeg * kDeg2Rad), s = std::sin(rotDeg * kDeg2Rad);
  m[0] = c * scale.x;
  m[1] = s * scale.x;
  m[2] = -s * scale.y;
  m[3] = c * scale.y;
  m[4] = pos.x;
  m[5] = pos.y;
}

// The object's transform reduced to the 2D plane the figure lives in.
void ObjectMatrix(const Transform& t, float* m) {
  // Probes the transform with three points; subtracting the origin's image leaves the two axes
  // without the translation. Depth is dropped.
  Vec3 o = t.TransformPoint({0, 0, 0});
  Vec3 x = t.TransformPoint({1, 0, 0}) - o;
  Vec3 y = t.TransformPoint({0, 1, 0}) - o;
  m[0] = x.x;
  m[1] = x.y;
  m[2] = y.x;
  m[3] = y.y;
  m[4] = o.x;
  m[5] = o.y;
}

// Small deterministic noise for the ragdoll, so a death does not draw from the game's
// random numbers (replays stay identical whether or not figures are drawn).
float Noise(uint32_t seed) {
  // The unsigned products wrap, which is well defined, so a seed gives the same value everywhere.
  // The 24 bits kept at the end fit a float exactly.
  seed ^= seed >> 16;
  seed *= 0x7feb352dU;
  seed ^= seed >> 15;
  seed *= 0x846ca68bU;
  seed ^= seed >> 16;
  return float(seed & 0xffffff) / float(0xffffff);  // 0..1
}

}  // namespace

// Pose tables, callbacks and ragdoll state start at their defaults, so a copy builds its own
// tables on first use and runs none of the original's callbacks.
SkeletonFigure::SkeletonFigure(const SkeletonFigure& o)
    : Component(o),
      bones(o.bones),
      color(o.color),
      sortingLayer(o.sortingLayer),
      sortingOrder(o.sortingOrder),
      materialOverrides(o.materialOverrides),
      animator(o.animator),
      ragdollGravity(o.ragdollGravity),
      ragdollSettleTime(o.ragdollSettleTime) {}

// Registration is by raw pointer, so the figure has to be taken off before its memory goes.
SkeletonFigure::~SkeletonFigure() { anim_detail::Unregister(this); }

void SkeletonFigure::Build() {
  built_ = true;
  builtCount_ = bones.size();
  byName_.clear();
  parentIndex_.assign(bones.size(), -1);
  pose_.assign(bones.size(), Pose{});
  for (size_t i = 0; i < bones.size(); ++i) {
    // A parent must come first; anything else (unknown, later, itself) makes a root.
    auto it = byName_.find(bones[i].parent);
    if (!bones[i].parent.empty() && it != byName_.end()) parentIndex_[i] = it->second;
    // Added only after the parent lookup, so a parent index is always smaller than the bone's own,
    // as ComputeWorld requires. With duplicate names emplace keeps the first bone.
    byName_.emplace(bones[i].name, int(i));
  }
  drawOrder_.resize(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) drawOrder_[i] = int(i);
  // Orders 2, 0, 2 give the drawing sequence 1, 0, 2.
  std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                   [this](int a, int b) { return bones[size_t(a)].order < bones[size_t(b)].order; });
  // Bone indices may have changed, so the track table must be made again even if the same clip is
  // still playing.
  trackClip_ = nullptr;
  ragdoll_ = false;
  pieces_.clear();
  for (size_t i = 0; i < bones.size(); ++i) {
    pose_[i].localPos = bones[i].position;
    pose_[i].localRot = bones[i].rotation;
    pose_[i].localScale = bones[i].scale;
  }
  // Gives queries and Draw a valid rest pose before the first UpdatePose.
  ComputeWorld();
}

void SkeletonFigure::EnsureBuilt() const {
  // Only the number of bones is compared: changing a name, parent or order in place does not
  // rebuild the tables, while rest position, rotation and scale are read afresh at every animated
  // pose.
  if (!built_ || builtCount_ != bones.size()) const_cast<SkeletonFigure*>(this)->Build();
}

int SkeletonFigure::FindBone(const std::string& name) const {
  EnsureBuilt();
  auto it = byName_.find(name);
  return it == byName_.end() ? -1 : it->second;
}

Animator* SkeletonFigure::FindAnimator() const {
  if (Animator* a = animator.get()) return a;
  GameObject* go = gameObject();
  return go ? go->GetComponentInParent<Animator>() : nullptr;
}

void SkeletonFigure::ApplyClip() {
  Animator* a = FindAnimator();
  const AnimationClip* clip = a ? a->currentClip() : nullptr;
  // Without a clip the rest values written by UpdatePose stand.
  if (!clip) return;
  if (clip != trackClip_) {
    trackClip_ = clip;
    trackBone_.clear();
    for (auto& tr : clip->bones) {
      auto it = byName_.find(tr.bone);
      trackBone_.push_back(it == byName_.end() ? -1 : it->second);
    }
  }
  float t = a->clipTime();
  for (size_t k = 0; k < clip->bones.size(); ++k) {
    int b = trackBone_[k];
    // The clip has a track for a bone this figure lacks.
    if (b < 0) continue;
    const BoneTrack& tr = clip->bones[k];
    Pose& p = pose_[size_t(b)];
    const SkeletonBone& rest = bones[size_t(b)];
    // Rotation and offset are added to the rest values and scale multiplies them: rest 30 with
    // sample 15 gives 45 degrees. A channel without keys leaves the rest value alone.
    if (!tr.rotation.empty()) p.localRot = rest.rotation + AnimationClip::Sample(tr.rotation, t, 0);
    if (!tr.offset.empty()) p.localPos = rest.position + AnimationClip::Sample(tr.offset, t, Vec2{});
    if (!tr.scale.empty()) {
      Vec2 s = AnimationClip::Sample(tr.scale, t, Vec2{1, 1});
      p.localScale = {rest.scale.x * s.x, rest.scale.y * s.y};
    }
  }
}

void SkeletonFigure::ComputeWorld() {
  for (size_t i = 0; i < pose_.size(); ++i) {
    Pose& p = pose_[i];
    // Compared bit for bit: -0 and 0 have sines of different signs.
    if (!p.turnKnown || std::memcmp(&p.turnOf, &p.localRot, sizeof(float)) != 0) {
      p.turnKnown = true;
      p.turnOf = p.localRot;
      p.cosTurn = std::cos(p.localRot * kDeg2Rad);
      p.sinTurn = std::sin(p.localRot * kDeg2Rad);
    }
    // The numbers LocalMatrix gives, with the kept cosine and sine.
    const float c = p.cosTurn, s = p.sinTurn;
    float local[6] = {c * p.localScale.x, s * p.localScale.x, -s * p.localScale.y,
                      c * p.localScale.y, p.localPos.x,       p.localPos.y};
    // Parents come earlier in the list, so the parent's matrix is already this pass's when it is
    // read.
    int parent = parentIndex_[i];
    if (parent < 0) std::copy(local, local + 6, p.m);
    else Compose(pose_[size_t(parent)].m, local, p.m);
  }
}

void SkeletonFigure::UpdatePose(float dt) {
  EnsureBuilt();
  if (ragdoll_) {
    StepRagdoll(dt);
    return;
  }
  // Starting from rest each time keeps clip offsets and callback changes from piling up over
  // frames.
  for (size_t i = 0; i < bones.size(); ++i) {
    pose_[i].localPos = bones[i].position;
    pose_[i].localRot = bones[i].rotation;
    pose_[i].localScale = bones[i].scale;
  }
  ApplyClip();
  // Matrices are computed only after this, so a callback that asks for a bone's world position
  // gets the previous pass's. One removed by another callback during the loop still runs this
  // time, since the loop walks a copy.
  if (!callbacks_.empty()) {
    auto list = callbacks_;  // a callback may remove itself
    for (auto& [id, cb] : list)
      if (cb) cb(*this);
  }
  ComputeWorld();
}

// ---- queries ----

Vec2 SkeletonFigure::GetBoneFigurePosition(int bone) const {
  EnsureBuilt();
  if (bone < 0 || size_t(bone) >= pose_.size()) return {};
  if (ragdoll_ && size_t(bone) < pieces_.size()) return pieces_[size_t(bone)].pos;
  return {pose_[size_t(bone)].m[4], pose_[size_t(bone)].m[5]};
}

Vec3 SkeletonFigure::GetBoneWorldPosition(int bone) const {
  GameObject* go = gameObject();
  if (!go) return {};
  if (bone < 0 || bone >= boneCount()) return go->transform().position();
  Vec2 p = GetBoneFigurePosition(bone);
  float m[6];
  ObjectMatrix(go->transform(), m);
  // The figure is flat, so every bone takes the object's depth.
  return {m[0] * p.x + m[2] * p.y + m[4], m[1] * p.x + m[3] * p.y + m[5], go->transform().position().z};
}

float SkeletonFigure::GetBoneWorldRotation(int bone) const {
  EnsureBuilt();
  GameObject* go = gameObject();
  if (!go || bone < 0 || size_t(bone) >= pose_.size()) return 0;
  float bm[6] = {};
  if (ragdoll_ && size_t(bone) < pieces_.size())
    LocalMatrix(pieces_[size_t(bone)].pos, pieces_[size_t(bone)].rot, {1, 1}, bm);
  else std::copy(pose_[size_t(bone)].m, pose_[size_t(bone)].m + 6, bm);
  float om[6] = {}, w[6] = {};
  ObjectMatrix(go->transform(), om);
  Compose(om, bm, w);
  // Measures the direction of the bone's x axis, so positive bone scale has no effect and the
  // ragdoll branch can use scale 1. In an object scaled (-1, 1) an unturned bone reads as a half
  // turn, unlike in Draw, which takes the y axis and a flip.
  return std::atan2(w[1], w[0]) * kRad2Deg;
}

Vec2 SkeletonFigure::GetBoneLocalPosition(int bone) const {
  EnsureBuilt();
  return bone >= 0 && size_t(bone) < pose_.size() ? pose_[size_t(bone)].localPos : Vec2{};
}

// Changes the local value only; position queries keep the old result until ComputeWorld runs.
void SkeletonFigure::SetBoneLocalPosition(int bone, Vec2 p) {
  EnsureBuilt();
  if (bone >= 0 && size_t(bone) < pose_.size()) pose_[size_t(bone)].localPos = p;
}

float SkeletonFigure::GetBoneLocalRotation(int bone) const {
  EnsureBuilt();
  return bone >= 0 && size_t(bone) < pose_.size() ? pose_[size_t(bone)].localRot : 0.f;
}

void SkeletonFigure::SetBoneLocalRotation(int bone, float degrees) {
  EnsureBuilt();
  if (bone >= 0 && size_t(bone) < pose_.size()) pose_[size_t(bone)].localRot = degrees;
}

int SkeletonFigure::AddLocalUpdate(LocalUpdate callback) {
  // Ids are not reused after removal, and callbacks run in the order they were added.
  int id = nextCallbackId_++;
  callbacks_.emplace_back(id, std::move(callback));
  return id;
}

void SkeletonFigure::RemoveLocalUpdate(int id) {
  std::erase_if(callbacks_, [id](auto& e) { return e.first == id; });
}

// ---- materials ----

void SkeletonFigure::SetMaterialOverride(const std::string& from, const std::string& to) {
  for (auto& s : materialOverrides)
    if (s.from == from) {
      s.to = to;
      return;
    }
  materialOverrides.push_back({from, to});
}

void SkeletonFigure::ClearMaterialOverride(const std::string& from) {
  std::erase_if(materialOverrides, [&](const MaterialSwap& s) { return s.from == from; });
}

// Looks up one step only: with a to b and b to c in the table, a gives b. The first matching entry
// wins. The result refers to a table entry or to the argument itself, so it lasts only as long as
// that does.
const std::string& SkeletonFigure::ResolveMaterial(const std::string& texture) const {
  for (auto& s : materialOverrides)
    if (s.from == texture) return s.to;
  return texture;
}

// ---- ragdoll ----

void SkeletonFigure::StartRagdoll(Vec2 impulse) {
  EnsureBuilt();
  // A second call during a fall is ignored, its impulse included.
  if (ragdoll_) return;
  ragdoll_ = true;
  ragdollTime_ = 0;
  pieces_.assign(bones.size(), Piece{});
  groundY_ = 0;
  bool first = true;
  for (size_t i = 0; i < bones.size(); ++i) {
    const float* m = pose_[i].m;
    Piece& p = pieces_[i];
    p.pos = {m[4], m[5]};
    p.rot = std::atan2(m[1], m[0]) * kRad2Deg;
    // The seed depends only on bone index and bone count, so a figure scatters the same way each
    // time while its parts differ from one another.
    uint32_t seed = uint32_t(i * 2654435761u) ^ uint32_t(bones.size() * 40503u);
    // Adds -1.5 to 1.5 sideways and 0 to 2 upwards; the spin below lies within 270 degrees per
    // second either way. All of it is in figure space, so impulse and gravity turn with the
    // object.
    p.vel = impulse + Vec2{(Noise(seed) - 0.5f) * 3.f, Noise(seed + 1) * 2.f};
    p.spin = (Noise(seed + 2) - 0.5f) * 540.f;
    // Uses bone origins, not the edges of the pictures. The flag lets the first bone set the line
    // even when it lies above 0.
    if (first || p.pos.y < groundY_) groundY_ = p.pos.y;
    first = false;
  }
}

// The matrices still hold the pose from before the fall, so that pose shows until the next
// UpdatePose.
void SkeletonFigure::StopRagdoll() {
  ragdoll_ = false;
  pieces_.clear();
}

bool SkeletonFigure::ragdollSettled() const {
  if (!ragdoll_) return false;
  // The time limit also ends falls in which some piece never comes to rest. A figure without bones
  // counts as settled at once.
  if (ragdollTime_ >= ragdollSettleTime) return true;
  for (auto& p : pieces_)
    if (!p.resting) return false;
  return true;
}

void SkeletonFigure::StepRagdoll(float dt) {
  // Written this way round so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0)) return;
  ragdollTime_ += dt;
  for (Piece& p : pieces_) {
    if (p.resting) continue;
    p.vel.y += ragdollGravity * dt;
    p.pos += p.vel * dt;
    p.rot += p.spin * dt;
    if (p.pos.y < groundY_) {
      p.pos.y = groundY_;
      // Landing at (1, -5) rebounds at (0.6, 1.5) and goes on; landing at (0.5, -1) leaves (0.3,
      // 0.3), whose squared length 0.18 is under 0.25, so the piece stops. Testing only on contact
      // keeps a slow piece at the top of its arc from freezing in the air.
      p.vel = {p.vel.x * 0.6f, -p.vel.y * 0.3f};
      p.spin *= 0.5f;
      if (p.vel.SqrLength() < 0.25f) {
        p.vel = {};
        p.spin = 0;
        p.resting = true;
      }
    }
  }
}

// ---- drawing ----

void SkeletonFigure::Draw(DrawList& out) const {
  EnsureBuilt();
  GameObject* go = gameObject();
  if (!go) return;
  float om[6];
  ObjectMatrix(go->transform(), om);
  // Every part gets the same layer and order below, so the bones' own order is carried only by the
  // sequence in which sprites are added.
  for (int i : drawOrder_) {
    const SkeletonBone& b = bones[size_t(i)];
    if (b.texture.empty() || b.size.x == 0 || b.size.y == 0) continue;
    float bm[6] = {}, w[6] = {};
    if (ragdoll_ && size_t(i) < pieces_.size()) {
      const Pose& p = pose_[size_t(i)];
      // Pieces store no scale, so it is recovered from the lengths of the kept matrix's axes,
      // ancestors' scale included.
      Vec2 s{std::hypot(p.m[0], p.m[1]), std::hypot(p.m[2], p.m[3])};
      LocalMatrix(pieces_[size_t(i)].pos, pieces_[size_t(i)].rot, s, bm);
    } else {
      std::copy(pose_[size_t(i)].m, pose_[size_t(i)].m + 6, bm);
    }
    Compose(om, bm, w);
    SpriteDraw s;
    s.texture = ResolveMaterial(b.texture);
    s.position = {w[4], w[5]};
    float sx = std::hypot(w[0], w[1]), sy = std::hypot(w[2], w[3]);
    s.size = {b.size.x * sx, b.size.y * sy};
    s.pivot = b.pivot;
    // The part's up axis gives the rotation; a mirrored matrix draws the picture flipped.
    s.rotation = std::atan2(-w[2], w[3]) * kRad2Deg;
    // A negative determinant means mirrored. An object scaled (-1, 1) gives rotation 0 with a
    // flip, and (1, -1) gives a half turn with a flip, which is the same picture upside down. A
    // pivot x of 0.2 then becomes 0.8.
    s.flipX = (w[0] * w[3] - w[1] * w[2]) < 0;
    // The backend mirrors the picture inside its quad; mirroring the pivot as well makes
    // the part the mirror image of itself about its bone.
    if (s.flipX) s.pivot.x = 1 - s.pivot.x;
    s.tint = {color.r * b.color.r, color.g * b.color.g, color.b * b.color.b, color.a * b.color.a};
    s.sortingLayer = sortingLayer;
    s.order = sortingOrder;
    out.Sprite(s);
  }
}

// ---- lifecycle ----

void SkeletonFigure::Awake() { EnsureBuilt(); }
void SkeletonFigure::OnEnable() {
  StopRagdoll();  // a pooled body comes back whole
  anim_detail::Register(this);
}
void SkeletonFigure::OnDisable() { anim_detail::Unregister(this); }

// These are the same fields the copy constructor lists, so a new one belongs in both places. The
// start operation uses the form without an argument, which means no impulse.
WW_COMPONENT(SkeletonFigure) {
  t.Field("bones", &SkeletonFigure::bones)
      .Field("color", &SkeletonFigure::color)
      .Field("sortingLayer", &SkeletonFigure::sortingLayer)
      .Field("sortingOrder", &SkeletonFigure::sortingOrder)
      .Field("materialOverrides", &SkeletonFigure::materialOverrides)
      .Field("animator", &SkeletonFigure::animator)
      .Field("ragdollGravity", &SkeletonFigure::ragdollGravity)
      .Field("ragdollSettleTime", &SkeletonFigure::ragdollSettleTime)
      .Op("StartRagdoll", &SkeletonFigure::StartRagdollNow)
      .Op("StopRagdoll", &SkeletonFigure::StopRagdoll);
}

}  // namespace ww
