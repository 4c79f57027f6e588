#pragma once
// A cannon or a bought weapon on the fortress: like an archer it tracks the enemy
// nearest to it horizontally and searches the launch angle for each shot, but it turns
// a barrel, fires one plain projectile per shot and shows a muzzle effect.
#include <string>
#include <vector>

#include "core/battle_contracts.h"
#include "core/combat.h"
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"

namespace ww {
class Animator;
}

namespace wallward {

class Player_Cannon : public ww::Component {
 public:
  ww::Ref<ww::GameObject> cannonBody;
  ww::Ref<ww::GameObject> startFX;
  bool autoShoot = true;
  float shootRate = 0.5f;
  float force = 25;
  float extraForce = 0;
  float stepCheck = 0.1f;
  float stepAngle = 1.0f;
  float gravityScale = 3.5f;
  bool onlyShootTargetInFront = true;
  ww::Ref<ww::GameObject> arrow;
  WeaponEffect weaponEffect;
  float soundShootVolume = 0.5f;
  std::vector<std::string> soundShoot;
  float x1 = 0, y1 = 0;
  bool isTargetRight = false;
  float lastShoot = 0;
  ARCHER_FIRE_ARROWS numberArrow = ARCHER_FIRE_ARROWS::ONE;
  ARCHER_ABILITY ability = ARCHER_ABILITY::NONE;
  bool isAvailable = true;
  bool isIncreaseDamage = true;
  ww::Ref<ww::Animator> anim;
  ww::Ref<ww::GameObject> headPos;
  ww::Vec2 autoShootPoint;
  bool forceManualShoot = false;
  ww::Vec2 forceManualShootPoint;
  ww::Ref<IArsenalTarget> target;
  ww::Ref<ww::GameObject> firePoint;

  void OnEnable() override;
  void Update() override;

  void Shoot(bool forceManually, ww::Vec2 forceManuallyPoint, ARCHER_FIRE_ARROWS numberArrow_, ARCHER_ABILITY ablity);
  ww::Routine CheckTarget();
  ww::Routine AutoCheckAndShoot();
  ww::Routine ReloadingCo();

  // Ordinary enemies are aimed at half a unit above their position; these are not.
  static bool AimsWithoutOffset(const std::string& enemyName);
  ww::Vec2 LaunchPoint() const;

 private:
  ww::Vec2 AimPoint() const { return forceManualShoot ? forceManualShootPoint : autoShootPoint; }
};

}  // namespace wallward
