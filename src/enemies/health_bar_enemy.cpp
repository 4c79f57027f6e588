/*
 * Shows an enemy's health for a short while after a hit, and holds two small helpers for fallen
 * enemies and animation events. UpdateValue brings back the colours that Start saved, scales the
 * fill and schedules HideBar, which starts Fade to run both images down to transparent. The saved
 * colours are what everything rests on, so Awake and UpdateValue both make sure Start has run.
 */
#include "enemies/health_bar_enemy.h"

#include <algorithm>

#include "enemies/enemy_seams.h"
#include "enemies/smart_enemy_grounded.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/sprite.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace wallward {

using ww::Color;
using ww::Vec3;

namespace {
Color Transparent(Color c) { return Color{c.r, c.g, c.b, 0}; }
void SetFill(const ww::Ref<ww::GameObject>& fill, float x) {
  if (!fill) return;
  Vec3 s = fill->transform().localScale();
  fill->transform().setLocalScale(Vec3{x, s.y, s.z});
}
}  // namespace

// ---- HealthBarEnemyNew ----

// Hidden from the moment it exists: a bar made during an enemy's first frame would
// otherwise show for one frame, full and away from its enemy, before its own start.
void HealthBarEnemyNew::Awake() { Start(); }

void HealthBarEnemyNew::Start() {
  // A second pass would save the already transparent colours as the originals, and the bar could
  // not be shown again.
  if (started_) return;
  started_ = true;
  SetFill(healthBar, 1);
  if (backgroundImage) {
    oriBGImage = backgroundImage->color;
    backgroundImage->color = Transparent(oriBGImage);
  }
  if (barImage) {
    oriBarImage = barImage->color;
    barImage->color = Transparent(oriBarImage);
  }
}

// Places the bar at once instead of waiting for the next Update. A null transform clears the
// target, and the bar then stays where it is.
void HealthBarEnemyNew::Init(ww::Transform* targetTransform, Vec3 targetOffset) {
  target = targetTransform ? targetTransform->gameObject() : nullptr;
  offset = targetOffset;
  Update();
}

void HealthBarEnemyNew::Update() {
  if (target) transform().setPosition(target->transform().position() + offset);
}

void HealthBarEnemyNew::UpdateValue(float value) {
  // A hit in the enemy's first frame comes before this bar's own first frame.
  Start();
  // A new hit ends a running fade and a pending hide, so the show time counts again from the
  // latest hit.
  StopAllCoroutines();
  CancelInvoke();
  if (backgroundImage) backgroundImage->color = oriBGImage;
  if (barImage) barImage->color = oriBarImage;
  // Damage beyond the remaining health gives a negative fraction, which would mirror the fill, so
  // it is raised to 0.
  const float v = std::max(0.f, value);
  SetFill(healthBar, v);
  if (v <= 0) {
    gameObject()->SetActive(false);
  } else {
    Invoke([this] { HideBar(); }, showTime);
  }
}

// hideSpeed is used as the length of the fade in seconds, so a larger value hides the bar more
// slowly.
void HealthBarEnemyNew::HideBar() { StartCoroutine(Fade(hideSpeed)); }

ww::Routine HealthBarEnemyNew::Fade(float duration) {
  const Color bgFrom = backgroundImage ? backgroundImage->color : Color{};
  const Color barFrom = barImage ? barImage->color : Color{};
  float t = 0;
  while (t < duration) {
    co_await ww::NextFrame{};
    t += ww::Time::deltaTime();
    // With a duration of 0.5 and 0.125 seconds gone, k is 0.25 and a quarter of the alpha has
    // faded.
    const float k = duration > 0 ? std::min(1.f, t / duration) : 1.f;
    if (backgroundImage) backgroundImage->color = ww::mathf::Lerp(bgFrom, Transparent(oriBGImage), k);
    if (barImage) barImage->color = ww::mathf::Lerp(barFrom, Transparent(oriBarImage), k);
  }
  // Sets the end state directly, which also covers a zero duration, where the loop above does not
  // run.
  if (backgroundImage) backgroundImage->color = Transparent(oriBGImage);
  if (barImage) barImage->color = Transparent(oriBarImage);
}

WW_COMPONENT(HealthBarEnemyNew) {
  t.Field("healthBar", &HealthBarEnemyNew::healthBar)
      .Field("showTime", &HealthBarEnemyNew::showTime)
      .Field("hideSpeed", &HealthBarEnemyNew::hideSpeed)
      .Field("backgroundImage", &HealthBarEnemyNew::backgroundImage)
      .Field("barImage", &HealthBarEnemyNew::barImage)
      .Op("HideBar", &HealthBarEnemyNew::HideBar)
      .Op("UpdateValue", &HealthBarEnemyNew::UpdateValue);
}

// ---- DetectEnemyFallOut ----

void DetectEnemyFallOut::OnTriggerEnter2D(ww::Collider2D* other) {
  if (!other) return;
  ww::GameObject* obj = other->gameObject();
  if (!obj || !obj->GetComponent<SmartEnemyGrounded>()) return;
  Vec3 spawn;
  // The enemy is put back 2 units above the spawn point. Without a spawner it is left where it is.
  if (FindEnemySpawnPosition(spawn)) obj->transform().setPosition(spawn + Vec3{0, 2, 0});
}

WW_COMPONENT(DetectEnemyFallOut) {}

// ---- AttackEventNew ----

void AttackEventNew::AnimMeleeAttackStart() {
  if (meleeAttack) meleeAttack->AnimMeleeAttackStart();
}
void AttackEventNew::AnimMeleeAttackEnd() {
  if (meleeAttack) meleeAttack->AnimMeleeAttackEnd();
}
void AttackEventNew::AnimShoot() {
  if (meleeAttack) meleeAttack->AnimShoot();
}

WW_COMPONENT(AttackEventNew) {
  t.Field("meleeAttack", &AttackEventNew::meleeAttack)
      .Op("AnimMeleeAttackStart", &AttackEventNew::AnimMeleeAttackStart)
      .Op("AnimMeleeAttackEnd", &AttackEventNew::AnimMeleeAttackEnd)
      .Op("AnimShoot", &AttackEventNew::AnimShoot);
}

}  // namespace wallward
