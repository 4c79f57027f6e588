#pragma once
// The big cannon ball of the big-ball booster. Each activation flings it from its
// rest position; it crushes the first enemy part it strikes (or explodes by itself
// 0.375 s after the launch), then goes back to rest, inactive, for the next use.
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/math.h"

namespace ww {
class Rigidbody2D;
}

namespace wallward {

class BigBallCannon : public ww::Component {
 public:
  int damageBomb = 500;
  ww::Ref<ww::Rigidbody2D> rig;
  ww::Ref<ww::GameObject> objExplosionEffect;  // pooled template
  bool isPlaySoundExplosion = false;
  ww::Vec3 initPos;
  bool isTimeToAutoExplosion = false;
  bool showTextDamage = true;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter2D(const ww::Collision2D& collision) override;
  // Enemy parts are trigger areas: entering one is a strike as well.
  void OnTriggerEnter2D(ww::Collider2D* other) override;

  // Explodes at `position` (once per launch) and returns to rest.
  void DestroyProjectile(ww::Vec2 position);
  ww::Routine WaitToExplodeBomb();

 private:
  void Launch();
  void Strike(ww::GameObject* part);
  ww::RoutineHandle autoExplosion_;
};

}  // namespace wallward
