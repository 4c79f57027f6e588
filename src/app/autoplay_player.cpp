#include "app/autoplay_player.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/autoplay_booster_policy.h"
#include "app/autoplay_player_choices.h"
#include "arsenal/archer_manager.h"
#include "arsenal/battle_links.h"
#include "arsenal/the_fortrest.h"
#include "battle_ui/gc_switch.h"
#include "battle_ui/menu_manager.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "enemies/enemy.h"
#include "meta/select_to_epic_game.h"
#include "meta/select_to_legendary_game.h"
#include "meta/selection_screen.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_driver.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "waves/level_enemy_manager.h"

namespace wallward {

namespace {
// The battle menu opens the battle this long after the scene (the player's first second).
constexpr double kMenuStartDelay = 1.0;

ww::Component* FindComponent(ww::Engine& engine, const char* type) {
  ww::GameObject* go = ww::HeadlessDriver::ResolvePath(engine, std::string("@") + type);
  return go ? go->GetComponentByTypeName(type) : nullptr;
}
}  // namespace

bool AutoplayPlayer::Call(ww::Component* c, const char* operation) {
  if (!c || !c->type()) return false;
  const ww::OperationInfo* op = c->type()->FindOperation(operation);
  if (!op || op->arity != 0) return false;
  op->call(*c, nullptr);
  return true;
}

void AutoplayPlayer::OnSceneChanged() {
  sceneStart_ = engine_.time().time;
  nextThink_ = sceneStart_;
  startedBattle_ = false;
  legendaryBought_ = false;
  epicChosen_ = false;
  dodgeInfoClosed_ = false;
  switchPresses_ = 0;
}

void AutoplayPlayer::OnAfterUpdate() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  const double now = engine_.time().time;
  auto& prefs = engine_.prefs();
  if (prefs.GetInt(keys::isMinigameDodge, 0) == 1) CloseDodgeInfo();
  // A scene without a battle menu would wait for ever for the start that the menu gives.
  if (gm->State == GameState::Menu && !IBattleMenu::Instance && now - sceneStart_ >= kMenuStartDelay) {
    gm->StartGame();
    startedBattle_ = true;
  }
  if (gm->State != GameState::Playing) return;
  // The selection screens come before the army marches.
  if (prefs.GetInt(keys::isPlayLegendaryGameMode, 0) == 1) BuyLegendaryItems();
  if (prefs.GetInt(keys::isPlayEpicGameMode, 0) == 1) ChooseEpicArmy();
  if (now < nextThink_) return;
  nextThink_ = now + thinkInterval;
  if (prefs.GetInt(keys::isGameEnd, 0) != 0 || ww::Time::timeScale() < 1) return;
  // Leading the attackers: every boost and booster would only help the wall's defenders.
  if (prefs.GetInt(keys::isPlayEpicGameMode, 0) == 1) return;
  const BoosterPolicy policy;
  const BattleView view = LookAtBattle(policy);
  if (prefs.GetInt(keys::isSwitchLevel, 0) == 1) PressSwitch(view.enemies);
  UseArrowBoosts(view.enemies);
  const ArcherManager* am = ArcherManager::Instance.get();
  if (am && am->modes.partialAuto) TapFullBoosters(policy.Decide(view));
}

namespace {
// A tap on a button, as a player's: nothing happens when it is hidden or disabled.
bool Tap(ww::GameObject* o) {
  ww::Button* b = o ? o->GetComponent<ww::Button>() : nullptr;
  if (!b || !b->IsInteractable()) return false;
  b->Press();
  return true;
}
ww::GameObject* ChildAt(ww::GameObject* root, const std::string& path) {
  ww::Transform* t = root ? root->transform().Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}
}  // namespace

void AutoplayPlayer::BuyLegendaryItems() {
  if (legendaryBought_) return;
  auto* screen = dynamic_cast<SelectToLegendaryGame*>(FindComponent(engine_, "SelectToLegendaryGame"));
  if (!screen) {
    // A battle without the selection screen (a test scene): the items go straight in.
    ArcherManager* am = ArcherManager::Instance.get();
    if (!am) return;
    legendaryBought_ = true;
    const int points = engine_.prefs().GetInt(keys::isLevel521, 0) == 1 ? kLegendaryPointsMaster : kLegendaryPoints;
    const LegendaryPicks p = ChooseLegendaryItems(points);
    using I = LegendaryItem;
    am->boosters.EnableLegendaryItems(p.has(I::Boost), p.has(I::Life), p.has(I::Slow), p.has(I::Shield),
                                      p.has(I::Archer), p.has(I::PoisonCloud), p.has(I::GunFire), p.has(I::GunEletric),
                                      p.has(I::Weapons), p.has(I::Cannon));
    return;
  }
  // Like a player: read the dialog, tap the cards the points cover, then start.
  ww::GameObject* root = screen->gameObject();
  Tap(ChildAt(root, "Info/Panel/Ok"));
  const LegendaryPicks p = ChooseLegendaryItems(screen->pointToLegendaryGame);
  for (size_t k = 0; k < screen->objItemImages.size() && k < p.chosen.size(); ++k)
    if (p.chosen[k]) Tap(screen->objItemImages[k].get());
  legendaryBought_ = Tap(ChildAt(root, "Select/Panel/Start"));
}

void AutoplayPlayer::ChooseEpicArmy() {
  if (epicChosen_) return;
  auto* screen = dynamic_cast<SelectToEpicGame*>(FindComponent(engine_, "SelectToEpicGame"));
  // The spawner sleeps until the army marches: the screen knows it.
  LevelEnemyManager* lem = screen ? screen->levelEnemyManager.get() : nullptr;
  if (!screen || !lem) return;
  ww::GameObject* root = screen->gameObject();
  Tap(ChildAt(root, "Info/Panel/Ok"));
  // The strongest kinds this level sends in numbers: count times each copy's health.
  std::vector<std::pair<double, size_t>> strength;
  for (size_t i = 0; i < screen->objEnemyImages.size(); ++i) {
    const ww::GameObject* image = screen->objEnemyImages[i].get();
    if (!image) continue;
    const int kind = selection::NumberInName(image->name, int(lem->objEnemies.size()));
    const ww::GameObject* t = kind >= 0 ? lem->objEnemies[size_t(kind)].get() : nullptr;
    const Enemy* e = t ? t->GetComponent<Enemy>() : nullptr;
    strength.push_back({double(SelectToEpicGame::PreviewCount(image->name)) * (e ? e->health : 0), i});
  }
  std::stable_sort(strength.begin(), strength.end(), [](auto& a, auto& b) { return a.first > b.first; });
  for (const auto& [value, i] : strength) {
    if (screen->pointToEpicGame < screen->pointenemyToEpicGame) break;
    Tap(screen->objEnemyImages[i].get());
  }
  // The start lights up a frame after the last choice.
  epicChosen_ = Tap(ChildAt(root, "Select/Panel/Start"));
}

void AutoplayPlayer::PressSwitch(int enemiesAlive) {
  auto* sw = dynamic_cast<GCSwitch*>(FindComponent(engine_, "GCSwitch"));
  if (!sw || enemiesAlive <= 0 || !sw->isStart) return;
  // The player presses only while the switch shows the archers' side, and only a button
  // that takes a press (it is locked for a second after each one).
  if (sw->shownState() != 0 || !sw->isChangeSwitch) return;
  if (ww::Button* b = sw->buttonSwitchPlayer.get(); b && !b->IsInteractable()) return;
  if (Call(sw, "ChangeSwitch")) ++switchPresses_;
}

void AutoplayPlayer::CloseDodgeInfo() {
  // The dodge round holds the battle at time scale 0 until its info dialog is closed;
  // the player reads it once and closes it.
  MenuManager* menu = MenuManager::Instance.get();
  if (dodgeInfoClosed_ || !menu || ww::Time::timeScale() != 0) return;
  if (const ww::GameObject* d = menu->dodge.objDialogInfo.get(); d && !d->activeInHierarchy()) return;
  dodgeInfoClosed_ = Call(menu, "CloseDialogInfo");
}

void AutoplayPlayer::UseArrowBoosts(int enemiesAlive) {
  ArcherManager* am = ArcherManager::Instance.get();
  if (!am || enemiesAlive < crowdForBoost) return;
  ww::Component* panel = FindComponent(engine_, "BoostItemUI");
  if (!panel) return;
  // One boost of each kind at a time, the stronger first, only while stock remains
  // (the panel's buttons are not pressable at zero stock).
  if (am->numberArrow == ARCHER_FIRE_ARROWS::ONE) {
    if (GlobalValue::ItemTripleArrow() > 0 ? Call(panel, "ActiveTripleArrow")
                                           : GlobalValue::ItemDoubleArrow() > 0 && Call(panel, "ActiveDoubleArror"))
      ++boostsUsed_;
  }
  if (am->ability == ARCHER_ABILITY::NONE) {
    if (GlobalValue::ItemPoison() > 0 ? Call(panel, "ActivePoisonArrow")
                                      : GlobalValue::ItemFreeze() > 0 && Call(panel, "ActiveFrezzeArrow"))
      ++boostsUsed_;
  }
}

BattleView AutoplayPlayer::LookAtBattle(const BoosterPolicy& policy) {
  BattleView v;
  // The spawner's list, not GameManager's register: nothing fills that one.
  const LevelEnemyManager* spawner = LevelEnemyManager::Instance.get();
  const TheFortrest* wall = TheFortrest::Instance.get();
  if (!spawner) return v;
  const float wallX = wall ? wall->transform().position().x : 0.f;
  if (wall && wall->maxHealth > 0) v.wallHealth = wall->currentHealth / wall->maxHealth;
  for (const auto& ref : spawner->listEnemySpawned) {
    const ww::GameObject* go = ref.get();
    if (!go || !go->activeInHierarchy()) continue;
    const Enemy* e = go->GetComponent<Enemy>();
    if (e && e->enemyState == ENEMYSTATE::DEATH) continue;
    ++v.enemies;
    if (go->name.rfind("[BOSS]", 0) == 0) v.bossOnField = true;
    if (wall && std::fabs(go->transform().position().x - wallX) <= policy.nearWall) ++v.nearWall;
    if (e && e->enemyState == ENEMYSTATE::ATTACK) ++v.attackingWall;
  }
  return v;
}

void AutoplayPlayer::TapFullBoosters(const BoosterChoice& c) {
  ArcherManager* am = ArcherManager::Instance.get();
  if (!am) return;
  // The policy says which boosters the situation is worth; each use still checks its own
  // gauge and conditions, so a tap on a booster that is not ready changes nothing, as on
  // the real button.
  const std::pair<bool, const char*> taps[] = {{c.skill, "UseBoosterSkill"},
                                               {c.slow, "UseBoosterSlow"},
                                               {c.damage, "UseBoosterDamage"},
                                               {c.shield, "UseBoosterShield"},
                                               {c.archer, "UseBoosterArcher"}};
  for (const auto& [wanted, op] : taps)
    if (wanted && Call(am, op)) ++boosterTaps_;
}

}  // namespace wallward
