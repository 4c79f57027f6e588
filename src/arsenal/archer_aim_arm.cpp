/*
 * Turns a figure's arm bones towards the aim target whenever the skeleton runs its local updates.
 * Start looks up the bones and registers a callback that overwrites their local rotations;
 * OnDestroy removes it, because it captures this component.
 */
#include "arsenal/archer_aim_arm.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/skeleton_figure.h"
#include "presentation/screen_helpers.h"

namespace wallward {

void ArcherAimArm::Start() {
  if (!skeleton) skeleton = gameObject()->GetComponent<ww::SkeletonFigure>();
  if (!aim) aim = gameObject()->GetComponent<PlayerSetIKPosition>();
  ww::SkeletonFigure* figure = skeleton.get();
  if (!figure) return;
  for (const auto& n : arms) {
    bones_.push_back(figure->FindBone(n));
    draws_.push_back(std::find(drawArms.begin(), drawArms.end(), n) != drawArms.end());
  }
  callback_ = figure->AddLocalUpdate([this](ww::SkeletonFigure& f) {
    PlayerSetIKPosition* ik = aim.get();
    if (!ik) return;
    ww::Vec2 d{ik->targetPosition.x - shoulder.x, ik->targetPosition.y - shoulder.y};
    // A target within 0.001 units of the shoulder gives no steady direction, so the bones and
    // aimAngle stay as they are.
    if (d.x * d.x + d.y * d.y < 1e-6f) return;
    aimAngle = std::atan2(d.y, d.x) * ww::kRad2Deg;
    for (size_t i = 0; i < bones_.size(); ++i) {
      const int b = bones_[i];
      if (b < 0) continue;
      // A draw arm keeps its present offset from the rotation stored in bones: stored at 10
      // degrees and now at 25, it adds 15 to the aim rotation.
      const float drawn = draws_[i] ? f.GetBoneLocalRotation(b) - f.bones[size_t(b)].rotation : 0.f;
      f.SetBoneLocalRotation(b, ArmRotationFor(aimAngle) + drawn);
    }
  });
}

void ArcherAimArm::OnDestroy() {
  if (ww::SkeletonFigure* figure = skeleton.get(); figure && callback_ >= 0) figure->RemoveLocalUpdate(callback_);
  callback_ = -1;
}

WW_COMPONENT(ArcherAimArm) {
  t.Field("skeleton", &ArcherAimArm::skeleton)
      .Field("aim", &ArcherAimArm::aim)
      .Field("arms", &ArcherAimArm::arms)
      .Field("drawArms", &ArcherAimArm::drawArms)
      .Field("shoulder", &ArcherAimArm::shoulder)
      .Field("aimAngle", &ArcherAimArm::aimAngle);
}

}  // namespace wallward
