/*
 * Adapts SmartEnemyGrounded to IArsenalTarget. ArsenalTargetOn attaches an adapter the first time
 * it meets a grounded enemy, and later calls find that same component. The methods read and write
 * the enemy directly, keeping no copies, and fall back to zero or empty values when the reference
 * is empty.
 */
#include "arsenal/grounded_enemy_target.h"

#include "enemies/smart_enemy_grounded.h"
#include "platform/game_object.h"
#include "platform/reflection.h"

namespace wallward {

namespace {
// The getters return references, so their fallbacks need objects that outlive the call.
const std::vector<std::string> kNoSounds;
const std::string kNoName;
}  // namespace

int GroundedEnemyTarget::TargetCurrentHealth() const { return enemy ? enemy->currentHealth : 0; }

// The copy's name as the enemy keeps it from its start; before that, the object's own.
const std::string& GroundedEnemyTarget::TargetName() const {
  const SmartEnemyGrounded* e = enemy.get();
  if (!e) return kNoName;
  return e->nameEnemy.empty() ? e->gameObject()->name : e->nameEnemy;
}

ww::Vec2 GroundedEnemyTarget::TargetHealthBarOffset() const { return enemy ? enemy->healthBarOffset : ww::Vec2{}; }
float GroundedEnemyTarget::TargetVelocityX() const { return enemy ? enemy->targetVelocityX : 0.f; }
float GroundedEnemyTarget::TargetMultipleSpeed() const { return enemy ? enemy->multipleSpeed : 0.f; }

void GroundedEnemyTarget::SetTargetMultipleSpeed(float v) {
  if (auto* e = enemy.get()) e->multipleSpeed = v;
}

void GroundedEnemyTarget::CheckDamagePerFrame(float damage) {
  if (auto* e = enemy.get()) e->CheckDamagePerFrame(damage);
}

const std::vector<std::string>& GroundedEnemyTarget::TargetHitSounds() const {
  return enemy ? enemy->soundHit : kNoSounds;
}
float GroundedEnemyTarget::TargetHitSoundVolume() const { return enemy ? enemy->soundHitVol : 0.f; }

IArsenalTarget* ArsenalTargetOn(ww::GameObject* object) {
  if (!object) return nullptr;
  // Must come first: the adapter is itself an IArsenalTarget, so this finds an earlier one and
  // keeps a second from being added.
  if (auto* t = object->GetComponent<IArsenalTarget>()) return t;
  auto* grounded = object->GetComponent<SmartEnemyGrounded>();
  if (!grounded) return nullptr;
  auto* adapter = object->AddComponent<GroundedEnemyTarget>();
  // Linked before the adapter is handed out; without it the getters would give only fallbacks,
  // such as 0 health.
  adapter->enemy = grounded;
  return adapter;
}

IArsenalTarget* ArsenalTargetInParent(ww::GameObject* object) {
  // The adapter lands on the ancestor that carries the enemy, not on the child the search started
  // from.
  for (ww::GameObject* o = object; o; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
    if (IArsenalTarget* t = ArsenalTargetOn(o)) return t;
  return nullptr;
}

WW_COMPONENT(GroundedEnemyTarget) { t.Field("enemy", &GroundedEnemyTarget::enemy); }

}  // namespace wallward
