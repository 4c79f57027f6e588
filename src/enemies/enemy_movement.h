#pragma once
// How an enemy's body moves: its pace and what scales or holds it, and the walk itself
// (a velocity eased towards the pace under gravity, stepped through the ground
// controller, and the return of a body that fell out of the level).
#include "platform/math.h"
#include "platform/object_ref.h"

namespace ww {
class Transform;
}

namespace wallward {

class Controller2D;

class EnemyMovement {
 public:
  float gravity = 35;
  float walkSpeed = 3;    // the kind's pace
  float moveSpeed = 0;    // this copy's pace: the kind's, spread by the march
  float speedFactor = 1;  // scales each step: the slowing poison, boosters, a won mini-game
  bool stopped = false;   // held by the level (a body at the gate, a paused stand)
  bool stunned = false;
  bool shocked = false;
  bool slowedByBooster = false;  // the slow booster holds it; speedFactor returns to 1 after
  ww::Vec2 knockBackForce;       // what a hit knocks a knock-back kind with

  ww::Ref<Controller2D> controller;
  ww::Vec3 velocity;
  ww::Vec2 direction{-1, 0};
  float velocityXSmoothing = 0;
  float targetVelocityX = 0;
  bool fallReturnArmed = true;  // a body that fell is brought back once per fall

  bool held() const { return stopped || stunned; }
  bool walkingStraight() const { return direction == ww::Vec2{-1, 0} || direction == ww::Vec2{1, 0}; }
  void TurnAround() { direction = -direction; }

  // One frame of the walk: the pace (a little lower at a raised time scale) unless the body
  // may not walk or is held, eased in, gravity, then the step through the controller.
  void Step(float dt, bool mayWalk, bool facingRight);
  // A body below the level's floor over no ground goes back above the wave's spawn point.
  void ReturnIfFallen(ww::Transform& body);
  // The slow booster (1 on, 0 off): holds a living body while on. True when it lets go.
  bool FollowSlowBooster(int booster, bool alive);
};

}  // namespace wallward
