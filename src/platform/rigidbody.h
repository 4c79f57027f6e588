#pragma once
// A 2D body. Its fields are the body's state: the world reads them before each
// fixed step (so writes take effect at the next step) and writes the simulated
// velocity back after it; the simulated pose is written to the transform, and a
// transform moved by game code moves the body. Angles are degrees.
#include "platform/component.h"
#include "platform/game_object.h"  // before reflection.h, which needs it complete
#include "platform/math.h"
#include "platform/reflection.h"

namespace ww {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
const EnumNames& NamesOf(RigidbodyType2D);

enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1;
  float mass = 1;  // the body's whole mass, whatever its colliders' sizes
  float drag = 0;  // linear damping
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  Vec2 velocity{};            // world units per second
  float angularVelocity = 0;  // degrees per second, counter-clockwise

  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& o);

  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  // On: kinematic (no gravity, no pushes). Off: dynamic.
  void setIsKinematic(bool on) { bodyType = on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }

  // Forces act through the whole next fixed step; impulses change velocity at once
  // when that step starts. A relative force is in the body's own axes as the
  // transform stands at the call.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  Vec2 position() const;   // world position of the object
  float rotation() const;  // degrees about z

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  int slot_ = -1;
  Vec2 force_{}, impulse_{};
  float torque_ = 0, angularImpulse_ = 0;
};

}  // namespace ww
