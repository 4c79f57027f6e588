// The memory mini-game as the player meets it: the shipped "Memory" scene, played
// through the headless driver with taps on the covers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "extras/player_gc.h"
#include "extras_fixture.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/platform_info.h"
#include "platform/scheduler.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui_widgets.h"
#include "presentation/shake_camera.h"
#include "presentation/sound_manager.h"

using wallward::PlayerGC;

namespace {

constexpr int kToys = 8;
constexpr int64_t kNow = 638'000'000'000'000'000LL;  // a fixed local time in ticks
constexpr int64_t kHalfHour = 30LL * 60 * 10'000'000;

class Memory : public extras_test::ShippedContent {
 protected:
  void SetUp() override {
    engine.platform().OverrideNowTicks(kNow);
    Run("load Memory");
    gc = engine.world().FindObjectOfType<PlayerGC>();
    ASSERT_NE(gc, nullptr);
  }
  static std::string Cover(int i) { return "Canvas/Toys/Covers/Cover " + std::to_string(i); }
  std::string PlaceToy(int i) {
    return Get("Canvas/Toys/Shown/Place " + std::to_string(i) + "/Toy", "Image", "sprite");
  }
  std::set<std::string> Targets() {
    std::set<std::string> out;
    for (int k = 0; k < 4; ++k)
      out.insert(Get("Canvas/Game UI/Targets/Target " + std::to_string(k) + "/Toy", "Image", "sprite"));
    return out;
  }
  // Places whose toy is (or is not) one of the targets.
  std::vector<int> Places(bool winning) {
    std::set<std::string> targets = Targets();
    std::vector<int> out;
    for (int i = 0; i < kToys; ++i)
      if (targets.count(PlaceToy(i)) == (winning ? 1u : 0u)) out.push_back(i);
    return out;
  }
  // Waits out the memorising phase: the covers come down.
  void Memorise() {
    Run("run 10.05");
    ASSERT_TRUE(Active(Cover(0)));
    ASSERT_FALSE(Active("Canvas/Toys/Shown"));
  }
  void Tap(int place) { Run("click " + Quoted(Cover(place))); }
  void Hit() {
    Memorise();
    std::vector<int> winning = Places(true);
    ASSERT_FALSE(winning.empty());
    Tap(winning.front());
  }
  int Score() { return gc->score; }

  PlayerGC* gc = nullptr;
};

TEST_F(Memory, SevenHitsInARowPayThePrizeOnceAndLockTheGameForHalfAnHour) {
  const int coins = Coins();
  EXPECT_EQ(engine.prefs().GetInt(wallward::keys::isMinigameDodge), 1);
  for (int hit = 1; hit <= 7; ++hit) {
    Hit();
    EXPECT_EQ(Score(), 4 * hit);
    EXPECT_EQ(Get("Canvas/Game UI/Score/Value", "Text", "text"), std::to_string(4 * hit));
    EXPECT_EQ(Coins(), hit < 7 ? coins : coins + 2500) << "after hit " << hit;
  }
  EXPECT_EQ(engine.prefs().GetInt(wallward::keys::miniGameMemoryDone), 1);
  EXPECT_EQ(engine.prefs().GetInt(wallward::keys::finishMiniGameMemory), 1);
  EXPECT_EQ(engine.prefs().GetString(wallward::keys::miniGameMemoryDate), std::to_string(kNow + kHalfHour));

  // The win dialog follows two seconds later, over the revealed toys.
  EXPECT_FALSE(Active("Canvas/Win Dialog"));
  Run("run 2.05");
  ASSERT_TRUE(Active("Canvas/Win Dialog"));
  EXPECT_EQ(Get("Canvas/Win Dialog/Panel/Coins", "Text", "text"), "2500");
  EXPECT_TRUE(Active("Canvas/Toys/Shown"));
  EXPECT_FALSE(Active("Canvas/Game UI"));

  // Nothing more is paid in this visit: taps and the back key do nothing now, and no
  // new turn starts behind the dialog.
  Run("call \"Game Controller\" PlayerGC SelectedToy " + std::to_string(Places(true).front()));
  Run("key Escape");
  Run("run 12");
  EXPECT_EQ(Score(), 28);
  EXPECT_EQ(Coins(), coins + 2500);
  EXPECT_FALSE(Active("Canvas/Pause"));
  EXPECT_EQ(ww::Time::timeScale(), 1);
  EXPECT_TRUE(Active("Canvas/Toys/Shown"));

  // Leaving from the dialog.
  Run("click \"Canvas/Win Dialog/Panel/Home\"");
  Run("run 0.5");
  EXPECT_EQ(Run("scene")["scene"], "Menu");
}

TEST_F(Memory, AMissAt24ResetsTheScoreShakesTheCameraAndRestartsTheMusic) {
  for (int hit = 0; hit < 6; ++hit) Hit();
  ASSERT_EQ(Score(), 24);
  Memorise();
  wallward::ShakeCamera* shake = gc->scriptShake.get();
  ASSERT_NE(shake, nullptr);
  EXPECT_FALSE(shake->enabled());
  auto* music = wallward::SoundManager::Instance->musicAudio.get();
  ASSERT_NE(music, nullptr);
  music->Stop();

  Tap(Places(false).front());
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(Get("Canvas/Game UI/Score/Value", "Text", "text"), "0");
  EXPECT_TRUE(shake->enabled());
  EXPECT_TRUE(music->isPlaying());
  Run("step 2");
  const ww::Vec3 camera = ww::Camera::main()->transform().position();
  EXPECT_NE(camera, (ww::Vec3{0, 0, -10}));

  // The result shows for 0.75 s; then the shake is switched off and the camera is back.
  Run("run 0.8");
  EXPECT_FALSE(shake->enabled());
  Run("run 0.5");
  EXPECT_EQ(ww::Camera::main()->transform().position(), (ww::Vec3{0, 0, -10}));
}

// How many different toys win, by score: four up to 12, then three, two, and one.
TEST_F(Memory, TheTargetsNarrowToFewerToysAsTheScoreGrows) {
  struct Case {
    int score;
    size_t distinct;
  };
  for (Case c :
       {Case{0, 4}, Case{12, 4}, Case{13, 3}, Case{16, 3}, Case{17, 2}, Case{20, 2}, Case{21, 1}, Case{40, 1}}) {
    gc->score = c.score;
    gc->indexFindToy = 0;
    gc->ShuffleImageToy();
    EXPECT_EQ(Targets().size(), c.distinct) << "score " << c.score;
    // Every toy stands once in the row, so exactly that many places win.
    EXPECT_EQ(Places(true).size(), c.distinct) << "score " << c.score;
  }
}

TEST_F(Memory, TheHelpArrowPointsAtATargetInTheFirstTurnOnly) {
  EXPECT_FALSE(Active("Canvas/Help Arrow"));
  Memorise();
  ASSERT_TRUE(Active("Canvas/Help Arrow"));
  auto* arrow = engine.world().Find("Help Arrow")->GetComponent<ww::RectTransform>();
  const int first = Places(true).front();
  auto* place = engine.world().FindByPath(Cover(first))->GetComponent<ww::RectTransform>();
  EXPECT_NEAR(arrow->screenRect().center().x, place->screenRect().center().x, 0.5f);

  Tap(first);
  EXPECT_FALSE(Active("Canvas/Help Arrow"));
  Memorise();
  EXPECT_FALSE(Active("Canvas/Help Arrow"));
}

TEST_F(Memory, TheTimerFillsOverTheTenSecondsAndTheCoversWaitForThem) {
  Run("run 5");
  const float fill = Get("Canvas/Game UI/Timer/Fill", "Image", "fillAmount").get<float>();
  EXPECT_NEAR(fill, 0.5f, 0.02f);
  EXPECT_FALSE(Active(Cover(0)));
  EXPECT_TRUE(Active("Canvas/Tutorial UI/Hint Memorise"));
  Run("run 5.05");
  EXPECT_TRUE(Active(Cover(0)));
  EXPECT_TRUE(Active("Canvas/Tutorial UI/Hint Pick"));
  EXPECT_FALSE(Active("Canvas/Tutorial UI/Hint Memorise"));
}

TEST_F(Memory, PauseStopsTheClockAndTheBackKeyResumes) {
  Run("run 2");
  Run("click \"Canvas/Game UI/Pause Button\"");
  EXPECT_TRUE(Active("Canvas/Pause"));
  EXPECT_EQ(ww::Time::timeScale(), 0);
  const size_t routines = engine.scheduler().runningCount();
  Run("run 20");
  EXPECT_FALSE(Active(Cover(0)));                          // the memorising phase waits too
  EXPECT_EQ(engine.scheduler().runningCount(), routines);  // and starts no timers while it waits
  Run("key Escape");
  Run("step 1");
  EXPECT_FALSE(Active("Canvas/Pause"));
  EXPECT_EQ(ww::Time::timeScale(), 1);
  Run("run 8.1");
  EXPECT_TRUE(Active(Cover(0)));
}

}  // namespace

namespace {

// From the main menu's MEMORY button to the prize and back: the menu then counts the
// half hour down on the button and opens it again when the time is up.
TEST_F(Memory, TheMenuButtonOpensTheGameAndShowsTheCooldownAfterThePrize) {
  const std::string button = "Canvas/Main/Buttons2/MiniGameMemory";
  Run("load Menu");
  Run("step 2");
  EXPECT_EQ(Get(button + "/Timer/Text", "Text", "text"), "MINI-GAME");
  Run("click " + Quoted(button));
  Run("run 1");
  ASSERT_EQ(Run("scene")["scene"], "Memory");
  gc = engine.world().FindObjectOfType<PlayerGC>();
  ASSERT_NE(gc, nullptr);
  const int coins = Coins();
  for (int hit = 0; hit < 7; ++hit) Hit();
  EXPECT_EQ(Coins(), coins + 2500);
  Run("run 2.05");
  Run("click \"Canvas/Win Dialog/Panel/Home\"");
  Run("run 1");
  ASSERT_EQ(Run("scene")["scene"], "Menu");
  Run("step 2");
  EXPECT_EQ(Get(button + "/Timer/Text", "Text", "text"), "00:30:00");
  EXPECT_FALSE(engine.world().FindByPath(button)->GetComponent<ww::Button>()->IsInteractable());
  EXPECT_TRUE(Active(button + "/Done"));

  engine.platform().OverrideNowTicks(kNow + kHalfHour - 10'000'000);  // a second before the end
  Run("step 1");
  EXPECT_EQ(Get(button + "/Timer/Text", "Text", "text"), "00:00:01");
  engine.platform().OverrideNowTicks(kNow + kHalfHour);
  Run("step 1");
  EXPECT_EQ(Get(button + "/Timer/Text", "Text", "text"), "MINI-GAME");
  EXPECT_EQ(engine.prefs().GetInt(wallward::keys::miniGameMemoryDone), 0);
}

}  // namespace
