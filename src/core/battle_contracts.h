#pragma once
// The contracts between the battle's folders. Enemies, the arsenal and the waves sit side by
// side above core; where one needs another, it reaches it through one of these small interfaces.
// Those with an `Instance` have one per scene: the manager that implements the contract sets it
// when it wakes and clears it when it goes. An absent instance skips the step that uses it.
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object_ref.h"

namespace ww {
class GameObject;
}

namespace wallward {

// The wave spawner: where enemies appear (fallen enemies are put back there), and the list of
// enemies that decides the battle.
class IEnemySpawnPoint {
 public:
  static inline ww::Ref<IEnemySpawnPoint> Instance;
  virtual ~IEnemySpawnPoint() = default;
  virtual ww::Vec3 SpawnPosition() const = 0;
  // An enemy raised during the battle (a summoner's minion) joins the list, so the battle is
  // decided only once it is gone too.
  virtual void AddSummonedEnemy(ww::GameObject* enemy) {}
  // True once the first wave has started to come out.
  virtual bool IsSpawning() const { return false; }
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

// What the arsenal reads of an enemy and does to it besides body-zone hits: whom to aim at, how
// much life is left, the direct damage of the potion flasks, the slow of the green flask, and the
// hit sounds an arrow plays. The grounded enemy implements it; archers and cannons aim only at
// objects that carry it.
class IArsenalTarget {
 public:
  virtual ~IArsenalTarget() = default;
  virtual int TargetCurrentHealth() const = 0;         // currentHealth
  virtual const std::string& TargetName() const = 0;   // nameEnemy: the template name + "(Clone)"
  virtual ww::Vec2 TargetHealthBarOffset() const = 0;  // healthBarOffset
  virtual float TargetVelocityX() const = 0;           // targetVelocityX
  virtual float TargetMultipleSpeed() const = 0;       // multipleSpeed
  virtual void SetTargetMultipleSpeed(float v) = 0;
  virtual void CheckDamagePerFrame(float damage) = 0;                   // health loss without any other effect
  virtual const std::vector<std::string>& TargetHitSounds() const = 0;  // soundHit
  virtual float TargetHitSoundVolume() const = 0;                       // soundHitVol
  // False for someone the player must spare: the defenders never pick them as a target,
  // though a stray shot still hurts them.
  virtual bool AimedAtByDefenders() const { return true; }
};

// The battle's music as the game manager drives it at the end of a battle.
class IBattleMusic {
 public:
  static inline ww::Ref<IBattleMusic> Instance;
  virtual ~IBattleMusic() = default;
  virtual void PauseMusic(bool isPause) = 0;
  virtual void Victory() = 0;
  virtual void Lose() = 0;
};

}  // namespace wallward
