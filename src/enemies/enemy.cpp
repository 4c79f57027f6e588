/*
 * Runs an enemy from spawn to payout: health, hits, status effects, detection, death and rewards.
 * Hits come in through a body zone that multiplies the damage and passes it to TakeDamage, which
 * subtracts health and then leads to Die, a status effect or a knock-back. Burning and shock drain
 * health from Update, while poison ticks in its own coroutine; each can end in Die too. One
 * `enemyEffect` holds the current status, so starting one means ending or refusing another, and
 * coroutines check it again after waiting. Die sets the DEATH state first, and later calls test
 * that state so that a kill is paid once.
 */
#include "enemies/enemy.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/pref_keys.h"
#include "enemies/enemy_attacks.h"
#include "enemies/enemy_seams.h"
#include "enemies/health_bar_enemy.h"
#include "enemies/march_spread.h"
#include "enemies/smart_enemy_grounded.h"
#include "platform/animator.h"
#include "platform/collider.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/skeleton_figure.h"
#include "platform/time.h"
#include "presentation/floating_text.h"
#include "presentation/sound_manager.h"

namespace wallward {

using ww::Vec2;
using ww::Vec3;

// Writes the fewest digits that read back as the same float, so 12.5 shows as "12.5" and not with
// trailing digits. 1000000 first comes out as "1e+06" and is then rewritten in full; NaN shows as
// "0".
std::string ShortestDecimal(float value) {
  if (std::isnan(value)) return "0";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  std::string s(buf, res.ptr);
  // Whole numbers in exponent form (1e+06) read better written out.
  if (s.find('e') != std::string::npos && value == std::trunc(value) && std::fabs(value) < 1e15f) {
    res = std::to_chars(buf, buf + sizeof buf, double(value), std::chars_format::fixed, 0);
    s.assign(buf, res.ptr);
  }
  return s;
}

namespace {
constexpr ww::Color kDamageYellow{1, 0.92f, 0.016f, 1};

Vec2 Pos2(const ww::Transform& t) {
  Vec3 p = t.position();
  return {p.x, p.y};
}
float U(float halfRange) { return ww::random().Range(-halfRange, halfRange); }
}  // namespace

// ---- small helpers ----

void Enemy::AnimSetTrigger(const std::string& name) {
  if (anim) anim->SetTrigger(name);
}
void Enemy::AnimSetBool(std::string_view name, bool value) {
  if (anim) anim->SetBool(name, value);
}
void Enemy::AnimSetFloat(std::string_view name, float value) {
  if (anim) anim->SetFloat(name, value);
}
bool Enemy::AnimGetBool(std::string_view name) const { return anim && anim->GetBool(name); }

bool Enemy::isFacingRight() const {
  const ww::Quat q = transform().rotation();
  // Comparing the raw bytes of the rotation skips the conversion to Euler angles while the body
  // has not turned. A yaw within half a degree of 180 counts as right.
  if (!facingKnown_ || std::memcmp(&q, &facingRotation_, sizeof q) != 0) {
    const float y = q.EulerAngles().y;
    facingRight_ = std::fabs(y - 180.f) < 0.5f;
    facingRotation_ = q;
    facingKnown_ = true;
  }
  return facingRight_;
}

// The name PayRewards compares with its special cases. A label on toNameEnemy wins, then that
// component's object name, then this object's own, so renaming any of them can change what a kill
// pays.
std::string Enemy::RuleName() const {
  if (toNameEnemy && !toNameEnemy->nameEnemy.empty()) return toNameEnemy->nameEnemy;
  if (toNameEnemy) return toNameEnemy->gameObject()->name;
  return gameObject()->name;
}

void Enemy::ShowNumber(const std::string& message, Vec2 localOffset, ww::Color color, int fontSize) {
  if (auto* texts = FloatingTextManager::Instance.get())
    texts->ShowText(message, localOffset, color, Pos2(transform()), fontSize, gameObject());
}

void Enemy::UpdateHealthBar() {
  // A maximum health of 0 gives an empty bar instead of a division by zero.
  if (healthBar) healthBar->UpdateValue(health != 0 ? float(currentHealth) / float(health) : 0.f);
}

// Drops the fraction, so 12.7 takes 12 points. The subtraction runs in 64 bits and is clamped,
// because a wrapped result could bring an enemy with very low health back to a positive value.
void Enemy::SubtractHealth(float damage) {
  int32_t d = ww::mathf::TruncToInt(damage);
  int64_t r = int64_t(currentHealth) - int64_t(d);
  r = std::max<int64_t>(r, std::numeric_limits<int32_t>::min());
  r = std::min<int64_t>(r, std::numeric_limits<int32_t>::max());
  currentHealth = int32_t(r);
}

namespace {
// A pooled copy of `fx` placed at `position`, or null when there is none.
ww::GameObject* PlacePooled(const ww::GameObject* fx, Vec2 position) {
  if (!fx) return nullptr;
  ww::GameObject* copy = SpawnSystemHelper::GetNextObject(fx, false);
  if (!copy) return nullptr;
  // Placed while still switched off, so the effect does not show for a moment at its last
  // position. The copy keeps its own z, and with it its drawing depth.
  copy->transform().setPosition(Vec3{position.x, position.y, copy->transform().position().z});
  copy->SetActive(true);
  return copy;
}
}  // namespace

// Frozen and burnt deaths have their own sounds; a kind that lists none for them falls back to
// soundDie.
const std::vector<std::string>& EnemySounds::DeathSound(ENEMYEFFECT effect) const {
  return effect == ENEMYEFFECT::FREEZE && !soundDieFrozen.empty()  ? soundDieFrozen
         : effect == ENEMYEFFECT::BURNING && !soundDieBurn.empty() ? soundDieBurn
                                                                   : soundDie;
}

void EnemyEffectsLook::PlaceHit(Vec2 hitPos, Vec2 body) const {
  if (hitFX) PlacePooled(hitFX.get(), hitPos + Vec2{U(randomHitPoint.x), U(randomHitPoint.y)});
  // The puddle spreads around the body, not around the hit point, which may be as high as the
  // head.
  if (bloodPuddleFX)
    PlacePooled(bloodPuddleFX.get(), body + Vec2{U(randomBloodPuddlePoint.x), U(randomBloodPuddlePoint.y)});
}

void EnemyEffectsLook::PlaceDeath(Vec3 here, Vec2 hitPos, ENEMYEFFECT effect) const {
  // dieFX is a fresh instance for each death, while the other effects here come from pools and
  // show nothing when their template has none.
  if (dieFX) ww::Instantiate(*dieFX, here, dieFX->transform().rotation());
  if (effect == ENEMYEFFECT::FREEZE && dieFrozenFX) PlacePooled(dieFrozenFX.get(), hitPos);
  if (effect == ENEMYEFFECT::BURNING && dieBurnFX) PlacePooled(dieBurnFX.get(), Vec2{here.x, here.y});
  if (effect != ENEMYEFFECT::EXPLOSION) return;
  if (bloodPuddleFX) {
    int placed = 0, r = 0;
    // The limit is drawn again after each puddle, from 2 to 4. One puddle is never enough and the
    // fourth always is, so an explosion leaves 2 to 4, spread twice as wide as a hit's.
    do {
      PlacePooled(bloodPuddleFX.get(),
                  Vec2{here.x, here.y} + Vec2{U(2 * randomBloodPuddlePoint.x), U(2 * randomBloodPuddlePoint.y)});
      ++placed;
      r = ww::random().Range(2, 5);
    } while (placed < r);
  }
  if (!explosionFX.empty()) {
    int placed = 0, r = 0;
    // The same scheme with a limit of 1 or 2: half the explosions throw one piece, the others two.
    do {
      const auto& piece = explosionFX[size_t(ww::random().Range(0, int(explosionFX.size())))];
      PlacePooled(piece.get(), Vec2{here.x, here.y});
      ++placed;
      r = ww::random().Range(1, 3);
    } while (placed < r);
  }
}

// ---- life cycle ----

void Enemy::OnEnable() {
  // Die removes this listener again, so a body switched on for another life has to register here.
  if (GameManager::Instance) GameManager::Instance->AddListener(this);
  isPlaying = true;
  if (anim && !animOverrideController.empty()) anim->SetRuntimeAnimatorController(animOverrideController);
}

void Enemy::Start() {
  if (isChangeToMaterial2) {
    ww::SkeletonFigure* figure = skeletonMecanim ? skeletonMecanim.get() : skeleton.get();
    if (figure) figure->SetMaterialOverride(originalMaterial, replacementMaterial);
  }
  currentHealth = health;
  // Set before MarchSpread runs, since the spread adjusts this enemy's pace from its starting
  // values.
  movement.moveSpeed = movement.walkSpeed;
  // A wave's copies of one kind out of step with one another; their pace averages to walkSpeed.
  if (MarchSpread* spread = gameObject()->GetComponent<MarchSpread>()) spread->Apply(*this);

  ww::ContentLibrary* content = ww::Engine::current().content();
  if (content && content->HasTemplate("HealthBar")) {
    if (ww::GameObject* t = content->FindTemplate("HealthBar")) {
      ww::GameObject* bar = ww::Instantiate(*t, Vec3{healthBarOffset.x, healthBarOffset.y, 0}, ww::Quat::Identity());
      // The bar is a separate object that follows this transform; without the component the enemy
      // simply goes without a bar.
      healthBar = bar->GetComponent<HealthBarEnemyNew>();
      if (healthBar) healthBar->Init(&transform(), Vec3{healthBarOffset.x, healthBarOffset.y, 0});
    }
  }

  switch (startBehavior) {
    case STARTBEHAVIOR::NONE:
    case STARTBEHAVIOR::WALK_RIGHT:
    case STARTBEHAVIOR::WALK_LEFT: enemyState = ENEMYSTATE::WALK; break;
    case STARTBEHAVIOR::BURROWUP:
      SoundManager::PlaySfx(sounds.soundSpawn, sounds.soundSpawnVol);
      enemyState = ENEMYSTATE::SPAWNING;
      AnimSetTrigger("spawn");
      // The burrowing enemy stays in SPAWNING for spawnDelay seconds, then FinishSpawning lets it
      // walk.
      Invoke([this] { FinishSpawning(); }, spawnDelay);
      break;
    // Leaves enemyState as it was loaded; nothing here starts the walk.
    case STARTBEHAVIOR::PARACHUTE: break;
  }
}

void Enemy::FinishSpawning() {
  // The state may have changed during the delay: an enemy killed or halted by the end of the
  // battle must not start walking.
  if (enemyState == ENEMYSTATE::SPAWNING && isPlaying) enemyState = ENEMYSTATE::WALK;
}

void Enemy::IGameOver() {
  // A dead enemy has isPlaying false already, so the end of the battle does not turn its DEATH
  // state into IDLE.
  if (isPlaying) {
    enemyState = ENEMYSTATE::IDLE;
    isPlaying = false;
  }
}

// ---- damage ----

void Enemy::TakeDamage(float damage, Vec2 force, Vec2 hitPoint, ww::GameObject* instigator, BODYPART bodyPart,
                       const WeaponEffect* weaponEffect) {
  // A dead or stopped enemy takes neither damage nor effects, which also keeps one volley from
  // killing it twice.
  if (enemyState == ENEMYSTATE::DEATH || movement.stopped) return;
  // Stored before anything else because Die takes no arguments: the death effects read hitPos and
  // the payout reads _bodyPart.
  hitPos = hitPoint;
  _bodyPart = bodyPart;
  _bodyPartForce = force;
  _damage = damage;

  // Once the mini game is won, hits still show numbers and blood but cost no health.
  if (ww::prefs().GetInt(keys::isMiniGameWin, 0) == 0) SubtractHealth(damage);
  if (damage > 0) ShowNumber(ShortestDecimal(damage), healthBarOffset * 0.8f, kDamageYellow, -1);
  movement.knockBackForce = force;
  effects.PlaceHit(hitPos, Pos2(transform()));
  UpdateHealthBar();

  if (currentHealth <= 0) {
    // Chosen before Die, which picks its effects and sound from enemyEffect. Returning right after
    // the death keeps a status coroutine from starting on the corpse.
    if (dieBehavior == DIEBEHAVIOR::BLOWUP) enemyEffect = ENEMYEFFECT::EXPLOSION;
    Die();
    return;
  }

  if (weaponEffect && weaponEffect->effectType == WEAPON_EFFECT::FREEZE) {
    Freeze(weaponEffect->freezeTime, instigator);
  } else if (weaponEffect && weaponEffect->effectType == WEAPON_EFFECT::POISON) {
    Poison(weaponEffect->poisonDamagePerSec, weaponEffect->poisonTime, instigator);
  } else {
    // Other effect types, or none, end as a plain hit. Freeze and poison take the place of the
    // knock-back and do not add to it.
    Hit(force, false, false, false);
  }
}

// The silent drain used by burning, shock and the damage booster: it shows no number or blood
// itself. The state test matters because Update may call it again in the frame of the death.
void Enemy::CheckDamagePerFrame(float damage) {
  if (enemyState == ENEMYSTATE::DEATH) return;
  SubtractHealth(damage);
  UpdateHealthBar();
  if (currentHealth <= 0) Die();
}

void Enemy::Hit(Vec2 /*force*/, bool, bool, bool) {
  // Uses the force TakeDamage has just stored, not the argument, so a direct call repeats the last
  // stored push.
  if (hitBehavior == HITBEHAVIOR::CANKNOCKBACK) KnockBack(movement.knockBackForce, 0);
}

// ---- detection ----

void Enemy::DetectPlayer(float delayChase) {
  if (attack.playerDetected) return;
  StartCoroutine(ChaseRoutine(delayChase));
}

// Waits at least one frame and then for as long as the movement is held, so a frozen or otherwise
// held enemy reacts only once it can move. With a delay it stands idle before the chase.
ww::Routine Enemy::ChaseRoutine(float delayChase) {
  co_await ww::NextFrame{};
  while (movement.held()) co_await ww::NextFrame{};
  // A body that died meanwhile stays dead.
  if (enemyState == ENEMYSTATE::DEATH) co_return;
  attack.playerDetected = true;
  if (delayChase > 0) {
    enemyState = ENEMYSTATE::IDLE;
    co_await ww::WaitForSeconds(delayChase);
  }
  // Tested again after the wait: an enemy that began an attack or died in the meantime keeps that
  // state.
  if (enemyState != ENEMYSTATE::ATTACK && enemyState != ENEMYSTATE::DEATH) enemyState = ENEMYSTATE::WALK;
}

// ---- death ----

void Enemy::Die() {
  isPlaying = false;
  if (GameManager::Instance) GameManager::Instance->RemoveListener(this);
  enemyState = ENEMYSTATE::DEATH;
  attack.playerDetected = false;

  if (ArcherCommandPresent()) {
    if (!ArcherCommandIs50Idle()) ww::prefs().SetInt(keys::BigBallCanExplode, 0);
    ww::prefs().SetInt(keys::GunAndSpecialExplode, 0);
  }

  // Without its colliders, body zones included, the corpse no longer stops shots meant for the
  // enemies behind it.
  for (ww::Collider2D* c : gameObject()->GetComponentsInChildren<ww::Collider2D>(true)) c->SetEnabled(false);

  effects.PlaceDeath(transform().position(), hitPos, enemyEffect);
  if (enemyEffect == ENEMYEFFECT::EXPLOSION) {
    SoundManager::PlaySfx(sounds.soundDieBlow, sounds.soundDieBlowVol);
  } else {
    // Shock has no death sound of its own. It is cleared after PlaceDeath and before the sound is
    // chosen, which then falls to soundDie.
    if (enemyEffect == ENEMYEFFECT::SHOKING) enemyEffect = ENEMYEFFECT::NONE;
    SoundManager::PlaySfx(sounds.DeathSound(enemyEffect), sounds.soundDieVol);
  }

  PayRewards();
}

// Adds score, then coins up to the battle's cap, then applies the named exceptions. It relies on
// _bodyPart from the last hit, and without a game manager only the exceptions that need none take
// effect.
void Enemy::PayRewards() {
  GameManager* gm = GameManager::Instance.get();
  const std::string name = RuleName();
  if (gm) {
    gm->Point = ww::mathf::SaturatingAdd(gm->Point, _bodyPart == BODYPART::HEAD ? killHeadShoot : killPoint);

    auto& prefs = ww::prefs();
    if (prefs.GetInt(keys::LessCoin, 0) != 0) {
      // The reduced payout is a fixed 1 for the whole battle, not 1 per kill.
      gm->CoinBattle = 1;
    } else {
      const int max = prefs.GetInt(keys::maxCoin, 0);
      if (gm->CoinBattle < max) {
        // An ordinary kill pays 50, or 100 or 200 by tier, while the listed names pay 1000
        // whatever the tier. With a cap of 300 and 280 collected, a kill gives 330, cut to 300.
        int add = 50;
        const int tier = prefs.GetInt(keys::isGetCoin50, 0);
        // The first test finds its text anywhere in the name, the other two need the whole name,
        // "(Clone)" included.
        if (name.find("[BOSS] BOSS") != std::string::npos || name == "[Enemy] E4_2(Clone)" ||
            name == "[Enemy] Throw Bomber_2(Clone)")
          add = 1000;
        else if (tier == 1) add = 100;
        else if (tier == 2) add = 200;
        gm->CoinBattle = ww::mathf::SaturatingAdd(gm->CoinBattle, add);
        if (gm->CoinBattle >= max) gm->CoinBattle = max;
      }
    }
  }

  // These names come after the ordinary pay and overwrite it, so the cap and the reduced payout do
  // not hold for them.
  if (name == "[Enemy] Pig 1(Clone)" || name == "[Enemy] Throw Bomber 1(Clone)") {
    if (gm) gm->CoinBattle = 500;
  } else if (name == "[Enemy] E2_2(Clone)") {
    ArcherCommandVictoryAnim();
    if (gm) {
      // Coins are cleared before GameOver, so whatever it does with the total sees 0.
      gm->CoinBattle = 0;
      gm->GameOver();
    }
  } else if (name == "[BOSS] BOSS 23(Clone)") {
    if (objEffectBoss23) objEffectBoss23->SetActive(false);
  }
}

// ---- per-frame step: effects drain, boosters ----

void Enemy::Update() {
  // The amounts apply per frame and are not scaled by time, so a higher frame rate drains faster.
  if (enemyEffect == ENEMYEFFECT::BURNING) CheckDamagePerFrame(status.damageBurningPerFrame);
  if (enemyEffect == ENEMYEFFECT::SHOKING) CheckDamagePerFrame(status.damageShockingPerFrame);

  if (healthBar) {
    ww::Transform& bar = healthBar->transform();
    Vec3 s = bar.localScale();
    // The bar takes the sign of the body's x scale but keeps its own size: a width of 1 on a
    // mirrored body becomes -1.
    float sign = transform().localScale().x < 0 ? -1.f : 1.f;
    bar.setLocalScale(Vec3{std::fabs(s.x) * sign, s.y, s.z});
  }

  auto& prefs = ww::prefs();
  if (prefs.GetInt(keys::isMiniGameWin, 0) == 1) movement.speedFactor = 0;
  if (movement.FollowSlowBooster(prefs.GetInt(keys::isSlowBoosterEnabled, 0), currentHealth > 0))
    AnimSetBool("hit", false);

  // The booster key is a level, not an event. isCanSpecialDamage turns it into one strike per
  // activation: it is spent while the key is 1 and armed again only when the key returns to 0.
  const int strike = prefs.GetInt(keys::isDamageBoosterEnabled, 0);
  if (strike == 1 && isCanSpecialDamage) {
    isCanSpecialDamage = false;
    if (currentHealth > 0) {
      // The hit pose would fight with the poisoned or frozen one, so it is left out then.
      if (!AnimGetBool("isPoisoning") && !AnimGetBool("isFreezing")) AnimSetBool("hit", true);
      if (currentHealth > 0) {
        int damage = 1000;
        if (prefs.GetInt(keys::isLevelHistoryMode, 0) == 1 || prefs.GetInt(keys::isDiscoveredLevel2, 0) == 1) {
          // Multiplied in 64 bits: a factor of 3 gives 3000, and a factor of 3 million is held at
          // 2147483647 instead of wrapping to a negative strike.
          int64_t scaled = int64_t(1000) * int64_t(prefs.GetInt(keys::isIncreasesSpecial, 1));
          scaled =
              std::clamp<int64_t>(scaled, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
          damage = int(scaled);
        }
        CheckDamagePerFrame(float(damage));
        ShowNumber(std::to_string(damage), healthBarOffset, ww::Color::White(), 32);
      }
    }
  } else if (strike == 0 && !isCanSpecialDamage) {
    isCanSpecialDamage = true;
  }
}

// ---- status effects ----

void Enemy::UnFreeze() {
  // The frost timer may run out after fire or shock has replaced the ice; then there is nothing to
  // undo.
  if (enemyEffect != ENEMYEFFECT::FREEZE) return;
  AnimSetBool("isFreezing", false);
  enemyEffect = ENEMYEFFECT::NONE;
}

void Enemy::FreezeTakeHold(float time) {
  if (!status.canBeFreeze) return;
  // The effect is set before the coroutine starts, because FrostRoutine gives up at once when it
  // does not find FREEZE. The other three starters follow the same order.
  enemyEffect = ENEMYEFFECT::FREEZE;
  StartCoroutine(FrostRoutine(time));
}

void Enemy::BurningTakeHold(float damage) {
  if (!status.canBeBurn) return;
  enemyEffect = ENEMYEFFECT::BURNING;
  status.damageBurningPerFrame = damage;
  StartCoroutine(BurnRoutine());
}

void Enemy::PoisonTakeHold(float damage, float time) {
  if (!status.canBePoison) return;
  enemyEffect = ENEMYEFFECT::POISON;
  status.damagePoisonPerSecond = damage;
  StartCoroutine(PoisonRoutine(time));
}

void Enemy::ShokingTakeHold(float damage) {
  if (!status.canBeShock) return;
  enemyEffect = ENEMYEFFECT::SHOKING;
  status.damageShockingPerFrame = damage;
  StartCoroutine(ShockRoutine());
}

// Ice puts out fire and shock. An enemy already frozen stays on its first timer, so a second hit
// does not lengthen the freeze.
void Enemy::Freeze(float time, ww::GameObject*) {
  switch (enemyEffect) {
    case ENEMYEFFECT::FREEZE: return;
    case ENEMYEFFECT::BURNING:
    case ENEMYEFFECT::SHOKING: enemyEffect = ENEMYEFFECT::NONE; break;
    default: break;
  }
  FreezeTakeHold(time);
}

void Enemy::Burning(float damage, ww::GameObject*) {
  switch (enemyEffect) {
    case ENEMYEFFECT::BURNING: return;
    // Thawing goes through UnFreeze so that the animation flag is cleared too; setting the effect
    // alone would leave the frozen pose on.
    case ENEMYEFFECT::FREEZE: UnFreeze(); break;
    case ENEMYEFFECT::SHOKING: enemyEffect = ENEMYEFFECT::NONE; break;
    default: break;
  }
  BurningTakeHold(damage);
}

// Fire keeps poison out, and a running poison is not renewed. On a frozen enemy the dose only
// breaks the ice: it thaws and no poison starts.
void Enemy::Poison(float damage, float time, ww::GameObject*) {
  switch (enemyEffect) {
    case ENEMYEFFECT::BURNING:
    case ENEMYEFFECT::POISON: return;
    case ENEMYEFFECT::FREEZE: UnFreeze(); return;
    case ENEMYEFFECT::SHOKING: enemyEffect = ENEMYEFFECT::NONE; break;
    default: break;
  }
  PoisonTakeHold(damage, time);
}

void Enemy::Shoking(float damage, ww::GameObject*) {
  switch (enemyEffect) {
    case ENEMYEFFECT::SHOKING: return;
    case ENEMYEFFECT::BURNING: enemyEffect = ENEMYEFFECT::NONE; break;
    case ENEMYEFFECT::FREEZE: UnFreeze(); break;
    default: break;
  }
  ShokingTakeHold(damage);
}

ww::Routine Enemy::FrostRoutine(float time) {
  // Poison and frost poses exclude each other, so each routine clears the other's flag before
  // setting its own.
  AnimSetBool("isPoisoning", false);
  AnimSetBool("isFreezing", true);
  if (enemyEffect != ENEMYEFFECT::FREEZE) co_return;
  co_await ww::WaitForSeconds(time);
  UnFreeze();
}

ww::Routine Enemy::BurnRoutine() {
  if (enemyEffect != ENEMYEFFECT::BURNING) co_return;
  co_await ww::WaitForSeconds(1);
  // If the enemy died during this second, by fire or otherwise, the body is switched off here and
  // does not play its death to the end.
  if (enemyState == ENEMYSTATE::DEATH) {
    if (enemyEffect == ENEMYEFFECT::BURNING) enemyEffect = ENEMYEFFECT::NONE;
    gameObject()->SetActive(false);
    co_return;
  }
  if (enemyEffect == ENEMYEFFECT::BURNING) enemyEffect = ENEMYEFFECT::NONE;
}

ww::Routine Enemy::ShockRoutine() {
  if (enemyEffect != ENEMYEFFECT::SHOKING) co_return;
  // Another effect may have replaced shock during the wait, so only a shock still in force is
  // cleared.
  co_await ww::WaitForSeconds(status.timeShocking);
  if (enemyEffect == ENEMYEFFECT::SHOKING) enemyEffect = ENEMYEFFECT::NONE;
}

ww::Routine Enemy::PoisonRoutine(float time) {
  AnimSetBool("isFreezing", false);
  AnimSetBool("isPoisoning", true);
  // A slow of 0.3 leaves 0.7 of the walking speed until PoisonEnd sets it back to 1.
  movement.speedFactor = 1 - status.poisonSlowSpeed;
  if (enemyEffect != ENEMYEFFECT::POISON) co_return;
  // One tick a second, the first after a full second: a time of 3.8 gives 3 ticks, and a time
  // below 1 ends without damage.
  int ticksLeft = ww::mathf::TruncToInt(time);
  for (;;) {
    if (ticksLeft <= 0) {
      PoisonEnd();
      co_return;
    }
    co_await ww::WaitForSeconds(1);
    const int elixir = ww::prefs().GetInt(keys::isIncreasesPoisonElixir, 1);
    // The elixir multiplies the stored damage once per poisoning: 10 with an elixir of 2 ticks for
    // 20 each time. Without the flag it would double again at each tick; PoisonEnd sets the flag
    // for the next dose.
    if (elixir > 1 && status.isIncreaseElixirPoison) {
      status.isIncreaseElixirPoison = false;
      status.damagePoisonPerSecond *= float(elixir);
    }
    SubtractHealth(status.damagePoisonPerSecond);
    UpdateHealthBar();
    ShowNumber(ShortestDecimal(status.damagePoisonPerSecond), healthBarOffset * 0.9f, kDamageYellow, 32);
    if (currentHealth <= 0) {
      // Ends the poison before Die, so the speed and the pose are restored and death sees no
      // effect left.
      PoisonEnd();
      Die();
      co_return;
    }
    --ticksLeft;
  }
}

void Enemy::PoisonEnd() {
  // When another effect has taken over, the pose and speed are no longer poison's to reset.
  if (enemyEffect != ENEMYEFFECT::POISON) return;
  AnimSetBool("isPoisoning", false);
  movement.speedFactor = 1;
  status.isIncreaseElixirPoison = true;
  enemyEffect = ENEMYEFFECT::NONE;
}

// ---- body zones ----

void CharacterBodyPart::Awake() {
  // An owner named in the data wins; otherwise the nearest Enemy up the hierarchy takes the hits.
  if (owner) ownerDamage = owner->GetComponent<Enemy>();
  if (!ownerDamage) ownerDamage = gameObject()->GetComponentInParent<Enemy>();
  if (ownerHitFX) ownerHitFX->SetActive(false);
  // Overrides the value from the data: a 10-point shot to the head passes on 30.
  if (_bodyPart == BODYPART::HEAD) multipleDamageX2 = 3;
}

void CharacterBodyPart::TakeDamage(float damage, Vec2 force, Vec2 hitPosition, ww::GameObject* instigator,
                                   const WeaponEffect* weaponEffect, float, float, float) {
  if (ownerDamage)
    ownerDamage->TakeDamage(damage * float(multipleDamageX2), force, hitPosition, instigator, _bodyPart, weaponEffect);
  if (hitFX) {
    if (ww::GameObject* fx = SpawnSystemHelper::GetNextObject(hitFX.get(), false)) {
      fx->transform().setPosition(Vec3{hitPosition.x, hitPosition.y, fx->transform().position().z});
      fx->SetActive(true);
    }
  }
  if (ownerHitFX) {
    // Off and on again restarts an effect still showing from the last hit; switching on alone
    // would change nothing.
    ownerHitFX->SetActive(false);
    ownerHitFX->SetActive(true);
  }
}

// ---- registration ----

WW_COMPONENT(Enemy) {
  // The strings are the names used from outside and differ from the members in places:
  // "multipleSpeed" is speedFactor, "isStopping" is stopped, "checkTarget" is lookout. A member
  // can be renamed freely, but its string has to stay.
  t.Field("skeleton", &Enemy::skeleton)
      .Field("enemyType", &Enemy::enemyType)
      .Field("animOverrideController", &Enemy::animOverrideController)
      .Field("gravity", &Enemy::movement, &EnemyMovement::gravity)
      .Field("walkSpeed", &Enemy::movement, &EnemyMovement::walkSpeed)
      .Field("multipleSpeed", &Enemy::movement, &EnemyMovement::speedFactor)
      .Field("enemyLayer", &Enemy::enemyLayer)
      .Field("killPoint", &Enemy::killPoint)
      .Field("killHeadShoot", &Enemy::killHeadShoot)
      .Field("health", &Enemy::health)
      .Field("dieFX", &Enemy::effects, &EnemyEffectsLook::dieFX)
      .Field("hitFX", &Enemy::effects, &EnemyEffectsLook::hitFX)
      .Field("disableFX", &Enemy::effects, &EnemyEffectsLook::disableFX)
      .Field("spawnDisableFX", &Enemy::effects, &EnemyEffectsLook::spawnDisableFX)
      .Field("bloodPuddleFX", &Enemy::effects, &EnemyEffectsLook::bloodPuddleFX)
      .Field("explosionFX", &Enemy::effects, &EnemyEffectsLook::explosionFX)
      .Field("randomHitPoint", &Enemy::effects, &EnemyEffectsLook::randomHitPoint)
      .Field("randomBloodPuddlePoint", &Enemy::effects, &EnemyEffectsLook::randomBloodPuddlePoint)
      .Field("healthBarOffset", &Enemy::healthBarOffset)
      .Field("enemyState", &Enemy::enemyState)
      .Field("enemyEffect", &Enemy::enemyEffect)
      .Field("canBeFreeze", &Enemy::status, &StatusEffectTraits::canBeFreeze)
      .Field("dieFrozenFX", &Enemy::effects, &EnemyEffectsLook::dieFrozenFX)
      .Field("canBeBurn", &Enemy::status, &StatusEffectTraits::canBeBurn)
      .Field("dieBurnFX", &Enemy::effects, &EnemyEffectsLook::dieBurnFX)
      .Field("damageBurningPerFrame", &Enemy::status, &StatusEffectTraits::damageBurningPerFrame)
      .Field("canBePoison", &Enemy::status, &StatusEffectTraits::canBePoison)
      .Field("resistPoisonPercent", &Enemy::status, &StatusEffectTraits::resistPoisonPercent)
      .Field("poisonSlowSpeed", &Enemy::status, &StatusEffectTraits::poisonSlowSpeed)
      .Field("damagePoisonPerSecond", &Enemy::status, &StatusEffectTraits::damagePoisonPerSecond)
      .Field("canBeShock", &Enemy::status, &StatusEffectTraits::canBeShock)
      .Field("timeShocking", &Enemy::status, &StatusEffectTraits::timeShocking)
      .Field("damageShockingPerFrame", &Enemy::status, &StatusEffectTraits::damageShockingPerFrame)
      .Field("attackType", &Enemy::attack, &EnemyAttackChoice::kind)
      .Field("startBehavior", &Enemy::startBehavior)
      .Field("dieBehavior", &Enemy::dieBehavior)
      .Field("hitBehavior", &Enemy::hitBehavior)
      .Field("spawnDelay", &Enemy::spawnDelay)
      .Field("soundHitVol", &Enemy::sounds, &EnemySounds::soundHitVol)
      .Field("soundHit", &Enemy::sounds, &EnemySounds::soundHit)
      .Field("soundDieVol", &Enemy::sounds, &EnemySounds::soundDieVol)
      .Field("soundDie", &Enemy::sounds, &EnemySounds::soundDie)
      .Field("soundDieBlowVol", &Enemy::sounds, &EnemySounds::soundDieBlowVol)
      .Field("soundDieBlow", &Enemy::sounds, &EnemySounds::soundDieBlow)
      .Field("soundSpawnVol", &Enemy::sounds, &EnemySounds::soundSpawnVol)
      .Field("soundSpawn", &Enemy::sounds, &EnemySounds::soundSpawn)
      .Field("soundDieFrozen", &Enemy::sounds, &EnemySounds::soundDieFrozen)
      .Field("soundDieBurn", &Enemy::sounds, &EnemySounds::soundDieBurn)
      .Field("isStopping", &Enemy::movement, &EnemyMovement::stopped)
      .Field("checkTarget", &Enemy::attack, &EnemyAttackChoice::lookout)
      .Field("delayChasePlayerWhenDetect", &Enemy::attack, &EnemyAttackChoice::chaseDelay)
      .Field("spriteEnemy", &Enemy::spriteEnemy)
      .Field("isCanSpecialDamage", &Enemy::isCanSpecialDamage)
      .Field("anim", &Enemy::anim)
      .Field("toNameEnemy", &Enemy::toNameEnemy)
      .Field("skeletonMecanim", &Enemy::skeletonMecanim)
      .Field("isChangeToMaterial2", &Enemy::isChangeToMaterial2)
      .Field("originalMaterial", &Enemy::originalMaterial)
      .Field("replacementMaterial", &Enemy::replacementMaterial)
      .Field("objEffectBoss23", &Enemy::objEffectBoss23)
      .Op("Die", &Enemy::Die)
      .Op("FinishSpawning", &Enemy::FinishSpawning)
      .Op("StunManuallyOn", &Enemy::StunManuallyOn)
      .Op("StunManuallyOff", &Enemy::StunManuallyOff)
      .Op("Stun", &Enemy::Stun)
      .Op("CheckDamagePerFrame", &Enemy::CheckDamagePerFrame);
}

WW_COMPONENT(CharacterBodyPart) {
  t.Field("owner", &CharacterBodyPart::owner)
      .Field("_bodyPart", &CharacterBodyPart::_bodyPart)
      .Field("multipleDamageX", &CharacterBodyPart::multipleDamageX)
      .Field("multipleDamageX2", &CharacterBodyPart::multipleDamageX2)
      .Field("hitFX", &CharacterBodyPart::hitFX)
      .Field("ownerHitFX", &CharacterBodyPart::ownerHitFX)
      .Field("allowPushBack", &CharacterBodyPart::allowPushBack)
      .Field("allowKnockDown", &CharacterBodyPart::allowKnockDown)
      .Field("allowShock", &CharacterBodyPart::allowShock);
}

}  // namespace wallward
