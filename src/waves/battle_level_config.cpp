/*
 * Fits one shared battle scene to the level being played. Waking up turns the scene's name into a
 * level and a world, switches scenery to match, hands the spawner any special waves and decides
 * whether the spawner may run at all. Start then shows a notice if the level needs one and may set
 * a timer that releases a held spawner. All of this relies on running before the spawner wakes,
 * because the spawner settles its final wave list at that moment.
 */
#include "waves/battle_level_config.h"

#include <algorithm>
#include <charconv>

#include "core/global_value.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/platform_info.h"
#include "platform/reflection.h"
#include "platform/scene_manager.h"
#include "platform/ui_widgets.h"
#include "waves/game_level_setup.h"
#include "waves/level_enemy_manager.h"
#include "waves/wave_records.h"

namespace wallward {

// The whole name must be a plain number: "12" gives 12, while "012", "-5" and "12b" give 0, the
// last because parsing stops before its end. The limit of eight characters keeps every accepted
// value well inside an int.
int BattleLevelConfig::LevelOfSceneName(const std::string& name) {
  if (name.empty() || name[0] == '0' || name.size() > 8) return 0;
  int v = 0;
  auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), v);
  return (ec == std::errc() && p == name.data() + name.size() && v > 0) ? v : 0;
}

// Level 10 gives (10 - 1) / 10 + 1 = 1 and level 11 gives 2. Zero and negative levels fall through
// to the last world, so the result is always 1 to 18 and world - 1 is a valid list position to
// test.
int BattleLevelConfig::WorldOfLevel(int level) {
  if (level >= 1 && level <= 170) return (level - 1) / 10 + 1;
  if (level > 170 && level <= 250) return 17;
  return kWorlds;
}

void BattleLevelConfig::Awake() {
  // The scene is named by its level; a battle started straight from the command line
  // must play that level's waves, so the name wins over an older menu choice.
  level = LevelOfSceneName(ww::scenes().activeSceneName());
  // Must be stored before ApplySpecialWaves runs: the level setup looks up its entry by this
  // global, not by the level held here.
  if (level > 0) GlobalValue::levelPlaying = level;
  else level = GlobalValue::levelPlaying;
  world = WorldOfLevel(level);

  for (size_t i = 0; i < backgrounds.size(); ++i)
    if (auto* b = backgrounds[i].get()) b->SetActive(int(i) == world - 1);
  int terrain = size_t(world - 1) < terrainOfWorld.size() ? terrainOfWorld[size_t(world - 1)] : 0;
  // A world without an entry, or with one outside the list, falls back to the first ground, so a
  // battle is not left without any while the list has one.
  if (terrain < 0 || size_t(terrain) >= terrains.size()) terrain = 0;
  for (size_t i = 0; i < terrains.size(); ++i)
    if (auto* t = terrains[i].get()) t->SetActive(int(i) == terrain);

  const bool ownLevel =
      std::find(levelObjectsLevels.begin(), levelObjectsLevels.end(), level) != levelObjectsLevels.end();
  for (auto& o : levelObjects)
    if (auto* go = o.get()) go->SetActive(ownLevel);

  ApplySpecialWaves();
  // No waves: the battle would be won before it began and its progress written. The
  // spawner stays off, so the battle never ends, and the notice says why.
  // (The spawner takes the level setup's waves when it wakes, after this.)
  ww::ContentLibrary* content = ww::Engine::current().content();
  // A zero count is not proof on its own, since main-map waves have not reached the spawner yet;
  // LevelHasWaves then looks in the stored lists. It comes last so that the scene description is
  // read only when the cheaper tests leave doubt.
  noWaves = spawner && level > 0 && LevelEnemyManager::CountEnemies(spawner->EnemyWaves) == 0 && content &&
            !LevelHasWaves(*content, level);
  if (spawner &&
      (noWaves || std::find(holdSpawnerLevels.begin(), holdSpawnerLevels.end(), level) != holdSpawnerLevels.end())) {
    // An empty battle is not marked as held, so ConfirmSelection cannot switch its spawner on.
    spawnerHeld = !noWaves;
    spawner->gameObject()->SetActive(false);
  }
}

bool BattleLevelConfig::LevelHasWaves(ww::ContentLibrary& content, int level) {
  // Only the shared battle scene takes its waves from the lists; other scenes bring their own.
  std::string file;
  const std::optional<ww::Json> scene = content.SceneDescription(std::to_string(level), file);
  bool shared = false;
  if (scene && scene->contains("objects") && (*scene)["objects"].is_array())
    for (const ww::Json& o : (*scene)["objects"])
      if (o.is_object() && o.contains("components") && o["components"].is_array())
        for (const ww::Json& c : o["components"])
          if (c.is_object() && c.value("type", "") == "BattleLevelConfig") shared = true;
  if (!shared) return true;
  // The level setup is searched first, as in ApplySpecialWaves, and the first entry for the level
  // decides, even if it turns out empty.
  for (const char* holder : {"GameLevelSetup", "SpecialLevelWaves"}) {
    if (!content.HasTemplate(holder)) continue;
    ww::GameObject* t = content.FindTemplate(holder);
    if (!t) continue;
    for (ww::Transform* child : t->transform().children())
      if (auto* w = child->gameObject()->GetComponent<LevelWave>(); w && w->level == level)
        return LevelEnemyManager::CountEnemies(w->Waves) > 0 || HasArmySlots(w->Waves);
  }
  return false;
}

bool BattleLevelConfig::HasArmySlots(const std::vector<EnemyWave>& waves) {
  for (const EnemyWave& w : waves)
    for (const EnemySpawn& g : w.enemySpawns)
      if (!g.enemy && g.numberEnemy == 0) return true;
  return false;
}

void BattleLevelConfig::ConfirmSelection() {
  if (!spawnerHeld || !spawner) return;
  // Clearing the flag makes later calls do nothing, so a confirmation by hand and the timer can
  // both arrive in either order.
  spawnerHeld = false;
  spawner->gameObject()->SetActive(true);
}

ww::Routine BattleLevelConfig::ConfirmLater(float after) {
  co_await ww::WaitForSeconds(after);
  ConfirmSelection();
}

void BattleLevelConfig::ApplySpecialWaves() {
  LevelEnemyManager* lem = spawner.get();
  if (!lem || !specialWaves) return;
  // The main-map levels come from the level setup; only the others are filled here.
  if (auto* setup = GameLevelSetup::Instance.get())
    if (setup->GetLevelWave()) return;
  for (ww::Transform* child : specialWaves->transform().children())
    if (auto* w = child->gameObject()->GetComponent<LevelWave>(); w && w->level == level) {
      // This copy survives the spawner's waking, which replaces the list only when the level setup
      // has an entry, a case already ruled out above.
      lem->EnemyWaves = w->Waves;
      return;
    }
}

void BattleLevelConfig::Start() {
  if (spawnerHeld && autoConfirmAfter >= 0) StartCoroutine(ConfirmLater(autoConfirmAfter));
  if (noticeRoot) noticeRoot->SetActive(false);
  const bool pt = ww::platform().isPortuguese();
  if (noWaves) {
    if (!noticeRoot) return;
    if (auto* t = noticeText.get()) t->text = pt ? noWavesTextPT : noWavesText;
    noticeRoot->SetActive(true);
    // Returns before HideNotice is started, so this notice stays up.
    return;
  }
  auto it = std::find(noticeLevels.begin(), noticeLevels.end(), level);
  if (it == noticeLevels.end() || !noticeRoot) return;
  size_t i = size_t(it - noticeLevels.begin());
  // The fallback is per level: with two Portuguese texts, the third notice level (i = 2) shows its
  // text from the default list.
  const std::vector<std::string>& texts = pt && i < noticeTextsPT.size() ? noticeTextsPT : noticeTexts;
  if (auto* t = noticeText.get(); t && i < texts.size()) t->text = texts[i];
  noticeRoot->SetActive(true);
  StartCoroutine(HideNotice(noticeTime));
}

ww::Routine BattleLevelConfig::HideNotice(float after) {
  co_await ww::WaitForSeconds(after);
  if (noticeRoot) noticeRoot->SetActive(false);
}

WW_COMPONENT(BattleLevelConfig) {
  t.Field("backgrounds", &BattleLevelConfig::backgrounds)
      .Field("terrains", &BattleLevelConfig::terrains)
      .Field("terrainOfWorld", &BattleLevelConfig::terrainOfWorld)
      .Field("specialWaves", &BattleLevelConfig::specialWaves)
      .Field("spawner", &BattleLevelConfig::spawner)
      .Field("noticeLevels", &BattleLevelConfig::noticeLevels)
      .Field("noticeTexts", &BattleLevelConfig::noticeTexts)
      .Field("noticeTextsPT", &BattleLevelConfig::noticeTextsPT)
      .Field("noticeRoot", &BattleLevelConfig::noticeRoot)
      .Field("noticeText", &BattleLevelConfig::noticeText)
      .Field("noticeTime", &BattleLevelConfig::noticeTime)
      .Field("holdSpawnerLevels", &BattleLevelConfig::holdSpawnerLevels)
      .Field("autoConfirmAfter", &BattleLevelConfig::autoConfirmAfter)
      .Field("levelObjects", &BattleLevelConfig::levelObjects)
      .Field("levelObjectsLevels", &BattleLevelConfig::levelObjectsLevels)
      .Field("spawnerHeld", &BattleLevelConfig::spawnerHeld)
      .Op("ConfirmSelection", &BattleLevelConfig::ConfirmSelection)
      .Field("level", &BattleLevelConfig::level)
      .Field("world", &BattleLevelConfig::world);
}

}  // namespace wallward
