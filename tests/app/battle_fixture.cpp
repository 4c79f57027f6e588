/*
 * Registers the target adapter, so that scenes can name it by type.
 */
#include "battle_fixture.h"

#include "platform/reflection.h"

namespace apptest {
WW_COMPONENT(FixtureArsenalTarget) {}
}  // namespace apptest
