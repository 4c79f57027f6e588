#include "waves/level_enemy_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "arsenal/archer_manager.h"
#include "arsenal/battle_links.h"
#include "core/game_manager.h"
#include "core/pref_keys.h"
#include "enemies/enemy.h"
#include "enemies/march_spread.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "waves/game_level_setup.h"

namespace wallward {

namespace {
int Pref(const char* key) { return ww::prefs().GetInt(key, 0); }
}  // namespace

void LevelEnemyManager::Awake() {
  Instance = this;
  IEnemySpawnPoint::Instance = this;
  // A setup without an entry for this level leaves the spawner with its own list, so
  // a scene's configured waves (and the epic selection's edits of them) still play.
  if (auto* setup = GameLevelSetup::Instance.get())
    if (auto waves = setup->GetLevelWave()) EnemyWaves = std::move(*waves);
  ww::Vec2 from(transform().position());
  if (auto hit = ww::Physics2D::Raycast(from, {0, -1}, 100, ww::Physics2D::DefaultRaycastLayers()))
    spawnPosition = hit.point;
}

void LevelEnemyManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
  if (IEnemySpawnPoint::Instance.get() == this) IEnemySpawnPoint::Instance = nullptr;
}

int LevelEnemyManager::CountEnemies(const std::vector<EnemyWave>& waves) {
  int n = 0;
  for (const auto& w : waves)
    for (const auto& s : w.enemySpawns) n += s.numberEnemy;
  return n;
}

void LevelEnemyManager::Start() {
  totalEnemy = CountEnemies(EnemyWaves);
  isStartEnemySpawn = true;
  currentSpawn = 0;
  // Epic and legendary spawners wake up after the army selection, when the battle has
  // long started and IPlay has been sent: they start themselves, and join the listeners
  // so that a game over stops them like any other spawner.
  if (Pref(keys::isPlayEpicGameMode) == 1 || Pref(keys::isPlayLegendaryGameMode) == 1) {
    GameManager* gm = GameManager::Instance.get();
    if (gm) gm->AddListener(this);
    if (gm && gm->State == GameState::GameOver) return;  // lost before the army was confirmed
    StopAllCoroutines();
    StartSpawning();
  }
}

void LevelEnemyManager::IPlay() { StartSpawning(); }

void LevelEnemyManager::StartSpawning() {
  if (spawningStarted_) return;
  spawningStarted_ = true;
  StartCoroutine(SpawnEnemyCo());
}

void LevelEnemyManager::IGameOver() {
  ww::Time::setTimeScale(1);
  StopAllCoroutines();
}

namespace {
// Before the copy's first start, which reads its maximum health.
void ScaleHealth(ww::GameObject& copy, float scale) {
  if (!(scale > 0) || scale == 1) return;  // also rejects NaN
  Enemy* e = copy.GetComponent<Enemy>();
  if (!e) return;
  const double scaled = std::round(double(e->health) * double(scale));
  e->health = int(std::clamp(scaled, 1.0, double(std::numeric_limits<int32_t>::max())));
}
}  // namespace

bool LevelEnemyManager::isEnemyAlive() const {
  for (const auto& e : listEnemySpawned)
    if (e && e->activeInHierarchy()) return true;
  return false;
}

ww::Routine LevelEnemyManager::SpawnEnemyCo() {
  // Indices, not iterators: the epic selection may rewrite the list before it is read.
  for (size_t w = 0; w < EnemyWaves.size(); ++w) {
    co_await ww::WaitForSeconds(EnemyWaves[w].wait);
    for (size_t g = 0; w < EnemyWaves.size() && g < EnemyWaves[w].enemySpawns.size(); ++g) {
      co_await ww::WaitForSeconds(EnemyWaves[w].enemySpawns[g].wait);
      for (int k = 1; w < EnemyWaves.size() && g < EnemyWaves[w].enemySpawns.size() &&
                      k <= EnemyWaves[w].enemySpawns[g].numberEnemy;
           ++k) {
        const ww::GameObject* enemy = EnemyWaves[w].enemySpawns[g].enemy.get();
        const float rate = EnemyWaves[w].enemySpawns[g].rate;
        ww::GameObject* copy = nullptr;
        if (enemy) {
          copy = ww::Instantiate(*enemy, ww::Vec3(spawnPosition.x, spawnPosition.y + 2, 0), ww::Quat::Identity());
          copy->SetActive(false);
          copy->AddComponent<MarchSpread>()->Assign(marchIndex_++);
          copy->transform().SetParent(&transform(), true);
          ScaleHealth(*copy, EnemyWaves[w].enemySpawns[g].healthScale);
        }
        ww::Ref<ww::GameObject> pending(copy);
        co_await ww::WaitForSeconds(0.1f);
        // A group without a template still counts towards the progress, so the battle can end.
        if (ww::GameObject* c = pending.get(); c && !c->isDestroyed()) {
          c->SetActive(true);
          listEnemySpawned.emplace_back(c);
        }
        currentSpawn += 1;
        links::UpdateEnemyWavePercent(currentSpawn, totalEnemy);
        co_await ww::WaitForSeconds(rate);
      }
    }
  }

  while (isEnemyAlive()) co_await ww::WaitForSeconds(0.1f);

  ww::Time::setTimeScale(1);
  ww::prefs().SetInt(keys::isChangeSpeed, 1);
  victoryFomrLevel = true;

  if (Pref(keys::isPlayEpicGameMode) == 1) {
    // The player's army is gone: in an epic battle that is the defeat.
    ww::Time::setTimeScale(1);
    if (auto* am = ArcherManager::Instance.get()) am->MyFailAnimArchers();
    if (auto* gm = GameManager::Instance.get()) {
      gm->CoinBattle = 0;
      gm->GameOver();
    }
    StopAllCoroutines();
    co_return;
  }
  // The dodge round is decided by its countdown.
  if (Pref(keys::isMinigameDodge) != 0) co_return;

  if (auto* gm = GameManager::Instance.get()) gm->Victory();
  co_await ww::WaitForSeconds(1);
}

WW_COMPONENT(LevelEnemyManager) {
  t.Field("spawnPosition", &LevelEnemyManager::spawnPosition)
      .Field("EnemyWaves", &LevelEnemyManager::EnemyWaves)
      .Field("objEnemies", &LevelEnemyManager::objEnemies)
      .Field("isStartEnemySpawn", &LevelEnemyManager::isStartEnemySpawn)
      .Field("particleEnemyPortal", &LevelEnemyManager::particleEnemyPortal)
      .Field("totalEnemy", &LevelEnemyManager::totalEnemy)
      .Field("currentSpawn", &LevelEnemyManager::currentSpawn)
      .Field("victoryFomrLevel", &LevelEnemyManager::victoryFomrLevel)
      .Op("IPlay", &LevelEnemyManager::IPlay);
}

}  // namespace wallward
