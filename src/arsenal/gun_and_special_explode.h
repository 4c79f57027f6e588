#pragma once
// The fire gun (object "GunFire") and the lightning gun ("GunEletric"): while enemies
// are in reach and the archers see one, each cycle shows the gun, plays its sound and
// opens its damage area for a short window, then rests until the cycle ends.
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"

namespace ww {
class Collider2D;
}

namespace wallward {

class Player_Archer;

class GunAndSpecialExplode : public ww::Component {
 public:
  bool isExplode = true;
  bool isStopCoroutine = true;
  ww::Ref<ww::GameObject> objGun;
  ww::Ref<ww::Collider2D> explodeCollider;
  bool isPlaySoundGunFire = true;
  bool isPlaySoundGunEletric = true;
  ww::Ref<Player_Archer> archer;
  ww::RoutineHandle myWaitToExplode;

  void OnEnable() override;
  void Update() override;
  ww::Routine WaitToExplode();

 private:
  void ResetCycle();
  void OpenArea();
};

}  // namespace wallward
