#pragma once
// The state machine of one battle scene: starts, pauses, wins and loses the battle,
// broadcasts each change to its listeners, and does the bookkeeping a battle's end
// needs. "isGameEnd" latches the end: the first of Victory and GameOver wins.
#include <vector>

#include "core/game_state.h"
#include "platform/component.h"
#include "platform/game_object.h"

namespace wallward {

class GameManager : public ww::Component {
 public:
  static inline ww::Ref<GameManager> Instance;

  GameState State = GameState::Menu;
  // Non-owning; an entry whose object is gone reads null and is never called.
  std::vector<ww::Ref<IListener>> listeners;
  bool isPlaySoundGameOver = true;
  int Point = 0;
  int CoinBattle = 0;
  std::vector<ww::Ref<ww::GameObject>> enemyAlives;

  void Awake() override;
  void OnDestroy() override;

  void AddListener(IListener* listener);
  void RemoveListener(IListener* listener);

  void StartGame();
  void Gamepause();
  void UnPause();
  void Victory();
  void GameOver();

  void RigisterEnemy(ww::GameObject* obj);
  void RemoveEnemy(ww::GameObject* obj);
  int EnemyAlive() { return int(enemyAlives.size()); }

 private:
  void Broadcast(void (IListener::*handler)());
};

}  // namespace wallward
