/*
 * Runs the point-buy screen shown before a legendary battle. Awake switches the object off on
 * levels it does not serve; Start chooses the budget and opens the info dialog, whose closing
 * leads to the item dialog. Picture clicks then spend points and enable items through
 * ArcherManager, a reset takes them all back at once, and GoItemLegendaryMode activates the level
 * manager. pointToLegendaryGame starts as the configured budget and becomes the running balance,
 * while the active marks are the screen's record of what was bought.
 */
#include "meta/select_to_legendary_game.h"

#include <algorithm>

#include "arsenal/archer_manager.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "meta/selection_screen.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/reflection.h"

namespace wallward {

namespace {
void Show(const ww::Ref<ww::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
// The ten flags of the archer command's item switches with only item k set (all for -1).
std::array<bool, SelectToLegendaryGame::kItems> OnlyItem(int k) {
  std::array<bool, SelectToLegendaryGame::kItems> f{};
  for (int i = 0; i < SelectToLegendaryGame::kItems; ++i) f[size_t(i)] = k < 0 || i == k;
  return f;
}
}  // namespace

void SelectToLegendaryGame::Awake() {
  // An empty `levels` matches nothing, so the screen then switches itself off on every level.
  if (std::find(levels.begin(), levels.end(), GlobalValue::levelPlaying) == levels.end()) {
    gameObject()->SetActive(false);
    return;
  }
}

void SelectToLegendaryGame::Start() {
  // Copied before the next line overwrites it: the field doubles as the running balance, and
  // GoResetSelectItem needs the original figure after points have been spent.
  budgetOrdinary_ = pointToLegendaryGame;
  // An absent key reads as 0 and gives the ordinary budget; with the default fields, a stored 1
  // gives 4000 points instead of 3000.
  pointToLegendaryGame = ww::prefs().GetInt(keys::isLevel521, 0) == 1 ? pointToLegendaryGameMaster : budgetOrdinary_;
  ShowPoints();
  for (auto& mark : objImageSelected) Show(mark, false);
  Show(objButtonPause, false);
  Show(objInfoDialog, true);
  Show(objItemSelectedDialog, false);
}

void SelectToLegendaryGame::ShowPoints() {
  if (auto* t = textPointToLegendaryGame.get()) t->text = std::to_string(pointToLegendaryGame);
}

ww::GameObject* SelectToLegendaryGame::MarkOf(const std::string& imageName) const {
  // The two lists are paired by index and read up to the shorter one, so a picture without a
  // partner yields null, which the caller must expect.
  for (size_t i = 0; i < objItemImages.size() && i < objImageSelected.size(); ++i)
    if (objItemImages[i] && objItemImages[i]->name == imageName) return objImageSelected[i].get();
  return nullptr;
}

void SelectToLegendaryGame::SetButtonItemLegendaryMode(std::string imageName) {
  const int k = selection::NumberInName(imageName, kItems);
  if (k < 0) return;
  pointitemToLegendaryGame = kItemCost[size_t(k)];
  ArcherManager* am = ArcherManager::Instance.get();
  ww::GameObject* mark = MarkOf(imageName);
  // Every refusal comes before the points change. A balance equal to the price is enough: items 5,
  // 6 and 7 take 850 + 850 + 1050 from 3000 and leave 250, too little for even the cheapest item
  // at 300.
  if (!am || (mark && mark->activeSelf()) || pointToLegendaryGame < pointitemToLegendaryGame) return;
  pointToLegendaryGame -= pointitemToLegendaryGame;
  ShowPoints();
  if (mark) mark->SetActive(true);
  const auto f = OnlyItem(k);
  am->boosters.EnableLegendaryItems(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]);
}

void SelectToLegendaryGame::GoResetSelectItem() {
  // Restores the full budget instead of adding prices back, starting from budgetOrdinary_ because
  // pointToLegendaryGame may have been spent down by now.
  pointToLegendaryGame = ww::prefs().GetInt(keys::isLevel521, 0) == 1 ? pointToLegendaryGameMaster : budgetOrdinary_;
  ShowPoints();
  for (auto& mark : objImageSelected) Show(mark, false);
  if (ArcherManager* am = ArcherManager::Instance.get()) {
    // All ten flags go out, so the marks need not be consulted to know what to disable.
    const auto f = OnlyItem(-1);
    am->boosters.DisableLegendaryItems(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]);
  }
}

void SelectToLegendaryGame::GoItemLegendaryMode() {
  ww::prefs().SetInt(keys::isTutorialLegendary, -1);
  Show(objLevelManager, true);
  Show(objItemSelectedDialog, false);
  Show(objButtonPause, true);
}

void SelectToLegendaryGame::CloseToDialogInfo() {
  Show(objInfoDialog, false);
  Show(objItemSelectedDialog, true);
}

void SelectToLegendaryGame::LoadToMenu() { StartCoroutine(selection::LoadMenu(LoadingUI, objItemSelectedDialog)); }

// Stores the same -1 as GoItemLegendaryMode, so either way out leaves the key in the same state.
void SelectToLegendaryGame::CloseTutorialLegendary() { ww::prefs().SetInt(keys::isTutorialLegendary, -1); }

WW_COMPONENT(SelectToLegendaryGame) {
  t.Field("objLevelManager", &SelectToLegendaryGame::objLevelManager)
      .Field("objButtonPause", &SelectToLegendaryGame::objButtonPause)
      .Field("textPointToLegendaryGame", &SelectToLegendaryGame::textPointToLegendaryGame)
      .Field("pointToLegendaryGame", &SelectToLegendaryGame::pointToLegendaryGame, 0, 1000000)
      .Field("pointToLegendaryGameMaster", &SelectToLegendaryGame::pointToLegendaryGameMaster, 0, 1000000)
      .Field("pointitemToLegendaryGame", &SelectToLegendaryGame::pointitemToLegendaryGame)
      .Field("LoadingUI", &SelectToLegendaryGame::LoadingUI)
      .Field("objItemSelectedDialog", &SelectToLegendaryGame::objItemSelectedDialog)
      .Field("objInfoDialog", &SelectToLegendaryGame::objInfoDialog)
      .Field("objImageSelected", &SelectToLegendaryGame::objImageSelected)
      .Field("isBomb", &SelectToLegendaryGame::isBomb)
      .Field("isFire", &SelectToLegendaryGame::isFire)
      .Field("isDamage", &SelectToLegendaryGame::isDamage)
      .Field("isSlow", &SelectToLegendaryGame::isSlow)
      .Field("isTmp", &SelectToLegendaryGame::isTmp)
      .Field("isPoisonCloud", &SelectToLegendaryGame::isPoisonCloud)
      .Field("isGunFire", &SelectToLegendaryGame::isGunFire)
      .Field("isGunEletric", &SelectToLegendaryGame::isGunEletric)
      .Field("isWeapons", &SelectToLegendaryGame::isWeapons)
      .Field("isCannon", &SelectToLegendaryGame::isCannon)
      .Field("objItemImages", &SelectToLegendaryGame::objItemImages)
      .Field("levels", &SelectToLegendaryGame::levels)
      .Op("SetButtonItemLegendaryMode", &SelectToLegendaryGame::SetButtonItemLegendaryMode)
      .Op("GoResetSelectItem", &SelectToLegendaryGame::GoResetSelectItem)
      .Op("GoItemLegendaryMode", &SelectToLegendaryGame::GoItemLegendaryMode)
      .Op("CloseToDialogInfo", &SelectToLegendaryGame::CloseToDialogInfo)
      .Op("LoadToMenu", &SelectToLegendaryGame::LoadToMenu)
      .Op("CloseTutorialLegendary", &SelectToLegendaryGame::CloseTutorialLegendary);
}

}  // namespace wallward
