#pragma once
// One battle played to its end the way the game plays it: the battle scene of a level
// opened through the scene manager, the player's policy, the real rules, frame by frame.
#include <cstdint>
#include <string>

#include "app/autoplay_player.h"
#include "app/upgrade_profile.h"
#include "core/battle_kind_keys.h"

namespace ww {
class Engine;
}

namespace wallward {

struct BattleSettings {
  AutoMode mode = AutoMode::Full;
  UpgradeProfile profile = UpgradeProfile::None;
  float frameTime = 1.0f / 60;
  // A battle still running after this much game time is stopped and counted as lost.
  double maxGameSeconds = 1800;
  // A battle held at time scale 0 (a panel or tutorial waiting) this long, in frame
  // time, is given up as not playable by the autoplay player.
  double maxStillSeconds = 60;
  // After the end, the victory screen gets this long to award and store its stars.
  double starSeconds = 3;
};

struct LevelResult {
  int level = 0;
  std::string profile;
  uint64_t seed = 0;  // the run's seed (each level draws its own from it)
  std::string error;  // set: the battle could not be played
  bool win = false;
  bool timedOut = false;
  int stars = 0;
  float health = 0;
  float maxHealth = 0;
  float lowestHealth = 0;  // the fortress's lowest health during the battle (it may heal)
  int reached = 0;         // "LevelReached" when the battle began: the progress it was played with
  int armyTotal = 0;       // enemies the battle's waves hold
  int armyLeft = 0;        // of them, not yet spawned or still standing at the end
  int coins = 0;
  double gameSeconds = 0;
  long frames = 0;
  double wallSeconds = 0;
  int purchases = 0;
  long rssKb = 0;   // resident memory after the battle
  long heapKb = 0;  // heap in use after the battle
  double speed() const { return wallSeconds > 0 ? gameSeconds / wallSeconds : 0; }
};

BattleKind KindOfBattle(int level);  // KindOfLevel

// What a menu writes before it opens a battle of this level: the process-wide level
// number, the kind-of-battle flags and the automatic mode (the chosen one on the story
// map; the battle's own mode elsewhere: full for epic, partial for the rest).
void PrepareBattle(ww::Engine& engine, int level, AutoMode mode);

// Plays the level's battle in `engine` (content, store and services set up by the
// caller; an AutoplayPlayer among its services).
LevelResult PlayBattle(ww::Engine& engine, int level, const BattleSettings& settings);

// Stars as the victory screen awards them from the fortress's remaining health.
int StarsForHealth(float health, bool story);

long ResidentKilobytes();

}  // namespace wallward
