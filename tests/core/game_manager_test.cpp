/*
 * Runs battles from creation through play and pause to victory or defeat, and checks what each end
 * writes to the stored preferences. The fixture owns an engine, fake audio and a sound manager;
 * tests add a game manager and recorders, call the manager's operations, then read its state, the
 * preferences, the played shots and the shared log. Order matters: creating the manager resets the
 * end latch and the spent coins, so tests set those afterwards. Recorders that are not added by
 * hand must exist before StartGame, which enlists them.
 */
#include <gtest/gtest.h>

#include "core/combat.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "presentation/fake_audio.h"
#include "presentation/sound_manager.h"

using namespace wallward;

namespace {

// Records every broadcast it hears, in order, into a shared log.
class Recorder : public ww::Component, public IListener {
 public:
  // Not owned, and null until MakeRecorder sets it, so a recorder that was never wired up stays
  // silent.
  std::vector<std::string>* log = nullptr;
  std::string tagName;
  // Puts the recorder's name before the event, so recorder "a" hearing play adds "a:play" and a
  // single log shows the order across several listeners.
  void Note(const char* what) {
    if (log) log->push_back(tagName + ":" + what);
  }
  void IPlay() override { Note("play"); }
  void ISuccess() override { Note("success"); }
  void IPause() override { Note("pause"); }
  void IUnPause() override { Note("unpause"); }
  void IGameOver() override { Note("gameover"); }
};

class Battle : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = fakes::InstallFakeAudio(engine);
    // This value is static and does not go away with the engine, so it is set to 1 here and again
    // in TearDown to keep tests independent of their order.
    GlobalValue::levelPlaying = 1;
    auto* soundObj = ww::world().CreateObject("Sound");
    sound = soundObj->AddComponent<SoundManager>();
    // These names are what CountShots later looks for, which lets a test tell the defeat sound
    // from the victory one.
    sound->soundLose = "lose";
    sound->soundVictoryPanel = "victory";
  }
  void TearDown() override { GlobalValue::levelPlaying = 1; }
  GameManager* MakeManager() { return ww::world().CreateObject("GameManager")->AddComponent<GameManager>(); }
  Recorder* MakeRecorder(const std::string& name) {
    auto* r = ww::world().CreateObject(name)->AddComponent<Recorder>();
    r->log = &log;
    r->tagName = name;
    return r;
  }

  // Declared first so that it is built before the other members; the audio and sound pointers
  // below are only borrowed.
  ww::Engine engine;
  fakes::FakeAudio* audio = nullptr;
  SoundManager* sound = nullptr;
  std::vector<std::string> log;
};

TEST_F(Battle, CreationResetsTheLatchAndSnapshotsTheArrowCounts) {
  auto& p = ww::prefs();
  // Leftovers of an earlier battle are planted before the manager exists, so the zeros read later
  // can only come from its creation.
  p.SetInt("isGameEnd", 1);
  p.SetInt("CoinSpentPotionAndElixir", 300);
  GlobalValue::ItemDoubleArrow(5);
  GameManager* gm = MakeManager();
  EXPECT_EQ(GameManager::Instance.get(), gm);
  EXPECT_EQ(gm->State, GameState::Menu);
  // The -1 fallback differs from the expected values here, so a key that was never written cannot
  // pass for a stored 0.
  EXPECT_EQ(p.GetInt("isGameEnd", -1), 0);
  EXPECT_EQ(p.GetInt("ItemDoubleArrowTmp", -1), 5);
  EXPECT_EQ(p.GetInt("ItemTripleArrowTmp", -1), 3);  // absent key: the new-player default
  EXPECT_EQ(p.GetInt("ItemPoisonTmp", -1), 3);
  EXPECT_EQ(p.GetInt("ItemFreezeTmp", -1), 3);
  EXPECT_EQ(p.GetInt("CoinSpentPotionAndElixir", -1), 0);
}

TEST_F(Battle, VictoryThenGameOverKeepsSuccessAndRestoresNothing) {
  GameManager* gm = MakeManager();
  MakeRecorder("a");
  gm->StartGame();
  GlobalValue::ItemDoubleArrow(1);  // two used during the battle
  ww::prefs().SetInt("CoinSpentPotionAndElixir", 500);
  gm->CoinBattle = 40;
  // Victory adds the 40 battle coins to these 100, which gives the 140 checked below; the 500
  // spent on potions stays out of it.
  GlobalValue::SavedCoins(100);
  // A faster battle speed is planted so that the return to 1 on victory can be seen.
  ww::Time::setTimeScale(1.5f);

  gm->Victory();
  EXPECT_EQ(gm->State, GameState::Success);
  EXPECT_EQ(ww::prefs().GetInt("isGameEnd"), 1);
  EXPECT_EQ(ww::prefs().GetInt("isChangeSpeed"), 1);
  EXPECT_FLOAT_EQ(ww::Time::timeScale(), 1.f);
  EXPECT_EQ(GlobalValue::SavedCoins(), 140);
  EXPECT_EQ(audio->CountShots("victory"), 1);
  EXPECT_TRUE(sound->musicAudio->mute);

  // The latch is already 1, so this second end does nothing. A refund would put the arrows back to
  // 3 and add the 500 spent coins to the 140.
  gm->GameOver();
  EXPECT_EQ(gm->State, GameState::Success);
  EXPECT_EQ(GlobalValue::ItemDoubleArrow(), 1);
  EXPECT_EQ(GlobalValue::SavedCoins(), 140);
  EXPECT_EQ(audio->CountShots("lose"), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a:play", "a:success"}));
}

TEST_F(Battle, DefeatGivesBackArrowItemsAndPotionCoins) {
  GameManager* gm = MakeManager();
  // No item key is set yet, so the snapshot taken at creation holds the default of 3, and defeat
  // brings both lowered counts back to that.
  gm->StartGame();
  GlobalValue::ItemDoubleArrow(1);
  GlobalValue::ItemPoison(0);
  ww::prefs().SetInt("CoinSpentPotionAndElixir", 500);
  // Defeat returns what was spent: 20 + 500 = 520. Were the battle coins paid as well, the total
  // would be 1519.
  GlobalValue::SavedCoins(20);
  gm->CoinBattle = 999;  // never paid on defeat

  gm->GameOver();
  EXPECT_EQ(gm->State, GameState::GameOver);
  EXPECT_EQ(GlobalValue::ItemDoubleArrow(), 3);
  EXPECT_EQ(GlobalValue::ItemPoison(), 3);
  EXPECT_EQ(GlobalValue::SavedCoins(), 520);
  EXPECT_EQ(audio->CountShots("lose"), 1);
  EXPECT_TRUE(sound->musicAudio->mute);

  gm->GameOver();  // latched: nothing more
  EXPECT_EQ(GlobalValue::SavedCoins(), 520);
  EXPECT_EQ(audio->CountShots("lose"), 1);
}

TEST(BattleEnd, VictoryPaysOnlyOutsideEpicAndLegendary) {
  struct Case {
    const char* flag;
    int expectedCoins;
  };
  for (Case c : {Case{nullptr, 150}, Case{"isPlayEpicGameMode", 100}, Case{"isPlayLegendaryGameMode", 100}}) {
    // A new engine for each case starts with empty preferences, so a mode flag set for one case
    // cannot reach the next.
    ww::Engine e;
    if (c.flag) ww::prefs().SetInt(c.flag, 1);
    GlobalValue::SavedCoins(100);
    auto* gm = ww::world().CreateObject("GM")->AddComponent<GameManager>();
    gm->CoinBattle = 50;
    gm->Victory();
    EXPECT_EQ(GlobalValue::SavedCoins(), c.expectedCoins) << (c.flag ? c.flag : "main map");
  }
}

TEST(BattleEnd, VictoryRaisesLevelReachedOnlyOnHigherMainMapLevels) {
  struct Case {
    int historyMode, reached, playing, expected;
  };
  // The level rises only in history mode, for a level above the one reached and up to 170. With 9
  // reached, playing 5 leaves 9. Playing 171 with 12 reached leaves 12, so a level past the end is
  // ignored, not cut down to 170.
  for (Case c : {Case{1, 4, 5, 5}, Case{1, 5, 5, 5}, Case{1, 9, 5, 9}, Case{0, 4, 5, 4}, Case{1, 169, 170, 170},
                 Case{1, 170, 200, 170}, Case{1, 12, 171, 12}}) {  // never past the map's last level
    ww::Engine e;
    ww::prefs().SetInt("isLevelHistoryMode", c.historyMode);
    GlobalValue::LevelPass(c.reached);
    GlobalValue::levelPlaying = c.playing;
    ww::world().CreateObject("GM")->AddComponent<GameManager>()->Victory();
    EXPECT_EQ(GlobalValue::LevelPass(), c.expected) << c.historyMode << " " << c.reached << " " << c.playing;
  }
  // There is no fixture teardown in this test, so the static value is put back by hand.
  GlobalValue::levelPlaying = 1;
}

TEST_F(Battle, EndIsIgnoredWhenTheLatchIsAlreadySet) {
  // Created before the latch is set, because creation writes 0 to it and would undo the setting.
  GameManager* gm = MakeManager();
  ww::prefs().SetInt("isGameEnd", 1);  // another battle-end path got there first
  GlobalValue::SavedCoins(10);
  gm->CoinBattle = 5;
  gm->Victory();
  gm->GameOver();
  EXPECT_EQ(gm->State, GameState::Menu);
  EXPECT_EQ(GlobalValue::SavedCoins(), 10);
  EXPECT_TRUE(audio->shots.empty());
}

TEST_F(Battle, EarlyRegisteredListenerHearsPlayTwice) {
  GameManager* gm = MakeManager();
  Recorder* early = MakeRecorder("early");
  MakeRecorder("other");
  gm->AddListener(early);
  gm->AddListener(early);  // duplicate check in AddListener
  EXPECT_EQ(gm->listeners.size(), 1u);
  gm->StartGame();
  EXPECT_EQ(gm->State, GameState::Playing);
  // The entry added by hand and the one made at start both count, so "early" is called twice
  // before "other" is called once.
  EXPECT_EQ(log, (std::vector<std::string>{"early:play", "early:play", "other:play"}));
}

TEST_F(Battle, PauseAndResumeBroadcastInOrder) {
  GameManager* gm = MakeManager();
  MakeRecorder("a");
  MakeRecorder("b");
  gm->StartGame();
  // Drops the play entries so the comparison below covers just pause and resume.
  log.clear();
  gm->Gamepause();
  EXPECT_EQ(gm->State, GameState::Pause);
  gm->UnPause();
  EXPECT_EQ(gm->State, GameState::Playing);
  EXPECT_EQ(log, (std::vector<std::string>{"a:pause", "b:pause", "a:unpause", "b:unpause"}));
}

TEST_F(Battle, InactiveObjectsAreNotEnlistedAtStart) {
  GameManager* gm = MakeManager();
  MakeRecorder("shown");
  MakeRecorder("hidden")->gameObject()->SetActive(false);
  gm->StartGame();
  EXPECT_EQ(log, (std::vector<std::string>{"shown:play"}));
}

TEST_F(Battle, DestroyedListenerIsNeverCalled) {
  GameManager* gm = MakeManager();
  Recorder* gone = MakeRecorder("gone");
  MakeRecorder("stays");
  gm->StartGame();
  log.clear();
  // Destroy only marks the object. The pause that follows meets a marked listener, and the calls
  // after the step meet an entry whose object is gone; both must be skipped.
  ww::Destroy(gone->gameObject());
  gm->Gamepause();  // same frame: marked for removal, not yet freed
  engine.Step(1);   // now freed
  gm->UnPause();
  gm->GameOver();
  EXPECT_EQ(log, (std::vector<std::string>{"stays:pause", "stays:unpause", "stays:gameover"}));
}

TEST_F(Battle, AddAndRemoveListenerAreIdempotent) {
  GameManager* gm = MakeManager();
  Recorder* a = MakeRecorder("a");
  Recorder* b = MakeRecorder("b");
  gm->RemoveListener(a);  // not listed: nothing
  gm->AddListener(a);
  gm->AddListener(b);
  // The list is now a, b, a. Removing a takes the first entry and leaves b, a, so a listener added
  // twice has to be removed twice.
  gm->listeners.emplace_back(a);  // projectiles append without the check
  gm->RemoveListener(a);          // first occurrence only
  ASSERT_EQ(gm->listeners.size(), 2u);
  // Recorder has two bases, and the list holds the listener part, so the pointer is converted to
  // that base before it is compared.
  EXPECT_EQ(gm->listeners[0].get(), static_cast<IListener*>(b));
  EXPECT_EQ(gm->listeners[1].get(), static_cast<IListener*>(a));
}

TEST_F(Battle, EnemyRegistryCountsEntries) {
  GameManager* gm = MakeManager();
  auto* e1 = ww::world().CreateObject("e1");
  auto* e2 = ww::world().CreateObject("e2");
  gm->RigisterEnemy(e1);
  gm->RigisterEnemy(e2);
  // The same enemy may be entered twice. Three entries less the two for e1 leave one, and the
  // third removal finds nothing to take.
  gm->RigisterEnemy(e1);
  gm->RemoveEnemy(e1);
  gm->RemoveEnemy(e1);
  gm->RemoveEnemy(e1);  // absent: nothing
  EXPECT_EQ(gm->EnemyAlive(), 1);
}

TEST_F(Battle, WorksWithoutASoundManager) {
  ww::Destroy(sound->gameObject());
  // The step completes the removal, so the manager is created in a world that has no sound manager
  // left.
  engine.Step(1);
  GameManager* gm = MakeManager();
  gm->GameOver();
  EXPECT_EQ(gm->State, GameState::GameOver);
  EXPECT_FALSE(gm->isPlaySoundGameOver);
}

TEST_F(Battle, StateAndOperationsAreReachableByName) {
  GameManager* gm = MakeManager();
  const ww::ComponentType* type = gm->type();
  ASSERT_NE(type, nullptr);
  const auto* op = type->FindOperation("Victory");
  ASSERT_NE(op, nullptr);
  // Calls the operation through its name, as data would, with null for the argument; the state is
  // then read back as the enum's name in text.
  op->call(*gm, nullptr);
  EXPECT_EQ(type->FindField("State")->save(*gm), "Success");
}

}  // namespace
