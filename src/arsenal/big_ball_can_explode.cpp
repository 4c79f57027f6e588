/*
 * Watches a trigger area for enemy parts and sets two booster preferences to 1 when one enters;
 * nothing here sets them back. The entry also raises isMyCollider, which Update turns into a
 * one-second rest with the collider off. Once isGameEnd reads 1 the routines are stopped and
 * isStopCoroutine stays false, so OnEnable no longer rearms the area.
 */
#include "arsenal/big_ball_can_explode.h"

#include "arsenal/gun_and_special_targets.h"
#include "core/pref_keys.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/reflection.h"

namespace wallward {

// A rest cut short by a deactivation must not leave the area off for good.
void BigBallCanExplode::OnEnable() {
  if (isStopCoroutine)
    if (ww::Collider2D* area = myCollider.get()) area->SetEnabled(true);
}

void BigBallCanExplode::OnTriggerEnter2D(ww::Collider2D* other) {
  if (other && EnemyPartOf(other->gameObject()) != EnemyPartKind::Other) ToMyCollider();
}

void BigBallCanExplode::ToMyCollider() {
  // Only a flag, so parts entering before the next Update share one rest.
  isMyCollider = true;
  ww::prefs().SetInt(keys::BigBallCanExplode, 1);
  ww::prefs().SetInt(keys::GunAndSpecialExplode, 1);
}

void BigBallCanExplode::Update() {
  if (isMyCollider) {
    isMyCollider = false;
    // The old rest is stopped first, or its ending could switch the area back on in the middle of
    // the new one.
    if (myWaitToMyCollider) StopCoroutine(myWaitToMyCollider);
    myWaitToMyCollider = StartCoroutine(WaitToMyCollider());
  }
  if (ww::prefs().GetInt(keys::isGameEnd, 0) == 1 && isStopCoroutine) {
    isStopCoroutine = false;
    StopAllCoroutines();
  }
}

ww::Routine BigBallCanExplode::WaitToMyCollider() {
  if (ww::Collider2D* area = myCollider.get()) area->SetEnabled(false);
  co_await ww::WaitForSeconds(1.f);
  if (ww::Collider2D* area = myCollider.get()) area->SetEnabled(true);
}

WW_COMPONENT(BigBallCanExplode) {
  t.Field("myCollider", &BigBallCanExplode::myCollider).Op("ToMyCollider", &BigBallCanExplode::ToMyCollider);
}

}  // namespace wallward
