#include "core/combat.h"

#include <cstdint>

#include "platform/game_object.h"
#include "platform/reflection.h"

namespace wallward {

void GiveDamageToTarget::OnEnable() { isHit = false; }

void GiveDamageToTarget::HandleContact(ww::GameObject* other) {
  if (!other || other->isDestroyed()) return;
  if (isHit && !multipleDetect) return;
  if (other->layer < 0 || other->layer > 31 || (uint32_t(targetLayer) & (1u << other->layer)) == 0) return;
  if (Damage == 0) return;
  auto* receiver = other->GetComponent<ICanTakeDamage>();
  if (!receiver) return;
  ww::Vec3 p = transform().position();
  receiver->TakeDamage(float(Damage), ww::Vec2{0, 0}, ww::Vec2{p.x, p.y}, gameObject(), BODYPART::NONE, nullptr);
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
