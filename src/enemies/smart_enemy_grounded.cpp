/*
 * Runs one walking enemy from spawn to the removal of its body. Update refreshes visuals and
 * animator values and looks for the player, while LateUpdate moves the body and then either starts
 * a minion call or asks the attack part for a trigger. Triggers only start animations; the Anim...
 * methods, registered by name at the end, carry out the blow, throw, shot or call. The movement
 * and attack parts hold the shared state, with mayDecide and callStartedAt keeping a call and an
 * attack decision apart. Die ends all this and picks how the body goes away.
 */
#include "enemies/smart_enemy_grounded.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/pref_keys.h"
#include "enemies/controller_2d.h"
#include "enemies/corpse_rest.h"
#include "enemies/enemy_attacks.h"
#include "enemies/march_spread.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/skeleton_figure.h"
#include "platform/time.h"

namespace wallward {

using ww::Vec2;
using ww::Vec3;

namespace {
// Hit reactions by the enemy's copy name: some kinds have none, two play it only
// once the previous one has finished.
enum class HitReaction { Always, UnlessHitSet, None };

// Names are compared whole, "(Clone)" included. "[Enemy] M2 Barbarian(Clone)" gives None, but the
// same name without the suffix matches nothing and falls through to Always, as does a kind not
// listed here.
HitReaction ReactionFor(const std::string& n) {
  if (n == "[Enemy] M1 Basic Skeleton(Clone)" || n == "[Enemy] M6 Peasant(Clone)") return HitReaction::UnlessHitSet;
  static const char* const kSilent[] = {
      "[Enemy] Throw Bomber_2(Clone)",          "[Enemy] M2 Barbarian(Clone)",
      "[Enemy] M3 Heavy Warrior(Clone)",        "[Enemy] M4 Leight Warrior(Clone)",
      "[BOSS] BOSS M5 Nightmare Rider(Clone)",  "[Enemy] M7 Evil Mage(Clone)",
      "[Enemy] M8 Mysterious Mage(Clone)",      "[BOSS] BOSS M9 Undead Summoner(Clone)",
      "[BOSS] BOSS M10 The Grim Reaper(Clone)", "[BOSS] BOSS M11 The Skeleton King(Clone)",
      "[Enemy] M12 Kamikaze Bomber(Clone)",     "[Enemy] M13 Marksmen(Clone)",
      "[Enemy] M14 Sharpshooter(Clone)"};
  for (const char* s : kSilent)
    if (n == s) return HitReaction::None;
  return HitReaction::Always;
}
}  // namespace

void SmartEnemyGrounded::Start() {
  Enemy::Start();
  EnemyMovement& m = movement;
  if (!m.controller) m.controller = gameObject()->GetComponent<Controller2D>();
  nameEnemy = gameObject()->name;
  m.direction = isFacingRight() ? Vec2{1, 0} : Vec2{-1, 0};
  // The spawn rotation may disagree with the configured walking side; one turn here brings them
  // into line.
  if ((m.direction == Vec2{1, 0} && startBehavior == STARTBEHAVIOR::WALK_LEFT) ||
      (m.direction == Vec2{-1, 0} && startBehavior == STARTBEHAVIOR::WALK_RIGHT))
    Flip();
  m.shocked = false;
  isPlaying = true;
  if (m.controller) m.controller->collisions.faceDir = 1;
  EnemyAttackChoice& a = attack;
  a.ShowWeapon();
  if (nameEnemy == "[BOSS] BOSS M11 The Skeleton King(Clone)") a.kingPacesMelee = true;
  if (!a.minionCaller) a.minionCaller = gameObject()->GetComponent<EnemyCallMinion>();
  // The first call comes a pause after the summoner appears, not at once.
  if (a.minionCaller) a.minionCaller->lastCallTime = ww::Time::time();
  // -1 stands for no call under way. CallMinion stores the real start time, and AnimCallMinionEnd
  // and Die put -1 back.
  a.callStartedAt = -1;
}

void SmartEnemyGrounded::Flip() {
  // Read before the turn, because the new yaw depends on the old side: an enemy that faced right
  // gets 0 degrees, one that faced left gets 180.
  const bool wasRight = isFacingRight();
  movement.TurnAround();
  transform().setEulerAngles(Vec3{0, wasRight ? 0.f : 180.f, 0});
}

void SmartEnemyGrounded::UpdateEffectDisplay() {
  // Die switches the ice and poison objects off but may leave enemyEffect set. Without the isDead
  // test the next frame would switch them on again.
  if (!entityRenderer || AnimGetBool("isDead")) return;
  const bool poisoned = enemyEffect == ENEMYEFFECT::POISON;
  const bool frozen = enemyEffect == ENEMYEFFECT::FREEZE;
  if (poisonedFX) poisonedFX->SetActive(poisoned);
  if (iceFX) iceFX->SetActive(frozen);
  // Colour is rewritten on each pass, so the tint returns to white by itself once the effect ends.
  entityRenderer->SetColor(poisoned ? poisonedColor : frozen ? freeColor : ww::Color::White());
}

void SmartEnemyGrounded::Update() {
  Enemy::Update();
  UpdateEffectDisplay();

  auto& prefs = ww::prefs();
  const float pace = std::fabs(movement.velocity.x);
  // The absolute value makes walking left at -2 animate like walking right at 2.
  AnimSetFloat("speed", prefs.GetInt(keys::isMiniGameWin, 0) == 1 ? 0.f : pace);
  if (!iceFX) AnimSetBool("isRunning", pace > movement.walkSpeed);

  attack.PaceKingMelee(currentHealth, health);

  if (enemyState != ENEMYSTATE::WALK) {
    // Only the horizontal speed is cleared, so an enemy that stops in mid-air keeps its vertical
    // motion. The return also skips the lookout and the fall recovery below.
    movement.velocity.x = 0;
    return;
  }
  if (attack.lookout && attack.lookout->CheckTarget(isFacingRight() ? 1 : -1)) DetectPlayer(attack.chaseDelay);
  // Must follow the first write of "speed", which it overrides for this frame. The velocity itself
  // is left alone.
  if (prefs.GetInt(keys::isGameEnd, 0) == 1 || prefs.GetInt(keys::isSlowBoosterEnabled, 0) == 1)
    AnimSetFloat("speed", 0);
  movement.ReturnIfFallen(transform());
}

void SmartEnemyGrounded::LateUpdate() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm || gm->State != GameState::Playing) return;
  // Clears vertical speed too and skips Step, so the body hangs where it is. The overdue check
  // below waits as well, and a call that ran out meanwhile is ended on the first frame after the
  // shock.
  if (!isPlaying || movement.shocked || enemyEffect == ENEMYEFFECT::SHOKING) {
    movement.velocity = Vec3{0, 0, 0};
    return;
  }
  // Step still runs for an attacking or frozen enemy; only its walking flag turns false.
  movement.Step(ww::Time::deltaTime(), enemyState == ENEMYSTATE::WALK && enemyEffect != ENEMYEFFECT::FREEZE,
                isFacingRight());

  if (attack.callOverdue(ww::Time::time())) {
    // The call's animation never finished: give up on it, and wait a full pause before the next.
    AnimCallMinionEnd();
    // AnimCallMinionEnd has just restored mayDecide and the walk, so without this new time
    // TryCallMinion below could begin another call in the same frame.
    if (attack.minionCaller) attack.minionCaller->lastCallTime = ww::Time::time();
  }
  // The call is tried first. When it starts, the true result ends the condition, so no attack
  // trigger is set on top of the call animation.
  if (!TryCallMinion() && isPlaying && attack.playerDetected && attack.mayDecide &&
      enemyEffect != ENEMYEFFECT::FREEZE) {
    // A null trigger means there is nothing to play this frame.
    if (const char* trigger = attack.Decide(enemyState, isFacingRight())) AnimSetTrigger(trigger);
  }

  if (ww::prefs().GetInt(keys::isMinigameDodge, 0) == 1 && ww::input().GetMouseButtonDown() &&
      movement.walkingStraight()) {
    // The target speed must change sign together with the facing, for instance from 1.5 to -1.5,
    // or the enemy would walk backwards.
    movement.targetVelocityX = -movement.targetVelocityX;
    Flip();
  }
}

void SmartEnemyGrounded::Hit(Vec2 force, bool pushBack, bool knockDownRagdoll, bool shock) {
  // A stunned enemy ignores the hit completely: the base class is not told of it either.
  if (!isPlaying || movement.stunned) return;
  Enemy::Hit(force, pushBack, knockDownRagdoll, shock);
  // The base call may have ended in Die, after which no reaction or push should start.
  if (isDead) return;
  if (!AnimGetBool("isPoisoning") && !AnimGetBool("isFreezing")) {
    const std::string owner = toNameEnemy ? toNameEnemy->gameObject()->name : gameObject()->name;
    switch (ReactionFor(owner)) {
      case HitReaction::UnlessHitSet:
        if (!AnimGetBool("hit")) AnimSetTrigger("hit");
        break;
      case HitReaction::None: break;
      case HitReaction::Always: AnimSetTrigger("hit"); break;
    }
  }
  // Push-back wins when both flags are set; the shock is then not started.
  if (pushBack) StartCoroutine(PushBack(force));
  else if (shock) StartCoroutine(Shock());
}

// The force replaces the current velocity instead of adding to it: moving at (-1, 0) and hit with
// (3, 2), the enemy moves at (3, 2).
void SmartEnemyGrounded::KnockBack(Vec2 force, float /*stunningTime*/) {
  movement.velocity = Vec3{force.x, force.y, 0};
}

void SmartEnemyGrounded::Stun(float time) { StartCoroutine(StunRoutine(time)); }

ww::Routine SmartEnemyGrounded::StunRoutine(float time) {
  AnimSetTrigger("stun");
  movement.stunned = true;
  co_await ww::WaitForSeconds(time);
  movement.stunned = false;
}

// Starts no timer, unlike Stun, so the caller has to pair it with StunManuallyOff.
void SmartEnemyGrounded::StunManuallyOn() {
  AnimSetTrigger("stun");
  movement.stunned = true;
}

void SmartEnemyGrounded::StunManuallyOff() { movement.stunned = false; }

ww::Routine SmartEnemyGrounded::PushBack(Vec2 force) {
  movement.velocity = Vec3{force.x, force.y, 0};
  co_return;
}

ww::Routine SmartEnemyGrounded::Shock() { co_return; }

// Makes no checks of its own; TryCallMinion does them. ATTACK makes Update hold the summoner
// still, and the minion itself appears later, when the animation fires AnimCallMinion.
void SmartEnemyGrounded::CallMinion() {
  AnimSetTrigger("callMinion");
  attack.mayDecide = false;
  enemyState = ENEMYSTATE::ATTACK;
  attack.callStartedAt = ww::Time::time();
}

bool SmartEnemyGrounded::TryCallMinion() {
  EnemyCallMinion* caller = attack.minionCaller.get();
  if (!caller || !isPlaying || isDead || !attack.mayDecide || isCallingMinion()) return false;
  // ATTACK is accepted too, so a summoner already fighting can call between attacks, once
  // mayDecide is true again.
  if (enemyState != ENEMYSTATE::WALK && enemyState != ENEMYSTATE::ATTACK) return false;
  if (enemyEffect == ENEMYEFFECT::FREEZE || enemyEffect == ENEMYEFFECT::SHOKING || movement.held()) return false;
  if (attack.volleyInProgress()) return false;
  if (ww::prefs().GetInt(keys::isGameEnd, 0) != 0 || !caller->CanCallMinion()) return false;
  CallMinion();
  return true;
}

void SmartEnemyGrounded::AnimCallMinion() {
  // Tested again because the summoner can die between the trigger and this animation event.
  if (!attack.minionCaller || !isPlaying || isDead) return;
  attack.minionCaller->CallMinion(isFacingRight());
}

// Reached from the animation event or from the timeout in LateUpdate. Only ATTACK is turned back
// into WALK, so a death in between is not overwritten.
void SmartEnemyGrounded::AnimCallMinionEnd() {
  attack.callStartedAt = -1;
  AllowCheckAttack();
  // Back to the walk; the attack decision sets ATTACK again if the fortress is in line.
  if (isPlaying && enemyState == ENEMYSTATE::ATTACK) enemyState = ENEMYSTATE::WALK;
}

void SmartEnemyGrounded::AnimMeleeAttackStart() {
  // Set by the melee, throw and shoot events alike, even when the matching attack component is
  // absent.
  ww::prefs().SetInt(keys::useAutoShieldBoost, 1);
  if (attack.melee) attack.melee->Check4Hit();
}

void SmartEnemyGrounded::AnimMeleeAttackEnd() {
  if (attack.melee) attack.melee->EndCheck4Hit();
}

void SmartEnemyGrounded::AnimThrow() {
  ww::prefs().SetInt(keys::useAutoShieldBoost, 1);
  if (attack.thrower) attack.thrower->Throw(isFacingRight());
}

void SmartEnemyGrounded::AnimShoot() {
  ww::prefs().SetInt(keys::useAutoShieldBoost, 1);
  if (attack.range) attack.range->Shoot(isFacingRight());
}

// Without an animator the length is 0, and the body's delay in Die is then just the added padding.
float SmartEnemyGrounded::ClipLength(const std::string& clip) const { return anim ? anim->GetClipLength(clip) : 0.f; }

void SmartEnemyGrounded::Die() {
  // A body left to its burn routine keeps isDead false, and a poison routine started
  // before the fire can still reach zero on it: the death and its rewards happen once.
  if (isDead || enemyState == ENEMYSTATE::DEATH) return;
  Enemy::Die();
  attack.callStartedAt = -1;
  if (attack.minionCaller) attack.minionCaller->ReleaseMinions();
  CancelInvoke();
  // From here on UpdateEffectDisplay leaves the visuals alone, so the objects switched off below
  // stay off.
  AnimSetBool("isDead", true);
  if (gameObject()->name == "[Enemy] Pig 1(Clone)") AnimSetTrigger("die2");
  if (iceFX) iceFX->SetActive(false);
  if (poisonedFX) poisonedFX->SetActive(false);
  if (objNewEnemySkeletonToDisable) {
    if (objNewEnemyEffectToDisable) objNewEnemyEffectToDisable->SetActive(true);
    objNewEnemySkeletonToDisable->SetActive(false);
  }
  // A burning body is removed by its burn routine.
  if (enemyEffect == ENEMYEFFECT::BURNING) return;
  // These bodies vanish at once. DisableEnemy is not started, so objFXEnemyDie is not spawned for
  // them.
  if (enemyEffect == ENEMYEFFECT::EXPLOSION || dieBehavior == DIEBEHAVIOR::DESTROY) {
    gameObject()->SetActive(false);
    return;
  }
  // Has to come before DisableEnemy is started, or it would cancel the removal of the body as
  // well.
  StopAllCoroutines();
  if (dieBehavior == DIEBEHAVIOR::RAGDOLL) {
    // The limp body is cleared once the ragdoll has had time to settle, so that it
    // stops counting as a living enemy.
    float settle = 2.5f;
    if (skeleton) {
      skeleton->StartRagdoll();
      settle = skeleton->ragdollSettleTime;
    }
    StartCoroutine(DisableEnemy(settle));
  } else {
    const std::string owner = toNameEnemy ? toNameEnemy->gameObject()->name : gameObject()->name;
    float delay = ClipLength("Die");
    // A "Die" clip of 1.2 seconds keeps the body for 3.2 seconds; the one named boss goes after
    // 1.2.
    if (owner != "[BOSS] BOSS 3(Clone)") delay += 2;
    StartCoroutine(DisableEnemy(delay));
    if (skeleton) {
      CorpseRest* rest = gameObject()->GetComponent<CorpseRest>();
      if (!rest) rest = gameObject()->AddComponent<CorpseRest>();
      // An enemy without a MarchSpread rests with index 0.
      const MarchSpread* spread = gameObject()->GetComponent<MarchSpread>();
      rest->Begin(*skeleton, delay, spread ? spread->index() : 0);
    }
  }
  isDead = true;
}

// Waits, shows the death effect if one is assigned and available, then deactivates the body
// without destroying it.
ww::Routine SmartEnemyGrounded::DisableEnemy(float delay) {
  co_await ww::WaitForSeconds(delay);
  if (objFXEnemyDie) {
    if (ww::GameObject* fx = SpawnSystemHelper::GetNextObject(objFXEnemyDie.get(), false)) {
      // Position is set before activation, so the effect never shows at its previous place. With
      // an anchor at x = 4 it appears at x = 4.75.
      Vec3 at = (effects.spawnDisableFX ? effects.spawnDisableFX->transform().position() : transform().position()) +
                Vec3{0.75f, 0, 0};
      fx->transform().setPosition(at);
      fx->SetActive(true);
    }
  }
  gameObject()->SetActive(false);
}

// The strings are the names seen from outside and may differ from the members: "isSocking" reaches
// movement.shocked and "allowCheckAttack" reaches attack.mayDecide. Renaming a member must leave
// its string unchanged, or data and events using that name lose it.
WW_COMPONENT(SmartEnemyGrounded) {
  // The parts are members of the base; taken as members of this class they register here.
  EnemyMovement SmartEnemyGrounded::*const kMovement = &SmartEnemyGrounded::movement;
  EnemyAttackChoice SmartEnemyGrounded::*const kAttack = &SmartEnemyGrounded::attack;
  // Fields given two pointers are reached in two steps: the first picks the part inside the enemy,
  // the second the member inside that part.
  t.Inherit<Enemy>()
      .Field("isSocking", kMovement, &EnemyMovement::shocked)
      .Field("aimedAtByDefenders", &SmartEnemyGrounded::aimedAtByDefenders)
      .Field("controller", kMovement, &EnemyMovement::controller)
      .Field("allowCheckAttack", kAttack, &EnemyAttackChoice::mayDecide)
      .Field("rangeAttack", kAttack, &EnemyAttackChoice::range)
      .Field("meleeAttack", kAttack, &EnemyAttackChoice::melee)
      .Field("throwAttack", kAttack, &EnemyAttackChoice::thrower)
      .Field("objFXEnemyDie", &SmartEnemyGrounded::objFXEnemyDie)
      .Field("iceFX", &SmartEnemyGrounded::iceFX)
      .Field("poisonedFX", &SmartEnemyGrounded::poisonedFX)
      .Field("entityRenderer", &SmartEnemyGrounded::entityRenderer)
      .Field("poisonedColor", &SmartEnemyGrounded::poisonedColor)
      .Field("freeColor", &SmartEnemyGrounded::freeColor)
      .Field("objNewEnemySkeletonToDisable", &SmartEnemyGrounded::objNewEnemySkeletonToDisable)
      .Field("objNewEnemyEffectToDisable", &SmartEnemyGrounded::objNewEnemyEffectToDisable)
      .Op("Flip", &SmartEnemyGrounded::Flip)
      .Op("CallMinion", &SmartEnemyGrounded::CallMinion)
      .Field("minionCaller", kAttack, &EnemyAttackChoice::minionCaller)
      .Field("callMinionTimeout", kAttack, &EnemyAttackChoice::callMinionTimeout)
      .Op("AllowCheckAttack", &SmartEnemyGrounded::AllowCheckAttack)
      .Op("AnimCallMinion", &SmartEnemyGrounded::AnimCallMinion)
      .Op("AnimCallMinionEnd", &SmartEnemyGrounded::AnimCallMinionEnd)
      .Op("AnimMeleeAttackStart", &SmartEnemyGrounded::AnimMeleeAttackStart)
      .Op("AnimMeleeAttackEnd", &SmartEnemyGrounded::AnimMeleeAttackEnd)
      .Op("AnimThrow", &SmartEnemyGrounded::AnimThrow)
      .Op("AnimShoot", &SmartEnemyGrounded::AnimShoot);
}

}  // namespace wallward
