#pragma once
// Turns an archer's bow arms towards the point its aiming helper holds, so the
// figure visibly aims where it is about to shoot. Runs inside the figure's pose step,
// after the clip, on the arm bones only. The string arm keeps its clip's motion on top
// of the aim, so the archer is seen to draw before each shot and release at it.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace ww {
class SkeletonFigure;
}

namespace wallward {

class PlayerSetIKPosition;

class ArcherAimArm : public ww::Component {
 public:
  ww::Ref<ww::SkeletonFigure> skeleton;
  ww::Ref<PlayerSetIKPosition> aim;
  std::vector<std::string> arms{"armFront", "armBack"};
  std::vector<std::string> drawArms{"armBack"};  // of `arms`, those whose clip motion rides on the aim
  ww::Vec2 shoulder{-0.1f, 1.6f};                // in the figure's frame, where the aim is measured from
  float aimAngle = 180;                          // last angle, degrees, in the figure's frame

  void Start() override;
  void OnDestroy() override;

  // Bone rotation that points an arm hanging straight down along `angle`.
  static float ArmRotationFor(float angle) { return angle + 90; }

 private:
  std::vector<int> bones_;
  std::vector<bool> draws_;
  int callback_ = -1;
};

}  // namespace wallward
