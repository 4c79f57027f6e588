#pragma once
// One archer on the fortress. Its own targeting loop keeps an aim point on the enemy
// nearest to it horizontally; when the archer command asks for a shot it searches the
// launch angle by re-simulating trajectories, looses one to three arrows and reloads.
#include <string>
#include <vector>

#include "arsenal/aim_search.h"
#include "arsenal/shooter.h"
#include "core/battle_contracts.h"
#include "core/combat.h"
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"

namespace ww {
class Animator;
class SkeletonFigure;
}  // namespace ww

namespace wallward {

class PlayerSetIKPosition;

class Player_Archer : public ww::Component, public Shooter {
 public:
  ww::Ref<PlayerSetIKPosition> playerSetIKPosition;
  std::string fireBone;
  int fireBoneBone = -1;  // bone index in `skeleton`
  ww::Ref<ww::SkeletonFigure> skeleton;
  bool isIncreaseDamagePoison = true;
  bool isIncreaseElixirPoison = true;
  bool ThereIsEnemy = false;

  void Start() override;
  void Update() override;

  void Shoot(bool forceManually, ww::Vec2 forceManuallyPoint, ARCHER_FIRE_ARROWS numberArrow_, ARCHER_ABILITY ablity);
  void Victory();
  void Fail();

  ww::Routine CheckTarget();
  ww::Routine AutoCheckAndShoot();
  ww::Routine ReloadingCo();

  bool isFacingRight() const;
  // The launch point: the fire bone's world position, or the archer's own without one.
  ww::Vec2 LaunchPoint() const;
  // The vertical aim offset for a target of this name.
  static float AimOffsetFor(const std::string& enemyName);

 private:
  void PointArm(ww::Vec3 at);
};

// The enemy nearest to `x` horizontally among the colliders overlapping the circle;
// the first in query order wins ties.
IArsenalTarget* NearestTarget(ww::Vec2 centre, float radius);
ww::Vec3 TargetPosition(const IArsenalTarget& t);
// The launch-angle search of a unit shooting from `from` at `target`, under the
// project's gravity times the unit's gravity scale, on the fixed physics step.
AimResult SearchUnitAim(ww::Vec2 from, ww::Vec2 target, float force, float gravityScale, float stepCheck,
                        float stepAngle, bool targetRight);

}  // namespace wallward
