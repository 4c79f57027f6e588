#include "enemies/enemy_seams.h"

#include "arsenal/archer_manager.h"
#include "waves/level_enemy_manager.h"

namespace wallward {

bool FindEnemySpawnPosition(ww::Vec3& out) {
  if (LevelEnemyManager* spawner = LevelEnemyManager::Instance.get()) {
    out = ww::Vec3{spawner->spawnPosition.x, spawner->spawnPosition.y, 0};
    return true;
  }
  if (IEnemySpawnPoint* point = IEnemySpawnPoint::Instance.get()) {
    out = point->SpawnPosition();
    return true;
  }
  return false;
}

bool ArcherCommandPresent() { return ArcherManager::Instance || IArcherCommand::Instance; }

bool ArcherCommandIs50Idle() {
  if (ArcherManager* archers = ArcherManager::Instance.get()) return archers->is50Idle;
  if (IArcherCommand* archers = IArcherCommand::Instance.get()) return archers->Is50Idle();
  return false;
}

void ArcherCommandVictoryAnim() {
  if (ArcherManager* archers = ArcherManager::Instance.get()) {
    archers->MyVictoryAnimArchers();
  } else if (IArcherCommand* archers = IArcherCommand::Instance.get()) {
    archers->MyVictoryAnimArchers();
  }
}

void RegisterSummonedEnemy(ww::GameObject* enemy) {
  if (!enemy) return;
  if (LevelEnemyManager* spawner = LevelEnemyManager::Instance.get()) spawner->listEnemySpawned.emplace_back(enemy);
}

}  // namespace wallward
