#pragma once
// The legendary battle's selection screen: the player spends a budget of points on
// defensive items (the boosters and special weapons the battle otherwise withholds);
// each bought item is enabled in the battle at once, and the waves begin when the
// player starts. Points may be left over.
#include <array>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/ui_widgets.h"

namespace wallward {

class SelectToLegendaryGame : public ww::Component {
 public:
  static constexpr int kItems = 10;
  // What each item costs, by its number on the screen ("0_" to "9_").
  static constexpr std::array<int, kItems> kItemCost{300, 300, 450, 450, 350, 850, 850, 1050, 450, 450};

  ww::Ref<ww::GameObject> objLevelManager;
  ww::Ref<ww::GameObject> objButtonPause;
  ww::Ref<ww::Text> textPointToLegendaryGame;
  int pointToLegendaryGame = 3000;
  int pointToLegendaryGameMaster = 4000;
  int pointitemToLegendaryGame = 1000;
  ww::Ref<ww::GameObject> LoadingUI;
  ww::Ref<ww::GameObject> objItemSelectedDialog, objInfoDialog;
  std::vector<ww::Ref<ww::GameObject>> objImageSelected;
  bool isBomb = false, isFire = false, isDamage = false, isSlow = false, isTmp = false, isPoisonCloud = false,
       isGunFire = false, isGunEletric = false, isWeapons = false, isCannon = false;

  // The item pictures, in the order of their marks; each name holds its item's number.
  std::vector<ww::Ref<ww::GameObject>> objItemImages;
  // The levels this screen belongs to (one battle scene serves every level).
  std::vector<int> levels;

  void Awake() override;
  void Start() override;

  // Bound to each picture's button with the picture's name.
  void SetButtonItemLegendaryMode(std::string imageName);
  void GoResetSelectItem();
  void GoItemLegendaryMode();
  void CloseToDialogInfo();
  void LoadToMenu();
  void CloseTutorialLegendary();

 private:
  void ShowPoints();
  ww::GameObject* MarkOf(const std::string& imageName) const;
  int budgetOrdinary_ = 3000;  // the data's budget of an ordinary legendary level
};

}  // namespace wallward
