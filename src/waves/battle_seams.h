#pragma once
// Joins the enemies' small contracts to the battle's real managers: the spawn point
// of fallen enemies is the wave spawner's, and the archer command's answers come from
// ArcherManager. Neither manager implements the enemies' contracts itself.
#include "enemies/enemy_seams.h"
#include "platform/component.h"

namespace wallward {

class BattleSeams : public ww::Component, public IEnemySpawnPoint, public IArcherCommand {
 public:
  void Awake() override;
  void OnDestroy() override;

  ww::Vec3 SpawnPosition() const override;
  bool Is50Idle() const override;
  void MyVictoryAnimArchers() override;
};

}  // namespace wallward
