/*
 * Gathers pushes for a 2D body between fixed steps and reports its pose from the transform. Forces
 * and impulses add up in separate totals that PhysicsWorld, a friend class, can reach, and
 * enabling or disabling the component adds it to or removes it from the current world.
 */
#include "platform/rigidbody.h"

#include <cmath>

#include "platform/physics.h"
#include "platform/physics_geometry.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace ww {

const EnumNames& NamesOf(RigidbodyType2D) {
  static const EnumNames n = {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}};
  return n;
}

// Copies the settings and velocities only. The slot and the gathered pushes keep their defaults,
// so a copy starts unregistered, with slot -1, and takes over no force.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      bodyType(o.bodyType),
      gravityScale(o.gravityScale),
      mass(o.mass),
      drag(o.drag),
      angularDrag(o.angularDrag),
      freezeRotation(o.freezeRotation),
      velocity(o.velocity),
      angularVelocity(o.angularVelocity) {}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
  if (mode == ForceMode2D::Impulse) impulse_ += f;
  else force_ += f;
}

void Rigidbody2D::AddRelativeForce(Vec2 f, ForceMode2D mode) {
  Affine2 w = Affine2::Of(transform());
  // Normalizing the axes keeps the object's scale out of the force: turned by 90 degrees, (2, 0)
  // becomes (0, 2) at any scale.
  Vec2 world = w.ax.Normalized() * f.x + w.ay.Normalized() * f.y;
  AddForce(world, mode);
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
  if (mode == ForceMode2D::Impulse) angularImpulse_ += t;
  else torque_ += t;
}

Vec2 Rigidbody2D::position() const {
  Vec3 p = transform().position();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  Vec2 ax = Affine2::Of(transform()).ax;
  // The angle comes from the world x axis, so it lies between -180 and 180 and full turns are
  // lost.
  return std::atan2(ax.y, ax.x) * kRad2Deg;
}

void Rigidbody2D::OnEnable() {
  if (auto* w = PhysicsWorld::Current()) w->AddBody(this);
}

void Rigidbody2D::OnDisable() {
  // Pushes not yet used are dropped, so they can't act when the body is enabled again.
  force_ = impulse_ = {};
  torque_ = angularImpulse_ = 0;
  if (auto* w = PhysicsWorld::Current()) w->RemoveBody(this);
}

WW_COMPONENT(Rigidbody2D) {
  t.OnePerObject()
      .Field("bodyType", &Rigidbody2D::bodyType)
      .Field("gravityScale", &Rigidbody2D::gravityScale)
      .Field("mass", &Rigidbody2D::mass)
      .Field("drag", &Rigidbody2D::drag)
      .Field("angularDrag", &Rigidbody2D::angularDrag)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation)
      .Field("velocity", &Rigidbody2D::velocity)
      .Field("angularVelocity", &Rigidbody2D::angularVelocity);
}

}  // namespace ww
