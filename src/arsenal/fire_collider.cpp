/*
 * Damages enemies whose parts enter a trigger area and rests the area between strikes. A contact
 * goes through TakeDamageFire, which deals StrikeDamage, remembers the enemy for the number shown
 * and raises isFireCollider; the next Update then starts the one-second rest. When isGameEnd reads
 * 1 the routines and the fire sound are stopped, and the area is no longer rearmed.
 */
#include "arsenal/fire_collider.h"

#include "arsenal/gun_and_special_targets.h"
#include "core/battle_contracts.h"
#include "core/global_value.h"
#include "platform/collider.h"
#include "platform/reflection.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
constexpr ww::Color kPoisonGreen{0, 1, 0, 1};
}

bool FireCollider::isPoisonCloud() const { return gameObject()->name == "PoisonCollider"; }

int FireCollider::StrikeDamage() const {
  const bool upgraded = IsUpgradedMode();
  // With the default multiplier the cloud deals 100 * 30 = 3000, or 30000 in the dodge round,
  // while the wall deals plain damageFire. In upgraded mode the wall takes two factors, the cloud
  // one.
  if (isPoisonCloud()) return damageFire * multiplyToPoison * (upgraded ? GlobalValue::isIncreasesPoisonElixir() : 1);
  return damageFire * (upgraded ? GlobalValue::isIncreasesFire() * GlobalValue::isIncreasesFireElixir() : 1);
}

// Coming back after a deactivation in the middle of a rest: the area is armed again.
void FireCollider::OnEnable() {
  // isStopCoroutine turns false at the battle's end; from then on an area left off stays off.
  if (!isStopCoroutine) return;
  if (ww::Collider2D* area = fireCollider.get()) area->SetEnabled(true);
  showTextDamage = true;
}

// Also on creation: a strike may come in the physics step before the first Start.
void FireCollider::Awake() { Start(); }

void FireCollider::Start() { damageFire = ww::prefs().GetInt(keys::isMinigameDodge, 0) == 1 ? 1000 : 100; }

void FireCollider::OnTriggerEnter2D(ww::Collider2D* other) {
  if (!other) return;
  const EnemyPartKind kind = EnemyPartOf(other->gameObject());
  // The area closes only in Update, so each enemy part entering before that is struck. The damage
  // is dealt here; the checks below decide only about the number.
  if (kind == EnemyPartKind::Other || !TakeDamageFire(other)) return;
  // A hit on another part hurts without a number and leaves showTextDamage up for a later body
  // hit.
  if (kind != EnemyPartKind::Body || !showTextDamage) return;
  showTextDamage = false;
  const ww::Vec2 offset = myHealthBarOffset * 0.9f;
  // The fire wall's number has always read twice the strike.
  if (isPoisonCloud()) ShowNumberAt(StrikeDamage(), enemyTransform.get(), offset, kPoisonGreen, 28);
  else ShowNumberAt(2 * StrikeDamage(), enemyTransform.get(), offset, ww::Color::Yellow(), 30);
}

bool FireCollider::TakeDamageFire(ww::Collider2D* collision) {
  IArsenalTarget* enemy = collision ? EnemyOwning(collision->gameObject()) : nullptr;
  if (!enemy) return false;
  enemy->CheckDamagePerFrame(float(StrikeDamage()));
  // Kept for OnTriggerEnter2D, which places the number after the strike.
  enemyTransform = ObjectOf(enemy);
  myHealthBarOffset = enemy->TargetHealthBarOffset();
  isFireCollider = true;
  return true;
}

void FireCollider::Update() {
  if (isFireCollider) {
    isFireCollider = false;
    // A rest still running is dropped, or it would reopen the area before the new second is over.
    if (myWaitToFireCollider) StopCoroutine(myWaitToFireCollider);
    myWaitToFireCollider = StartCoroutine(WaitToFireCollider());
  }
  if (ww::prefs().GetInt(keys::isGameEnd, 0) == 1 && isStopCoroutine) {
    isStopCoroutine = false;
    StopAllCoroutines();
    if (SoundManager* s = SoundManager::Instance.get()) s->StopFire();
  }
}

ww::Routine FireCollider::WaitToFireCollider() {
  if (ww::Collider2D* area = fireCollider.get()) area->SetEnabled(false);
  co_await ww::WaitForSeconds(1.f);
  if (ww::Collider2D* area = fireCollider.get()) area->SetEnabled(true);
  // Restored together with the area, so each cycle can show one number.
  showTextDamage = true;
}

WW_COMPONENT(FireCollider) {
  t.Field("fireCollider", &FireCollider::fireCollider)
      .Field("multiplyToPoison", &FireCollider::multiplyToPoison)
      .Field("myHealthBarOffset", &FireCollider::myHealthBarOffset);
}

}  // namespace wallward
