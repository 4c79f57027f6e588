/*
 * Moves a battle through its states and calls the matching IListener method on the registered
 * listeners after each change. Awake copies the boost counts into the Tmp keys and clears the
 * spent-coins sum, and GameOver pays both back, so Awake must run before the battle spends
 * anything. Victory and GameOver share the isGameEnd key, which Awake reopens for the next battle.
 */
#include "core/game_manager.h"

#include <algorithm>

#include "core/battle_contracts.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/time.h"

namespace wallward {

namespace {
// A listener may be a component whose object is already marked for removal this
// frame; it must not hear anything more.
bool Alive(IListener* l) {
  // The cast goes sideways from the interface to Component. A listener that is no component has no
  // object to lose, so it counts as alive.
  if (!l) return false;
  if (auto* c = dynamic_cast<ww::Component*>(l)) return c->gameObject() && !c->gameObject()->isDestroyed();
  return true;
}
}  // namespace

void GameManager::Awake() {
  Instance = this;
  State = GameState::Menu;
  listeners.clear();
  auto& p = ww::prefs();
  // Left at 1 by the last battle, this key would make Victory and GameOver return at once.
  p.SetInt(keys::isGameEnd, 0);
  // With 3 double arrows here and 1 left at a defeat, GameOver writes 3 back; Victory leaves the
  // 1.
  p.SetInt(keys::ItemDoubleArrowTmp, GlobalValue::ItemDoubleArrow());
  p.SetInt(keys::ItemTripleArrowTmp, GlobalValue::ItemTripleArrow());
  p.SetInt(keys::ItemPoisonTmp, GlobalValue::ItemPoison());
  p.SetInt(keys::ItemFreezeTmp, GlobalValue::ItemFreeze());
  p.SetInt(keys::CoinSpentPotionAndElixir, 0);
}

void GameManager::OnDestroy() {
  // Another manager's Awake may already have taken Instance over, and that pointer must survive
  // this object's removal.
  if (Instance.get() == this) Instance = nullptr;
}

void GameManager::AddListener(IListener* listener) {
  if (!listener) return;
  for (auto& l : listeners)
    if (l.get() == listener) return;
  listeners.emplace_back(listener);
}

void GameManager::RemoveListener(IListener* listener) {
  if (!listener) return;
  auto it = std::find_if(listeners.begin(), listeners.end(),
                         [&](const ww::Ref<IListener>& l) { return l.get() == listener; });
  if (it != listeners.end()) listeners.erase(it);
}

void GameManager::Broadcast(void (IListener::*handler)()) {
  // Dead entries go first, so projectiles that never deregister do not pile up.
  std::erase_if(listeners, [](const ww::Ref<IListener>& l) { return !l; });
  // Iterate a copy: a handler that changes the list cannot invalidate the walk.
  const std::vector<ww::Ref<IListener>> snapshot = listeners;
  // Each entry is checked right before its call, because an earlier handler may have destroyed a
  // later listener's object. Listeners added by a handler wait for the next broadcast.
  for (const auto& l : snapshot) {
    IListener* target = l.get();
    if (Alive(target)) (target->*handler)();
  }
}

void GameManager::StartGame() {
  State = GameState::Playing;
  for (IListener* l : ww::world().FindObjectsOfType<IListener>()) listeners.emplace_back(l);
  Broadcast(&IListener::IPlay);
}

void GameManager::Gamepause() {
  State = GameState::Pause;
  Broadcast(&IListener::IPause);
}

void GameManager::UnPause() {
  State = GameState::Playing;
  Broadcast(&IListener::IUnPause);
}

// Coins and progress are booked after the ISuccess broadcast, so handlers still see the old
// totals. With LevelPass at 11, winning level 12 in history mode raises it to 12, while replaying
// level 5 changes nothing.
void GameManager::Victory() {
  auto& p = ww::prefs();
  if (p.GetInt(keys::isGameEnd, 0) != 0) return;
  p.SetInt(keys::isGameEnd, 1);
  ww::Time::setTimeScale(1);
  p.SetInt(keys::isChangeSpeed, 1);
  if (auto* sound = IBattleMusic::Instance.get()) {
    sound->PauseMusic(true);
    sound->Victory();
  }
  State = GameState::Success;
  Broadcast(&IListener::ISuccess);
  // Either flag being set keeps CoinBattle out of the saved coins.
  if (p.GetInt(keys::isPlayLegendaryGameMode, 0) == 0 && p.GetInt(keys::isPlayEpicGameMode, 0) == 0)
    GlobalValue::SavedCoins(ww::mathf::SaturatingAdd(GlobalValue::SavedCoins(), CoinBattle));
  // The map ends at its last level: a level past it never counts as progress.
  if (p.GetInt(keys::isLevelHistoryMode, 0) == 1 && GlobalValue::levelPlaying > GlobalValue::LevelPass() &&
      GlobalValue::levelPlaying <= GlobalValue::finishGameAtLevel)
    GlobalValue::LevelPass(GlobalValue::levelPlaying);
}

void GameManager::GameOver() {
  auto& p = ww::prefs();
  if (p.GetInt(keys::isGameEnd, 0) != 0) return;
  p.SetInt(keys::isGameEnd, 1);
  GlobalValue::ItemDoubleArrow(p.GetInt(keys::ItemDoubleArrowTmp, 0));
  GlobalValue::ItemTripleArrow(p.GetInt(keys::ItemTripleArrowTmp, 0));
  GlobalValue::ItemPoison(p.GetInt(keys::ItemPoisonTmp, 0));
  GlobalValue::ItemFreeze(p.GetInt(keys::ItemFreezeTmp, 0));
  // Returns what the battle spent on potions and elixirs; CoinBattle is not paid on a defeat.
  GlobalValue::SavedCoins(
      ww::mathf::SaturatingAdd(GlobalValue::SavedCoins(), p.GetInt(keys::CoinSpentPotionAndElixir, 0)));
  ww::Time::setTimeScale(1);
  p.SetInt(keys::isChangeSpeed, 1);
  auto* sound = IBattleMusic::Instance.get();
  if (isPlaySoundGameOver) {
    isPlaySoundGameOver = false;
    if (sound) sound->Lose();
  }
  if (sound) sound->PauseMusic(true);
  if (State != GameState::GameOver) {
    State = GameState::GameOver;
    Broadcast(&IListener::IGameOver);
  }
}

void GameManager::RigisterEnemy(ww::GameObject* obj) { enemyAlives.emplace_back(obj); }

// An unknown object is ignored. One matching entry goes per call, so an enemy registered twice
// still counts once in EnemyAlive.
void GameManager::RemoveEnemy(ww::GameObject* obj) {
  auto it = std::find_if(enemyAlives.begin(), enemyAlives.end(),
                         [&](const ww::Ref<ww::GameObject>& e) { return e.raw() == obj; });
  if (it != enemyAlives.end()) enemyAlives.erase(it);
}

WW_COMPONENT(GameManager) {
  t.Field("State", &GameManager::State)
      .Field("isPlaySoundGameOver", &GameManager::isPlaySoundGameOver)
      .Field("Point", &GameManager::Point)
      .Field("CoinBattle", &GameManager::CoinBattle)
      .Op("StartGame", &GameManager::StartGame)
      .Op("Gamepause", &GameManager::Gamepause)
      .Op("UnPause", &GameManager::UnPause)
      .Op("Victory", &GameManager::Victory)
      .Op("GameOver", &GameManager::GameOver)
      .Op("EnemyAlive", &GameManager::EnemyAlive);
}

}  // namespace wallward
