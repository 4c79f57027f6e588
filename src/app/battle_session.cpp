#include "app/battle_session.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WALLWARD_HAS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WALLWARD_HAS_ASAN 1
#endif
#if WALLWARD_HAS_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif
#include <unistd.h>
#include <chrono>
#include <cstdio>

#include "arsenal/the_fortrest.h"
#include "core/battle_kind_keys.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "enemies/enemy.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "waves/battle_level_config.h"
#include "waves/level_enemy_manager.h"

namespace wallward {

BattleKind KindOfBattle(int level) { return KindOfLevel(level); }

void PrepareBattle(ww::Engine& engine, int level, AutoMode mode) {
  GlobalValue::levelPlaying = level;
  auto& p = engine.prefs();
  // The hidden challenge's button writes no mode: the challenge map it sits on opened in
  // the partial mode.
  if (KindOfLevel(level) == BattleKind::HiddenChallenge) WritePartialIdleKeys(p);
  // What the menu writes: its reset when it opens, then the keys of the level's button.
  WriteBattleKindKeysForLevel(p, level, mode == AutoMode::Full);
  // The battle start sets these too, but the runner's player reads them before it.
  switch (KindOfLevel(level)) {
    case BattleKind::Epic: p.SetInt(keys::isPlayEpicGameMode, 1); break;
    case BattleKind::Legendary: p.SetInt(keys::isPlayLegendaryGameMode, 1); break;
    default: break;
  }
  // The autoplay player has seen the one-time tutorials that stop a battle until they
  // are answered; it never stops to read them.
  for (const char* k : {keys::TutoralUseSpecialLife, keys::TutoralUseSpecialArcher, keys::TutoralUseSpecialArow})
    p.SetInt(k, 1);
}

int StarsForHealth(float health, bool story) {
  if (!story) return 3;
  const float h = health / 1000;  // absolute: 1000 health points count as 1
  return h > 0.6f ? 3 : h > 0.4f ? 2 : h > 0 ? 1 : 0;
}

long ResidentKilobytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes the program holds on its heap. Resident memory is a poor leak signal under the
// address sanitizer, whose quarantine keeps freed blocks resident for a while.
long HeapInUseKilobytes() {
#if WALLWARD_HAS_ASAN
  return long(__sanitizer_get_current_allocated_bytes() / 1024);
#else
  const struct mallinfo2 m = mallinfo2();
  return long((m.uordblks + m.hblkhd) / 1024);
#endif
}

LevelResult PlayBattle(ww::Engine& engine, int level, const BattleSettings& s) {
  using Clock = std::chrono::steady_clock;
  LevelResult r;
  r.level = level;
  r.profile = ProfileName(s.profile);
  const std::string scene = std::to_string(level);
  if (!engine.scenes().HasScene(scene)) {
    r.error = "no battle scene for level " + scene;
    return r;
  }
  if (KindOfLevel(level) != BattleKind::Other && engine.content() &&
      !BattleLevelConfig::LevelHasWaves(*engine.content(), level)) {
    r.error = "level " + scene + " has no waves to play";
    return r;
  }
  r.purchases = ApplyProfile(s.profile, engine);
  r.reached = engine.prefs().GetInt(keys::LevelReached, 0);
  PrepareBattle(engine, level, s.mode);

  // The victory screen stores the stars of story levels; a fresh mark shows that it did.
  auto& prefs = engine.prefs();
  const std::string starKey = GlobalValue::LevelStarKey(level);
  const bool hadStars = prefs.HasKey(starKey);
  const int oldStars = prefs.GetInt(starKey, 0);
  prefs.DeleteKey(starKey);

  ww::Time::setTimeScale(1);
  const auto wall0 = Clock::now();
  std::string why;
  if (!engine.scenes().SwitchNow(scene, &why)) {
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    r.error = "level " + scene + ": " + why;
    return r;
  }
  const double t0 = engine.time().time;
  const long f0 = long(engine.time().frameCount);
  GameManager* gm = nullptr;
  double stoodStill = 0;  // real seconds the battle has been held at time scale 0
  bool sawWall = false;
  for (;;) {
    engine.Frame(s.frameTime);
    gm = GameManager::Instance.get();
    if (!gm) {
      r.error = "level " + scene + ": the battle scene has no GameManager";
      break;
    }
    if (const TheFortrest* f = TheFortrest::Instance.get()) {
      if (!sawWall || f->currentHealth < r.lowestHealth) r.lowestHealth = f->currentHealth;
      sawWall = true;
    }
    if (gm->State == GameState::Success || gm->State == GameState::GameOver) break;
    if (engine.scenes().activeSceneName() != scene) {
      r.error = "level " + scene + ": the battle left for scene \"" + engine.scenes().activeSceneName() + "\"";
      break;
    }
    if (engine.time().time - t0 > s.maxGameSeconds) {
      r.timedOut = true;
      break;
    }
    stoodStill = ww::Time::timeScale() == 0 ? stoodStill + s.frameTime : 0;
    if (stoodStill > s.maxStillSeconds) {
      r.error = "level " + scene + ": the battle stood still (time scale 0) for " +
                std::to_string(int(s.maxStillSeconds)) + " s and the player found nothing to resume it";
      break;
    }
  }
  r.wallSeconds = std::chrono::duration<double>(Clock::now() - wall0).count();
  r.gameSeconds = engine.time().time - t0;
  r.frames = long(engine.time().frameCount) - f0;
  if (!r.error.empty()) return r;

  r.win = gm->State == GameState::Success;
  r.coins = gm->CoinBattle;
  if (TheFortrest* f = TheFortrest::Instance.get()) {
    r.health = std::max(0.f, f->currentHealth);
    r.maxHealth = f->maxHealth;
  }
  r.lowestHealth = std::max(0.f, r.lowestHealth);
  if (const LevelEnemyManager* spawner = LevelEnemyManager::Instance.get()) {
    // Still to come plus still standing: in an epic battle, the player's army left.
    r.armyTotal = spawner->totalEnemy;
    r.armyLeft = std::max(0, spawner->totalEnemy - spawner->currentSpawn);
    for (const auto& ref : spawner->listEnemySpawned) {
      const ww::GameObject* go = ref.get();
      if (!go || !go->activeInHierarchy()) continue;
      const Enemy* e = go->GetComponent<Enemy>();
      if (!e || e->enemyState != ENEMYSTATE::DEATH) ++r.armyLeft;
    }
  }

  if (r.win) {
    const double end = engine.time().time;
    while (!prefs.HasKey(starKey) && engine.time().time - end < s.starSeconds &&
           engine.scenes().activeSceneName() == scene)
      engine.Frame(s.frameTime);
    if (prefs.HasKey(starKey)) r.stars = prefs.GetInt(starKey, 0);
    else r.stars = StarsForHealth(r.health, prefs.GetInt(keys::isLevelHistoryMode, 0) != 0);
  }
  if (!prefs.HasKey(starKey) && hadStars) prefs.SetInt(starKey, oldStars);
  r.rssKb = ResidentKilobytes();
  r.heapKb = HeapInUseKilobytes();
  return r;
}

}  // namespace wallward
