/*
 * Runs one arrow volley at a time as a coroutine that switches two particle emitters on and off.
 * Shoot starts ShootingCo, which holds isShooting true for the whole volley. Update watches that
 * flag to start the rain sounds, and reads the isGameEnd preference to cut everything short.
 */
#include "arsenal/arrow_rain_controller.h"

#include "core/pref_keys.h"
#include "platform/engine.h"
#include "platform/particle_system.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
void Emission(const ww::Ref<ww::ParticleSystem>& fx, bool on) {
  if (ww::ParticleSystem* p = fx.get()) p->SetEmissionEnabled(on);
}
}  // namespace

void ArrowRainController::Awake() {
  Instance = this;
  Emission(beginFX, false);
  Emission(endFX, false);
}

void ArrowRainController::OnDestroy() {
  // Another controller may have taken Instance over by now, so only the current holder clears it.
  if (Instance.get() == this) Instance = nullptr;
}

void ArrowRainController::Update() {
  if (ww::prefs().GetInt(keys::isGameEnd, 0) == 1) {
    // isStopRain lets this cleanup run once. StopAllCoroutines keeps ShootingCo from reaching its
    // own last steps, so the emitters and isShooting are reset by hand.
    if (isStopRain) {
      isStopRain = false;
      Emission(beginFX, false);
      Emission(endFX, false);
      isShooting = false;
      StopAllCoroutines();
    }
    return;
  }
  if (isShooting && canPlaySound) StartCoroutine(waitToSoundRainArow());
}

void ArrowRainController::Shoot() {
  // Once the battle is over the rain stays stopped.
  if (isShooting || ww::prefs().GetInt(keys::isGameEnd, 0) != 0) return;
  StartCoroutine(ShootingCo());
}

ww::Routine ArrowRainController::ShootingCo() {
  isShooting = true;
  lastTimeShot = ww::Time::time();
  Emission(beginFX, true);
  co_await ww::WaitForSeconds(2.5f);
  Emission(endFX, true);
  // With timer at 5 the rising arrows stop at 2.5 + 4 = 6.5 s and the falling ones at 7.5 s. A
  // timer under 1 would make this wait negative.
  co_await ww::WaitForSeconds(timer - 1.f);
  Emission(beginFX, false);
  co_await ww::WaitForSeconds(1.f);
  Emission(endFX, false);
  isShooting = false;
}

ww::Routine ArrowRainController::waitToSoundRainArow() {
  if (!canPlaySound) co_return;
  // Closed before the wait, so Update can't start a second sound meanwhile; with no sounds listed
  // the gate still cycles, silently.
  canPlaySound = false;
  if (!soundShoot.empty())
    SoundManager::PlaySfx(soundShoot[size_t(ww::random().Range(0, int(soundShoot.size())))], 0.3f);
  co_await ww::WaitForSeconds(0.1f);
  canPlaySound = true;
}

WW_COMPONENT(ArrowRainController) {
  t.Field("price", &ArrowRainController::price)
      .Field("timer", &ArrowRainController::timer)
      .Field("rate", &ArrowRainController::rate)
      .Field("beginFX", &ArrowRainController::beginFX)
      .Field("endFX", &ArrowRainController::endFX)
      .Field("soundShoot", &ArrowRainController::soundShoot)
      .Op("Shoot", &ArrowRainController::Shoot);
}

}  // namespace wallward
