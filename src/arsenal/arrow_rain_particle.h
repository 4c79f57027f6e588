#pragma once
// Damage of the rain's particle arrows: every particle that hits an enemy body part
// deals a fixed damage to it. Sits on the particle system's own object.
#include "platform/component.h"
#include "platform/particle_system.h"

namespace wallward {

class ArrowRainParticle : public ww::Component, public ww::IParticleCollisionHandler {
 public:
  ww::Ref<ww::ParticleSystem> part;  // its own system when unset
  float damage = 10;

  void Awake() override;
  void OnParticleCollision(ww::GameObject* other) override;
};

}  // namespace wallward
