#pragma once
// The object pool of a scene: effects, projectiles and floating texts are created once
// and handed out round-robin. The pool never grows during play; a burst larger than
// a pool reuses the oldest copy, still showing or not.
#include <map>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"

namespace wallward {

class SpawnSystemHelper : public ww::Component {
 public:
  static inline ww::Ref<SpawnSystemHelper> instance;

  std::vector<ww::Ref<ww::GameObject>> objectsToPreload;
  std::vector<int> objectsToPreloadTimes;
  bool hideObjectsInHierarchy = false;
  bool allObjectsLoaded = false;
  // Keyed by the template object itself, never by a copy.
  std::map<const ww::GameObject*, std::vector<ww::Ref<ww::GameObject>>> instantiatedObjects;
  std::map<const ww::GameObject*, int> poolCursors;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static bool AllObjectsLoaded();
  static void PreloadObject(const ww::GameObject* sourceObject, int poolSize = 1);
  static void addObjectToPool(const ww::GameObject* sourceObject, int number);
  // The next copy of the template's pool, or null when the template has no pool.
  static ww::GameObject* GetNextObject(const ww::GameObject* sourceObject, bool activateObject = true);
  static void UnloadObjects(const ww::GameObject* sourceObject);
  static void removeObjectsFromPool(const ww::GameObject* sourceObject);

 private:
  void AddToPool(const ww::GameObject* sourceObject, int number);
  ww::GameObject* Next(const ww::GameObject* sourceObject, bool activateObject);
  void RemovePool(const ww::GameObject* sourceObject);
};

// Drops a random item at a point, now and then.
class SpawnItemHelper : public ww::Component {
 public:
  bool spawnWhenHit = false;
  bool spawnWhenDie = true;
  float chanceSpawn = 0.5f;
  std::vector<ww::Ref<ww::GameObject>> Items;
  ww::Ref<ww::GameObject> spawnPoint;

  void Start() override;
  // Returns the dropped copy, if any.
  ww::GameObject* SpawnItem();
  void Spawn() { SpawnItem(); }
};

}  // namespace wallward
