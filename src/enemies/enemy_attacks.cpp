/*
 * Finds targets with physics queries and carries out an enemy's shots, strikes, throws and minion
 * calls. An attack runs in steps driven from outside: AllowAction tests the cool-down, CheckPlayer
 * the reach, Action stamps lastShoot, and a later call releases the shot, strike or throw. Shots
 * and strikes finish with a delayed EndAttack that clears isAttacking. The minion caller works
 * apart from these and keeps a list of its summoned copies, from which its limits and the final
 * release are worked out. Unset check points fall back to the component's own object.
 */
#include "enemies/enemy_attacks.h"

#include <algorithm>
#include <cmath>

#include "core/object_pool.h"
#include "enemies/enemy.h"
#include "enemies/enemy_seams.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/reflection.h"
#include "platform/rigidbody.h"
#include "platform/skeleton_figure.h"
#include "platform/time.h"
#include "presentation/sound_manager.h"

namespace wallward {

using ww::Vec2;
using ww::Vec3;

namespace {
// A configured point, or the component's own object when it is unset.
const ww::Transform& PointOf(const ww::Ref<ww::GameObject>& point, const ww::Component& self) {
  return point ? point->transform() : self.transform();
}
Vec2 Flat(Vec3 v) { return {v.x, v.y}; }
float Now() { return ww::Time::time(); }
}  // namespace

// ---- CheckTargetHelper ----

void CheckTargetHelper::Start() {
  // Varies the sight distance per copy, so these archers do not all react at the same range. Names
  // are compared whole, "(Clone)" included; other objects keep the configured distance. From 5,
  // the first kind draws from 4 to 6 and the other two from 2 to 9.
  const std::string& n = gameObject()->name;
  if (n == "[Enemy] M15 Archerman(Clone)") {
    detectDistance = ww::random().Range(detectDistance - 1, detectDistance + 1);
  } else if (n == "[Enemy] M14 Sharpshooter(Clone)" || n == "[Enemy] M13 Marksmen(Clone)") {
    detectDistance = ww::random().Range(detectDistance - 3, detectDistance + 4);
  }
}

bool CheckTargetHelper::CheckTarget(int direction) { return CheckTargetManual(direction, detectDistance); }

// Tries the lines from top to bottom and stops at the first hit. With customDistance 5, width 5
// and 5 lines, the ends lie 5 ahead of an upright eye at heights 2.5, 1.5, 0.5, -0.5, -1.5 and
// -2.5. Any direction other than 1 looks left.
bool CheckTargetHelper::CheckTargetManual(int direction, float customDistance) {
  dir = direction;
  const ww::Transform& eye = PointOf(checkPoint, *this);
  const Vec3 p = eye.position();
  const Vec3 up = eye.up();
  const Vec3 e = p + Vec3{direction == 1 ? 1.f : -1.f, 0, 0} * customDistance;
  limitUp = e + up * (width * 0.5f);
  // A zero or negative count leaves a single line to the upper end, and the test on the next line
  // avoids dividing by zero.
  const int lines = std::max(numberLineCheck, 0);
  const float step = lines > 0 ? width / float(lines) : 0.f;
  // Mostly nothing of the target layers is near. The fan lies in the box of its start and its
  // two outer ends; where nothing reaches into that box, every line misses. (Only for lines
  // too long to be taken as points.)
  if (customDistance > std::fabs(width) * 0.5f + 1e-3f) {
    // For an eye at the origin facing right, with distance 5 and width 5, the box runs from (0,
    // -2.5) to (5, 2.5). The eye must be part of it, since a target may stand well short of the
    // far ends.
    const Vec2 from = Flat(p), first = Flat(limitUp), last = Flat(limitUp - up * (step * float(lines)));
    const Vec2 lo{std::min({from.x, first.x, last.x}), std::min({from.y, first.y, last.y})};
    const Vec2 hi{std::max({from.x, first.x, last.x}), std::max({from.y, first.y, last.y})};
    if (!ww::Physics2D::MayTouchBox(lo, hi, targetLayer)) return false;
  }
  for (int i = 0; i <= lines; ++i) {
    Vec3 end = limitUp - up * (step * float(i));
    if (ww::Physics2D::Linecast(Flat(p), Flat(end), targetLayer)) return true;
  }
  return false;
}

WW_COMPONENT(CheckTargetHelper) {
  // The limits belong to the registered field; code can still set the public member directly, so
  // CheckTargetManual keeps its own guard on the count.
  t.Field("detectDistance", &CheckTargetHelper::detectDistance)
      .Field("width", &CheckTargetHelper::width)
      .Field("targetLayer", &CheckTargetHelper::targetLayer)
      .Field("numberLineCheck", &CheckTargetHelper::numberLineCheck, ww::Limits<int>{1, 64})
      .Field("checkPoint", &CheckTargetHelper::checkPoint);
}

// ---- EnemyRangeAttack ----

void EnemyRangeAttack::Start() {
  // With objToNewEnemy set, no bone is looked up here; while bone is negative, MuzzlePosition
  // passes over the skeleton.
  if (!objToNewEnemy && skeletonAnimation) bone = skeletonAnimation->FindBone(targetBone);
}

// The comparison is strict: at a rate of 1, an attack begun at time 10 allows the next just after
// 11, not at 11 itself.
bool EnemyRangeAttack::AllowAction() const { return Now() - lastShoot > shootingRate; }

// Casts one horizontal ray, unlike the fan of CheckTargetHelper, so a target wholly above or below
// that line is missed however near it is.
bool EnemyRangeAttack::CheckPlayer(bool isFacingRight) {
  dir = Vec3{isFacingRight ? 1.f : -1.f, 0, 0};
  Vec3 from = PointOf(checkPoint, *this).position();
  return bool(ww::Physics2D::Raycast(Flat(from), Flat(dir), detectDistance, enemyLayer));
}

// The cool-down starts when the attack begins, not when the bullets leave, so a long volley uses
// up part of its own pause. isAttacking then stays set until EndAttack.
void EnemyRangeAttack::Action() {
  isAttacking = true;
  lastShoot = Now();
}

void EnemyRangeAttack::Shoot(bool isFacingRight) { StartCoroutine(ShotRoutine(isFacingRight)); }

Vec3 EnemyRangeAttack::MuzzlePosition() const {
  if (shootingPoint) return shootingPoint->transform().position();
  if (skeletonAnimation && bone >= 0) return skeletonAnimation->GetBoneWorldPosition(bone);
  return transform().position();
}

// Waits multiShootRate after every shot, the last included. Three shots at 0.2 leave at about 0,
// 0.2 and 0.4 seconds, the loop ends at 0.6 and EndAttack follows at 1.6. The facing is fixed when
// the volley starts, while the muzzle is read anew for each shot.
ww::Routine EnemyRangeAttack::ShotRoutine(bool isFacingRight) {
  for (int i = 0; i < multiShoot; ++i) {
    if (!soundShoot.empty()) SoundManager::PlaySfx(soundShoot, soundShootVolume);
    if (ww::GameObject* shot = bullet ? SpawnSystemHelper::GetNextObject(bullet.get(), false) : nullptr) {
      // Place, rotation and bullet data are set before SetActive, so the shot becomes active
      // already in position and with its damage known.
      shot->transform().setPosition(MuzzlePosition());
      shot->transform().setEulerAngles(Vec3{0, 0, isFacingRight ? 0.f : 180.f});
      if (auto* b = shot->GetComponent<IEnemyBullet>())
        b->Initialize(gameObject(), Vec2{isFacingRight ? 1.f : -1.f, 0}, Vec2{0, 0}, false, damage, damage, 0,
                      Vec2{0, 0});
      shot->SetActive(true);
    }
    // Counts rounds of the loop, even one in which no bullet was set or obtained.
    ++shotsFired;
    co_await ww::WaitForSeconds(multiShootRate);
  }
  // Drops an EndAttack still pending from an earlier volley, which would otherwise clear
  // isAttacking too soon.
  CancelInvoke();
  Invoke([this] { EndAttack(); }, 1);
}

WW_COMPONENT(EnemyRangeAttack) {
  t.Field("enemyLayer", &EnemyRangeAttack::enemyLayer)
      .Field("checkPoint", &EnemyRangeAttack::checkPoint)
      .Field("targetBone", &EnemyRangeAttack::targetBone)
      .Field("soundShoot", &EnemyRangeAttack::soundShoot)
      .Field("soundShootVolume", &EnemyRangeAttack::soundShootVolume)
      .Field("shootingPoint", &EnemyRangeAttack::shootingPoint)
      .Field("damage", &EnemyRangeAttack::damage)
      .Field("detectDistance", &EnemyRangeAttack::detectDistance)
      .Field("bullet", &EnemyRangeAttack::bullet)
      .Field("shootingRate", &EnemyRangeAttack::shootingRate)
      .Field("multiShoot", &EnemyRangeAttack::multiShoot)
      .Field("multiShootRate", &EnemyRangeAttack::multiShootRate)
      .Field("GunObj", &EnemyRangeAttack::GunObj)
      .Field("skeletonAnimation", &EnemyRangeAttack::skeletonAnimation)
      .Field("objToNewEnemy", &EnemyRangeAttack::objToNewEnemy)
      .Op("EndAttack", &EnemyRangeAttack::EndAttack);
}

// ---- EnemyMeleeAttack ----

void EnemyMeleeAttack::Start() {
  // The damage object is off outside a strike; Check4Hit and EndCheck4Hit open and close that
  // window.
  if (meleeDamageObj) meleeDamageObj->SetActive(false);
}

// lastShoot defaults to -999 here, so with ordinary rates the first strike need not wait.
bool EnemyMeleeAttack::AllowAction() const { return Now() - lastShoot > meleeRate; }

bool EnemyMeleeAttack::CheckPlayer(bool isFacingRight) {
  Vec3 from = PointOf(checkPoint, *this).position();
  return bool(ww::Physics2D::Raycast(Flat(from), Vec2{isFacingRight ? 1.f : -1.f, 0}, detectDistance, targetPlayer));
}

void EnemyMeleeAttack::Action() { lastShoot = Now(); }

// Returns the first exact match, so a name without its "(Clone)" ending gets the default offset at
// the end. The table is static: it is built on the first call and shared by later ones.
Vec2 EnemyMeleeAttack::ImpactOffset(const std::string& n) {
  struct Row {
    std::vector<const char*> names;
    Vec2 offset;
  };
  static const std::vector<Row> table{
      {{"[BOSS] BOSS 1(Clone)", "[BOSS] BOSS 2(Clone)", "[Enemy] Pig 1(Clone)"}, {-1.25f, 1.3f}},
      {{"[BOSS] BOSS 6(Clone)", "[BOSS] BOSS 23(Clone)", "[BOSS] BOSS 11(Clone)"}, {-1.35f, 1.75f}},
      {{"[BOSS] BOSS 3(Clone)", "[BOSS] BOSS 21(Clone)"}, {-1.9f, 1.25f}},
      {{"[Enemy] E4_2(Clone)", "[Enemy] M2 Barbarian(Clone)"}, {-2.0f, 1.3f}},
      {{"[BOSS] BOSS 22(Clone)", "[BOSS] BOSS 7(Clone)", "[BOSS] BOSS M11 The Skeleton King(Clone)"}, {-2.5f, 1.75f}},
      {{"[BOSS] BOSS 7 (24)(Clone)"}, {-3.85f, 1.75f}},
      {{"[Enemy] E4(Clone)", "[Enemy] M7 Evil Mage(Clone)", "[Enemy] M8 Mysterious Mage(Clone)"}, {-1.25f, 0.5f}},
      {{"[Enemy] Mini Warrior(Clone)"}, {-0.45f, 0.2f}},
      {{"[Enemy] M1 Basic Skeleton(Clone)", "[Enemy] M3 Heavy Warrior(Clone)", "[Enemy] M4 Leight Warrior(Clone)",
        "[BOSS] BOSS M5 Nightmare Rider(Clone)", "[Enemy] M6 Peasant(Clone)", "[BOSS] BOSS M9 Undead Summoner(Clone)",
        "[BOSS] BOSS M10 The Grim Reaper(Clone)"},
       {-2.5f, 0.75f}},
      {{"[BOSS] BOSS M17(Clone)", "[BOSS] BOSS M18(Clone)"}, {-5.5f, 1.5f}},
  };
  for (const Row& row : table)
    for (const char* name : row.names)
      if (n == name) return row.offset;
  return {-0.75f, 0.5f};
}

// Opens the damage window. The damage object, the sound and the effect are independent of one
// another, and each is skipped when unset.
void EnemyMeleeAttack::Check4Hit() {
  if (meleeDamageObj) meleeDamageObj->SetActive(true);
  if (!soundAttacks.empty()) {
    const std::string& clip = soundAttacks[size_t(ww::random().Range(0, int(soundAttacks.size())))];
    SoundManager::PlaySfx(clip, soundAttacksVol);
  }
  if (DestroyEffect) {
    if (ww::GameObject* fx = SpawnSystemHelper::GetNextObject(DestroyEffect.get(), false)) {
      // The effect keeps its own z, and only x and y follow the enemy. With the default offset, an
      // enemy at (4, 1) puts it at (3.25, 1.5).
      Vec2 at = Flat(transform().position()) + ImpactOffset(gameObject()->name);
      fx->transform().setPosition(Vec3{at.x, at.y, fx->transform().position().z});
      fx->SetActive(true);
    }
  }
}

// Damage stops at once, but isAttacking is left to EndAttack a second later. Cancelling first
// keeps a pending call from an earlier strike from cutting this one short.
void EnemyMeleeAttack::EndCheck4Hit() {
  if (meleeDamageObj) meleeDamageObj->SetActive(false);
  CancelInvoke();
  Invoke([this] { EndAttack(); }, 1);
}

WW_COMPONENT(EnemyMeleeAttack) {
  // lastShoot is registered too, unlike in the other attacks, so configured data can decide how
  // soon the first strike may come.
  t.Field("targetPlayer", &EnemyMeleeAttack::targetPlayer)
      .Field("checkPoint", &EnemyMeleeAttack::checkPoint)
      .Field("meleeDamageObj", &EnemyMeleeAttack::meleeDamageObj)
      .Field("detectDistance", &EnemyMeleeAttack::detectDistance)
      .Field("meleeRate", &EnemyMeleeAttack::meleeRate)
      .Field("lastShoot", &EnemyMeleeAttack::lastShoot)
      .Field("MeleeObj", &EnemyMeleeAttack::MeleeObj)
      .Field("soundAttacksVol", &EnemyMeleeAttack::soundAttacksVol)
      .Field("soundAttacks", &EnemyMeleeAttack::soundAttacks)
      .Field("DestroyEffect", &EnemyMeleeAttack::DestroyEffect)
      .Op("Check4Hit", &EnemyMeleeAttack::Check4Hit)
      .Op("EndCheck4Hit", &EnemyMeleeAttack::EndCheck4Hit)
      .Op("EndAttack", &EnemyMeleeAttack::EndAttack);
}

// ---- EnemyThrowAttack ----

bool EnemyThrowAttack::AllowAction() const { return Now() - lastShoot > throwRate; }

// Reach is a circle around the check point, so facing plays no part, unlike the rays of the other
// two attacks.
bool EnemyThrowAttack::CheckPlayer() {
  Vec3 c = PointOf(checkPoint, *this).position();
  return ww::Physics2D::OverlapCircle(Flat(c), radiusDetectPlayer, targetPlayer) != nullptr;
}

// Without a grenade template the cool-down is not spent, matching Throw, which then returns null.
void EnemyThrowAttack::Action() {
  if (!_Grenade) return;
  lastShoot = Now();
}

ww::GameObject* EnemyThrowAttack::Throw(bool isFacingRight) {
  if (!_Grenade) return nullptr;
  const float theta = isFacingRight ? angleThrow : 170.f;
  Vec3 at = PointOf(throwPosition, *this).position();
  ww::GameObject* bomb = ww::Instantiate(*_Grenade, at, ww::Quat::Euler(Vec3{0, 0, theta}));
  // The copy was created already turned to the throw angle, so its right axis is the direction of
  // the force. At 60 degrees that is about (0.5, 0.87): a force of 300 becomes (150, 260) and a
  // torque setting of 100 gives 50. The sign of right.x also sets the direction of spin.
  const Vec3 right = bomb->transform().right();
  if (auto* body = bomb->GetComponent<ww::Rigidbody2D>()) {
    body->AddForce(Flat(right) * ww::random().Range(throwForceMin, throwForceMax));
    body->AddTorque(right.x * addTorque);
  }
  if (!soundAttack.empty()) SoundManager::PlaySfx(soundAttack, soundAttacksVol);
  return bomb;
}

WW_COMPONENT(EnemyThrowAttack) {
  t.Field("angleThrow", &EnemyThrowAttack::angleThrow)
      .Field("throwForceMin", &EnemyThrowAttack::throwForceMin)
      .Field("throwForceMax", &EnemyThrowAttack::throwForceMax)
      .Field("addTorque", &EnemyThrowAttack::addTorque)
      .Field("throwRate", &EnemyThrowAttack::throwRate)
      .Field("throwPosition", &EnemyThrowAttack::throwPosition)
      .Field("_Grenade", &EnemyThrowAttack::_Grenade)
      .Field("soundAttack", &EnemyThrowAttack::soundAttack)
      .Field("soundAttacksVol", &EnemyThrowAttack::soundAttacksVol)
      .Field("targetPlayer", &EnemyThrowAttack::targetPlayer)
      .Field("checkPoint", &EnemyThrowAttack::checkPoint)
      .Field("radiusDetectPlayer", &EnemyThrowAttack::radiusDetectPlayer);
}

// ---- EnemyCallMinion ----

void EnemyCallMinion::Start() {
  // Each caller draws its own first pause, and CallMinion draws another after each spawn, so calls
  // keep no fixed rhythm.
  delaySpawn = ww::random().Range(delayCallMin, delayCallMax);
  listEnemy.clear();
}

// Empty references and inactive objects do not count as living, but their entries stay in the
// list, because minionsCalled takes its size as the total.
int EnemyCallMinion::numberEnemyLive() const {
  int n = 0;
  for (const auto& e : listEnemy)
    if (e && e->activeInHierarchy()) ++n;
  return n;
}

// The total limit includes fallen minions, the other only living ones. With limits of 10 and 3, a
// caller with 3 alive waits for one to fall, and after 10 in all it calls no more.
bool EnemyCallMinion::CanCallMinion() const {
  if (numberMinionTotalMax > 0 && minionsCalled() >= numberMinionTotalMax) return false;
  return !isSpawning && numberEnemyLive() < numberMinionMax && Now() >= lastCallTime + delaySpawn;
}

ww::GameObject* EnemyCallMinion::CallMinion(bool isFacingRight) {
  isSpawning = true;
  const float s = isFacingRight ? 1.f : -1.f;
  const Vec3 own = transform().position();
  // Facing left reverses the two ends, hence the min and max below. From x = 0 with distances 1
  // and 3, a is -1 and b is -3, so x is drawn between -3 and -1.
  float a = own.x + s * distanceMin, b = own.x + s * distanceMax;
  float x = ww::random().Range(std::min(a, b), std::max(a, b));
  // Searches for ground from one unit above the caller down to nine below, so the minion gets the
  // ground height at its own x rather than the caller's height.
  ww::RaycastHit2D hit = ww::Physics2D::Raycast(Vec2{x, own.y + 1}, Vec2{0, -1}, 10, layerAsGround);
  if (!hit || !minion) return nullptr;
  const Vec3 at{hit.point.x, hit.point.y + 0.1f, 0};
  ww::GameObject* copy = ww::Instantiate(*minion, at, ww::Quat::Identity());
  listEnemy.emplace_back(copy);
  isSpawning = false;
  lastCallTime = Now();
  delaySpawn = ww::random().Range(delayCallMin, delayCallMax);
  // Set before the copy's first frame, when its start behaviour is read.
  if (minionRises)
    if (Enemy* e = copy->GetComponent<Enemy>()) {
      e->startBehavior = STARTBEHAVIOR::BURROWUP;
      e->spawnDelay = minionRiseTime;
    }
  // The battle is not over while a minion fights: the spawner counts it as one of its own.
  RegisterSummonedEnemy(copy);
  if (callFX)
    if (ww::GameObject* fx = SpawnSystemHelper::GetNextObject(callFX.get(), false)) {
      fx->transform().setPosition(Vec3{at.x, at.y, fx->transform().position().z});
      fx->SetActive(true);
    }
  SoundManager::PlaySfx(soundCall, soundCallVol);
  return copy;
}

int EnemyCallMinion::ReleaseMinions() {
  int n = 0;
  for (const auto& m : listEnemy) {
    ww::GameObject* go = m.get();
    if (!go || !go->activeInHierarchy()) continue;
    // Minions already in the death state are passed over, so Die is not run on them again and the
    // count covers only those felled here.
    if (Enemy* e = go->GetComponent<Enemy>(); e && e->enemyState != ENEMYSTATE::DEATH) {
      e->Die();
      ++n;
    }
  }
  return n;
}

WW_COMPONENT(EnemyCallMinion) {
  // These strings are the names by which fields and operations are reached; renaming one breaks
  // whatever refers to it.
  t.Field("minion", &EnemyCallMinion::minion)
      .Field("layerAsGround", &EnemyCallMinion::layerAsGround)
      .Field("delayCallMin", &EnemyCallMinion::delayCallMin)
      .Field("delayCallMax", &EnemyCallMinion::delayCallMax)
      .Field("distanceMin", &EnemyCallMinion::distanceMin)
      .Field("distanceMax", &EnemyCallMinion::distanceMax)
      .Field("numberMinionMax", &EnemyCallMinion::numberMinionMax)
      .Field("numberMinionTotalMax", &EnemyCallMinion::numberMinionTotalMax)
      .Field("callFX", &EnemyCallMinion::callFX)
      .Field("soundCall", &EnemyCallMinion::soundCall)
      .Field("soundCallVol", &EnemyCallMinion::soundCallVol)
      .Field("minionRises", &EnemyCallMinion::minionRises)
      .Field("minionRiseTime", &EnemyCallMinion::minionRiseTime)
      .Op("ReleaseMinions", &EnemyCallMinion::ReleaseMinions);
}

}  // namespace wallward
