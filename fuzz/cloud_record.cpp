// Any bytes as a cloud record handed to the restore: a record that is refused must
// leave every preference key as it was, and none may crash the game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cloud/gpg_cloud_save_system.h"
#include "cloud/player_data.h"
#include "platform/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ww::Engine* engine = new ww::Engine();  // no scenes: a restore cannot restart
  auto& prefs = engine->prefs();
  prefs.DeleteAll();
  prefs.SetInt("Coins", 41);
  prefs.SetInt("LevelReached", 2);
  prefs.SetInt("LevelStars1", 3);
  prefs.SetInt("LevelStars9", 1);
  prefs.SetFloat("LongShootExtra", 0.25f);
  prefs.SetString("CloudBackend", "folder");
  const auto before = prefs.values();

  std::string bytes(reinterpret_cast<const char*>(data), size);
  bool restored = wallward::GPGCloudSaveSystem::Instance().LoadDataPlayer(bytes);
  if (!restored) {
    if (prefs.values() != before) std::abort();  // a refused record changed a key
    return 0;
  }
  // A restored record reads back as the same record.
  auto parsed = wallward::PlayerData::FromJson(bytes);
  if (!parsed) std::abort();
  auto again = wallward::PlayerData::FromPreferences();
  if (again.SavedCoins != parsed->SavedCoins || again.LevelPass != parsed->LevelPass ||
      again.LongShootExtra != parsed->LongShootExtra || prefs.GetInt("LevelStars9") != (parsed->LevelPass >= 9 ? parsed->LevelStar[9] : 1))
    std::abort();
  return 0;
}
