#pragma once
// What enemies do through the contracts in core/battle_contracts.h: where they appear,
// what their death tells the archers, how a summoned minion joins the battle.
#include <string>

#include "core/battle_contracts.h"
#include "platform/math.h"

namespace ww {
class GameObject;
}

namespace wallward {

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
