/*
 * Turns the enemy's one attack kind into action: Decide asks the matching part whether it may act
 * and finds a player, starts the attack, names it to the caller and moves the caller's state
 * between ATTACK and WALK.
 */
#include "enemies/enemy_attack_choice.h"

#include "core/pref_keys.h"
#include "enemies/enemy_attacks.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace wallward {

void EnemyAttackChoice::ShowWeapon() const {
  if (range && range->GunObj) range->GunObj->SetActive(kind == ATTACKTYPE::RANGE);
  if (melee && melee->MeleeObj) melee->MeleeObj->SetActive(kind == ATTACKTYPE::MELEE);
}

bool EnemyAttackChoice::volleyInProgress() const { return range && range->isAttacking; }

// The first call below three quarters of full health sets the rate to 0 and clears the flag, so
// healing alone does not bring the 4 back. With health 100, 75 still gives 4 and 74 gives 0.
void EnemyAttackChoice::PaceKingMelee(int currentHealth, int health) {
  if (!kingPacesMelee || !melee) return;
  if (float(currentHealth) >= 0.75f * float(health)) {
    melee->meleeRate = 4;
  } else {
    kingPacesMelee = false;
    melee->meleeRate = 0;
  }
}

const char* EnemyAttackChoice::Decide(ENEMYSTATE& state, bool facingRight) {
  bool componentAttacking = false;
  switch (kind) {
    case ATTACKTYPE::RANGE:
      // A missing or unready part leaves the state as it was.
      if (!range || !range->AllowAction()) return nullptr;
      state = ENEMYSTATE::ATTACK;
      if (range->CheckPlayer(facingRight)) {
        range->Action();
        return "shoot";
      }
      componentAttacking = range->isAttacking;
      break;
    case ATTACKTYPE::MELEE:
      if (!melee || !melee->AllowAction()) return nullptr;
      if (melee->CheckPlayer(facingRight)) {
        state = ENEMYSTATE::ATTACK;
        melee->Action();
        return "melee";
      }
      componentAttacking = melee->isAttacking;
      break;
    case ATTACKTYPE::THROW:
      if (!thrower || !thrower->AllowAction()) return nullptr;
      state = ENEMYSTATE::ATTACK;
      if (thrower->CheckPlayer()) {
        if (ww::prefs().GetInt(keys::IsEnemyNoAttack, 0) != 0) return nullptr;
        thrower->Action();
        return "throw";
      }
      componentAttacking = thrower->isAttacking;
      break;
    case ATTACKTYPE::NONE: return nullptr;
  }
  // RANGE and THROW set ATTACK before looking for a player, so a failed look is undone here unless
  // an earlier attack is still running.
  if (!componentAttacking && state == ENEMYSTATE::ATTACK) state = ENEMYSTATE::WALK;
  return nullptr;
}

}  // namespace wallward
