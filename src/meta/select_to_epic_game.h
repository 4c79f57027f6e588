#pragma once
// The epic battle's selection screen: the player spends a budget of points on enemy
// kinds, each chosen kind becomes one spawn group of the level's last wave (with a count
// and pacing fixed per level and per kind), and the army marches when the player
// confirms. The wave spawner stays switched off until then.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/ui_widgets.h"

namespace wallward {

class LevelEnemyManager;
struct EnemySpawn;

class SelectToEpicGame : public ww::Component {
 public:
  ww::Ref<ww::GameObject> objLevelManager;
  ww::Ref<ww::GameObject> objButtonPause;
  ww::Ref<ww::Button> buttonOk;
  std::string spriteToOkOn, spriteToOkOff;
  ww::Ref<ww::Text> textPointToEpicGame;
  int pointToEpicGame = 900;
  int pointenemyToEpicGame = 300;
  ww::Ref<LevelEnemyManager> levelEnemyManager;
  ww::Ref<ww::GameObject> LoadingUI;
  ww::Ref<ww::GameObject> objEnemySelectedDialog, objInfoDialog;
  std::vector<ww::Ref<ww::GameObject>> objImageSelected;
  std::vector<ww::Ref<ww::GameObject>> listEnemySpawned;
  bool isCanToPlay = true;

  // The enemy pictures, in the order of their marks; each picture's name starts with its
  // kind's index in the spawner's enemy list.
  std::vector<ww::Ref<ww::GameObject>> objEnemyImages;
  // The kinds on offer, in the order of their pictures ("0_" to "7_"): on the epic levels
  // they become the spawner's enemy list. The levels this screen belongs to (one battle
  // scene serves every level).
  std::vector<ww::Ref<ww::GameObject>> roster;
  std::vector<int> levels;
  // Per picture, the label that shows how many of that kind march, and its name label.
  std::vector<ww::Ref<ww::Text>> textEnemyCounts;
  // Shown over the battle once the army marches: the player attacks this time.
  ww::Ref<ww::GameObject> objAttackBanner;
  int budget = 900;  // what a reset gives back

  void Awake() override;
  void Start() override;
  void Update() override;

  // Bound to each picture's button with the picture's name.
  void SetButtonEnemyEpicMode(std::string imageName);
  void GoResetSelectEnemy();
  void GoEnemyEpicMode();
  void CloseToDialogInfo();
  void LoadToMenu();
  void CloseTutorialEpic();

  // Count, pacing and start delay of a group of the kind whose picture is `imageName`
  // on the level this battle is (the level keys decide); `numberEnemy` is kept where the
  // level's table has no count for that kind.
  static void SetEnemySettings(EnemySpawn& group, const std::string& imageName);
  // The same as a preview for the card: how many of that kind would march (0: as set).
  static int PreviewCount(const std::string& imageName);

 private:
  void ShowPoints();
  int ImageIndex(const std::string& imageName) const;
};

}  // namespace wallward
