/*
 * Forwards each request to whichever scene object implements the matching contract at the moment
 * of the call, so in a scene without a wave spawner or an archer command the queries answer false
 * and the commands do nothing.
 */
#include "enemies/enemy_seams.h"

namespace wallward {

bool FindEnemySpawnPosition(ww::Vec3& out) {
  if (IEnemySpawnPoint* point = IEnemySpawnPoint::Instance.get()) {
    out = point->SpawnPosition();
    return true;
  }
  return false;
}

bool ArcherCommandPresent() { return bool(IArcherCommand::Instance); }

bool ArcherCommandIs50Idle() {
  if (IArcherCommand* archers = IArcherCommand::Instance.get()) return archers->Is50Idle();
  return false;
}

void ArcherCommandVictoryAnim() {
  if (IArcherCommand* archers = IArcherCommand::Instance.get()) archers->MyVictoryAnimArchers();
}

void RegisterSummonedEnemy(ww::GameObject* enemy) {
  if (!enemy) return;
  if (IEnemySpawnPoint* spawner = IEnemySpawnPoint::Instance.get()) spawner->AddSummonedEnemy(enemy);
}

}  // namespace wallward
