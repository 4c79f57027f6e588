#pragma once
// The concrete enemy: walks towards the fortress under gravity with smoothed speed,
// turns, decides when to attack with which component, reacts to hits, stun and
// knock-back, recovers from falling out of the level and disposes of its body.
#include <string>

#include "core/battle_contracts.h"
#include "enemies/enemy.h"
#include "platform/math.h"

namespace ww {
class SkeletonFigure;
}

namespace wallward {

class EnemyRangeAttack;
class EnemyMeleeAttack;
class EnemyThrowAttack;
class EnemyCallMinion;

class SmartEnemyGrounded : public Enemy, public IArsenalTarget {
 public:
  bool isDead = false;
  bool aimedAtByDefenders = true;
  bool allowCheckAttack = true;
  ww::Ref<EnemyRangeAttack> rangeAttack;
  ww::Ref<EnemyMeleeAttack> meleeAttack;
  ww::Ref<EnemyThrowAttack> throwAttack;
  std::string nameEnemy;
  ww::Ref<ww::GameObject> objFXEnemyDie;
  bool isStopKing = false;
  ww::Ref<ww::GameObject> iceFX;
  ww::Ref<ww::GameObject> poisonedFX;
  ww::Ref<ww::SkeletonFigure> entityRenderer;
  ww::Color poisonedColor{0.6f, 1, 0.6f, 1};
  ww::Color freeColor{0.6f, 0.8f, 1, 1};
  ww::Ref<ww::GameObject> objNewEnemySkeletonToDisable;
  ww::Ref<ww::GameObject> objNewEnemyEffectToDisable;
  // A summoner's minion caller (found on the object when unset) and how long a call may
  // hold the attack decision if its animation never reaches its end.
  ww::Ref<EnemyCallMinion> minionCaller;
  float callMinionTimeout = 3;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void DetectPlayer(float delayChase) override { Enemy::DetectPlayer(delayChase); }
  void Hit(ww::Vec2 force, bool pushBack, bool knockDownRagdoll, bool shock) override;
  void KnockBack(ww::Vec2 force, float stunningTime) override;
  void Die() override;
  void Stun(float time) override;
  void StunManuallyOn() override;
  void StunManuallyOff() override;

  void Flip();
  void SetForce(float x, float y) { movement.velocity = ww::Vec3{x, y, 0}; }
  void CallMinion();
  void AllowCheckAttack() { allowCheckAttack = true; }
  // Animation events of the call: the minion appears, then the summoner goes on.
  void AnimCallMinion();
  void AnimCallMinionEnd();
  bool isCallingMinion() const { return callStartedAt_ >= 0; }
  void AnimMeleeAttackStart();
  void AnimMeleeAttackEnd();
  void AnimThrow();
  void AnimShoot();

  // The effect display: frost and poison visuals and the tint.
  void UpdateEffectDisplay();

  // What archers, cannons and arrows read of the enemy and do to it.
  int TargetCurrentHealth() const override { return currentHealth; }
  const std::string& TargetName() const override { return nameEnemy; }
  ww::Vec2 TargetHealthBarOffset() const override { return healthBarOffset; }
  float TargetVelocityX() const override { return movement.targetVelocityX; }
  float TargetMultipleSpeed() const override { return movement.speedFactor; }
  void SetTargetMultipleSpeed(float v) override { movement.speedFactor = v; }
  void CheckDamagePerFrame(float damage) override { Enemy::CheckDamagePerFrame(damage); }
  const std::vector<std::string>& TargetHitSounds() const override { return sounds.soundHit; }
  float TargetHitSoundVolume() const override { return sounds.soundHitVol; }
  bool AimedAtByDefenders() const override { return aimedAtByDefenders; }

 private:
  void DecideAttack();
  bool TryCallMinion();
  float ClipLength(const std::string& clip) const;
  ww::Routine StunRoutine(float time);
  ww::Routine PushBack(ww::Vec2 force);
  ww::Routine Shock();
  ww::Routine DisableEnemy(float delay);
  double callStartedAt_ = -1;
};

}  // namespace wallward
