/*
 * Turns one snapshot of the battle into booster wishes, keeping no state between calls.
 */
#include "app/autoplay_booster_policy.h"

namespace wallward {

BoosterChoice BoosterPolicy::Decide(const BattleView& v) const {
  BoosterChoice c;
  if (v.enemies <= 0) return c;  // nothing to hit; keep every gauge
  const bool crowdAtTheWall = v.nearWall >= crowdAtWall;
  // Strict, unlike the crowd test: by default health of exactly 0.6 is not low, while 3 near
  // enemies are a crowd.
  const bool wallLow = v.wallHealth < lowWall;
  const bool wallUnderAttack = v.attackingWall > 0;
  c.damage = v.bossOnField || crowdAtTheWall || wallLow;
  c.shield = wallUnderAttack;
  c.slow = wallUnderAttack || crowdAtTheWall;
  c.skill = v.enemies >= crowd;
  c.archer = true;
  return c;
}

}  // namespace wallward
