/*
 * Moves an enemy's body: eases its velocity, steps it through the ground controller, brings back a
 * fallen body and lets the slow booster hold it through speedFactor.
 */
#include "enemies/enemy_movement.h"

#include "enemies/controller_2d.h"
#include "enemies/enemy_seams.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace wallward {

void EnemyMovement::Step(float dt, bool mayWalk, bool facingRight) {
  float speed = moveSpeed;
  if (ww::Time::timeScale() > 1) speed *= 0.95f;
  targetVelocityX = direction.x * speed;
  if (!mayWalk || held()) targetVelocityX = 0;

  const bool below = controller && controller->collisions.below;
  // The smoothing time is shorter on the ground, so a body changes pace more slowly in the air.
  velocity.x = ww::mathf::SmoothDamp(velocity.x, targetVelocityX, velocityXSmoothing, below ? 0.1f : 0.2f, dt);
  velocity.y -= gravity * dt;

  if (controller) {
    if ((direction.x > 0 && controller->collisions.right) || (direction.x < 0 && controller->collisions.left))
      velocity.x = 0;
    controller->Move(velocity * (dt * speedFactor), false, facingRight, true);
    // Without this reset, gravity would pile up in velocity.y while the body stands on the ground.
    if (controller->collisions.above || controller->collisions.below) velocity.y = 0;
  }
}

void EnemyMovement::ReturnIfFallen(ww::Transform& body) {
  const bool groundedAhead = controller && controller->collisions.isGrounedAhead;
  if (!groundedAhead && fallReturnArmed && body.position().y <= -15) {
    velocity.y = 0;
    fallReturnArmed = false;
    ww::Vec3 spawn;
    if (FindEnemySpawnPosition(spawn)) body.setPosition(spawn + ww::Vec3{0, 1, 0});
    return;
  }
  fallReturnArmed = true;
}

// slowedByBooster marks a hold made here, so booster 0 restores speedFactor and returns true only
// once after such a hold.
bool EnemyMovement::FollowSlowBooster(int booster, bool alive) {
  if (booster == 1 && alive) {
    speedFactor = 0;
    slowedByBooster = true;
  } else if (booster == 0 && slowedByBooster) {
    slowedByBooster = false;
    speedFactor = 1;
    return true;
  }
  return false;
}

}  // namespace wallward
