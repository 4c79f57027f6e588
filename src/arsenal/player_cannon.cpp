/*
 * Drives a cannon with the same split as the archer: a targeting coroutine keeps autoShootPoint
 * current, and Shoot starts CheckTarget, which searches the angle, fires and starts the reload. It
 * borrows NearestTarget, TargetPosition and SearchUnitAim from the archer's code. Targeting starts
 * on each activation rather than in Start, and the launch speed is raised there too. Update
 * applies the damage upgrade once.
 */
#include "arsenal/player_cannon.h"

#include <cmath>

#include "arsenal/aim_search.h"
#include "arsenal/player_archer.h"
#include "arsenal/projectile.h"
#include "core/global_value.h"
#include "core/object_pool.h"
#include "core/pref_keys.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
int Pref(const char* key) { return ww::prefs().GetInt(key, 0); }
}  // namespace

// The list differs from the archer's offsets: "[BOSS] BOSS 6(Clone)" gets 0 here but 1 there.
// Names must match whole, "(Clone)" included.
bool Player_Cannon::AimsWithoutOffset(const std::string& n) {
  return n == "[Enemy] Flying One Eye(Clone)" || n == "[Enemy] Flying One Eye 1(Clone)" ||
         n == "[BOSS] BOSS 6(Clone)" || n == "[BOSS] BOSS 23(Clone)" || n == "[BOSS] BOSS M18(Clone)" ||
         n == "[BOSS] BOSS 7(Clone)" || n == "[BOSS] BOSS 7 (24)(Clone)" || n == "[Enemy] Throw Bomber 1(Clone)";
}

ww::Vec2 Player_Cannon::LaunchPoint() const {
  if (auto* fp = firePoint.get()) return ww::Vec2(fp->transform().position());
  return ww::Vec2(transform().position());
}

// Every activation raises the launch speed again, as the long-shot upgrade stands now.
void Player_Cannon::OnEnable() {
  // Works on the already raised force, so the gains compound: with 10 and an extra of 0.1 the
  // first activation gives 11 and the second 12.1. extraForce holds just the latest gain.
  const float e = force * GlobalValue::LongShootExtra();
  force += e;
  extraForce = e;
  StartCoroutine(AutoCheckAndShoot());
}

void Player_Cannon::Update() {
  if (!isIncreaseDamage) return;
  if (Pref(keys::isLevelHistoryMode) != 1 && Pref(keys::isDiscoveredLevel2) != 1) return;
  // Below level 2 the flag stays set and the level is read again next frame. At level 3 a range of
  // 20 to 30 becomes 60 to 90, once.
  if (GlobalValue::isIncreasesCannon() >= 2) {
    isIncreaseDamage = false;
    const float m = float(GlobalValue::isIncreasesCannon());
    weaponEffect.normalDamageMin *= m;
    weaponEffect.normalDamageMax *= m;
  }
}

ww::Routine Player_Cannon::AutoCheckAndShoot() {
  target = nullptr;
  co_await ww::NextFrame{};
  for (;;) {
    // The reach is 14, against 15 for an archer.
    IArsenalTarget* pick = NearestTarget(ww::Vec2(transform().position()), 14);
    if (!pick) {
      target = nullptr;
      // Each way round the loops has to give up a frame; without this wait an empty field would
      // hang the game.
      co_await ww::NextFrame{};
      continue;
    }
    target = pick;
    for (;;) {
      IArsenalTarget* t = target.get();
      // Tracking lasts until health reaches 0, while an archer already lets go below 1: at 0.5 the
      // cannon still follows the enemy.
      if (!t || t->TargetCurrentHealth() <= 0) {
        target = nullptr;
        co_await ww::NextFrame{};
        break;
      }
      ww::Vec3 p = TargetPosition(*t);
      autoShootPoint = {p.x, p.y + (AimsWithoutOffset(t->TargetName()) ? 0.f : 0.5f)};
      co_await ww::NextFrame{};
    }
  }
}

void Player_Cannon::Shoot(bool forceManually, ww::Vec2 forceManuallyPoint, ARCHER_FIRE_ARROWS numberArrow_,
                          ARCHER_ABILITY ablity) {
  // No shot when TakeAim finds nothing to aim at. Unlike the archer, the cannon does not compare
  // the target's side with the way it faces.
  if (!TakeAim(forceManually, forceManuallyPoint, transform().position().x)) return;
  numberArrow = numberArrow_;
  ability = ablity;
  StartCoroutine(CheckTarget());
}

ww::Routine Player_Cannon::CheckTarget() {
  co_await ww::NextFrame{};
  // Taken before the barrel turns, and used for both the search and the spawn, so the shell starts
  // where its path was computed from even if the turn moves firePoint.
  const ww::Vec2 F = LaunchPoint();
  const AimResult aim = SearchUnitAim(F, AimPoint(), force, gravityScale, stepCheck, stepAngle, isTargetRight);
  const float beginAngle = aim.angle;
  x1 = aim.last.x;
  y1 = aim.last.y;

  // The barrel's turn is only for the eye; the shot itself leaves 3 degrees higher.
  if (auto* body = cannonBody.get()) {
    ww::Vec2 dir = (AngleToVector2(beginAngle) * 10 - F).Normalized();
    // A zero direction has no angle; the barrel then keeps its rotation instead of snapping to 0.
    if (dir.SqrLength() > 0)
      body->transform().setRotation(ww::Quat::Euler({0, 0, std::atan2(dir.y, dir.x) * ww::kRad2Deg}));
  }
  co_await ww::NextFrame{};

  if (auto* a = anim.get()) a->SetTrigger("fire");
  weaponEffect.effectType = WEAPON_EFFECT::NORMAL;
  if (const ww::GameObject* tpl = arrow.get()) {
    ww::GameObject* shell = ww::Instantiate(*tpl, ww::Vec3(F.x, F.y, 0), ww::Quat::Identity());
    // The shell gets a pointer to this cannon's weaponEffect, not its own copy. With a found angle
    // of 40 it leaves at 43.
    if (auto* p = shell->GetComponent<ArrowProjectile>())
      p->Init(AngleToVector2(beginAngle + 3.0f) * force, gravityScale, &weaponEffect);
  }
  if (!soundShoot.empty())
    SoundManager::PlaySfx(soundShoot[size_t(ww::random().Range(0, int(soundShoot.size())))], soundShootVolume);
  // The effect comes from the pool already active and is then moved to the muzzle; without a
  // headPos it stays where the pool left it.
  if (startFX)
    if (ww::GameObject* fx = SpawnSystemHelper::GetNextObject(startFX.get(), true))
      if (auto* head = headPos.get()) fx->transform().setPosition(head->transform().position());
  StartCoroutine(ReloadingCo());
}

// With a shootRate of 2 the cannon is available about 2.1 seconds after the shot. A shootRate
// under 0.1 skips the loop and leaves just the two short waits.
ww::Routine Player_Cannon::ReloadingCo() {
  isAvailable = false;
  lastShoot = ww::Time::time();
  co_await ww::WaitForSeconds(0.1f);
  while (ww::Time::time() < lastShoot + shootRate) co_await ww::NextFrame{};
  if (auto* a = anim.get()) a->SetTrigger("idle");
  co_await ww::WaitForSeconds(0.1f);
  isAvailable = true;
}

WW_COMPONENT(Player_Cannon) {
  // An explicit type marks the inherited fields, whose member pointers belong to the base class.
  t.Field("cannonBody", &Player_Cannon::cannonBody)
      .Field("startFX", &Player_Cannon::startFX)
      .Field<bool>("autoShoot", &Player_Cannon::autoShoot)
      .Field<float>("shootRate", &Player_Cannon::shootRate)
      .Field<float>("force", &Player_Cannon::force)
      .Field<float>("extraForce", &Player_Cannon::extraForce)
      .Field<float>("stepCheck", &Player_Cannon::stepCheck)
      .Field<float>("stepAngle", &Player_Cannon::stepAngle)
      .Field<float>("gravityScale", &Player_Cannon::gravityScale)
      .Field<bool>("onlyShootTargetInFront", &Player_Cannon::onlyShootTargetInFront)
      .Field<ww::Ref<ww::GameObject>>("arrow", &Player_Cannon::arrow)
      .Field<WeaponEffect>("weaponEffect", &Player_Cannon::weaponEffect)
      .Field<float>("soundShootVolume", &Player_Cannon::soundShootVolume)
      .Field<std::vector<std::string>>("soundShoot", &Player_Cannon::soundShoot)
      .Field<bool>("isAvailable", &Player_Cannon::isAvailable)
      .Field<ww::Ref<ww::Animator>>("anim", &Player_Cannon::anim)
      .Field("headPos", &Player_Cannon::headPos)
      .Field<ww::Vec2>("autoShootPoint", &Player_Cannon::autoShootPoint)
      .Field("firePoint", &Player_Cannon::firePoint);
}

}  // namespace wallward
