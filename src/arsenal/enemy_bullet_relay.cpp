/*
 * Hands a bullet's launch arguments, unchanged and in the same order, to the SimpleProjectile on
 * the same object; without that component the call does nothing. It keeps no state and has no
 * fields to register.
 */
#include "arsenal/enemy_bullet_relay.h"

#include "arsenal/projectile.h"
#include "platform/game_object.h"
#include "platform/reflection.h"

namespace wallward {

void EnemyBulletRelay::Initialize(ww::GameObject* owner, ww::Vec2 direction, ww::Vec2 initialVelocity,
                                  bool isExplosion, float minDamage, float maxDamage, float critPercent,
                                  ww::Vec2 force) {
  if (auto* p = gameObject()->GetComponent<SimpleProjectile>())
    p->Initialize(owner, direction, initialVelocity, isExplosion, minDamage, maxDamage, critPercent, force);
}

WW_COMPONENT(EnemyBulletRelay) {}

}  // namespace wallward
