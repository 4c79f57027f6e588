/*
 * Drives an archer through coroutines that share its members. AutoCheckAndShoot runs from Start on
 * and keeps the aim point on one living enemy. Shoot checks the aim and starts CheckTarget, which
 * bends the arm, searches the launch angle, spawns the arrows and then starts ReloadingCo to hold
 * isAvailable down until the next shot is due. Victory and Fail end the work, except that Fail
 * lets it run on in dodge and epic mode. The free functions at the top do the target and angle
 * searches.
 */
#include "arsenal/player_archer.h"

#include <cmath>

#include "arsenal/aim_search.h"
#include "arsenal/arsenal_target_lookup.h"
#include "arsenal/projectile.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/animator.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/reflection.h"
#include "platform/skeleton_figure.h"
#include "platform/time.h"
#include "presentation/screen_helpers.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
int Pref(const char* key) { return ww::prefs().GetInt(key, 0); }
}  // namespace

// Distance is measured along x only, from the centre to the enemy's own position rather than to
// the collider that was found. Returns null when no aimed-at target overlaps the circle.
IArsenalTarget* NearestTarget(ww::Vec2 centre, float radius) {
  IArsenalTarget* pick = nullptr;
  float best = 99999;
  // Only targets count: the rest of what lies in the circle is left out before its shape test.
  auto isTarget = [](ww::Collider2D& c) {
    const IArsenalTarget* t = ArsenalTargetOn(c.gameObject());
    return t && t->AimedAtByDefenders();
  };
  for (ww::Collider2D* c : ww::Physics2D::OverlapCircleAll(centre, radius, ww::Physics2D::AllLayers, isTarget)) {
    // The filter has already kept only aimed-at targets.
    IArsenalTarget* t = ArsenalTargetOn(c->gameObject());
    float d = std::fabs(TargetPosition(*t).x - centre.x);
    if (d < best) {
      best = d;
      pick = t;
    }
  }
  return pick;
}

AimResult SearchUnitAim(ww::Vec2 from, ww::Vec2 target, float force, float gravityScale, float stepCheck,
                        float stepAngle, bool targetRight) {
  AimQuery q;
  q.from = from;
  q.target = target;
  q.force = force;
  // The arrows are later launched with this same gravity scale, so their real flight follows the
  // simulated one.
  q.gravityY = ww::Physics2D::gravity().y * gravityScale;
  q.fixedStep = ww::Time::fixedDeltaTime();
  q.stepCheck = stepCheck;
  q.stepAngle = stepAngle;
  q.targetRight = targetRight;
  return SearchLaunchAngle(q);
}

// The interface has no position of its own, so it is cast across to its component; a target that
// is no component yields the origin.
ww::Vec3 TargetPosition(const IArsenalTarget& t) {
  auto* c = dynamic_cast<const ww::Component*>(&t);
  return c ? c->transform().position() : ww::Vec3{};
}

// Compares whole names, with the "(Clone)" ending included, so a renamed enemy object falls back
// to an offset of 0.
float Player_Archer::AimOffsetFor(const std::string& n) {
  if (n == "[Enemy] Flying One Eye(Clone)" || n == "[Enemy] Flying One Eye 1(Clone)" || n == "[BOSS] BOSS M18(Clone)" ||
      n == "[BOSS] BOSS 7(Clone)" || n == "[BOSS] BOSS 7 (24)(Clone)" || n == "[Enemy] Throw Bomber 1(Clone)" ||
      n == "[BOSS] BOSS M5 Nightmare Rider(Clone)")
    return 0.5f;
  if (n == "[BOSS] BOSS 6(Clone)" || n == "[BOSS] BOSS 23(Clone)") return 1.0f;
  return 0;
}

// A turn of 180 degrees about y means facing right, so an unturned archer faces left; the half
// degree absorbs rounding.
bool Player_Archer::isFacingRight() const { return std::fabs(transform().eulerAngles().y - 180.f) < 0.5f; }

ww::Vec2 Player_Archer::LaunchPoint() const {
  if (auto* s = skeleton.get(); s && fireBoneBone >= 0) return ww::Vec2(s->GetBoneWorldPosition(fireBoneBone));
  return ww::Vec2(transform().position());
}

void Player_Archer::PointArm(ww::Vec3 at) {
  if (auto* arm = playerSetIKPosition.get()) arm->SetAnimIK(at);
}

void Player_Archer::Start() {
  // Until this runs the bone index is -1 and LaunchPoint falls back to the archer's own position.
  if (auto* s = skeleton.get()) fireBoneBone = s->FindBone(fireBone);
  float e;
  // The first mode that matches decides the bonus. Otherwise it is a share of the base force:
  // force 10 with an extra of 0.1 gives 1, so the archer shoots with 11. It is computed before
  // force changes, and extraForce remembers it.
  if (Pref(keys::isMinigameDodge) == 1) e = 0.2f;
  else if (Pref(keys::isSwitchLevel) == 1) e = 0.4f;
  else if (Pref(keys::isDiscoveredLevel1) == 1 || Pref(keys::isPremiumLevel) == 1) e = 0;
  else e = force * GlobalValue::LongShootExtra();
  force += e;
  extraForce = e;
  StartCoroutine(AutoCheckAndShoot());
}

// The battle set-up writes the history-mode flag during its own start, so the
// upgrades are applied from the first frame on, once each.
void Player_Archer::Update() {
  if (Pref(keys::isLevelHistoryMode) != 1 && Pref(keys::isDiscoveredLevel2) != 1) return;
  // The flag drops before the mode check, so in an excluded mode the upgrade is given up and not
  // tried again. Without the flag the damage would be multiplied every frame. With a value of 3, a
  // range of 10 to 15 becomes 30 to 45.
  if (isIncreaseDamage && GlobalValue::isIncreasesArchers() >= 2) {
    isIncreaseDamage = false;
    if (Pref(keys::isMinigameDodge) == 0 && Pref(keys::isPremiumLevel) == 0 && Pref(keys::isSwitchLevel) == 0) {
      const float m = float(GlobalValue::isIncreasesArchers());
      weaponEffect.normalDamageMin *= m;
      weaponEffect.normalDamageMax *= m;
    }
  }
  // Unlike the damage upgrade, this one also applies in dodge, premium and switch levels.
  if (isIncreaseDamagePoison && GlobalValue::isIncreasesBoostPoison() >= 2) {
    isIncreaseDamagePoison = false;
    weaponEffect.poisonDamagePerSec *= float(GlobalValue::isIncreasesBoostPoison());
  }
}

ww::Routine Player_Archer::AutoCheckAndShoot() {
  for (;;) {
    target = nullptr;
    ThereIsEnemy = false;
    // This wait comes before the search so that the continue below gives up a frame each round;
    // without it the loop would spin forever while there is no enemy.
    co_await ww::NextFrame{};
    IArsenalTarget* pick = NearestTarget(ww::Vec2(transform().position()), 15);
    if (!pick || pick->TargetCurrentHealth() < 1) continue;
    target = pick;
    // Locked on while it lives, even if a nearer enemy comes.
    while (IArsenalTarget* t = target.get()) {
      ww::Vec3 p = TargetPosition(*t);
      autoShootPoint = {p.x, p.y + AimOffsetFor(t->TargetName())};
      ThereIsEnemy = true;
      co_await ww::NextFrame{};
      // The target is looked up again after the wait, as the enemy may be gone or dead by then.
      // Leaving the loop clears target and ThereIsEnemy at the top.
      if (!target || target->TargetCurrentHealth() < 1) break;
    }
  }
}

void Player_Archer::Shoot(bool forceManually, ww::Vec2 forceManuallyPoint, ARCHER_FIRE_ARROWS numberArrow_,
                          ARCHER_ABILITY ablity) {
  if (!TakeAim(forceManually, forceManuallyPoint, transform().position().x)) return;
  if (onlyShootTargetInFront && isTargetRight != isFacingRight()) return;
  // Kept in members because CheckTarget reads them only after two frames have passed.
  numberArrow = numberArrow_;
  ability = ablity;
  StartCoroutine(CheckTarget());
}

ww::Routine Player_Archer::CheckTarget() {
  // Flips the x of the arm points for an archer facing right: a target 4 units to its right gives
  // an arm point 4 units to its left.
  const float s = isFacingRight() ? -1.f : 1.f;
  {
    ww::Vec3 pos = transform().position();
    ww::Vec3 d = ww::Vec3(AimPoint()) - pos;
    PointArm(pos + ww::Vec3(s * d.x, d.y, d.z));
  }
  co_await ww::NextFrame{};

  // Read one frame after the arm moved, so that the bone has had time to follow. The search and
  // the arrows both use this stored point, even though the arm moves again below.
  const ww::Vec2 F = LaunchPoint();
  const AimResult aim = SearchUnitAim(F, AimPoint(), force, gravityScale, stepCheck, stepAngle, isTargetRight);
  const float beginAngle = aim.angle;
  x1 = aim.last.x;
  y1 = aim.last.y;

  {
    // Points the arm at a spot 10 units away along the found angle: 30 degrees gives about (8.66,
    // 5) from the archer, with x negated when it faces right.
    ww::Vec3 pos = transform().position();
    float r = beginAngle * ww::kDeg2Rad;
    PointArm(pos + ww::Vec3(s * 10 * std::cos(r), 10 * std::sin(r), 0));
  }
  co_await ww::NextFrame{};

  if (auto* a = anim.get()) a->SetTrigger("shoot");
  weaponEffect.effectType = ability == ARCHER_ABILITY::FREEZE   ? WEAPON_EFFECT::FREEZE
                            : ability == ARCHER_ABILITY::POSION ? WEAPON_EFFECT::POISON
                                                                : WEAPON_EFFECT::NORMAL;
  // Degrees added to the found angle, one arrow for each entry. An angle of 40 with a double shot
  // looses arrows at 43 and 41.5.
  static const std::vector<float> kOne{1.5f}, kDouble{3.0f, 1.5f}, kTriple{4.5f, 3.0f, 1.5f};
  const std::vector<float>& offsets = numberArrow == ARCHER_FIRE_ARROWS::TRIPLE   ? kTriple
                                      : numberArrow == ARCHER_FIRE_ARROWS::DOUBLE ? kDouble
                                                                                  : kOne;
  if (const ww::GameObject* tpl = arrow.get()) {
    for (float delta : offsets) {
      ww::GameObject* a = ww::Instantiate(*tpl, ww::Vec3(F.x, F.y, 0), ww::Quat::Identity());
      // The arrow receives the address of this archer's weaponEffect, not a copy.
      if (auto* p = a->GetComponent<ArrowProjectile>())
        p->Init(AngleToVector2(beginAngle + delta) * force, gravityScale, &weaponEffect);
    }
  }
  if (!soundShoot.empty())
    SoundManager::PlaySfx(soundShoot[size_t(ww::random().Range(0, int(soundShoot.size())))], soundShootVolume);
  StartCoroutine(ReloadingCo());
}

// With a shootRate of 1, the loading pose starts about 0.1 seconds after the shot and ends at 1.0,
// and the archer is available again at about 1.1.
ww::Routine Player_Archer::ReloadingCo() {
  isAvailable = false;
  lastShoot = ww::Time::time();
  co_await ww::WaitForSeconds(0.1f);
  if (auto* a = anim.get()) a->SetBool("isLoading", true);
  while (ww::Time::time() < lastShoot + shootRate) co_await ww::NextFrame{};
  if (auto* a = anim.get()) a->SetBool("isLoading", false);
  co_await ww::WaitForSeconds(0.1f);
  isAvailable = true;
}

void Player_Archer::Victory() {
  // Ends the targeting loop and also a running reload, in which case isAvailable stays false.
  StopAllCoroutines();
  if (auto* a = anim.get()) {
    a->Rebind();
    if (Pref(keys::isMinigameDodge) == 0 && Pref(keys::isPlayEpicGameMode) == 0) a->SetBool("victory", true);
  }
}

void Player_Archer::Fail() {
  const int dodge = Pref(keys::isMinigameDodge), epic = Pref(keys::isPlayEpicGameMode);
  // In dodge and epic mode the coroutines go on, so the archer keeps tracking enemies, and a flag
  // of exactly 1 even plays the victory pose.
  if (dodge != 0 || epic != 0) {
    if (dodge == 1 || epic == 1)
      if (auto* a = anim.get()) a->SetBool("victory", true);
    return;
  }
  StopAllCoroutines();
  if (auto* a = anim.get()) a->Rebind();
}

WW_COMPONENT(Player_Archer) {
  // The fields with a spelled-out type are inherited ones, whose member pointers belong to the
  // base class and not to Player_Archer.
  t.Field("playerSetIKPosition", &Player_Archer::playerSetIKPosition)
      .Field<bool>("autoShoot", &Player_Archer::autoShoot)
      .Field<float>("shootRate", &Player_Archer::shootRate)
      .Field<float>("force", &Player_Archer::force)
      .Field<float>("extraForce", &Player_Archer::extraForce)
      .Field<float>("stepCheck", &Player_Archer::stepCheck)
      .Field<float>("stepAngle", &Player_Archer::stepAngle)
      .Field<float>("gravityScale", &Player_Archer::gravityScale)
      .Field<bool>("onlyShootTargetInFront", &Player_Archer::onlyShootTargetInFront)
      .Field<ww::Ref<ww::GameObject>>("arrow", &Player_Archer::arrow)
      .Field<WeaponEffect>("weaponEffect", &Player_Archer::weaponEffect)
      .Field("fireBone", &Player_Archer::fireBone)
      .Field<float>("soundShootVolume", &Player_Archer::soundShootVolume)
      .Field<std::vector<std::string>>("soundShoot", &Player_Archer::soundShoot)
      .Field("skeleton", &Player_Archer::skeleton)
      .Field<ARCHER_FIRE_ARROWS>("numberArrow", &Player_Archer::numberArrow)
      .Field<ARCHER_ABILITY>("ability", &Player_Archer::ability)
      .Field<bool>("isAvailable", &Player_Archer::isAvailable)
      .Field<ww::Ref<ww::Animator>>("anim", &Player_Archer::anim)
      .Field<ww::Vec2>("autoShootPoint", &Player_Archer::autoShootPoint)
      .Field("ThereIsEnemy", &Player_Archer::ThereIsEnemy)
      .Op("Victory", &Player_Archer::Victory)
      .Op("Fail", &Player_Archer::Fail);
}

}  // namespace wallward
