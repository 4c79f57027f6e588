#pragma once
// What an enemy attacks with and when: the kind of attack and its components, the
// lookout that spots the fortress and the pause before the chase, whether the attack
// decision may run, and the timer of a summoner's call.
#include "core/combat.h"
#include "platform/object_ref.h"

namespace wallward {

class CheckTargetHelper;
class EnemyRangeAttack;
class EnemyMeleeAttack;
class EnemyThrowAttack;
class EnemyCallMinion;

class EnemyAttackChoice {
 public:
  ATTACKTYPE kind = ATTACKTYPE::RANGE;
  ww::Ref<EnemyRangeAttack> range;
  ww::Ref<EnemyMeleeAttack> melee;
  ww::Ref<EnemyThrowAttack> thrower;

  ww::Ref<CheckTargetHelper> lookout;
  bool playerDetected = false;
  float chaseDelay = 1;   // standing still between spotting the fortress and the chase
  bool mayDecide = true;  // off while a call or an attack animation runs its course

  // A summoner's minion caller (found on the object when unset) and how long a call may
  // hold the attack decision if its animation never reaches its end.
  ww::Ref<EnemyCallMinion> minionCaller;
  float callMinionTimeout = 3;
  double callStartedAt = -1;  // game time of the running call; -1 without one

  bool kingPacesMelee = false;  // the Skeleton King strikes slowly until a quarter of its health is gone

  // Only the chosen kind's weapon shows.
  void ShowWeapon() const;
  bool callingMinion() const { return callStartedAt >= 0; }
  bool callOverdue(double now) const { return callingMinion() && now > callStartedAt + callMinionTimeout; }
  // A volley in progress is finished before anything else.
  bool volleyInProgress() const;
  void PaceKingMelee(int currentHealth, int health);

  // One attack decision for a body in `state` (which it may turn to ATTACK or back to
  // WALK): the chosen component, if ready, strikes when the fortress is in reach. Returns
  // the animation trigger of the attack it began, or null.
  const char* Decide(ENEMYSTATE& state, bool facingRight);
};

}  // namespace wallward
