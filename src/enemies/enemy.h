#pragma once
// The base of every attacker: health, the one status effect, damage intake with
// numbers and effects, and the death with its rewards and the named special enemies.
// How it moves and what it attacks with are its EnemyMovement and EnemyAttackChoice parts;
// the grounded controller steps the walk, runs the attack decision and disposes of the body.
#include <string>
#include <string_view>
#include <vector>

#include "core/combat.h"
#include "core/game_state.h"
#include "enemies/enemy_attack_choice.h"
#include "enemies/enemy_movement.h"
#include "platform/component.h"
#include "platform/layers.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace ww {
class Animator;
class GameObject;
class SkeletonFigure;
}  // namespace ww

namespace wallward {

class SmartEnemyGrounded;
class HealthBarEnemyNew;

// The sounds of an enemy's life: its spawn, a hit, its death.
struct EnemySounds {
  float soundHitVol = 0.5f;
  std::vector<std::string> soundHit;
  float soundDieVol = 0.5f;
  std::vector<std::string> soundDie;
  float soundDieBlowVol = 0.5f;
  std::vector<std::string> soundDieBlow;
  float soundSpawnVol = 0.5f;
  std::vector<std::string> soundSpawn;
  // Deaths that look different sound different: shattered while frozen, burnt to ash.
  // Empty: the plain death sound.
  std::vector<std::string> soundDieFrozen;
  std::vector<std::string> soundDieBurn;

  // The death sound under `effect` (not for a body blown up: that is soundDieBlow).
  const std::vector<std::string>& DeathSound(ENEMYEFFECT effect) const;
};

// The pooled effects of hits and deaths and how far they scatter.
struct EnemyEffectsLook {
  ww::Ref<ww::GameObject> dieFX;
  ww::Ref<ww::GameObject> hitFX;
  ww::Ref<ww::GameObject> disableFX;
  ww::Ref<ww::GameObject> spawnDisableFX;
  ww::Ref<ww::GameObject> bloodPuddleFX;
  std::vector<ww::Ref<ww::GameObject>> explosionFX;
  ww::Vec2 randomHitPoint{0.2f, 0.2f};
  ww::Vec2 randomBloodPuddlePoint{0.5f, 0.25f};
  ww::Ref<ww::GameObject> dieFrozenFX;  // shards where a frozen body was hit last
  ww::Ref<ww::GameObject> dieBurnFX;    // ash over a body the fire took

  // A spark near the hit and blood under the body at `body`.
  void PlaceHit(ww::Vec2 hitPos, ww::Vec2 body) const;
  // What a death under `effect` leaves at `here`: a blown-up body its puddles and pieces.
  void PlaceDeath(ww::Vec3 here, ww::Vec2 hitPos, ENEMYEFFECT effect) const;
};

// Which status effects take hold of the enemy, and what a running one costs it.
struct StatusEffectTraits {
  bool canBeFreeze = true;
  bool canBeBurn = true;
  float damageBurningPerFrame = 0;
  bool canBePoison = true;
  float resistPoisonPercent = 0;
  float poisonSlowSpeed = 0.5f;
  float damagePoisonPerSecond = 0;
  bool canBeShock = true;
  float timeShocking = 2;
  float damageShockingPerFrame = 0;
  bool isIncreaseElixirPoison = true;  // the poison elixir has not yet multiplied this poisoning
};

// Data knows one component "Enemy" with all the fields of its parts under their own names.
class Enemy : public ww::Component, public ICanTakeDamage, public IListener {
 public:
  EnemySounds sounds;
  EnemyEffectsLook effects;
  StatusEffectTraits status;
  EnemyMovement movement;
  EnemyAttackChoice attack;
  ww::Ref<ww::SkeletonFigure> skeleton;
  ENEMYTYPE enemyType = ENEMYTYPE::ONGROUND;
  std::string animOverrideController;
  ww::LayerMask enemyLayer;
  int killPoint = 5;
  int killHeadShoot = 20;
  int health = 100;
  ww::Vec2 healthBarOffset{0, 1.5f};
  ENEMYSTATE enemyState = ENEMYSTATE::IDLE;
  ENEMYEFFECT enemyEffect = ENEMYEFFECT::NONE;
  STARTBEHAVIOR startBehavior = STARTBEHAVIOR::WALK_LEFT;
  DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
  HITBEHAVIOR hitBehavior = HITBEHAVIOR::NONE;
  float spawnDelay = 1;
  int currentHealth = 0;
  ww::Vec2 hitPos;
  bool isPlaying = false;
  ww::Ref<HealthBarEnemyNew> healthBar;
  ww::Ref<ww::GameObject> spriteEnemy;
  bool isCanSpecialDamage = true;
  ww::Ref<ww::Animator> anim;
  ww::Ref<SmartEnemyGrounded> toNameEnemy;
  ww::Ref<ww::SkeletonFigure> skeletonMecanim;
  bool isChangeToMaterial2 = false;
  std::string originalMaterial;
  std::string replacementMaterial;
  ww::Ref<ww::GameObject> objEffectBoss23;
  BODYPART _bodyPart = BODYPART::NONE;
  ww::Vec2 _bodyPartForce;
  float _damage = 0;

  // ICanTakeDamage.
  void TakeDamage(float damage, ww::Vec2 force, ww::Vec2 hitPoint, ww::GameObject* instigator, BODYPART bodyPart,
                  const WeaponEffect* weaponEffect) override;
  // Health loss without number, effects or the mini-game check (fire, guns, boosters).
  void CheckDamagePerFrame(float damage);

  void OnEnable() override;
  void Start() override;
  void Update() override;

  virtual void DetectPlayer(float delayChase);
  virtual void Hit(ww::Vec2 force, bool pushBack, bool knockDownRagdoll, bool shock);
  virtual void KnockBack(ww::Vec2 force, float stunningTime) {}
  virtual void Die();

  // IListener.
  void IPlay() override {}
  void ISuccess() override {}
  void IPause() override {}
  void IUnPause() override {}
  void IGameOver() override;

  // Status effects: one at a time, replacing one another by a fixed table.
  virtual void Freeze(float time, ww::GameObject* instigator);
  virtual void Burning(float damage, ww::GameObject* instigator);
  virtual void Poison(float damage, float time, ww::GameObject* instigator);
  virtual void Shoking(float damage, ww::GameObject* instigator);
  virtual void Stun(float time) {}
  virtual void StunManuallyOn() {}
  virtual void StunManuallyOff() {}

  void UnFreeze();
  void PoisonEnd();
  void FinishSpawning();

  void AnimSetTrigger(const std::string& name);
  void AnimSetBool(std::string_view name, bool value);
  void AnimSetFloat(std::string_view name, float value);
  bool AnimGetBool(std::string_view name) const;
  void SetEnemyState(ENEMYSTATE state) { enemyState = state; }
  void SetEnemyEffect(ENEMYEFFECT effect) { enemyEffect = effect; }
  // The art faces left at rotation 0; a half turn about the vertical axis faces right.
  bool isFacingRight() const;

  // The name the reward and death rules compare: the grounded controller's copy name.
  std::string RuleName() const;

 protected:
  void ShowNumber(const std::string& message, ww::Vec2 localOffset, ww::Color color, int fontSize);
  void UpdateHealthBar();
  void SubtractHealth(float damage);

  ww::Routine ChaseRoutine(float delayChase);
  ww::Routine FrostRoutine(float time);
  ww::Routine BurnRoutine();
  ww::Routine ShockRoutine();
  ww::Routine PoisonRoutine(float time);

 private:
  void FreezeTakeHold(float time);
  void BurningTakeHold(float damage);
  void PoisonTakeHold(float damage, float time);
  void ShokingTakeHold(float damage);
  void PayRewards();

  // The last rotation isFacingRight was asked about and its answer: the question comes
  // several times a frame per enemy and the rotation seldom changes. Compared bit for bit
  // (0 and -0 can give opposite angles).
  mutable ww::Quat facingRotation_{0, 0, 0, 0};
  mutable bool facingRight_ = false;
  mutable bool facingKnown_ = false;
};

// One hit zone of an enemy's body: multiplies the damage (a head triples it) and
// forwards it with the zone to the enemy.
class CharacterBodyPart : public ww::Component, public ICanTakeDamageBodyPart {
 public:
  ww::Ref<ww::GameObject> owner;
  BODYPART _bodyPart = BODYPART::NONE;
  int multipleDamageX = 1;
  int multipleDamageX2 = 1;
  ww::Ref<ww::GameObject> hitFX;
  ww::Ref<ww::GameObject> ownerHitFX;
  bool allowPushBack = false;
  bool allowKnockDown = false;
  bool allowShock = false;
  ww::Ref<Enemy> ownerDamage;

  void Awake() override;
  void TakeDamage(float damage, ww::Vec2 force, ww::Vec2 hitPosition, ww::GameObject* instigator,
                  const WeaponEffect* weaponEffect, float pushBackPercent, float knockDownRagdollPercent,
                  float shockPercent) override;
};

}  // namespace wallward
