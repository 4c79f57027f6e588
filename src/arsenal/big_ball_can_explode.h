#pragma once
// The big ball's reach sensor: while enemy parts come into its area it permits the
// big-ball booster and the fire and lightning guns ("BigBallCanExplode" and
// "GunAndSpecialExplode" = 1). After each report the area rests a second and comes
// back on, so enemies still inside are reported again.
#include "platform/component.h"
#include "platform/coroutine.h"

namespace ww {
class Collider2D;
}

namespace wallward {

class BigBallCanExplode : public ww::Component {
 public:
  bool isMyCollider = false;
  bool isStopCoroutine = true;
  ww::Ref<ww::Collider2D> myCollider;
  ww::RoutineHandle myWaitToMyCollider;

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter2D(ww::Collider2D* other) override;

  void ToMyCollider();
  ww::Routine WaitToMyCollider();
};

}  // namespace wallward
