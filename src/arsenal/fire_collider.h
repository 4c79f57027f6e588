#pragma once
// The fire wall and, on an object named "PoisonCollider", the poison cloud: a trigger
// area that strikes every enemy part entering it, then rests a second (area off) and
// comes back on, striking again whatever is still inside.
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/math.h"

namespace ww {
class Collider2D;
}

namespace wallward {

class FireCollider : public ww::Component {
 public:
  ww::Ref<ww::Collider2D> fireCollider;
  int damageFire = 100;  // set at the start: 1000 in the dodge round, else 100
  int multiplyToPoison = 30;
  bool isFireCollider = false;
  bool isStopCoroutine = true;
  bool showTextDamage = true;
  ww::RoutineHandle myWaitToFireCollider;
  ww::Ref<ww::GameObject> enemyTransform;  // the last enemy struck
  ww::Vec2 myHealthBarOffset{0, 1.5f};

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(ww::Collider2D* other) override;

  // Strikes the enemy owning `collision`; false when it has none.
  bool TakeDamageFire(ww::Collider2D* collision);
  ww::Routine WaitToFireCollider();

  bool isPoisonCloud() const;
  // What one strike deals in this battle.
  int StrikeDamage() const;
};

}  // namespace wallward
