#pragma once
// Finding what the archers, cannons and arrows may aim at: any component of an object
// that implements IArsenalTarget (the grounded enemies do).
#include "core/battle_contracts.h"

namespace ww {
class GameObject;
}

namespace wallward {

// The target on `object` itself, or null.
IArsenalTarget* ArsenalTargetOn(ww::GameObject* object);
// The nearest target among `object` and its parents.
IArsenalTarget* ArsenalTargetInParent(ww::GameObject* object);

}  // namespace wallward
