#pragma once
// One battle scene serves every level: this object, the first in the scene, reads the
// level from the scene's name and fits the shared scene to it before anything else
// wakes up: the world's background and ground, the waves of the special battles
// (which the level setup does not hold) and the one-off notice some levels show.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"

namespace ww {
class ContentLibrary;
class Text;
}  // namespace ww

namespace wallward {

class LevelEnemyManager;
struct EnemyWave;

class BattleLevelConfig : public ww::Component {
 public:
  static constexpr int kWorlds = 18;

  // One background root per world (index = world - 1); only the level's world is shown.
  std::vector<ww::Ref<ww::GameObject>> backgrounds;
  // Ground layouts, and which one each world uses (index = world - 1; missing: 0).
  std::vector<ww::Ref<ww::GameObject>> terrains;
  std::vector<int> terrainOfWorld;
  // Holder of LevelWave children for the battles outside the main map.
  ww::Ref<ww::GameObject> specialWaves;
  ww::Ref<LevelEnemyManager> spawner;
  // Levels that open with a notice (same index in the three lists).
  std::vector<int> noticeLevels;
  std::vector<std::string> noticeTexts;
  std::vector<std::string> noticeTextsPT;
  ww::Ref<ww::GameObject> noticeRoot;
  ww::Ref<ww::Text> noticeText;
  float noticeTime = 6;
  // Shown, in place of a notice, on a battle whose level has no waves.
  std::string noWavesText = "There is no battle at this level yet.";
  std::string noWavesTextPT = "Ainda não há batalha neste nível.";
  // Battles whose army is chosen on a selection screen: their spawner waits, switched
  // off, until ConfirmSelection. With autoConfirmAfter >= 0 the default army marches
  // that many seconds after the scene opens (no selection screen in the scene).
  std::vector<int> holdSpawnerLevels;
  float autoConfirmAfter = -1;
  // Objects that belong to a few battles only (the attack switch of the switch level):
  // shown on the levels of `levelObjectsLevels`, hidden on every other.
  std::vector<ww::Ref<ww::GameObject>> levelObjects;
  std::vector<int> levelObjectsLevels;
  bool spawnerHeld = false;

  int level = 0;
  int world = 1;

  void Awake() override;
  void Start() override;

  // World (1..18) whose scenery a level uses: ten main-map levels per world, the
  // levels past the map in the last map world, every special battle in world 18.
  static int WorldOfLevel(int level);
  // The decimal level number of a battle scene's name, 0 for any other name.
  static int LevelOfSceneName(const std::string& name);

  // Lets a held spawner start: it wakes, takes its waves and starts them itself.
  void ConfirmSelection();

  // Whether the content's wave lists (the level setup's and the special battles') give
  // this level at least one enemy. A battle without one would be won on the spot.
  // A level whose scene is not the shared battle scene brings its own waves: true.
  // An epic level's army is chosen on its selection screen: its list holds empty groups
  // (no enemy, no count) for the choices to fill, and that is a battle to play too.
  static bool LevelHasWaves(ww::ContentLibrary& content, int level);
  static bool HasArmySlots(const std::vector<EnemyWave>& waves);
  bool noWaves = false;  // this battle has nothing to fight: it never starts its spawner

 private:
  void ApplySpecialWaves();
  ww::Routine HideNotice(float after);
  ww::Routine ConfirmLater(float after);
};

}  // namespace wallward
