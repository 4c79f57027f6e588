#pragma once
// Everything that flies in a battle. Arrows (and the cannons' shells and flasks) fly
// under gravity and find their hits themselves with a line cast per frame; enemy
// bullets fly straight, come from the pool and meet things through trigger contacts.
#include <string>

#include "core/battle_contracts.h"
#include "core/combat.h"
#include "core/game_state.h"
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/math.h"

namespace ww {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
struct RaycastHit2D;
}  // namespace ww

namespace wallward {

class IArsenalTarget;

// Every projectile can serve as a ranged enemy's pooled bullet.
class Projectile : public ww::Component, public IEnemyBullet {
 public:
  float Speed = 3.0f;
  ww::LayerMask LayerCollision;
  bool Explosion = false;
  ww::Vec2 force;

  ww::GameObject* Owner() const { return owner_.get(); }
  ww::Vec2 Direction() const { return direction_; }
  ww::Vec2 InitialVelocity() const { return initialVelocity_; }
  bool CanGoBackOwner() const { return canGoBackOwner_; }
  float NewDamage() const { return newDamage_; }

  void Initialize(ww::GameObject* owner, ww::Vec2 direction, ww::Vec2 initialVelocity, bool isExplosion,
                  bool canGoBackToOwner, float newDamage);
  void Initialize(ww::GameObject* owner, ww::Vec2 direction, ww::Vec2 initialVelocity, bool isExplosion,
                  float Mindamage, float MaxDamage, float critPercent, ww::Vec2 pushForce) override;

  virtual void OnInitialized() {}
  void OnTriggerEnter2D(ww::Collider2D* other) override;
  virtual void OnNotCollideWith(ww::Collider2D*) {}
  virtual void OnCollideOwner() {}
  virtual void OnCollideTakeDamage(ww::Collider2D*, ICanTakeDamage*) {}
  virtual void OnCollideTakeDamageBodyPart(ww::Collider2D*, ICanTakeDamageBodyPart*) {}
  virtual void OnCollideOther(ww::Collider2D*) {}

 protected:
  // The contact rules of the base, shared by the kinds that use trigger contacts.
  void DispatchTrigger(ww::Collider2D* other);
  ww::Ref<ww::GameObject> owner_;
  ww::Vec2 direction_;
  ww::Vec2 initialVelocity_;
  bool canGoBackOwner_ = false;
  float newDamage_ = 0;
};

class ArrowProjectile : public Projectile, public IListener, public ICanTakeDamage {
 public:
  // Shared with the firing unit: a later change of the unit's effect reaches arrows in flight.
  const WeaponEffect* weaponEffect = nullptr;
  std::string hitImageBlood;  // picture shown once the arrow is in a body
  ww::Ref<ww::SpriteRenderer> arrowImage;
  ww::Vec2 oldPos;
  ww::Ref<ww::GameObject> DestroyEffect;
  int pointToGivePlayer = 0;
  float timeToLive = 3.0f;
  std::string soundHitEnemy;
  float soundHitEnemyVolume = 0.5f;
  std::string soundHitNothing;
  float soundHitNothingVolume = 0.5f;
  ww::Ref<ww::GameObject> ExplosionObj;
  float timeToLiveCounter = 0;
  bool parentToHitObject = true;
  bool destroyWhenContact = false;
  bool isHit = false;
  ww::Ref<ww::Rigidbody2D> rig;
  float damageExtraArowFlame = 0;
  ww::Vec2 checkTargetDistanceOffset{-0.25f, 0};
  float checkTargetDistance = 1.0f;

  void Init(ww::Vec2 velocityForce, float gravityScale, const WeaponEffect* _weaponEffect);
  void Hit(const ww::RaycastHit2D& hit);
  ww::Routine DestroyProjectile(float delay);
  void Discard();

  void OnEnable() override;
  void Start() override;
  void Update() override;
  // Arrows find their hits by line casts; trigger contacts mean nothing to them.
  void OnTriggerEnter2D(ww::Collider2D*) override {}

  void OnCollideTakeDamage(ww::Collider2D* other, ICanTakeDamage* receiver) override;
  void OnCollideTakeDamageBodyPart(ww::Collider2D* other, ICanTakeDamageBodyPart* receiver) override;
  void OnCollideOther(ww::Collider2D* other) override;

  void TakeDamage(float damage, ww::Vec2 force, ww::Vec2 hitPoint, ww::GameObject* instigator, BODYPART bodyPart);
  void TakeDamage(float damage, ww::Vec2 force, ww::Vec2 hitPoint, ww::GameObject* instigator, BODYPART bodyPart,
                  const WeaponEffect* weaponEffect) override;

  void IPlay() override {}
  void ISuccess() override {}
  void IPause() override {}
  void IUnPause() override {}
  void IGameOver() override {}

 private:
  void PotionEffects(IArsenalTarget& enemy);
  void StickInto(ww::GameObject* object);
  void StartRemoval(float delay);
  bool lifeEnded_ = false;
};

class SimpleProjectile : public Projectile, public IListener, public ICanTakeDamage {
 public:
  int Damage = 30;
  ww::Ref<ww::GameObject> DestroyEffect;
  int pointToGivePlayer = 100;
  float timeToLive = 3.0f;
  std::string newBulletImage;
  std::string soundHitEnemy;
  float soundHitEnemyVolume = 0.5f;
  std::string soundHitNothing;
  float soundHitNothingVolume = 0.5f;
  ww::Ref<ww::GameObject> ExplosionObj;
  ww::Ref<ww::GameObject> NormalFX;
  ww::Ref<ww::GameObject> DartFX;
  ww::Ref<ww::GameObject> destroyParent;
  float timeToLiveCounter = 0;
  bool comeBackToPlayer = false;
  bool isStop = false;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void DestroyProjectile();
  void OnCollideTakeDamage(ww::Collider2D* other, ICanTakeDamage* receiver) override;
  void OnCollideOther(ww::Collider2D* other) override;
  void TakeDamage(float damage, ww::Vec2 force, ww::Vec2 hitPoint, ww::GameObject* instigator, BODYPART bodyPart,
                  const WeaponEffect* weaponEffect) override;
  void IOnStopMovingOn() { isStop = true; }
  void IOnStopMovingOff() { isStop = false; }

  void IPlay() override {}
  void ISuccess() override {}
  void IPause() override {}
  void IUnPause() override {}
  void IGameOver() override {}
};

}  // namespace wallward
