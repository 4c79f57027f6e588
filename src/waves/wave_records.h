#pragma once
// The wave data of a level: a level is an ordered list of waves, a wave an ordered
// list of spawn groups, a group a number of copies of one enemy template.
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflection.h"

namespace wallward {

struct EnemySpawn {
  float wait = 3;
  ww::Ref<ww::GameObject> enemy;
  int numberEnemy = 5;
  float rate = 1;
  // Veterans of the later worlds: each copy's maximum health is the template's times this
  // (1 leaves the template as it is). The kind, its looks and its rewards stay the same.
  float healthScale = 1;

  static void Describe(ww::RecordBuilder<EnemySpawn>& r) {
    r.Field("wait", &EnemySpawn::wait)
        .Field("enemy", &EnemySpawn::enemy)
        // 0 with no enemy: an empty place in an epic army, which the selection screen fills.
        .Field("numberEnemy", &EnemySpawn::numberEnemy, ww::Limits<int>{0, 10000})
        // 0: the copies follow each other with only the spawn's own short pause.
        .Field("rate", &EnemySpawn::rate, ww::Limits<float>{0, 3600})
        .Field("healthScale", &EnemySpawn::healthScale);
  }
};

struct EnemyWave {
  float wait = 3;
  std::vector<EnemySpawn> enemySpawns;

  static void Describe(ww::RecordBuilder<EnemyWave>& r) {
    r.Field("wait", &EnemyWave::wait).Field("enemySpawns", &EnemyWave::enemySpawns);
  }
};

// The waves of one level; a child of the level setup object, named "Level <n>".
class LevelWave : public ww::Component {
 public:
  int level = 1;
  std::vector<EnemyWave> Waves;
};

}  // namespace wallward
