#include "app/autoplay_player.h"

#include "arsenal/archer_manager.h"
#include "arsenal/battle_links.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/headless_driver.h"
#include "platform/reflection.h"
#include "platform/time.h"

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
}

void AutoplayPlayer::OnAfterUpdate() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  const double now = engine_.time().time;
  // A scene without a battle menu would wait for ever for the start that the menu gives.
  if (gm->State == GameState::Menu && !IBattleMenu::Instance && now - sceneStart_ >= kMenuStartDelay) {
    gm->StartGame();
    startedBattle_ = true;
  }
  if (gm->State != GameState::Playing || now < nextThink_) return;
  nextThink_ = now + thinkInterval;
  if (engine_.prefs().GetInt(keys::isGameEnd, 0) != 0 || ww::Time::timeScale() < 1) return;
  UseArrowBoosts(gm->EnemyAlive());
  if (mode_ == AutoMode::Partial) TapFullBoosters();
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

void AutoplayPlayer::TapFullBoosters() {
  ArcherManager* am = ArcherManager::Instance.get();
  if (!am) return;
  // Each use checks its own gauge and conditions; a tap on a booster that is not ready
  // changes nothing, as on the real button. The shield is kept for when walls are hit.
  for (const char* op : {"UseBoosterSkill", "UseBoosterSlow", "UseBoosterDamage", "UseBoosterArcher"})
    if (Call(am, op)) ++boosterTaps_;
  if (engine_.prefs().GetInt(keys::useAutoShieldBoost, 0) == 1 && Call(am, "UseBoosterShield")) ++boosterTaps_;
}

}  // namespace wallward
