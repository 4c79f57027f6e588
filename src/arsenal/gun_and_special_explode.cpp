/*
 * Runs a gun's attack as a timed coroutine that Update starts and ResetCycle ends. Update reads
 * the linked archer's ThereIsEnemy and two prefs each frame, and isExplode is the gate between
 * them: it closes when a cycle starts and opens again in ResetCycle, so cycles do not overlap.
 * Without an archer nothing starts.
 */
#include "arsenal/gun_and_special_explode.h"

#include "arsenal/player_archer.h"
#include "core/pref_keys.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/reflection.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
void PlayGunSound(bool fire) {
  if (SoundManager* s = SoundManager::Instance.get())
    SoundManager::PlaySfx(fire ? s->soundGunFire : s->soundGunEletric, fire ? 1.0f : 0.5f);
}
}  // namespace

// A cycle cut short by a deactivation would leave the gun waiting for good.
void GunAndSpecialExplode::OnEnable() {
  if (isStopCoroutine) ResetCycle();
}

void GunAndSpecialExplode::Update() {
  const Player_Archer* a = archer.get();
  if (!a) return;
  const int ended = ww::prefs().GetInt(keys::isGameEnd, 0);
  // Once the game has ended and no enemy is seen, this stops the coroutines a single time: nothing
  // here sets isStopCoroutine back to true.
  if (!a->ThereIsEnemy && isStopCoroutine && ended == 1) {
    isStopCoroutine = false;
    StopAllCoroutines();
    return;
  }
  if (isExplode && ww::prefs().GetInt(keys::GunAndSpecialExplode, 0) == 1 && a->ThereIsEnemy && ended == 0) {
    // Closed before the coroutine starts, or the next frame would start a second cycle.
    isExplode = false;
    if (myWaitToExplode) StopCoroutine(myWaitToExplode);
    myWaitToExplode = StartCoroutine(WaitToExplode());
  }
}

void GunAndSpecialExplode::OpenArea() {
  if (ww::Collider2D* area = explodeCollider.get()) area->SetEnabled(true);
}

ww::Routine GunAndSpecialExplode::WaitToExplode() {
  const std::string& name = gameObject()->name;
  // The object's name picks the timing. The waits add up to 2.25 + 1.5 + 0.2 + 4.05 = 8 seconds
  // here and 2 + 0.25 + 1.75 = 4 seconds for the other gun.
  if (name == "GunFire") {
    co_await ww::WaitForSeconds(2.25f);
    if (objGun) objGun->SetActive(true);
    if (isPlaySoundGunFire) {
      isPlaySoundGunFire = false;
      PlayGunSound(true);
    }
    co_await ww::WaitForSeconds(1.5f);
    OpenArea();
    co_await ww::WaitForSeconds(0.2f);
    OpenArea();  // a strike in the first window closed it: one more chance
    co_await ww::WaitForSeconds(4.05f);
  } else if (name == "GunEletric") {
    co_await ww::WaitForSeconds(2.0f);
    if (objGun) objGun->SetActive(true);
    if (isPlaySoundGunEletric) {
      isPlaySoundGunEletric = false;
      PlayGunSound(false);
    }
    co_await ww::WaitForSeconds(0.25f);
    OpenArea();
    co_await ww::WaitForSeconds(1.75f);
  }
  // An object with neither name gets here without waiting.
  ResetCycle();
}

void GunAndSpecialExplode::ResetCycle() {
  if (objGun) objGun->SetActive(false);
  if (ww::Collider2D* area = explodeCollider.get()) area->SetEnabled(false);
  isExplode = true;
  isPlaySoundGunFire = true;
  isPlaySoundGunEletric = true;
}

WW_COMPONENT(GunAndSpecialExplode) {
  t.Field("objGun", &GunAndSpecialExplode::objGun)
      .Field("explodeCollider", &GunAndSpecialExplode::explodeCollider)
      .Field("archer", &GunAndSpecialExplode::archer);
}

}  // namespace wallward
