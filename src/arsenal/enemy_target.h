#pragma once
// What the arsenal reads of an enemy and does to it besides body-zone hits: whom to
// aim at, how much life is left, the direct damage of the potion flasks, the slow of
// the green flask, and the hit sounds an arrow plays. The grounded enemy implements
// it; archers and cannons aim only at objects that carry it.
#include <string>
#include <vector>

#include "platform/math.h"

namespace wallward {

class IArsenalTarget {
 public:
  virtual ~IArsenalTarget() = default;
  virtual int TargetCurrentHealth() const = 0;           // currentHealth
  virtual const std::string& TargetName() const = 0;     // nameEnemy: the template name + "(Clone)"
  virtual ww::Vec2 TargetHealthBarOffset() const = 0;    // healthBarOffset
  virtual float TargetVelocityX() const = 0;             // targetVelocityX
  virtual float TargetMultipleSpeed() const = 0;         // multipleSpeed
  virtual void SetTargetMultipleSpeed(float v) = 0;
  virtual void CheckDamagePerFrame(float damage) = 0;    // health loss without any other effect
  virtual const std::vector<std::string>& TargetHitSounds() const = 0;  // soundHit
  virtual float TargetHitSoundVolume() const = 0;        // soundHitVol
  // False for someone the player must spare: the defenders never pick them as a target,
  // though a stray shot still hurts them.
  virtual bool AimedAtByDefenders() const { return true; }
};

}  // namespace wallward
