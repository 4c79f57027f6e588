/*
 * Watches the object's x each frame and, once it is at or left of gateX, shows the effect and
 * switches the object off. The entered flag holds until the object is enabled again.
 */
#include "enemies/enemy_leaves_at_gate.h"

#include "core/object_pool.h"
#include "enemies/smart_enemy_grounded.h"
#include "platform/reflection.h"

namespace wallward {

void EnemyLeavesAtGate::Update() {
  if (entered || transform().position().x > gateX) return;
  auto* e = gameObject()->GetComponent<SmartEnemyGrounded>();
  // A dying enemy at the gate must not count as having entered.
  if (e && (e->currentHealth <= 0 || e->enemyState == ENEMYSTATE::DEATH)) return;
  entered = true;
  if (enterFX)
    if (ww::GameObject* fx = SpawnSystemHelper::GetNextObject(enterFX.get(), true))
      fx->transform().setPosition(transform().position());
  gameObject()->SetActive(false);
}

WW_COMPONENT(EnemyLeavesAtGate) {
  t.Field("gateX", &EnemyLeavesAtGate::gateX)
      .Field("enterFX", &EnemyLeavesAtGate::enterFX)
      .Field("entered", &EnemyLeavesAtGate::entered);
}

}  // namespace wallward
