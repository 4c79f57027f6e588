/*
 * Looks up an aim target on an object or, climbing the transform parents, on the nearest ancestor
 * that has one; null when the climb finds none.
 */
#include "arsenal/arsenal_target_lookup.h"

#include "platform/game_object.h"

namespace wallward {

IArsenalTarget* ArsenalTargetOn(ww::GameObject* object) {
  return object ? object->GetComponent<IArsenalTarget>() : nullptr;
}

IArsenalTarget* ArsenalTargetInParent(ww::GameObject* object) {
  for (ww::GameObject* o = object; o; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
    if (IArsenalTarget* t = ArsenalTargetOn(o)) return t;
  return nullptr;
}

}  // namespace wallward
