#pragma once
// What the special weapons and damage areas share: which colliders are enemy body
// parts, the enemy that owns a part, where to show a number over it, and whether the
// upgrade multipliers apply in this battle.
#include <string>

#include "platform/math.h"

namespace ww {
class GameObject;
}

namespace wallward {

class IArsenalTarget;

enum class EnemyPartKind { Other, Body, Head };
// Enemy parts are told by the name of their object ("body", "head"; any case).
EnemyPartKind EnemyPartOf(const ww::GameObject* part);

// The enemy owning a part: the nearest at the part or above it, or null.
IArsenalTarget* EnemyOwning(const ww::GameObject* part);
// The object an enemy lives on.
ww::GameObject* ObjectOf(IArsenalTarget* enemy);

// Upgraded mode: a history level or the second discovered level.
bool IsUpgradedMode();

// Shows a whole number over an enemy object, offset from its position.
void ShowNumberAt(int value, const ww::GameObject* enemy, ww::Vec2 offset, ww::Color color, int fontSize);

}  // namespace wallward
