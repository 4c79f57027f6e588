#include "enemies/corpse_rest.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/skeleton_figure.h"
#include "platform/time.h"

namespace wallward {

namespace {
// Evenly spread over [-1, 1) for consecutive indices.
float SpreadOf(uint64_t index) {
  const double v = 0.3819660 + 0.6180340 * double(index);
  return float(2 * (v - std::floor(v)) - 1);
}
}  // namespace

void CorpseRest::Begin(ww::SkeletonFigure& figure, float clearAfter, uint64_t index) {
  if (figure_ && callback_) figure_->RemoveLocalUpdate(callback_);
  figure_ = &figure;
  tilt_ = kTiltSpread * SpreadOf(index);
  left_ = clearAfter;
  baseAlpha_ = figure.GetColor().a;
  callback_ = figure.AddLocalUpdate([this](ww::SkeletonFigure& f) { Pose(f); });
}

void CorpseRest::Pose(ww::SkeletonFigure& f) {
  const int hip = f.FindBone("hip");
  const int body = f.FindBone("body");
  if (hip < 0 || body < 0) return;
  // How far the body has gone down, 0 standing to 1 lying, read off the hip's turn.
  const float k = std::clamp(std::fabs(f.GetBoneLocalRotation(hip)) / kLyingAngle, 0.f, 1.f);
  f.SetBoneLocalRotation(hip, f.GetBoneLocalRotation(hip) + tilt_ * k);
  // Lying (turned a quarter clockwise), the body's right edge is its lowest: the hip
  // should sit that far above the ground. The pose brings it down by a fixed amount,
  // so move it the rest of the way for this size.
  const ww::SkeletonBone& rest = f.bones[size_t(hip)];
  const ww::SkeletonBone& torso = f.bones[size_t(body)];
  const float lyingY = torso.size.x * (1 - torso.pivot.x);
  const ww::Vec2 now = f.GetBoneLocalPosition(hip);
  const float wanted = rest.position.y + (lyingY - rest.position.y) * k;
  f.SetBoneLocalPosition(hip, ww::Vec2{now.x, wanted});
}

float CorpseRest::alpha() const { return left_ < kFade ? std::max(0.f, left_ / kFade) : 1.f; }

void CorpseRest::Update() {
  if (!figure_) return;
  left_ -= ww::Time::deltaTime();
  ww::Color c = figure_->GetColor();
  c.a = baseAlpha_ * alpha();
  figure_->SetColor(c);
}

void CorpseRest::OnDisable() {
  // A pooled or reused body stands up whole again.
  if (figure_) {
    if (callback_) figure_->RemoveLocalUpdate(callback_);
    ww::Color c = figure_->GetColor();
    c.a = baseAlpha_;
    figure_->SetColor(c);
  }
  callback_ = 0;
  figure_ = nullptr;
}

WW_COMPONENT(CorpseRest) {}

}  // namespace wallward
