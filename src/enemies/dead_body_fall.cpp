/*
 * Drops a dead enemy's body by its own simple gravity until a downward ray finds ground. Each
 * LateUpdate does nothing until the enemy's state is DEATH, then adds to the speed, looks as far
 * as this step would fall, and either snaps to the hit point and plays the landing or moves down.
 * `landed_` ends the work until OnEnable clears the fall for the next life.
 */
#include "enemies/dead_body_fall.h"

#include <cmath>

#include "core/object_pool.h"
#include "enemies/enemy.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "presentation/sound_manager.h"

namespace wallward {

void DeadBodyFall::OnEnable() {
  // A pooled or reused enemy starts alive again.
  if (!enemy_) enemy_ = gameObject()->GetComponent<Enemy>();
  velocity_ = 0;
  fallen_ = 0;
  started_ = false;
  landed_ = false;
}

void DeadBodyFall::LateUpdate() {
  if (landed_ || !enemy_ || enemy_->enemyState != ENEMYSTATE::DEATH) return;
  started_ = true;
  const float dt = ww::Time::deltaTime();
  if (dt <= 0) return;
  velocity_ -= gravity * dt;
  // Speed grows before the step is taken: with gravity 25 and a frame of 0.02 s, the first step is
  // 0.01. The ray covers the same length, so a fast body cannot skip past a thin ledge.
  const float step = std::fabs(velocity_ * dt);
  ww::Vec3 p = transform().position();
  // From a little above the feet, so a body resting on the ground finds it at once.
  const float lift = 0.05f;
  if (ww::RaycastHit2D hit =
          ww::Physics2D::Raycast(ww::Vec2{p.x, p.y + lift}, ww::Vec2{0, -1}, step + lift, groundMask)) {
    transform().setPosition(ww::Vec3{p.x, hit.point.y, p.z});
    landed_ = true;
    if (landFX)
      if (ww::GameObject* fx = SpawnSystemHelper::GetNextObject(landFX.get(), false)) {
        fx->transform().setPosition(ww::Vec3{p.x, hit.point.y, fx->transform().position().z});
        fx->SetActive(true);
      }
    SoundManager::PlaySfx(soundLand, soundLandVol);
    return;
  }
  transform().setPosition(ww::Vec3{p.x, p.y - step, p.z});
  fallen_ += step;
  if (fallen_ >= maxFall) landed_ = true;
}

WW_COMPONENT(DeadBodyFall) {
  t.Field("gravity", &DeadBodyFall::gravity)
      .Field("groundMask", &DeadBodyFall::groundMask)
      .Field("maxFall", &DeadBodyFall::maxFall)
      .Field("landFX", &DeadBodyFall::landFX)
      .Field("soundLand", &DeadBodyFall::soundLand)
      .Field("soundLandVol", &DeadBodyFall::soundLandVol);
}

}  // namespace wallward
