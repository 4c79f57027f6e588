#pragma once
// The wave spawner of a battle scene: creates the enemies of the level's waves at the
// spawn point on the schedule the wave data fixes, reports the progress, and once
// every enemy has been created and none is left, decides the end of the battle.
#include <cstdint>
#include <vector>

#include "core/battle_contracts.h"
#include "core/game_state.h"
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "waves/wave_records.h"

namespace wallward {

class LevelEnemyManager : public ww::Component, public IListener, public IEnemySpawnPoint {
 public:
  static inline ww::Ref<LevelEnemyManager> Instance;

  ww::Vec2 spawnPosition;
  std::vector<EnemyWave> EnemyWaves;
  std::vector<ww::Ref<ww::GameObject>> objEnemies;
  std::vector<ww::Ref<ww::GameObject>> listEnemySpawned;
  bool isStartEnemySpawn = false;
  ww::Ref<ww::GameObject> particleEnemyPortal;
  int totalEnemy = 0;
  int currentSpawn = 0;
  bool victoryFomrLevel = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void IPlay() override;
  void ISuccess() override {}
  void IPause() override {}
  void IUnPause() override {}
  void IGameOver() override;

  bool isEnemyAlive() const;
  // Where fallen enemies are put back (a little above this ground point).
  ww::Vec3 SpawnPosition() const override { return {spawnPosition.x, spawnPosition.y, 0}; }
  void AddSummonedEnemy(ww::GameObject* enemy) override { listEnemySpawned.emplace_back(enemy); }
  bool IsSpawning() const override { return isStartEnemySpawn; }
  ww::Routine SpawnEnemyCo();

  // Sum of the groups' counts over every wave.
  static int CountEnemies(const std::vector<EnemyWave>& waves);

 private:
  // Starts the waves once per battle, whichever of Start and IPlay asks first.
  void StartSpawning();
  bool spawningStarted_ = false;
  uint64_t marchIndex_ = 0;  // copies sent out so far, which spreads their pace and step
};

}  // namespace wallward
