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

class SmartEnemyGrounded : public Enemy, public IArsenalTarget {
 public:
  bool isDead = false;
  bool aimedAtByDefenders = true;
  std::string nameEnemy;
  ww::Ref<ww::GameObject> objFXEnemyDie;
  ww::Ref<ww::GameObject> iceFX;
  ww::Ref<ww::GameObject> poisonedFX;
  ww::Ref<ww::SkeletonFigure> entityRenderer;
  ww::Color poisonedColor{0.6f, 1, 0.6f, 1};
  ww::Color freeColor{0.6f, 0.8f, 1, 1};
  ww::Ref<ww::GameObject> objNewEnemySkeletonToDisable;
  ww::Ref<ww::GameObject> objNewEnemyEffectToDisable;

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
  void AllowCheckAttack() { attack.mayDecide = true; }
  // Animation events of the call: the minion appears, then the summoner goes on.
  void AnimCallMinion();
  void AnimCallMinionEnd();
  bool isCallingMinion() const { return attack.callingMinion(); }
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
  bool TryCallMinion();
  float ClipLength(const std::string& clip) const;
  ww::Routine StunRoutine(float time);
  ww::Routine PushBack(ww::Vec2 force);
  ww::Routine Shock();
  ww::Routine DisableEnemy(float delay);
};

}  // namespace wallward
