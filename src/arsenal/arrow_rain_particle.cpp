/*
 * Turns a particle collision into a fixed-damage hit on the struck object's ICanTakeDamageBodyPart
 * and ignores objects without one. The particle system's object is passed as the source, with its
 * own position rather than the single particle's.
 */
#include "arsenal/arrow_rain_particle.h"

#include "core/combat.h"
#include "platform/game_object.h"
#include "platform/reflection.h"

namespace wallward {

void ArrowRainParticle::Awake() {
  if (!part) part = gameObject()->GetComponent<ww::ParticleSystem>();
}

void ArrowRainParticle::OnParticleCollision(ww::GameObject* other) {
  if (!other) return;
  auto* zone = other->GetComponent<ICanTakeDamageBodyPart>();
  if (!zone) return;
  ww::GameObject* source = part ? part->gameObject() : gameObject();
  zone->TakeDamage(damage, {0, 0}, ww::Vec2(source->transform().position()), source, nullptr, 0, 0, 0);
}

WW_COMPONENT(ArrowRainParticle) {
  t.Field("part", &ArrowRainParticle::part).Field("damage", &ArrowRainParticle::damage);
}

}  // namespace wallward
