#include "enemies/enemy_arsenal_target.h"

#include "enemies/smart_enemy_grounded.h"
#include "platform/game_object.h"
#include "platform/reflection.h"

namespace wallward {

void EnemyArsenalTarget::Awake() { enemy_ = gameObject()->GetComponent<SmartEnemyGrounded>(); }

SmartEnemyGrounded* EnemyArsenalTarget::Self() const {
  // Looks again while the pointer is null, so a question asked before Awake still gets its answer.
  // The pointer is mutable because the const getters fill it.
  if (!enemy_) enemy_ = gameObject()->GetComponent<SmartEnemyGrounded>();
  return enemy_;
}

int EnemyArsenalTarget::TargetCurrentHealth() const {
  auto* e = Self();
  return e ? e->currentHealth : 0;
}

const std::string& EnemyArsenalTarget::TargetName() const {
  auto* e = Self();
  // Before its first frame the controller has not copied its name yet.
  return e && !e->nameEnemy.empty() ? e->nameEnemy : gameObject()->name;
}

ww::Vec2 EnemyArsenalTarget::TargetHealthBarOffset() const {
  auto* e = Self();
  return e ? e->healthBarOffset : ww::Vec2{0, 1.5f};
}

float EnemyArsenalTarget::TargetVelocityX() const {
  auto* e = Self();
  return e ? e->targetVelocityX : 0;
}

float EnemyArsenalTarget::TargetMultipleSpeed() const {
  auto* e = Self();
  return e ? e->multipleSpeed : 1;
}

void EnemyArsenalTarget::SetTargetMultipleSpeed(float v) {
  if (auto* e = Self()) e->multipleSpeed = v;
}

void EnemyArsenalTarget::CheckDamagePerFrame(float damage) {
  if (auto* e = Self()) e->CheckDamagePerFrame(damage);
}

const std::vector<std::string>& EnemyArsenalTarget::TargetHitSounds() const {
  // Static because the caller receives a reference, which must outlive this call.
  static const std::vector<std::string> none;
  auto* e = Self();
  return e ? e->soundHit : none;
}

float EnemyArsenalTarget::TargetHitSoundVolume() const {
  auto* e = Self();
  return e ? e->soundHitVol : 0;
}

WW_COMPONENT(EnemyArsenalTarget) {}

}  // namespace wallward
