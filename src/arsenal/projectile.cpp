/*
 * Moves projectiles and turns what they touch into damage, effects and removal. Projectile sorts
 * trigger contacts by layer, owner and receiver and passes them to overridable handlers.
 * ArrowProjectile finds its hits by casting a line between frames, then deals damage, applies
 * potion effects chosen by its object name, sticks to the target and is destroyed after a delay.
 * SimpleProjectile moves itself step by step, may return to its owner when its time is up, and is
 * deactivated rather than destroyed. Both need their launch data, from Init or Initialize, before
 * they start to move.
 */
#include "arsenal/projectile.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "arsenal/arsenal_target_lookup.h"
#include "arsenal/battle_links.h"
#include "arsenal/the_fortrest.h"
#include "core/battle_contracts.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "core/object_pool.h"
#include "core/pref_keys.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/reflection.h"
#include "platform/rigidbody.h"
#include "platform/sprite.h"
#include "platform/time.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
int Pref(const char* key) { return ww::prefs().GetInt(key, 0); }

void FaceAlong(ww::Transform& t, ww::Vec2 dir) {
  // Turns about z only, with 0 degrees pointing along positive x: a direction of (0, 1) gives 90
  // degrees.
  t.setRotation(ww::Quat::Euler({0, 0, std::atan2(dir.y, dir.x) * ww::kRad2Deg}));
}

// Arrows register as listeners without the duplicate check and never leave the list.
void AppendListener(IListener* self) {
  // Without a game manager the projectile simply stays unregistered.
  if (auto* gm = GameManager::Instance.get()) gm->listeners.emplace_back(self);
}

std::string Decimal(int v) { return std::to_string(v); }
std::string OneDecimal(float v) {
  char buf[32];
  // Rounds to one decimal, so 1.27 becomes "1.3"; snprintf cuts off anything that would overrun
  // the buffer.
  std::snprintf(buf, sizeof buf, "%.1f", double(v));
  return buf;
}
}  // namespace

// ---------------------------------------------------------------- Projectile

void Projectile::Initialize(ww::GameObject* owner, ww::Vec2 direction, ww::Vec2 initialVelocity, bool isExplosion,
                            bool canGoBackToOwner, float newDamage) {
  FaceAlong(transform(), direction);
  owner_ = owner;
  direction_ = direction;
  initialVelocity_ = initialVelocity;
  // Both flags must be set, so a projectile that is not explosive can't go back whatever the
  // caller asks.
  canGoBackOwner_ = isExplosion && canGoBackToOwner;
  newDamage_ = newDamage;
  Explosion = isExplosion;
  // The hook runs last, so an override finds all the launch values in place.
  OnInitialized();
}

// This form ignores its three unnamed floats and does not turn the object. It also leaves the new
// damage and the go-back flag at the values they had.
void Projectile::Initialize(ww::GameObject* owner, ww::Vec2 direction, ww::Vec2 initialVelocity, bool isExplosion,
                            float, float, float, ww::Vec2 pushForce) {
  owner_ = owner;
  direction_ = direction;
  initialVelocity_ = initialVelocity;
  force = pushForce;
  Explosion = isExplosion;
  OnInitialized();
}

void Projectile::OnTriggerEnter2D(ww::Collider2D* other) { DispatchTrigger(other); }

// The order of the tests decides the outcome: a wrong layer ends the matter first, then the owner,
// then a damage receiver, and only then a body part. An object that is both receiver and body part
// is therefore treated as a receiver here.
void Projectile::DispatchTrigger(ww::Collider2D* other) {
  if (!other) return;
  ww::GameObject* go = other->gameObject();
  if (!LayerCollision.Contains(go->layer)) {
    OnNotCollideWith(other);
    return;
  }
  if (go == Owner()) {
    OnCollideOwner();
    return;
  }
  if (auto* receiver = go->GetComponent<ICanTakeDamage>()) {
    // A receiver may itself be a projectile. Two with the same owner ignore each other, which
    // includes two without any owner; with different owners the contact counts as an ordinary
    // obstacle, not as damage.
    auto* otherProjectile = go->GetComponent<Projectile>();
    if (!otherProjectile) {
      OnCollideTakeDamage(other, receiver);
      return;
    }
    if (otherProjectile->Owner() == Owner()) return;
    OnCollideOther(other);
    return;
  }
  if (auto* part = go->GetComponent<ICanTakeDamageBodyPart>()) OnCollideTakeDamageBodyPart(other, part);
  else OnCollideOther(other);
}

// ---------------------------------------------------------------- ArrowProjectile

void ArrowProjectile::Init(ww::Vec2 velocityForce, float gravityScale, const WeaponEffect* _weaponEffect) {
  // Keeps the pointer, so the effect must outlive the arrow, and its damage range is read at the
  // moment of the hit rather than at launch.
  weaponEffect = _weaponEffect;
  if (auto* body = rig.get()) {
    body->gravityScale = gravityScale;
    body->velocity = velocityForce;
  }
}

// Puts back what an earlier flight changed; the body in particular was made kinematic by
// DestroyProjectile and would not fall or fly otherwise.
void ArrowProjectile::OnEnable() {
  isHit = false;
  lifeEnded_ = false;
  timeToLiveCounter = timeToLive;
  if (auto* body = rig.get()) body->setIsKinematic(false);
}

void ArrowProjectile::Start() {
  // The first line cast starts here; without this it would start from whatever oldPos held and
  // could strike things far from the arrow.
  oldPos = ww::Vec2(transform().position());
  AppendListener(this);
}

void ArrowProjectile::Update() {
  if (isHit) return;
  ww::Vec2 p(transform().position());
  // A step that is almost zero has no usable direction, so the arrow keeps its angle.
  if (ww::Vec2::Distance(p, oldPos) > 0.00001f) FaceAlong(transform(), (p - oldPos).Normalized());
  // Casting from the last position to the present one catches colliders the arrow passed between
  // two frames: at speed 20 and 50 frames a second it moves 0.4 units at a time.
  if (auto hit = ww::Physics2D::Linecast(oldPos, p, LayerCollision)) {
    Hit(hit);
    // Later updates return at the top, so the arrow strikes once and its lifetime stops counting.
    isHit = true;
  }
  // Hit() may have removed the arrow at once.
  if (!gameObject()->activeInHierarchy()) return;
  oldPos = ww::Vec2(transform().position());
  timeToLiveCounter -= ww::Time::deltaTime();
  // The counter stays below zero while the removal is pending, so without lifeEnded_ each further
  // frame would start another one.
  if (timeToLiveCounter <= 0 && !lifeEnded_) {
    lifeEnded_ = true;
    StartRemoval(0);
  }
}

void ArrowProjectile::Hit(const ww::RaycastHit2D& hit) {
  if (ww::Transform* head = transform().Find("head")) {
    // Shifts the arrow so that its head, not its centre, lies on the hit point: with the arrow at
    // x 5, the head at 5.6 and the hit at 5.2, the arrow moves to 4.6.
    ww::Vec3 offset = transform().position() - head->position();
    transform().setPosition(ww::Vec3(hit.point.x + offset.x, hit.point.y + offset.y, transform().position().z));
  }
  ww::GameObject* go = hit.collider->gameObject();
  // The body part is asked first, the reverse of DispatchTrigger, so an object that is both takes
  // the weapon's damage and effect instead of the plain receiver's blow.
  if (auto* part = go->GetComponent<ICanTakeDamageBodyPart>()) OnCollideTakeDamageBodyPart(hit.collider, part);
  else if (auto* receiver = go->GetComponent<ICanTakeDamage>()) OnCollideTakeDamage(hit.collider, receiver);
  else OnCollideOther(hit.collider);
}

void ArrowProjectile::StartRemoval(float delay) { StartCoroutine(DestroyProjectile(delay)); }

void ArrowProjectile::OnCollideOther(ww::Collider2D* other) {
  StartRemoval(3.0f);
  if (parentToHitObject) transform().SetParent(&other->gameObject()->transform(), true);
}

void ArrowProjectile::OnCollideTakeDamage(ww::Collider2D*, ICanTakeDamage* receiver) {
  // A receiver that is no body part gets the largest float as damage, whatever the weapon's range,
  // and no weapon effect.
  receiver->TakeDamage(std::numeric_limits<float>::max(), {0, 0}, ww::Vec2(transform().position()), Owner(),
                       BODYPART::NONE, nullptr);
  StartRemoval(0);
}

void ArrowProjectile::OnCollideTakeDamageBodyPart(ww::Collider2D* other, ICanTakeDamageBodyPart* receiver) {
  ww::GameObject* hitObject = other->gameObject();
  // May be null even though the part takes damage; then the hit sound and the potion effects are
  // skipped.
  IArsenalTarget* enemy = ArsenalTargetInParent(hitObject);
  if (enemy) {
    const auto& clips = enemy->TargetHitSounds();
    if (!clips.empty())
      SoundManager::PlaySfx(clips[size_t(ww::random().Range(0, int(clips.size())))], enemy->TargetHitSoundVolume());
  }

  // Only an arrow with exactly this name can burn. The second child is switched on if there is
  // one, and a fire value of 2 adds 800 damage.
  if (gameObject()->name == "[PLAYER] Arrow(Clone)" && Pref(keys::isSpecialArcher) == 1) {
    if (transform().childCount() > 1) transform().GetChild(1)->gameObject()->SetActive(true);
    damageExtraArowFlame = float(GlobalValue::isIncreasesFireElixir()) * 400;
  } else {
    damageExtraArowFlame = 0;
  }

  float lo = weaponEffect ? weaponEffect->normalDamageMin : 0;
  float hi = weaponEffect ? weaponEffect->normalDamageMax : 0;
  // Only the random part is cut to a whole number: a range of 10 to 15 may draw 12.7, which counts
  // as 12, or 812 with 800 extra. Without a weapon effect the random part is 0.
  float damage = damageExtraArowFlame + std::trunc(ww::random().Range(lo, hi));
  receiver->TakeDamage(damage, force, ww::Vec2(transform().position()), Owner(), weaponEffect, 0, 0, 0);

  if (enemy) PotionEffects(*enemy);

  StartRemoval(4.0f);
  if (parentToHitObject) StickInto(hitObject);
  // The arrow may be gone already, through a removal without delay or through StickInto, and then
  // needs no new picture.
  if (!gameObject()->activeInHierarchy()) return;

  if (auto* image = arrowImage.get(); image && !hitImageBlood.empty()) image->sprite = hitImageBlood;
}

// The arrow's object name picks the effect, and a name that matches none of the four does nothing.
// The multiplier applies to damage only, not to the slowdown or the healing.
void ArrowProjectile::PotionEffects(IArsenalTarget& enemy) {
  const std::string& name = gameObject()->name;
  const bool upgraded = Pref(keys::isLevelHistoryMode) == 1 || Pref(keys::isDiscoveredLevel2) == 1;
  const int mult = upgraded ? GlobalValue::isIncreasesWeapons() : 1;
  auto* enemyComponent = dynamic_cast<ww::Component*>(&enemy);
  const ww::Vec2 at = enemyComponent ? ww::Vec2(enemyComponent->transform().position()) : ww::Vec2{};
  const ww::GameObject* struck = enemyComponent ? enemyComponent->gameObject() : nullptr;
  // Deals the multiplied amount and shows that same number: a base of 150 with a multiplier of 3
  // deals and shows 450.
  auto deal = [&](int base, ww::Color color, int size) {
    int amount = base * mult;
    enemy.CheckDamagePerFrame(float(amount));
    links::ShowText(Decimal(amount), enemy.TargetHealthBarOffset(), color, at, size, struck);
  };

  if (name == "Potion1(Clone)") {
    static const char* const kNoSlow[] = {
        "[Enemy] E2 (22)(Clone)",
        "[Enemy] M2 Barbarian(Clone)",
        "[Enemy] M3 Heavy Warrior(Clone)",
        "[Enemy] M4 Leight Warrior(Clone)",
        "[BOSS] BOSS M5 Nightmare Rider(Clone)",
        "[Enemy] M7 Evil Mage(Clone)",
        "[Enemy] M8 Mysterious Mage(Clone)",
        "[BOSS] BOSS M9 Undead Summoner(Clone)",
        "[BOSS] BOSS M10 The Grim Reaper(Clone)",
        "[BOSS] BOSS M11 The Skeleton King(Clone)",
        "[Enemy] M12 Kamikaze Bomber(Clone)",
        "[Enemy] M13 Marksmen(Clone)",
        "[Enemy] M14 Sharpshooter(Clone)",
    };
    // Positive only for an enemy moving left: a velocity of -2 at multiple 1 gives 2. It is taken
    // before the slowdown, so the text shows the earlier speed, "2.0".
    const float s = -(enemy.TargetVelocityX() * enemy.TargetMultipleSpeed());
    bool immune = false;
    for (const char* n : kNoSlow) immune = immune || enemy.TargetName() == n;
    // Enemies that are immune, not moving left or already at half speed or less take damage
    // instead, so the slowdown never stacks.
    if (immune || s <= 0 || enemy.TargetMultipleSpeed() <= 0.5f) {
      deal(50, {0, 1, 0, 1}, 24);
    } else {
      enemy.SetTargetMultipleSpeed(0.5f);
      links::ShowText(OneDecimal(s), enemy.TargetHealthBarOffset(), {0, 1, 0, 1}, at, 28, struck);
    }
  }
  if (name == "Potion2(Clone)") deal(150, {0, 1, 1, 1}, 24);
  if (name == "Potion3(Clone)") {
    TheFortrest* fortress = TheFortrest::Instance.get();
    if (fortress && fortress->currentHealth < fortress->maxHealth) {
      // With lifeStealX at 3 the heal is 300. A fortress at 950 of 1000 stops at 1000, yet the
      // text still shows 300.
      const int heal = Pref(keys::lifeStealX) * 100;
      fortress->currentHealth = std::min(fortress->currentHealth + float(heal), fortress->maxHealth);
      links::ShowText(Decimal(heal), enemy.TargetHealthBarOffset(), {1, 0, 0, 1}, at, 26, struck);
      links::UpdateHealthbar(fortress->currentHealth, fortress->maxHealth);
    } else {
      // A fortress at full health, or none at all, turns the healing into damage on the enemy.
      deal(50, {1, 0, 0, 1}, 24);
    }
  }
  if (name == "Potion4(Clone)") deal(200, {1, 0, 1, 1}, 25);
}

void ArrowProjectile::StickInto(ww::GameObject* object) {
  ww::Transform& target = object->transform();
  // Guards the GetChild(0) below; a target without children just carries the arrow.
  if (target.childCount() == 0) {
    transform().SetParent(&target, true);
    return;
  }
  // The name of the target's first child selects the special cases, and it is read before the
  // arrow itself becomes a child.
  const std::string& first = target.GetChild(0)->gameObject()->name;
  if (first == "Zeus") {
    Discard();
    return;
  }
  transform().SetParent(&target, true);
  // Read after the change of parent, so the offsets below are in the target's space. The arrow
  // kept its world position, and only "Eye" and "Stone" move it: the first to a fixed x with a
  // random height, the second by 0.25 along x.
  ww::Vec3 local = transform().localPosition();
  if (first == "Eye") transform().setLocalPosition({-0.3f, ww::random().Range(-0.05f, 0.09f), local.z});
  else if (first == "Stone") transform().setLocalPosition({local.x + 0.25f, local.y, local.z});
}

ww::Routine ArrowProjectile::DestroyProjectile(float delay) {
  // The body is stopped before the wait, so the arrow stays where it hit, or with its new parent,
  // instead of flying on.
  if (auto* body = rig.get()) {
    body->velocity = {0, 0};
    body->setIsKinematic(true);
  }
  // The delay counts only when destroyWhenContact is off; otherwise the effect, the sound and the
  // removal follow without a wait.
  if (!destroyWhenContact) co_await ww::WaitForSeconds(delay);
  if (DestroyEffect)
    if (ww::GameObject* fx = SpawnSystemHelper::GetNextObject(DestroyEffect.get(), true))
      fx->transform().setPosition(transform().position());
  SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
  Discard();
}

// Every shot makes a new arrow; a removed one is deactivated as before and then freed,
// or a long battle would keep hundreds of dead arrows that every frame walks past.
void ArrowProjectile::Discard() {
  // The object is still used on the next line, so this order relies on Destroy not freeing it at
  // once.
  ww::world().Destroy(gameObject());
  gameObject()->SetActive(false);
}

// When the arrow itself is struck, the amount is ignored; this form removes it after a second, the
// one with a weapon effect after no delay.
void ArrowProjectile::TakeDamage(float, ww::Vec2, ww::Vec2, ww::GameObject*, BODYPART) { StartRemoval(1.0f); }

void ArrowProjectile::TakeDamage(float, ww::Vec2, ww::Vec2, ww::GameObject*, BODYPART, const WeaponEffect*) {
  StartRemoval(0);
}

// ---------------------------------------------------------------- SimpleProjectile

void SimpleProjectile::OnEnable() { timeToLiveCounter = timeToLive; }

void SimpleProjectile::Start() {
  // Explosion selects which of the two effects shows, so Initialize has to set it before this
  // runs.
  if (NormalFX) NormalFX->SetActive(!Explosion);
  if (DartFX) DartFX->SetActive(Explosion);
  AppendListener(this);
}

// Flies straight until the lifetime ends, then either heads back to the owner or is destroyed.
// While isStop is set, both the movement and the countdown rest.
void SimpleProjectile::Update() {
  if (isStop) return;
  // From here on the code below can use destroyParent without a check.
  if (!destroyParent) destroyParent = gameObject();
  const float dt = ww::Time::deltaTime();
  timeToLiveCounter -= dt;
  if (timeToLiveCounter <= 0) {
    // The counter stays negative on the way back, so this branch repeats each frame and merely
    // sets the flag again.
    if (Explosion && CanGoBackOwner()) {
      comeBackToPlayer = true;
    } else {
      DestroyProjectile();
      return;
    }
  }
  if (!comeBackToPlayer) {
    // Only the x of the initial velocity counts, and it is scaled by Speed too: direction (1, 0),
    // initial velocity (0.5, 2), Speed 10 and a frame of 0.02 seconds give a step of (0.3, 0).
    ww::Vec2 step = (Direction() + ww::Vec2(InitialVelocity().x, 0)) * Speed * dt;
    transform().Translate(ww::Vec3(step.x, step.y, 0));
    return;
  }
  ww::GameObject* owner = Owner();
  if (!owner) {  // nothing to go back to
    DestroyProjectile();
    return;
  }
  ww::Transform& mover = destroyParent->transform();
  ww::Vec3 from = mover.position(), to = owner->transform().position();
  ww::Vec3 d = to - from;
  float len = d.Length(), maxStep = Speed * dt;
  // Lands exactly on the owner when the step would reach or pass it, which prevents overshooting;
  // with 5 units to go and a step of 0.2 it covers 4 percent of the way.
  mover.setPosition(len <= maxStep || len == 0 ? to : from + d * (maxStep / len));
  // Near the owner it just vanishes, without the effect and sound of DestroyProjectile.
  if (ww::Vec3::Distance(transform().position(), owner->transform().position()) < 0.26f)
    destroyParent->SetActive(false);
}

void SimpleProjectile::DestroyProjectile() {
  if (DestroyEffect)
    if (ww::GameObject* fx = SpawnSystemHelper::GetNextObject(DestroyEffect.get(), true)) {
      ww::Vec3 p = transform().position();
      fx->transform().setPosition({p.x, p.y + 0.1f, p.z});
    }
  // destroyParent can still be empty when a contact comes before the first Update, so the object
  // itself is the fallback.
  if (destroyParent) destroyParent->SetActive(false);
  else gameObject()->SetActive(false);
  SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
}

void SimpleProjectile::OnCollideTakeDamage(ww::Collider2D*, ICanTakeDamage* receiver) {
  // A new damage of 0 means none was given, and the projectile's own Damage applies.
  receiver->TakeDamage(NewDamage() != 0 ? NewDamage() : float(Damage), {0, 0}, ww::Vec2(transform().position()),
                       Owner(), BODYPART::NONE, nullptr);
  DestroyProjectile();
}

void SimpleProjectile::OnCollideOther(ww::Collider2D*) {
  SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
  DestroyProjectile();
}

void SimpleProjectile::TakeDamage(float, ww::Vec2, ww::Vec2, ww::GameObject*, BODYPART, const WeaponEffect*) {
  SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
  DestroyProjectile();
}

// ---------------------------------------------------------------- registration

WW_COMPONENT(Projectile) {
  // The owner, direction, initial velocity and new damage are not registered, as Initialize
  // supplies them for each shot.
  t.Field("Speed", &Projectile::Speed)
      .Field("LayerCollision", &Projectile::LayerCollision)
      .Field("Explosion", &Projectile::Explosion)
      .Field("force", &Projectile::force);
}

WW_COMPONENT(ArrowProjectile) {
  t.Inherit<Projectile>()
      .Field("hitImageBlood", &ArrowProjectile::hitImageBlood)
      .Field("arrowImage", &ArrowProjectile::arrowImage)
      .Field("DestroyEffect", &ArrowProjectile::DestroyEffect)
      .Field("pointToGivePlayer", &ArrowProjectile::pointToGivePlayer)
      .Field("timeToLive", &ArrowProjectile::timeToLive)
      .Field("soundHitEnemy", &ArrowProjectile::soundHitEnemy)
      .Field("soundHitEnemyVolume", &ArrowProjectile::soundHitEnemyVolume)
      .Field("soundHitNothing", &ArrowProjectile::soundHitNothing)
      .Field("soundHitNothingVolume", &ArrowProjectile::soundHitNothingVolume)
      .Field("ExplosionObj", &ArrowProjectile::ExplosionObj)
      .Field("parentToHitObject", &ArrowProjectile::parentToHitObject)
      .Field("destroyWhenContact", &ArrowProjectile::destroyWhenContact)
      .Field("rig", &ArrowProjectile::rig)
      .Field("checkTargetDistanceOffset", &ArrowProjectile::checkTargetDistanceOffset)
      .Field("checkTargetDistance", &ArrowProjectile::checkTargetDistance);
}

WW_COMPONENT(SimpleProjectile) {
  // A destroyParent left empty here is filled with the projectile's own object in its first moving
  // Update.
  t.Inherit<Projectile>()
      .Field("Damage", &SimpleProjectile::Damage)
      .Field("DestroyEffect", &SimpleProjectile::DestroyEffect)
      .Field("pointToGivePlayer", &SimpleProjectile::pointToGivePlayer)
      .Field("timeToLive", &SimpleProjectile::timeToLive)
      .Field("newBulletImage", &SimpleProjectile::newBulletImage)
      .Field("soundHitEnemy", &SimpleProjectile::soundHitEnemy)
      .Field("soundHitEnemyVolume", &SimpleProjectile::soundHitEnemyVolume)
      .Field("soundHitNothing", &SimpleProjectile::soundHitNothing)
      .Field("soundHitNothingVolume", &SimpleProjectile::soundHitNothingVolume)
      .Field("ExplosionObj", &SimpleProjectile::ExplosionObj)
      .Field("NormalFX", &SimpleProjectile::NormalFX)
      .Field("DartFX", &SimpleProjectile::DartFX)
      .Field("destroyParent", &SimpleProjectile::destroyParent)
      .Field("isStop", &SimpleProjectile::isStop)
      .Op("IOnStopMovingOn", &SimpleProjectile::IOnStopMovingOn)
      .Op("IOnStopMovingOff", &SimpleProjectile::IOnStopMovingOff);
}

}  // namespace wallward
