#pragma once
// What an archer and a cannon on the fortress share: their shot settings, the aim point their
// targeting loop keeps, and the start of a shot request. Each registers these fields under its
// own component name.
#include <string>
#include <vector>

#include "core/battle_contracts.h"
#include "core/combat.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace ww {
class Animator;
}

namespace wallward {

struct Shooter {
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
  ww::Vec2 autoShootPoint;
  bool forceManualShoot = false;
  ww::Vec2 forceManualShootPoint;
  ww::Ref<IArsenalTarget> target;

 protected:
  ww::Vec2 AimPoint() const { return forceManualShoot ? forceManualShootPoint : autoShootPoint; }
  // The start of every shot request: false while the shooter is off or has no target; else it
  // takes the aim point (the requested one, or its own) and notes on which side of `ownX` it is.
  bool TakeAim(bool forceManually, ww::Vec2 forceManuallyPoint, float ownX) {
    if (!isAvailable || !target) return false;
    forceManualShoot = forceManually;
    if (forceManually) forceManualShootPoint = forceManuallyPoint;
    isTargetRight = (forceManually ? forceManuallyPoint.x : autoShootPoint.x) > ownX;
    return true;
  }
};

}  // namespace wallward
