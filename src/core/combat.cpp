/*
 * Deals contact damage: a contact that passes the hit latch, layer and non-zero damage checks goes
 * to the object's ICanTakeDamage, and enabling the component clears the latch.
 */
#include "core/combat.h"

#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/reflection.h"

namespace wallward {

void GiveDamageToTarget::OnEnable() { isHit = false; }

void GiveDamageToTarget::OnTriggerEnter2D(ww::Collider2D* other) {
  if (other) HandleContact(other->gameObject());
}

void GiveDamageToTarget::HandleContact(ww::GameObject* other) {
  if (!other || other->isDestroyed()) return;
  if (isHit && !multipleDetect) return;
  if (!targetLayer.Contains(other->layer)) return;
  if (Damage == 0) return;
  auto* receiver = other->GetComponent<ICanTakeDamage>();
  if (!receiver) return;
  ww::Vec3 p = transform().position();
  // The hit point is this object's own position, not the point of contact.
  receiver->TakeDamage(float(Damage), ww::Vec2{0, 0}, ww::Vec2{p.x, p.y}, gameObject(), BODYPART::NONE, nullptr);
  // Set only after a delivered hit, so a contact refused above does not use up the single hit.
  isHit = true;
}

WW_COMPONENT(GiveDamageToTarget) {
  t.Field("Damage", &GiveDamageToTarget::Damage)
      .Field("targetLayer", &GiveDamageToTarget::targetLayer)
      .Field("multipleDetect", &GiveDamageToTarget::multipleDetect)
      .Field("isHit", &GiveDamageToTarget::isHit);
}

WW_COMPONENT(Character) {}

}  // namespace wallward
