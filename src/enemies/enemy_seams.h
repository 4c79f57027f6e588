#pragma once
// What enemies need from managers that belong to other subsystems (the wave spawner,
// the archer command, the enemies' bullets). Each is a small
// contract with a per-scene instance: the manager implements it and sets `Instance`
// when it is created. An absent instance skips the step that uses it.
#include <string>

#include "platform/math.h"
#include "platform/object_ref.h"

namespace ww {
class GameObject;
}

namespace wallward {

// The wave spawner: where enemies appear (fallen enemies are put back there).
class IEnemySpawnPoint {
 public:
  static inline ww::Ref<IEnemySpawnPoint> Instance;
  virtual ~IEnemySpawnPoint() = default;
  virtual ww::Vec3 SpawnPosition() const = 0;
};

// The archer command: what an enemy's death tells it.
class IArcherCommand {
 public:
  static inline ww::Ref<IArcherCommand> Instance;
  virtual ~IArcherCommand() = default;
  virtual bool Is50Idle() const = 0;
  virtual void MyVictoryAnimArchers() = 0;
};

// A bullet fired by a ranged enemy, on the pooled bullet object.
class IEnemyBullet {
 public:
  virtual ~IEnemyBullet() = default;
  virtual void Initialize(ww::GameObject* owner, ww::Vec2 direction, ww::Vec2 initialVelocity, bool isExplosion,
                          float minDamage, float maxDamage, float critPercent, ww::Vec2 force) = 0;
};

// The battle's real managers when the scene has them, else the contracts above.
// Where enemies appear; false when the scene has no wave spawner.
bool FindEnemySpawnPosition(ww::Vec3& out);
// The archer command's part in an enemy's death; false when the scene has none.
bool ArcherCommandPresent();
bool ArcherCommandIs50Idle();
void ArcherCommandVictoryAnim();
// An enemy raised during the battle (a summoner's minion) joins the wave spawner's list,
// so the battle is decided only once it is gone too. Nothing without a spawner.
void RegisterSummonedEnemy(ww::GameObject* enemy);

// Shortest decimal form of a damage value: 37, 37.5, 37.9.
std::string ShortestDecimal(float value);

}  // namespace wallward
