/*
 * Registers the test components by name, so that JSON can create them and set listed fields.
 */
#include "enemy_fixture.h"
#include "platform/reflection.h"

namespace enemytest {
WW_COMPONENT(FixtureTarget) {}
WW_COMPONENT(StrikeDamage) { t.Field("damage", &StrikeDamage::damage); }
WW_COMPONENT(BulletProbe) {}
WW_COMPONENT(FixtureSpawner) { t.Field("spawnPosition", &FixtureSpawner::spawnPosition); }
}  // namespace enemytest
