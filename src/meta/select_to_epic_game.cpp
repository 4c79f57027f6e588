/*
 * Turns button presses into the spawn groups of the last wave. Awake switches the screen off on
 * levels outside its list and otherwise hands the spawner its roster; Start shows the briefing
 * with the OK button locked. Each accepted press then takes points, marks the picture and fills a
 * group, until Update finds no points left and unlocks OK. GoEnemyEpicMode finally activates the
 * level manager object. Points, marks, the list of chosen enemies and the groups describe one
 * purchase state, so they must change and be reset together.
 */
#include "meta/select_to_epic_game.h"

#include <algorithm>

#include "core/global_value.h"
#include "core/pref_keys.h"
#include "meta/selection_screen.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "waves/level_enemy_manager.h"
#include "waves/wave_records.h"

namespace wallward {

namespace {
int Pref(const char* key) { return ww::prefs().GetInt(key, 0); }
void Show(const ww::Ref<ww::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
// Matches only at the start of the name. The underscore in each prefix matters: "1_" does not
// match a name starting with "10_".
bool StartsWithAny(const std::string& name, std::initializer_list<const char*> prefixes) {
  for (const char* p : prefixes)
    if (name.rfind(p, 0) == 0) return true;
  return false;
}

struct GroupSettings {
  float wait = 2;
  int number = -1;  // -1: leave the count as it is
  float rate = 0;
};

// How many of a kind march, by level and by the kind's picture (its index prefix).
GroupSettings SettingsFor(const std::string& n) {
  // Level flags are tested in a fixed order and the first one at 1 wins, so if two were set, the
  // later table would be ignored. A name starting with "0_" gives 23 enemies here, but 9 under the
  // fallback table.
  if (Pref(keys::isLevel511) == 1) {
    if (StartsWithAny(n, {"0_"})) return {2, 23, 0};
    if (StartsWithAny(n, {"1_", "3_"})) return {2, 3, 0};
    // This level has no "leave as it is" row: whatever is not matched above, even an unknown name,
    // gets one enemy with a rate of 3.
    return {2, 1, 3};
  }
  if (Pref(keys::isLevel509) == 1) {
    if (StartsWithAny(n, {"0_", "1_", "3_", "4_"})) return {1, 5, 0};
    if (StartsWithAny(n, {"2_"})) return {1.5f, 20, 0};
    if (StartsWithAny(n, {"5_"})) return {1, 3, 0};
    if (StartsWithAny(n, {"6_", "7_"})) return {1, 1, 5};
    // A name outside the table keeps the group's count, though its wait and rate are still
    // replaced.
    return {1, -1, 0};
  }
  if (Pref(keys::isLevel501) == 1) {
    if (StartsWithAny(n, {"0_", "1_", "2_", "4_"})) return {2, 9, 0};
    if (StartsWithAny(n, {"3_", "5_"})) return {2, 5, 0};
    if (StartsWithAny(n, {"6_", "7_"})) return {2, 1, 0};
    return {2, -1, 0};
  }
  if (Pref(keys::isLevel505) == 1) {
    if (StartsWithAny(n, {"0_", "1_", "4_"})) return {2, 6, 0};
    if (StartsWithAny(n, {"2_", "3_", "5_", "6_", "7_"})) return {2, 2, 0};
    return {2, -1, 0};
  }
  // Reached when none of the four level flags is 1.
  if (StartsWithAny(n, {"0_", "4_"})) return {2, 9, 0};
  if (StartsWithAny(n, {"1_", "2_", "3_"})) return {2, 5, 0};
  if (StartsWithAny(n, {"5_"})) return {2, 2, 0};
  if (StartsWithAny(n, {"6_", "7_"})) return {2, 1, 0};
  return {2, -1, 0};
}
}  // namespace

void SelectToEpicGame::SetEnemySettings(EnemySpawn& group, const std::string& imageName) {
  const GroupSettings s = SettingsFor(imageName);
  group.wait = s.wait;
  group.rate = s.rate;
  // Zero would be a real count, so only a negative number means "keep".
  if (s.number >= 0) group.numberEnemy = s.number;
}

// Reads the same table as the groups, so the label and the army agree. The -1 of an unlisted kind
// becomes 0 and shows as "x0".
int SelectToEpicGame::PreviewCount(const std::string& imageName) { return std::max(0, SettingsFor(imageName).number); }

void SelectToEpicGame::Awake() {
  // Returns before touching the spawner, so other levels keep their own enemy list. An empty
  // `levels` matches nothing and turns the screen off everywhere.
  if (std::find(levels.begin(), levels.end(), GlobalValue::levelPlaying) == levels.end()) {
    gameObject()->SetActive(false);
    return;
  }
  // An empty roster leaves the spawner's own list in place.
  if (auto* lem = levelEnemyManager.get(); lem && !roster.empty()) lem->objEnemies = roster;
  // Taken from the configured points before anything is spent, so a reset gives back this level's
  // amount and not the default of 900.
  budget = pointToEpicGame;
}

void SelectToEpicGame::Start() {
  ShowPoints();
  if (buttonOk) buttonOk->interactable = false;
  if (buttonOk)
    if (auto* face = buttonOk->gameObject()->GetComponent<ww::Image>()) face->sprite = spriteToOkOff;
  for (auto& mark : objImageSelected) Show(mark, false);
  // Labels and pictures are paired by position; the loop stops at the shorter list.
  for (size_t i = 0; i < textEnemyCounts.size() && i < objEnemyImages.size(); ++i)
    if (auto* t = textEnemyCounts[i].get(); t && objEnemyImages[i])
      t->text = "x" + std::to_string(PreviewCount(objEnemyImages[i]->name));
  Show(objButtonPause, false);
  Show(objAttackBanner, false);
  Show(objInfoDialog, true);
  Show(objEnemySelectedDialog, false);
}

void SelectToEpicGame::Update() {
  // The end screens take the top of the screen; the banner has said what it had to.
  if (objAttackBanner && objAttackBanner->activeSelf() && Pref(keys::isGameEnd) == 1) objAttackBanner->SetActive(false);
  // OK unlocks only at exactly 0, so the budget must be a multiple of the price, and the last wave
  // needs a group for each purchase: 900 points at 300 means three. Clearing `isCanToPlay` makes
  // this run once, until a reset sets it again.
  if (isCanToPlay && pointToEpicGame == 0) {
    isCanToPlay = false;
    if (buttonOk) {
      if (auto* face = buttonOk->gameObject()->GetComponent<ww::Image>()) face->sprite = spriteToOkOn;
      buttonOk->interactable = true;
    }
  }
}

void SelectToEpicGame::ShowPoints() {
  if (auto* t = textPointToEpicGame.get()) t->text = std::to_string(pointToEpicGame);
}

// Gives -1 when no picture has exactly this name; the caller then works without a mark.
int SelectToEpicGame::ImageIndex(const std::string& imageName) const {
  for (size_t i = 0; i < objEnemyImages.size(); ++i)
    if (objEnemyImages[i] && objEnemyImages[i]->name == imageName) return int(i);
  return -1;
}

void SelectToEpicGame::SetButtonEnemyEpicMode(std::string imageName) {
  const int image = ImageIndex(imageName);
  ww::GameObject* mark =
      image >= 0 && size_t(image) < objImageSelected.size() ? objImageSelected[size_t(image)].get() : nullptr;
  // The mark's active state is the record that this picture was already bought. This and the
  // checks that follow come before any change, so a refused press costs nothing.
  if (mark && mark->activeSelf()) return;
  if (pointToEpicGame < pointenemyToEpicGame) return;
  LevelEnemyManager* lem = levelEnemyManager.get();
  if (!lem || lem->EnemyWaves.empty()) return;
  std::vector<EnemySpawn>& groups = lem->EnemyWaves.back().enemySpawns;
  // `kind` indexes the enemy list below. Only negative results are refused here, so the upper
  // bound rests on the list size passed in.
  const int kind = selection::NumberInName(imageName, int(lem->objEnemies.size()));
  // A full army (every group of the last wave taken) or a picture of no kind buys nothing.
  if (kind < 0 || listEnemySpawned.size() >= groups.size()) return;

  pointToEpicGame -= pointenemyToEpicGame;
  ShowPoints();
  if (mark) mark->SetActive(true);
  listEnemySpawned.push_back(lem->objEnemies[size_t(kind)]);
  // Writes the list into the groups by position; the size check above keeps j in range. The
  // settings belong to the latest picture, so they go only to a group whose count is still 0. If
  // the first pick set group 0 to 9, the second rewrites its enemy but not its count, and
  // configures group 1.
  for (size_t j = 0; j < listEnemySpawned.size(); ++j) {
    groups[j].enemy = listEnemySpawned[j];
    if (groups[j].numberEnemy == 0) SetEnemySettings(groups[j], imageName);
  }
}

// Undoes every purchase and locks OK again, ready for a new selection.
void SelectToEpicGame::GoResetSelectEnemy() {
  pointToEpicGame = budget;
  ShowPoints();
  if (buttonOk) {
    if (auto* face = buttonOk->gameObject()->GetComponent<ww::Image>()) face->sprite = spriteToOkOff;
    buttonOk->interactable = false;
  }
  // Lets Update unlock OK again once the points are spent anew.
  isCanToPlay = true;
  for (auto& mark : objImageSelected) Show(mark, false);
  if (auto* lem = levelEnemyManager.get(); lem && !lem->EnemyWaves.empty())
    for (EnemySpawn& g : lem->EnemyWaves.back().enemySpawns) {
      g.wait = 0;
      // The zero count is what marks a group as free; without it the next purchase would keep the
      // old numbers.
      g.numberEnemy = 0;
      g.rate = 0;
      g.enemy = nullptr;
    }
  // The list's length decides which group is filled next, so it must be emptied along with the
  // groups.
  listEnemySpawned.clear();
}

// Does not check the points itself; within this class that is left to Update, through the OK
// button.
void SelectToEpicGame::GoEnemyEpicMode() {
  ww::prefs().SetInt(keys::isTutorialEpic, -1);
  Show(objLevelManager, true);
  Show(objEnemySelectedDialog, false);
  Show(objButtonPause, true);
  Show(objAttackBanner, true);
}

// Closes the briefing and opens the enemy selection, so it leads forward despite its name.
void SelectToEpicGame::CloseToDialogInfo() {
  Show(objInfoDialog, false);
  Show(objEnemySelectedDialog, true);
}

void SelectToEpicGame::LoadToMenu() { StartCoroutine(selection::LoadMenu(LoadingUI, objEnemySelectedDialog)); }

// Stores the same -1 as GoEnemyEpicMode, so dismissing the tutorial and starting the battle leave
// the same mark.
void SelectToEpicGame::CloseTutorialEpic() { ww::prefs().SetInt(keys::isTutorialEpic, -1); }

// The price has a minimum of 1, so no purchase is free. `budget` is not registered because Awake
// derives it from the points.
WW_COMPONENT(SelectToEpicGame) {
  t.Field("objLevelManager", &SelectToEpicGame::objLevelManager)
      .Field("objButtonPause", &SelectToEpicGame::objButtonPause)
      .Field("buttonOk", &SelectToEpicGame::buttonOk)
      .Field("spriteToOkOn", &SelectToEpicGame::spriteToOkOn)
      .Field("spriteToOkOff", &SelectToEpicGame::spriteToOkOff)
      .Field("textPointToEpicGame", &SelectToEpicGame::textPointToEpicGame)
      .Field("pointToEpicGame", &SelectToEpicGame::pointToEpicGame, 0, 1000000)
      .Field("pointenemyToEpicGame", &SelectToEpicGame::pointenemyToEpicGame, 1, 1000000)
      .Field("levelEnemyManager", &SelectToEpicGame::levelEnemyManager)
      .Field("LoadingUI", &SelectToEpicGame::LoadingUI)
      .Field("objEnemySelectedDialog", &SelectToEpicGame::objEnemySelectedDialog)
      .Field("objInfoDialog", &SelectToEpicGame::objInfoDialog)
      .Field("objImageSelected", &SelectToEpicGame::objImageSelected)
      .Field("listEnemySpawned", &SelectToEpicGame::listEnemySpawned)
      .Field("isCanToPlay", &SelectToEpicGame::isCanToPlay)
      .Field("objEnemyImages", &SelectToEpicGame::objEnemyImages)
      .Field("roster", &SelectToEpicGame::roster)
      .Field("levels", &SelectToEpicGame::levels)
      .Field("textEnemyCounts", &SelectToEpicGame::textEnemyCounts)
      .Field("objAttackBanner", &SelectToEpicGame::objAttackBanner)
      .Op("SetButtonEnemyEpicMode", &SelectToEpicGame::SetButtonEnemyEpicMode)
      .Op("GoResetSelectEnemy", &SelectToEpicGame::GoResetSelectEnemy)
      .Op("GoEnemyEpicMode", &SelectToEpicGame::GoEnemyEpicMode)
      .Op("CloseToDialogInfo", &SelectToEpicGame::CloseToDialogInfo)
      .Op("LoadToMenu", &SelectToEpicGame::LoadToMenu)
      .Op("CloseTutorialEpic", &SelectToEpicGame::CloseTutorialEpic);
}

}  // namespace wallward
