/*
 * Builds a list of inactive copies for each template and lends them out in turn; a second
 * component drops a random item by chance. Awake publishes the helper in `instance`, Start fills
 * the pools, and the static calls forward to that instance, doing nothing or returning null
 * without one. A pool has to exist before GetNextObject can serve its template, since a request
 * creates no copies. The two maps share the template pointer as their key and are filled and
 * erased together.
 */
#include "core/object_pool.h"

#include "platform/engine.h"
#include "platform/reflection.h"

namespace wallward {

void SpawnSystemHelper::Awake() { instance = this; }

void SpawnSystemHelper::OnDestroy() {
  // Another helper may already have taken over `instance`; clearing it unconditionally would cut
  // that one off from its callers.
  if (instance.get() == this) instance = nullptr;
}

void SpawnSystemHelper::Start() {
  allObjectsLoaded = false;
  for (size_t i = 0; i < objectsToPreload.size(); ++i) {
    // A missing size means one copy, so a short size list cannot stop the preload.
    int times = i < objectsToPreloadTimes.size() ? objectsToPreloadTimes[i] : 1;
    if (const ww::GameObject* t = objectsToPreload[i].get()) AddToPool(t, times);
  }
  allObjectsLoaded = true;
}

bool SpawnSystemHelper::AllObjectsLoaded() {
  auto* p = instance.get();
  return p && p->allObjectsLoaded;
}

void SpawnSystemHelper::PreloadObject(const ww::GameObject* sourceObject, int poolSize) {
  if (auto* p = instance.get()) p->AddToPool(sourceObject, poolSize);
}

void SpawnSystemHelper::addObjectToPool(const ww::GameObject* sourceObject, int number) {
  PreloadObject(sourceObject, number);
}

ww::GameObject* SpawnSystemHelper::GetNextObject(const ww::GameObject* sourceObject, bool activateObject) {
  auto* p = instance.get();
  return p ? p->Next(sourceObject, activateObject) : nullptr;
}

void SpawnSystemHelper::UnloadObjects(const ww::GameObject* sourceObject) {
  if (auto* p = instance.get()) p->RemovePool(sourceObject);
}

void SpawnSystemHelper::removeObjectsFromPool(const ww::GameObject* sourceObject) { UnloadObjects(sourceObject); }

void SpawnSystemHelper::AddToPool(const ww::GameObject* sourceObject, int number) {
  if (!sourceObject) return;
  auto& pool = instantiatedObjects[sourceObject];
  // Adding to an existing pool keeps its cursor, so the rotation carries on where it was and
  // reaches the new copies in turn.
  poolCursors.try_emplace(sourceObject, 0);
  for (int i = 0; i < number; ++i) {
    ww::GameObject* copy = ww::Instantiate(*sourceObject, ww::Vec3{0, 100, 0}, sourceObject->transform().rotation());
    if (!copy) continue;
    // Copies wait switched off at (0, 100, 0), so whoever takes one has to move it to where it is
    // wanted.
    copy->SetActive(false);
    pool.emplace_back(copy);
  }
}

ww::GameObject* SpawnSystemHelper::Next(const ww::GameObject* sourceObject, bool activateObject) {
  auto it = instantiatedObjects.find(sourceObject);
  if (it == instantiatedObjects.end() || it->second.empty()) return nullptr;
  int& cursor = poolCursors[sourceObject];
  if (cursor < 0 || cursor >= int(it->second.size())) cursor = 0;
  ww::GameObject* copy = it->second[size_t(cursor)].get();
  // With 3 copies, successive calls hand out 0, 1, 2, 0. The cursor moves on even when the slot
  // turns out empty, so one lost copy costs one request and does not block the pool.
  cursor = (cursor + 1) % int(it->second.size());
  if (copy && activateObject) copy->SetActive(true);
  return copy;
}

void SpawnSystemHelper::RemovePool(const ww::GameObject* sourceObject) {
  auto it = instantiatedObjects.find(sourceObject);
  if (it == instantiatedObjects.end()) return;
  // Copies still on show are destroyed too. The map entry goes last because the loop walks the
  // vector it owns.
  for (auto c = it->second.rbegin(); c != it->second.rend(); ++c)
    if (ww::GameObject* copy = c->get()) ww::Destroy(copy);
  instantiatedObjects.erase(it);
  poolCursors.erase(sourceObject);
}

void SpawnItemHelper::Start() {
  if (!spawnPoint) spawnPoint = gameObject();
}

ww::GameObject* SpawnItemHelper::SpawnItem() {
  if (Items.empty()) return nullptr;
  // The chance is a probability: a draw in [0, 1] below it drops an item.
  float r = ww::random().Range(0.f, 1.f);
  // The negated test makes a NaN chance drop nothing; a chance of 0 drops nothing either, as no
  // draw lies below 0.
  if (!(r < chanceSpawn)) return nullptr;
  const ww::GameObject* item = Items[size_t(ww::random().Range(0, int(Items.size())))].get();
  if (!item) return nullptr;
  ww::GameObject* at = spawnPoint ? spawnPoint.get() : gameObject();
  return ww::Instantiate(*item, at->transform().position(), ww::Quat::Identity());
}

WW_COMPONENT(SpawnSystemHelper) {
  t.Field("objectsToPreload", &SpawnSystemHelper::objectsToPreload)
      .Field("objectsToPreloadTimes", &SpawnSystemHelper::objectsToPreloadTimes)
      .Field("hideObjectsInHierarchy", &SpawnSystemHelper::hideObjectsInHierarchy)
      .Field("allObjectsLoaded", &SpawnSystemHelper::allObjectsLoaded);
}

WW_COMPONENT(SpawnItemHelper) {
  t.Field("spawnWhenHit", &SpawnItemHelper::spawnWhenHit)
      .Field("spawnWhenDie", &SpawnItemHelper::spawnWhenDie)
      .Field("chanceSpawn", &SpawnItemHelper::chanceSpawn)
      .Field("Items", &SpawnItemHelper::Items)
      .Field("spawnPoint", &SpawnItemHelper::spawnPoint)
      .Op("Spawn", &SpawnItemHelper::Spawn);
}

}  // namespace wallward
