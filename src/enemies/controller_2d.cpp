/*
 * Moves a box by a requested displacement after trimming it against what its rays hit. Move
 * measures the box once, clears the last collision flags, bends the displacement down a slope,
 * trims it sideways, then vertically, probes the ground ahead and only then translates. The
 * helpers change the same velocity in place and leave their findings in `collisions`, so their
 * order matters: the vertical pass relies on the x that the horizontal pass has settled. Callers
 * read `collisions` and `isWall` after Move, and they describe that move alone, apart from the
 * facing, the last slope angle and the drop-through flag.
 */
#include "enemies/controller_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace wallward {

using ww::Vec2;
using ww::Vec3;

namespace {
// Zero counts as positive, so a direction taken from it is 1 or -1 and a ray built from it has a
// length.
float Sign(float v) { return v >= 0 ? 1.f : -1.f; }
float Tan(float deg) { return std::tan(deg * ww::kDeg2Rad); }
float Sin(float deg) { return std::sin(deg * ww::kDeg2Rad); }
float Cos(float deg) { return std::cos(deg * ww::kDeg2Rad); }
}  // namespace

// ---- RaycastController ----

void RaycastController::Awake() {
  if (!boxcollider) boxcollider = gameObject()->GetComponent<ww::BoxCollider2D>();
  if (disableBoxColliderOnStart && boxcollider) boxcollider->SetEnabled(false);
}

void RaycastController::Start() { CalculateRaySpacing(); }

// Rays start a skin width (0.015) inside the box, so a surface the box touches is still met at a
// positive distance. This is why the hit distances below have skinWidth taken off before they
// become movement.
ww::Bounds RaycastController::ShrunkBounds() const {
  ww::Bounds b;
  if (boxcollider) {
    b = boxcollider->bounds();
  } else {
    // Without a box the body is a point at its position.
    Vec3 p = transform().position();
    b.min = b.max = Vec2{p.x, p.y};
  }
  b.Expand(skinWidth * -2);
  // A box thinner than the skin must not turn inside out.
  if (b.min.x > b.max.x) b.min.x = b.max.x = (b.min.x + b.max.x) * 0.5f;
  if (b.min.y > b.max.y) b.min.y = b.max.y = (b.min.y + b.max.y) * 0.5f;
  return b;
}

void RaycastController::UpdateRaycastOrigins() { UpdateRaycastOrigins(ShrunkBounds()); }

void RaycastController::UpdateRaycastOrigins(const ww::Bounds& b) {
  raycastOrigins.bottomLeft = {b.min.x, b.min.y};
  raycastOrigins.bottomRight = {b.max.x, b.min.y};
  raycastOrigins.topLeft = {b.min.x, b.max.y};
  raycastOrigins.topRight = {b.max.x, b.max.y};
}

void RaycastController::CalculateRaySpacing() { CalculateRaySpacing(ShrunkBounds()); }

void RaycastController::CalculateRaySpacing(const ww::Bounds& b) {
  // Two rays are the least that cover both edges, and they keep the divisors below at 1 or more. A
  // shrunk box 0.9 high with 4 rays gets a spacing of 0.3.
  horizontalRayCount = std::max(horizontalRayCount, 2);
  verticalRayCount = std::max(verticalRayCount, 2);
  horizontalRaySpacing = b.size().y / float(horizontalRayCount - 1);
  verticalRaySpacing = b.size().x / float(verticalRayCount - 1);
}

ww::RaycastHit2D RaycastController::Cast(Vec2 origin, Vec2 direction, float distance) {
  ++raysCast;
  return ww::Physics2D::Raycast(origin, direction, distance, collisionMask);
}

WW_COMPONENT(RaycastController) {
  t.Field("collisionMask", &RaycastController::collisionMask)
      .Field("horizontalRayCount", &RaycastController::horizontalRayCount)
      .Field("verticalRayCount", &RaycastController::verticalRayCount, ww::Limits<int>{2, 64})
      .Field("boxcollider", &RaycastController::boxcollider)
      .Field("disableBoxColliderOnStart", &RaycastController::disableBoxColliderOnStart);
}

// ---- Controller2D ----

void Controller2D::Start() {
  RaycastController::Start();
  collisions.faceDir = 1;
}

void Controller2D::Move(Vec3 velocity, bool standingOnPlatform, bool facingRight, bool /*ignoreCheckGroundAhead*/) {
  // Set before the shared Move, whose ground probe uses the facing when the body stands still. The
  // zero input means this form does not ask to drop through a platform.
  isFacingRight = facingRight;
  Move(velocity, Vec2{0, 0}, standingOnPlatform);
}

// The velocity is the displacement of this step, already multiplied by time: it is passed to
// Translate as it stands.
void Controller2D::Move(Vec3 velocity, Vec2 input, bool standingOnPlatform) {
  raysCast = 0;
  const ww::Bounds box = ShrunkBounds();
  CalculateRaySpacing(box);
  UpdateRaycastOrigins(box);
  // Reset hands the last slope angle on to slopeAngleOld, so it has to run once per move and
  // before any slope test.
  collisions.Reset();
  collisions.velocityOld = velocity;
  playerInput = input;

  // A step with no sideways part keeps the last direction, so the horizontal rays still watch the
  // side the body faced.
  if (velocity.x != 0) collisions.faceDir = int(Sign(velocity.x));
  if (velocity.y < 0) DescendSlope(velocity);
  if (HandlePhysic) {
    HorizontalCollisions(velocity);
    if (velocity.y != 0) VerticalCollisions(velocity);
  }
  CheckGroundedAhead(velocity);
  transform().Translate(velocity);
  // Comes after Reset and the vertical pass, which would otherwise report a body carried by a
  // platform as airborne.
  if (standingOnPlatform) collisions.below = true;
}

void Controller2D::HorizontalCollisions(Vec3& velocity) {
  const float dirX = float(collisions.faceDir);
  float rayLength = std::fabs(velocity.x) + skinWidth;
  // A step shorter than the skin would give rays that barely leave the box; 0.075 lets a body at
  // rest still notice a wall beside it.
  if (std::fabs(velocity.x) < skinWidth) rayLength = 0.075f;
  isWall = false;
  const Vec3 up3 = transform().up();
  const Vec2 up{up3.x, up3.y};

  // The rays lie in the box of the first and the last one; where nothing reaches into it
  // (a walk over open flat ground), all of them miss.
  if (horizontalRayCount > 0) {
    const Vec2 base = (dirX == -1) ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    const Vec2 a = base, b = base + up * (horizontalRaySpacing * float(horizontalRayCount - 1));
    const Vec2 reach = Vec2{dirX, 0} * rayLength;
    const Vec2 lo{std::min({a.x, b.x, a.x + reach.x, b.x + reach.x}), std::min({a.y, b.y})};
    const Vec2 hi{std::max({a.x, b.x, a.x + reach.x, b.x + reach.x}), std::max({a.y, b.y})};
    // Leaving here gives what a full set of misses would: the side flags were cleared by Reset and
    // isWall just above.
    if (!ww::Physics2D::MayTouchBox(lo, hi, collisionMask)) return;
  }

  for (int i = 0; i < horizontalRayCount; ++i) {
    Vec2 origin = (dirX == -1) ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    origin += up * (horizontalRaySpacing * float(i));
    ww::RaycastHit2D hit = Cast(origin, Vec2{dirX, 0}, rayLength);
    // At distance 0 the ray began inside a collider; there is no gap to measure, so the hit must
    // not trim the step.
    if (!hit || hit.distance == 0) continue;

    float angle = Vec2::Angle(hit.normal, up);
    if (angle > 85 && angle < 95) isWall = true;

    // Only the lowest ray may start a climb; a slope met higher up is handled by the blocking
    // branch.
    if (i == 0 && angle <= maxClimbAngle) {
      // At the foot of a dip the body was going down and now meets a rise. The descent has already
      // altered x and y, so the requested step is put back before it is bent upward.
      if (collisions.descendingSlope) {
        collisions.descendingSlope = false;
        velocity = collisions.velocityOld;
      }
      float d = 0;
      // On a new slope the gap up to its foot is walked flat and only the rest climbs. With x 0.1
      // and a hit at 0.045, d is 0.03: 0.07 climbs, then 0.03 is added back.
      if (angle != collisions.slopeAngleOld) {
        d = hit.distance - skinWidth;
        velocity.x -= d * dirX;
      }
      ClimbSlope(velocity, angle);
      velocity.x += d * dirX;
    }

    if (!collisions.climbingSlope || angle > maxClimbAngle) {
      velocity.x = (hit.distance - skinWidth) * dirX;
      // Later rays reach only as far as this hit, so a farther wall cannot lengthen the step
      // again.
      rayLength = hit.distance;
      // The wall has shortened x, so the rise is worked out anew; otherwise the body would lift
      // off the slope.
      if (collisions.climbingSlope) velocity.y = Tan(collisions.slopeAngle) * std::fabs(velocity.x);
      collisions.left = dirX == -1;
      collisions.right = dirX == 1;
      collisions.ClosestHit = hit;
    }
  }
}

// Treats |x| as the distance along the slope: 0.1 at 30 degrees becomes about 0.087 across and
// 0.05 up. A y already above that rise is a jump and is left alone. `below` is set here because
// the vertical rays then point upward and cannot find the floor.
void Controller2D::ClimbSlope(Vec3& velocity, float slopeAngle) {
  float m = std::fabs(velocity.x);
  float climbY = Sin(slopeAngle) * m;
  if (velocity.y <= climbY) {
    velocity.y = climbY;
    velocity.x = Cos(slopeAngle) * m * Sign(velocity.x);
    collisions.below = true;
    collisions.climbingSlope = true;
    collisions.slopeAngle = slopeAngle;
  }
}

// Looks down from the trailing corner, the last to leave the higher ground. The slope must face
// the way of travel and lie within the drop of this step: at 45 degrees, a step of 0.1 allows a
// gap of 0.1 beyond the skin.
void Controller2D::DescendSlope(Vec3& velocity) {
  float dirX = Sign(velocity.x);
  Vec2 origin = (dirX == -1) ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
  ww::RaycastHit2D hit = Cast(origin, Vec2{0, -1}, ww::Physics2D::Infinity);
  if (!hit) return;
  float angle = Vec2::Angle(hit.normal, Vec2{0, 1});
  if (angle != 0 && angle <= maxDescendAngle && Sign(hit.normal.x) == dirX &&
      hit.distance - skinWidth <= Tan(angle) * std::fabs(velocity.x)) {
    float m = std::fabs(velocity.x);
    velocity.x = Cos(angle) * m * Sign(velocity.x);
    velocity.y -= Sin(angle) * m;
    collisions.slopeAngle = angle;
    collisions.descendingSlope = true;
    collisions.below = true;
  }
}

void Controller2D::VerticalCollisions(Vec3& velocity) {
  const float dirY = Sign(velocity.y);
  float rayLength = std::fabs(velocity.y) + skinWidth;
  const bool upwardForBody = inverseGravity ? dirY == -1 : dirY == 1;

  for (int i = 0; i < verticalRayCount; ++i) {
    Vec2 origin = (dirY == -1) ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
    // Shifted by the trimmed x, so the rays test the floor or ceiling where the body will be after
    // the sideways part.
    origin += Vec2{1, 0} * (verticalRaySpacing * float(i) + velocity.x);
    ww::RaycastHit2D hit = Cast(origin, Vec2{0, dirY}, rayLength);
    if (!hit) continue;

    if (hit.collider->CompareTag("Through") || (hit.gameObject && hit.gameObject->CompareTag("Through"))) {
      // A one-way platform is ignored when the body rises, starts inside it or is already dropping
      // through.
      if (upwardForBody || hit.distance == 0 || collisions.fallingThroughPlatform) continue;
      // Input of exactly -1 opens platforms for 0.2 seconds; the flag outlives Reset, so the drop
      // lasts over several moves.
      if (playerInput.y == -1) {
        collisions.fallingThroughPlatform = true;
        Invoke([this] { ResetFallingThroughPlatform(); }, 0.2f);
        continue;
      }
    }

    // A hit at 0.025 below allows a step of -0.01; one at 0.005, closer than the skin, pushes the
    // body up by 0.01.
    velocity.y = (hit.distance - skinWidth) * dirY;
    rayLength = hit.distance;
    // A ceiling cut the rise, so x shrinks to match and the body stays on the slope line.
    if (collisions.climbingSlope) velocity.x = velocity.y / Tan(collisions.slopeAngle) * Sign(velocity.x);

    bool down = dirY == -1, upward = dirY == 1;
    if (inverseGravity) std::swap(down, upward);
    collisions.below = down;
    collisions.above = upward;
    collisions.ClosestHit = hit;
    collisions.hitBelowObj = nullptr;
    collisions.hitAboveObj = nullptr;
    if (dirY == -1) collisions.hitBelowObj = hit.gameObject;
    if (dirY == 1) collisions.hitAboveObj = hit.gameObject;
  }

  if (collisions.climbingSlope) {
    // The slope may change within this move: look along the climb once more.
    float dirX = Sign(velocity.x);
    const Vec3 up3 = transform().up();
    Vec2 origin = (dirX == -1) ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    origin += Vec2{up3.x, up3.y} * velocity.y;
    float len = std::fabs(velocity.x) + skinWidth;
    ww::RaycastHit2D hit = Cast(origin, Vec2{dirX, 0}, len);
    if (hit) {
      float angle = Vec2::Angle(hit.normal, Vec2{up3.x, up3.y});
      // The new angle is stored so that the next move, seeing it as slopeAngleOld, does not take
      // the approach gap off again.
      if (angle != collisions.slopeAngle) {
        velocity.x = (hit.distance - skinWidth) * dirX;
        collisions.slopeAngle = angle;
      }
    }
  }
}

// Probes down from the leading lower corner, where the box stood before this step. It reports a
// ledge through isGrounedAhead and leaves the velocity alone; stopping there is up to the caller.
bool Controller2D::CheckGroundedAhead(Vec3 velocity) {
  Vec2 origin;
  if (velocity.x == 0) origin = isFacingRight ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
  else origin = collisions.faceDir == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
  ww::RaycastHit2D hit = Cast(origin, Vec2{0, -1}, checkGroundAheadLength);
  if (hit) collisions.isGrounedAhead = true;
  return bool(hit);
}

WW_COMPONENT(Controller2D) {
  t.Inherit<RaycastController>()
      .Field("maxClimbAngle", &Controller2D::maxClimbAngle)
      .Field("maxDescendAngle", &Controller2D::maxDescendAngle)
      .Field("checkGroundAheadLength", &Controller2D::checkGroundAheadLength)
      .Field("HandlePhysic", &Controller2D::HandlePhysic)
      .Field("inverseGravity", &Controller2D::inverseGravity)
      .Op("ResetFallingThroughPlatform", &Controller2D::ResetFallingThroughPlatform);
}

}  // namespace wallward
