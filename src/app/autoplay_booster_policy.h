#pragma once
// When the autoplay player presses the booster buttons in the partial automatic mode.
// A reasonable player saves the strong boosters for real danger instead of firing each
// one the moment its gauge fills:
//  - damage (strikes every enemy on the field): a boss on the field, or at least
//    `crowdAtWall` enemies within `nearWall` units of the wall, or the wall below
//    `lowWall` of its maximum;
//  - shield and slow: while enemies attack the wall (slow also when a crowd is at the wall);
//  - bomb (the big ball): when at least `crowd` enemies are on the field;
//  - archer: always (the game runs that one by itself anyway).
// Pure and deterministic, so a table of situations tests it.

namespace wallward {

struct BattleView {
  int enemies = 0;        // alive on the field
  int nearWall = 0;       // of them, within BoosterPolicy::nearWall units of the wall
  int attackingWall = 0;  // of them, attacking the wall now
  bool bossOnField = false;
  float wallHealth = 1;  // current / maximum, 0..1
};

struct BoosterChoice {
  bool skill = false, shield = false, slow = false, damage = false, archer = false;
  bool operator==(const BoosterChoice&) const = default;
};

struct BoosterPolicy {
  float nearWall = 4;  // units from the fortress's x
  int crowdAtWall = 3;
  float lowWall = 0.6f;
  int crowd = 4;

  BoosterChoice Decide(const BattleView& v) const;
};

}  // namespace wallward
