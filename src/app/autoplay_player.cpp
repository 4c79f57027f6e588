#include "app/autoplay_player.h"

#include <cmath>
#include <string>
#include <utility>

#include "app/autoplay_booster_policy.h"
#include "arsenal/archer_manager.h"
#include "arsenal/the_fortrest.h"
#include "arsenal/battle_links.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "enemies/enemy.h"
#include "waves/level_enemy_manager.h"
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
  const BoosterPolicy policy;
  const BattleView view = LookAtBattle(policy);
  UseArrowBoosts(view.enemies);
  if (mode_ == AutoMode::Partial) TapFullBoosters(policy.Decide(view));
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
  const std::pair<bool, const char*> taps[] = {{c.skill, "UseBoosterSkill"},   {c.slow, "UseBoosterSlow"},
                                               {c.damage, "UseBoosterDamage"}, {c.shield, "UseBoosterShield"},
                                               {c.archer, "UseBoosterArcher"}};
  for (const auto& [wanted, op] : taps)
    if (wanted && Call(am, op)) ++boosterTaps_;
}

}  // namespace wallward
