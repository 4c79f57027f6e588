// What the process keeps about a battle outside its scene: the level number of a battle
// scene opened from the command line or a replay, and the end state a replay's hash covers.
#include <charconv>
#include <cstdio>

#include "arsenal/the_fortrest.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "platform/app_runner.h"
#include "platform/replay.h"
#include "waves/level_enemy_manager.h"

namespace wallward {
namespace {

// Battle scenes are named by their level number; the menu sets the number before it opens one.
void SetLevelOfScene(ww::Engine&, const std::string& scene) {
  int level = 0;
  auto [p, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), level);
  if (ec == std::errc() && p == scene.data() + scene.size() && level > 0) GlobalValue::levelPlaying = level;
}

std::string FortressState(ww::Engine&) {
  TheFortrest* f = TheFortrest::Instance.get();
  if (!f) return "none";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f/%.3f", double(f->currentHealth), double(f->maxHealth));
  return buf;
}

std::string EnemiesState(ww::Engine&) {
  std::string s;
  if (GameManager* gm = GameManager::Instance.get())
    s = "state " + std::to_string(int(gm->State)) + " alive " + std::to_string(gm->EnemyAlive()) + " coins " +
        std::to_string(gm->CoinBattle);
  if (LevelEnemyManager* sp = LevelEnemyManager::Instance.get()) {
    int active = 0;
    for (auto& e : sp->listEnemySpawned)
      if (e && e->activeInHierarchy()) ++active;
    s += " spawned " + std::to_string(sp->currentSpawn) + " active " + std::to_string(active);
  }
  return s.empty() ? "none" : s;
}

[[maybe_unused]] const bool kHook = ww::RegisterSceneStartHook("level number", SetLevelOfScene);
[[maybe_unused]] const bool kFortress = ww::RegisterStateHashContributor("fortress", FortressState);
[[maybe_unused]] const bool kEnemies = ww::RegisterStateHashContributor("enemies", EnemiesState);

}  // namespace
}  // namespace wallward
