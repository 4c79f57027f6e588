/*
 * Strikes one enemy per opening of a gun's damage area. The collider's enabled state is the
 * signal: TakeDamageFire switches it off as soon as a strike lands, and nothing here switches it
 * back on. The object's name selects which elixir factor scales the damage and which colour the
 * number takes.
 */
#include "arsenal/gun_and_special_collider.h"

#include "arsenal/gun_and_special_targets.h"
#include "core/battle_contracts.h"
#include "core/global_value.h"
#include "platform/collider.h"
#include "platform/reflection.h"

namespace wallward {

namespace {
constexpr char kFireArea[] = "GunFireCollider";
constexpr char kLightningArea[] = "GunEletricCollider";
constexpr ww::Color kCyan{0, 1, 1, 1};
}  // namespace

// The name must match exactly. A fire area with myDamageExplode at 40 and a factor of 2 deals 80.
int GunAndSpecialCollider::StrikeDamage() const {
  const std::string& name = gameObject()->name;
  if (name == kFireArea) return myDamageExplode * GlobalValue::isIncreasesFireElixir();
  if (name == kLightningArea) return myDamageExplode * GlobalValue::isIncreasesEletricElixir();
  return 0;
}

void GunAndSpecialCollider::OnTriggerEnter2D(ww::Collider2D* other) {
  if (!other) return;
  // Several parts may enter in the same step: only the first one of a window counts.
  if (ww::Collider2D* area = fireCollider.get(); area && !area->enabled()) return;
  const EnemyPartKind kind = EnemyPartOf(other->gameObject());
  // A part with no owning target leaves here without closing the area, so the window stays open
  // for the next one.
  if (kind == EnemyPartKind::Other || !TakeDamageFire(other)) return;
  // Only a body hit shows a number; a hit elsewhere has already dealt its damage and used up the
  // window.
  if (kind != EnemyPartKind::Body || !showTextDamage) return;
  showTextDamage = false;
  const ww::Vec2 offset = myHealthBarOffset * 0.9f;
  const std::string& name = gameObject()->name;
  if (name == kFireArea) ShowNumberAt(StrikeDamage(), enemyTransform.get(), offset, ww::Color::Yellow(), 30);
  else if (name == kLightningArea) ShowNumberAt(StrikeDamage(), enemyTransform.get(), offset, kCyan, 28);
}

bool GunAndSpecialCollider::TakeDamageFire(ww::Collider2D* collision) {
  IArsenalTarget* enemy = collision ? EnemyOwning(collision->gameObject()) : nullptr;
  if (!enemy) return false;
  enemy->CheckDamagePerFrame(float(StrikeDamage()));
  enemyTransform = ObjectOf(enemy);
  myHealthBarOffset = enemy->TargetHealthBarOffset();
  // Must happen within the callback, since the enabled check in OnTriggerEnter2D relies on it.
  // With no fireCollider set there is nothing to close, and that check lets later parts through.
  if (ww::Collider2D* area = fireCollider.get()) area->SetEnabled(false);
  showTextDamage = true;
  return true;
}

WW_COMPONENT(GunAndSpecialCollider) {
  t.Field("fireCollider", &GunAndSpecialCollider::fireCollider)
      .Field("myDamageExplode", &GunAndSpecialCollider::myDamageExplode)
      .Field("myHealthBarOffset", &GunAndSpecialCollider::myHealthBarOffset);
}

}  // namespace wallward
