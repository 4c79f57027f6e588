#pragma once
// The damage area of a gun ("GunFireCollider" or "GunEletricCollider"): in each
// window its gun opens, the first enemy part to enter is struck and the area closes.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"

namespace ww {
class Collider2D;
}

namespace wallward {

class GunAndSpecialCollider : public ww::Component {
 public:
  ww::Ref<ww::Collider2D> fireCollider;
  int myDamageExplode = 0;
  bool showTextDamage = true;
  ww::Ref<ww::GameObject> enemyTransform;  // the last enemy struck
  ww::Vec2 myHealthBarOffset{0, 1.5f};

  void OnTriggerEnter2D(ww::Collider2D* other) override;
  // Strikes the enemy owning `collision`; false when it has none.
  bool TakeDamageFire(ww::Collider2D* collision);
  // What one strike deals in this battle (0 for an area of neither gun).
  int StrikeDamage() const;
};

}  // namespace wallward
