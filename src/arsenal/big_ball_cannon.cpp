/*
 * Flings the ball on each activation; a launch ends in DestroyProjectile, reached from Strike or
 * from the self-explosion timer. isPlaySoundExplosion is the live flag: Launch sets it, the
 * explosion clears it, and Strike ignores contacts while it is down. The object is reused rather
 * than destroyed, so DestroyProjectile undoes the motion and puts the ball back at initPos before
 * deactivating it.
 */
#include "arsenal/big_ball_cannon.h"

#include <cmath>

#include "arsenal/gun_and_special_targets.h"
#include "core/battle_contracts.h"
#include "core/global_value.h"
#include "core/object_pool.h"
#include "platform/collider.h"
#include "platform/physics.h"
#include "platform/reflection.h"
#include "platform/rigidbody.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
constexpr float kLaunchAngle = -170.f;
constexpr float kAutoExplosionDelay = 0.375f;
}  // namespace

void BigBallCannon::Awake() { initPos = transform().position(); }

void BigBallCannon::OnEnable() { Launch(); }

void BigBallCannon::Launch() {
  transform().setEulerAngles({0, 0, kLaunchAngle});
  const ww::Vec3 r3 = transform().right();
  const ww::Vec2 r{r3.x, r3.y};
  if (ww::Rigidbody2D* body = rig.get()) {
    // A kinematic body doesn't respond to forces, and the last explosion left it kinematic, so
    // this must come before the push.
    body->setIsKinematic(false);
    // At -170 degrees r is about (-0.98, -0.17), so the force passed is about (788, 139) and the
    // torque about +98.
    body->AddRelativeForce(r * -800.f);
    body->AddTorque(-100.f * r.x);
  }
  isPlaySoundExplosion = true;
  if (SoundManager* s = SoundManager::Instance.get()) s->PlayBomb();
  isTimeToAutoExplosion = true;
  showTextDamage = true;
  autoExplosion_ = StartCoroutine(WaitToExplodeBomb());
}

// One timer per launch, counted from the launch itself; armed here only if the
// launch could not start it.
void BigBallCannon::Update() {
  if (isTimeToAutoExplosion && isPlaySoundExplosion && !autoExplosion_)
    autoExplosion_ = StartCoroutine(WaitToExplodeBomb());
}

ww::Routine BigBallCannon::WaitToExplodeBomb() {
  co_await ww::WaitForSeconds(kAutoExplosionDelay);
  isTimeToAutoExplosion = false;
  DestroyProjectile(ww::Vec2(transform().position()));
}

void BigBallCannon::OnCollisionEnter2D(const ww::Collision2D& collision) { Strike(collision.gameObject); }

void BigBallCannon::OnTriggerEnter2D(ww::Collider2D* other) {
  if (other) Strike(other->gameObject());
}

void BigBallCannon::Strike(ww::GameObject* part) {
  if (!isPlaySoundExplosion || EnemyPartOf(part) == EnemyPartKind::Other) return;
  if (IArsenalTarget* enemy = EnemyOwning(part)) {
    int damage = damageBomb;
    if (IsUpgradedMode()) damage *= GlobalValue::isIncreasesBomb();
    enemy->CheckDamagePerFrame(float(damage));
    if (showTextDamage) {
      showTextDamage = false;
      ShowNumberAt(damage, ObjectOf(enemy), enemy->TargetHealthBarOffset() * 0.9f, ww::Color::White(), 30);
    }
  }
  // Reached for a part with no owning target as well: the ball then explodes without dealing
  // damage. Clearing the live flag inside keeps a second part touched in the same step from being
  // hit.
  DestroyProjectile(ww::Vec2(part->transform().position()));
}

void BigBallCannon::DestroyProjectile(ww::Vec2 position) {
  // Sound and effect come once per launch; the reset below runs on every call.
  if (isPlaySoundExplosion) {
    isPlaySoundExplosion = false;
    if (SoundManager* s = SoundManager::Instance.get()) s->PlayExplosion();
    if (objExplosionEffect)
      if (ww::GameObject* fx = SpawnSystemHelper::GetNextObject(objExplosionEffect.get(), true))
        fx->transform().setPosition({position.x, position.y, fx->transform().position().z});
  }
  if (ww::Rigidbody2D* body = rig.get()) {
    body->setIsKinematic(true);
    body->velocity = {0, 0};
    body->angularVelocity = 0;
  }
  isTimeToAutoExplosion = false;
  transform().setPosition(initPos);
  transform().setRotation(ww::Quat{});
  // Last, because the next activation launches from OnEnable and must find the ball already at
  // rest.
  gameObject()->SetActive(false);
}

WW_COMPONENT(BigBallCannon) {
  t.Field("damageBomb", &BigBallCannon::damageBomb)
      .Field("rig", &BigBallCannon::rig)
      .Field("objExplosionEffect", &BigBallCannon::objExplosionEffect);
}

}  // namespace wallward
