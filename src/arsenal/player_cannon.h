#pragma once
// A cannon or a bought weapon on the fortress: like an archer it tracks the enemy
// nearest to it horizontally and searches the launch angle for each shot, but it turns
// a barrel, fires one plain projectile per shot and shows a muzzle effect.
#include <string>
#include <vector>

#include "arsenal/shooter.h"
#include "core/battle_contracts.h"
#include "core/combat.h"
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"

namespace ww {
class Animator;
}

namespace wallward {

class Player_Cannon : public ww::Component, public Shooter {
 public:
  ww::Ref<ww::GameObject> cannonBody;
  ww::Ref<ww::GameObject> startFX;
  ww::Ref<ww::GameObject> headPos;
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
};

}  // namespace wallward
