#pragma once
// Box mover without a physics body: short rays from the edges of the box shorten
// each requested displacement so that the box stops at walls, floors and ceilings,
// walks up and down slopes, and passes upward through one-way platforms.
#include <cstdint>

#include "platform/collider.h"
#include "platform/component.h"
#include "platform/layers.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/physics.h"

namespace wallward {

struct RaycastOrigins {
  ww::Vec2 topLeft, topRight, bottomLeft, bottomRight;
};

class RaycastController : public ww::Component {
 public:
  static constexpr float skinWidth = 0.015f;

  ww::LayerMask collisionMask;
  int horizontalRayCount = 4;
  int verticalRayCount = 4;
  float horizontalRaySpacing = 0;
  float verticalRaySpacing = 0;
  ww::Ref<ww::BoxCollider2D> boxcollider;
  bool disableBoxColliderOnStart = false;
  RaycastOrigins raycastOrigins;

  void Awake() override;
  void Start() override;

  void UpdateRaycastOrigins();
  void CalculateRaySpacing();

  // Rays cast since the counter was last cleared (each Move clears it).
  int raysCast = 0;

 protected:
  ww::Bounds ShrunkBounds() const;
  // The same from bounds already shrunk (a move needs them twice and the box is costly to ask).
  void UpdateRaycastOrigins(const ww::Bounds& b);
  void CalculateRaySpacing(const ww::Bounds& b);
  ww::RaycastHit2D Cast(ww::Vec2 origin, ww::Vec2 direction, float distance);
};

struct CollisionInfo {
  bool above = false, below = false;
  bool left = false, right = false;
  ww::RaycastHit2D ClosestHit;
  ww::Ref<ww::GameObject> hitBelowObj;
  ww::Ref<ww::GameObject> hitAboveObj;
  bool isGrounedAhead = false;
  bool climbingSlope = false;
  bool descendingSlope = false;
  float slopeAngle = 0, slopeAngleOld = 0;
  ww::Vec3 velocityOld;
  int faceDir = 1;
  bool fallingThroughPlatform = false;

  void Reset() {
    above = below = false;
    left = right = false;
    isGrounedAhead = false;
    climbingSlope = descendingSlope = false;
    slopeAngleOld = slopeAngle;
    slopeAngle = 0;
  }
};

class Controller2D : public RaycastController {
 public:
  float maxClimbAngle = 80;
  float maxDescendAngle = 80;
  float checkGroundAheadLength = 0.35f;
  CollisionInfo collisions;
  ww::Vec2 playerInput;
  bool HandlePhysic = true;
  bool inverseGravity = false;
  bool isFacingRight = false;
  bool isWall = false;

  void Start() override;

  // The enemy's form: remembers the facing, no steering input.
  void Move(ww::Vec3 velocity, bool standingOnPlatform, bool facingRight, bool ignoreCheckGroundAhead);
  void Move(ww::Vec3 velocity, ww::Vec2 input, bool standingOnPlatform = false);
  bool CheckGroundedAhead(ww::Vec3 velocity);
  void ResetFallingThroughPlatform() { collisions.fallingThroughPlatform = false; }

 private:
  void HorizontalCollisions(ww::Vec3& velocity);
  void VerticalCollisions(ww::Vec3& velocity);
  void ClimbSlope(ww::Vec3& velocity, float slopeAngle);
  void DescendSlope(ww::Vec3& velocity);
};

}  // namespace wallward
