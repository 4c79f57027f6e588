/*
 * Counts down a fuse and listens for contact with the layers in explodeOn; both ways end in
 * Explode, which places the blast, plays the sound and destroys the bomb. The exploded flag lets
 * only the first of them act, and OnEnable clears it and refills the fuse.
 */
#include "enemies/enemy_bomb.h"

#include "core/object_pool.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "presentation/sound_manager.h"

namespace wallward {

void EnemyBomb::OnEnable() {
  exploded = false;
  fuseLeft_ = fuseTime;
}

void EnemyBomb::Update() {
  if (exploded) return;
  fuseLeft_ -= ww::Time::deltaTime();
  if (fuseLeft_ <= 0) Explode();
}

void EnemyBomb::OnCollisionEnter2D(const ww::Collision2D& collision) {
  if (collision.gameObject && explodeOn.Contains(collision.gameObject->layer)) Explode();
}

void EnemyBomb::OnTriggerEnter2D(ww::Collider2D* other) {
  if (other && explodeOn.Contains(other->gameObject()->layer)) Explode();
}

void EnemyBomb::Explode() {
  // A collision, a trigger and the end of the fuse can fall close together; without this test one
  // bomb could set off several blasts.
  if (exploded) return;
  exploded = true;
  const ww::Vec3 at = transform().position();
  if (const ww::GameObject* blast = explosion.get()) {
    ww::GameObject* fx = SpawnSystemHelper::GetNextObject(blast, false);
    if (fx) {
      // A pooled blast may still be showing: switching it off first restarts it.
      fx->SetActive(false);
      fx->transform().setPosition({at.x, at.y, fx->transform().position().z});
      fx->transform().setRotation(ww::Quat::Identity());
      fx->SetActive(true);
    } else {
      // With no pooled copy to be had, a new blast is made at z 0, whereas a pooled one keeps its
      // own z.
      ww::Instantiate(*blast, {at.x, at.y, 0}, ww::Quat::Identity());
    }
  }
  if (!soundExplode.empty()) SoundManager::PlaySfx(soundExplode, soundExplodeVolume);
  // Bombs are made per throw: the thrower instantiates them.
  ww::Destroy(gameObject());
}

WW_COMPONENT(EnemyBomb) {
  t.Field("explosion", &EnemyBomb::explosion)
      .Field("explodeOn", &EnemyBomb::explodeOn)
      .Field("fuseTime", &EnemyBomb::fuseTime)
      .Field("soundExplode", &EnemyBomb::soundExplode)
      .Field("soundExplodeVolume", &EnemyBomb::soundExplodeVolume)
      .Field("exploded", &EnemyBomb::exploded);
}

}  // namespace wallward
