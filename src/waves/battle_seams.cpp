/*
 * Answers the enemies' two contracts by looking up the current manager at each call, so a manager
 * that appears late or goes away needs no rewiring here.
 */
#include "waves/battle_seams.h"

#include "arsenal/archer_manager.h"
#include "platform/reflection.h"
#include "waves/level_enemy_manager.h"

namespace wallward {

void BattleSeams::Awake() {
  IEnemySpawnPoint::Instance = this;
  IArcherCommand::Instance = this;
}

void BattleSeams::OnDestroy() {
  // Another component may have taken the slot since Awake, so only its own registration is
  // cleared.
  if (IEnemySpawnPoint::Instance.get() == this) IEnemySpawnPoint::Instance = nullptr;
  if (IArcherCommand::Instance.get() == this) IArcherCommand::Instance = nullptr;
}

ww::Vec3 BattleSeams::SpawnPosition() const {
  // Without a spawner, this object's own position serves.
  if (auto* lem = LevelEnemyManager::Instance.get()) return {lem->spawnPosition.x, lem->spawnPosition.y, 0};
  return transform().position();
}

bool BattleSeams::Is50Idle() const {
  auto* am = ArcherManager::Instance.get();
  return am && am->is50Idle;
}

void BattleSeams::MyVictoryAnimArchers() {
  if (auto* am = ArcherManager::Instance.get()) am->MyVictoryAnimArchers();
}

WW_COMPONENT(BattleSeams) {}

}  // namespace wallward
