// What the process keeps about a battle outside its scene: the level number and the
// kind-of-battle keys of a battle scene opened from the command line or a replay, and the
// end state a replay's hash covers.
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "arsenal/the_fortrest.h"
#include "core/battle_kind_keys.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "platform/app_runner.h"
#include "platform/content.h"
#include "platform/replay.h"
#include "waves/battle_level_config.h"
#include "waves/level_enemy_manager.h"

namespace wallward {
namespace {

// Battle scenes are named by their level number. A battle opened from the command line
// gets what the menu would have written before opening it: the level being played and the
// kind-of-battle keys of its button, so that no key left by an earlier battle decides it.
// A level without waves is refused before anything is written.
std::string PrepareLevelOfScene(ww::Engine& engine, const std::string& scene, const std::vector<std::string>& options) {
  int level = 0;
  auto [p, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), level);
  if (ec != std::errc() || p != scene.data() + scene.size() || level <= 0) return "";
  if (KindOfLevel(level) == BattleKind::Other) {  // a test scene: its keys are its own
    GlobalValue::levelPlaying = level;
    return "";
  }
  if (ww::ContentLibrary* content = engine.content();
      content && content->HasScene(scene) && !BattleLevelConfig::LevelHasWaves(*content, level))
    return "level " + scene + " has no waves to play";
  GlobalValue::levelPlaying = level;
  bool full = PlayerChoseFullIdle(engine.prefs());
  for (size_t i = 0; i + 1 < options.size(); ++i)
    if (options[i] == "--mode") full = options[i + 1] != "partial";
  WriteBattleKindKeysForLevel(engine.prefs(), level, full);
  return "";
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

[[maybe_unused]] const bool kHook = ww::RegisterSceneStartHook("level number", PrepareLevelOfScene);
[[maybe_unused]] const bool kFortress = ww::RegisterStateHashContributor("fortress", FortressState);
[[maybe_unused]] const bool kEnemies = ww::RegisterStateHashContributor("enemies", EnemiesState);

}  // namespace
}  // namespace wallward
