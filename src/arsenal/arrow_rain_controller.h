#pragma once
// The arrow rain: a timed volley of particle arrows over the battlefield. The rising
// arrows start at once, the falling ones 2.5 s later; the rising stop after the
// volley's time, the falling one second after that. A rain sound plays at most
// every 0.1 s while it lasts. The battle's end stops it for good.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/coroutine.h"

namespace ww {
class ParticleSystem;
}

namespace wallward {

class ArrowRainController : public ww::Component {
 public:
  static inline ww::Ref<ArrowRainController> Instance;

  int price = 100;  // kept for data; the rain costs nothing here
  float timer = 5.0f;
  float rate = 20;  // kept for data
  ww::Ref<ww::ParticleSystem> beginFX;
  ww::Ref<ww::ParticleSystem> endFX;
  float lastTimeShot = -999;
  bool isShooting = false;
  std::vector<std::string> soundShoot;
  bool canPlaySound = true;
  bool isStopRain = true;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Starts a volley unless one runs (or the battle is over).
  void Shoot();
  ww::Routine ShootingCo();
  ww::Routine waitToSoundRainArow();

 private:
  void SetEmission(bool begin, bool end);
};

}  // namespace wallward
