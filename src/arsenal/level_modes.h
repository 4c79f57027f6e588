#pragma once
// What the level being played means for the archer command: which archers, cannons and
// weapons take part, the level's coin and mode flags, the automatic mode the battle is
// played in, and what a victory records.
#include <string>

namespace wallward {

class ArcherManager;
struct LevelRules;

class LevelModes {
 public:
  // Archers and cannons in every battle; upgrades bring more of the command's rosters in.
  int defaultArchers = 2;
  int defaultCannon = 0;
  // The battle's scene and the level it plays (0 for a scene that is no level).
  std::string sceneName;
  int level = 0;
  // The automatic modes: full (the boosters use themselves) or partial (the player uses
  // them); neither in a battle played by hand.
  bool fullAuto = false;
  bool partialAuto = false;

  bool AnyAuto() const { return fullAuto || partialAuto; }

  // The start-of-battle sequence: rosters, the level's coin and mode flags, the boosters.
  void StartBattle(ArcherManager& command);
  void SetInitEpicMode() const;
  static void SetLevelFlags(const LevelRules& rules);
  // What a victory records: completions, tutorials, gifts, analytics.
  void RecordVictory() const;

 private:
  void SetupArcherRoster(ArcherManager& command) const;
  void SetupCannonRoster(ArcherManager& command) const;
  void SetupWeapons(ArcherManager& command) const;
  void SetupPlayMode(ArcherManager& command);
};

}  // namespace wallward
