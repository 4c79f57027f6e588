#pragma once
// What archers and cannons see of a grounded enemy: sits on the enemy's root object
// next to its SmartEnemyGrounded and answers the arsenal's questions from it, so the
// enemies' and the arsenal's code stay apart.
#include "arsenal/enemy_target.h"
#include "platform/component.h"

namespace wallward {

class SmartEnemyGrounded;

class EnemyArsenalTarget : public ww::Component, public IArsenalTarget {
 public:
  void Awake() override;

  int TargetCurrentHealth() const override;
  const std::string& TargetName() const override;
  ww::Vec2 TargetHealthBarOffset() const override;
  float TargetVelocityX() const override;
  float TargetMultipleSpeed() const override;
  void SetTargetMultipleSpeed(float v) override;
  void CheckDamagePerFrame(float damage) override;
  const std::vector<std::string>& TargetHitSounds() const override;
  float TargetHitSoundVolume() const override;

 private:
  SmartEnemyGrounded* Self() const;
  mutable SmartEnemyGrounded* enemy_ = nullptr;
};

}  // namespace wallward
