#pragma once
// The arsenal's view of a grounded enemy. Archers, cannons and arrows work through
// IArsenalTarget; a grounded enemy gets this small adapter on its object the first
// time the arsenal meets it, so the enemy classes need not know about the arsenal.
#include <string>
#include <vector>

#include "arsenal/enemy_target.h"
#include "platform/component.h"
#include "platform/object_ref.h"

namespace ww {
class GameObject;
}

namespace wallward {

class SmartEnemyGrounded;

class GroundedEnemyTarget : public ww::Component, public IArsenalTarget {
 public:
  ww::Ref<SmartEnemyGrounded> enemy;

  int TargetCurrentHealth() const override;
  const std::string& TargetName() const override;
  ww::Vec2 TargetHealthBarOffset() const override;
  float TargetVelocityX() const override;
  float TargetMultipleSpeed() const override;
  void SetTargetMultipleSpeed(float v) override;
  void CheckDamagePerFrame(float damage) override;
  const std::vector<std::string>& TargetHitSounds() const override;
  float TargetHitSoundVolume() const override;
};

// The target on `object` itself: a component that is one, or its grounded enemy seen
// through the adapter (attached on first use). Null when the object is neither.
IArsenalTarget* ArsenalTargetOn(ww::GameObject* object);
// The nearest target among `object` and its parents.
IArsenalTarget* ArsenalTargetInParent(ww::GameObject* object);

}  // namespace wallward
