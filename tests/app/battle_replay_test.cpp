#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/autoplay_player.h"
#include "battle_fixture.h"
#include "core/game_manager.h"
#include "core/pref_keys.h"
#include "platform/app_runner.h"
#include "platform/app_services.h"
#include "platform/engine.h"
#include "platform/preferences.h"
#include "platform/replay.h"
#include "platform/time.h"

namespace apptest {
namespace {

constexpr int kLevel = 996;

// An engine as the application sets one up headless, on the fixture battle.
std::unique_ptr<ww::Engine> BattleEngine() {
  auto e = std::make_unique<ww::Engine>();
  e->SetContent(FixtureContent({kLevel}));
  e->SetPreferences(std::make_unique<ww::MemoryPreferenceStore>());
  ww::AppOptions o;
  o.headless = true;
  o.contentDir = WALLWARD_CONTENT_DIR;
  ww::InstallServices(*e, o);
  // The fixture has no battle menu; the player opens the battle as the menu would.
  e->AddService(std::make_unique<wallward::AutoplayPlayer>(*e, wallward::AutoMode::Full));
  return e;
}

void Press(ww::Engine& e, ww::InputEvent::Type t, float x, float y) { e.input().Queue({t, {x, y}}); }

TEST(BattleReplay, ARecordedBattleWithSwipesAndTapsReplaysToTheSameHash) {
  namespace fs = std::filesystem;
  const std::string file =
      (fs::temp_directory_path() / ("ww-battle-" + std::to_string(::getpid()) + ".replay")).string();
  const std::string scene = std::to_string(kLevel);
  std::string original;
  {
    auto e = BattleEngine();
    e->random().Seed(42);
    e->prefs().SetInt(wallward::keys::GameMode100Idle, 1);
    auto* rec = e->AddService(std::make_unique<ww::ReplayRecorder>(*e, scene));
    ww::RunSceneStartHooks(*e, scene);
    ASSERT_TRUE(e->scenes().SwitchNow(scene));
    using T = ww::InputEvent::Type;
    bool sawFast = false;
    for (int f = 0; f < 1500; ++f) {
      // An upward swipe (full to partial automatic), later a downward one (fast speed),
      // and taps in between; the battle reads them through the pointer.
      if (f == 560) Press(*e, T::PointerDown, 600, 200);
      if (f == 564) Press(*e, T::PointerUp, 600, 420);
      if (f == 640) Press(*e, T::PointerDown, 600, 500);
      if (f == 644) Press(*e, T::PointerUp, 610, 260);
      if (f % 97 == 11) Press(*e, T::PointerDown, float(100 + f % 500), 300);
      if (f % 97 == 13) Press(*e, T::PointerUp, float(100 + f % 500), 300);
      e->Frame(1.0f / 60);
      sawFast = sawFast || ww::Time::timeScale() > 1.2f;
    }
    EXPECT_EQ(e->prefs().GetInt(wallward::keys::GameMode25Idle, 0), 1) << "the upward swipe switched the mode";
    EXPECT_TRUE(sawFast) << "the downward swipe sped the battle up";
    original = ww::StateHash(*e);
    ASSERT_TRUE(rec->recording().Save(file));
  }
  ww::Recording loaded;
  std::string err;
  ASSERT_TRUE(ww::Recording::Load(file, loaded, err)) << err;
  fs::remove(file);
  ASSERT_EQ(loaded.frames.size(), 1500u);

  {
    auto e = BattleEngine();
    ww::RunSceneStartHooks(*e, loaded.startScene);
    ww::PlayRecording(*e, loaded);
    EXPECT_EQ(ww::StateHash(*e), original);
    EXPECT_EQ(e->prefs().GetInt(wallward::keys::GameMode25Idle, 0), 1);
  }
  // Without its input the same session ends elsewhere: the hash sees the swipes.
  for (auto& f : loaded.frames) f.events.clear();
  {
    auto e = BattleEngine();
    ww::PlayRecording(*e, loaded);
    EXPECT_NE(ww::StateHash(*e), original);
  }
}

}  // namespace
}  // namespace apptest
