#pragma once
// Lets a ranged enemy fire an ordinary SimpleProjectile: the enemy's attack speaks the
// bullet contract, the projectile its own Initialize; this sits on the bullet and
// passes the one to the other.
#include "enemies/enemy_seams.h"
#include "platform/component.h"

namespace wallward {

class EnemyBulletRelay : public ww::Component, public IEnemyBullet {
 public:
  void Initialize(ww::GameObject* owner, ww::Vec2 direction, ww::Vec2 initialVelocity, bool isExplosion,
                  float minDamage, float maxDamage, float critPercent, ww::Vec2 force) override;
};

}  // namespace wallward
