// The app's life cycle in the engine: who hears an event and in what order, the store
// committed before the call returns, the audio output held, cached art let go, replays
// that keep the events, and a game killed right after going to the background.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sqlite3.h>
#include <sstream>

#include "platform/app_events.h"
#include "platform/audio.h"
#include "platform/audio_mixer.h"
#include "platform/audio_recording.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/render.h"
#include "platform/replay.h"
#include "platform/sprite.h"
#include "platform/sqlite_preferences.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;

namespace ww {
namespace {

// Who heard what, in order, across services and components.
std::vector<std::string> g_heard;

// Its entries start with "service", so one list shows the order between services and components.
class HearingService : public EngineService {
 public:
  const char* serviceName() const override { return "hearing"; }
  void OnAppEvent(AppEvent e) override { g_heard.push_back(std::string("service ") + AppEventName(e)); }
};

// A component that saves a value when the app leaves, as the game's would.
class Saver : public Component, public IAppEventListener {
 public:
  // Serves twice: as the name in the heard list and as the preference key written on Background.
  // Two savers therefore need different labels to be told apart.
  std::string label = "saver";
  void OnAppEvent(AppEvent e) override {
    g_heard.push_back(label + " " + AppEventName(e));
    if (e == AppEvent::Background) Engine::current().prefs().SetInt(label, 1);
  }
};
// Registration lets scene data create a Saver by type name and fill in its label; the recorded
// session and its replay both build theirs that way.
WW_COMPONENT(Saver) { t.Field("label", &Saver::label); }

// Gives a test its own folder and database path. The engine starts on the base fixture's store; a
// test that wants the file installs a SqlitePreferenceStore on it.
class ScratchStore : public wwtest::EngineTest {
 protected:
  // The member initialisers have run by now, so dir is already set. A folder left by an earlier
  // run with the same name is cleared first.
  ScratchStore() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    g_heard.clear();
  }
  ~ScratchStore() override {
    engine.world().DestroyEverything();
    // Replacing the store lets go of the SQLite one while its folder still exists; removing the
    // folder first would pull the file from under an open database.
    engine.SetPreferences(std::make_unique<MemoryPreferenceStore>());
    fs::remove_all(dir);
  }
  // What another process would read from the file now.
  bool OnDisk(const std::string& key, int value) {
    // A second connection sees committed data and nothing else, so a value still pending in the
    // engine's store makes this false.
    SqlitePreferenceStore other(db);
    return other.HasKey(key) && other.GetInt(key) == value;
  }
  // The process id and test name keep parallel runs and neighbouring tests apart. It must stay
  // declared above db, which is built from it.
  fs::path dir = fs::temp_directory_path() / ("ww-app-events-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::string db = (dir / "preferences.db").string();
};

TEST_F(ScratchStore, ServicesThenListenersHearItAndTheStoreIsOnDiskBeforeItReturns) {
  engine.SetPreferences(std::make_unique<SqlitePreferenceStore>(db));
  engine.AddService(std::make_unique<HearingService>());
  engine.world().CreateObject("A")->AddComponent<Saver>()->label = "a";
  GameObject* off = engine.world().CreateObject("Off");
  off->AddComponent<Saver>()->label = "off";
  off->SetActive(false);
  engine.Step(1);
  // No frame runs between this write and the event, so finding 250 on disk proves that the event
  // itself committed it.
  engine.prefs().SetInt("Coins", 250);  // written between frames, as the driver does

  // The order matters here: the service hears first, then the active component, and the commit
  // comes last. Committing before the listeners would leave "a" out of the file.
  engine.HandleAppEvent(AppEvent::Background);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"service background", "a background"}))
      << "an inactive object hears nothing";
  EXPECT_TRUE(OnDisk("Coins", 250));
  EXPECT_TRUE(OnDisk("a", 1)) << "what a listener writes is committed with the rest";
  EXPECT_TRUE(engine.inBackground());

  // A phone sends several; the game hears one, the store commits each time.
  g_heard.clear();
  engine.prefs().SetInt("Coins", 260);
  engine.HandleAppEvent(AppEvent::Background);
  EXPECT_TRUE(g_heard.empty());
  EXPECT_TRUE(OnDisk("Coins", 260));

  engine.HandleAppEvent(AppEvent::Foreground);
  // The second call finds the engine already in the foreground, so the list below holds one entry
  // per listener rather than two.
  engine.HandleAppEvent(AppEvent::Foreground);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"service foreground", "a foreground"}));
  EXPECT_FALSE(engine.inBackground());

  g_heard.clear();
  engine.prefs().SetInt("Coins", 270);
  // Sent from the foreground, with no Background first: it has to save by itself, and it also asks
  // the main loop to quit.
  engine.HandleAppEvent(AppEvent::Terminating);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"service terminating", "a terminating"}));
  EXPECT_TRUE(OnDisk("Coins", 270));
  EXPECT_TRUE(engine.quitRequested);
}

TEST_F(ScratchStore, GoingToTheBackgroundSavesEvenWhileAFailedSaveWaitsToRetry) {
  auto owned = std::make_unique<SqlitePreferenceStore>(db, 0);
  // Ownership moves to the engine on the next line; this borrowed pointer stays valid while the
  // engine keeps the store.
  SqlitePreferenceStore* store = owned.get();
  engine.SetPreferences(std::move(owned));
  store->SetInt("Coins", 1);
  // Puts 1 on disk before the lock is taken, so that reading 2 at the end can only come from the
  // later save.
  store->Commit();
  // Another connection holds the write lock: the commit fails and waits its interval.
  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &blocker), SQLITE_OK);
  // IMMEDIATE takes the write lock at once. A plain BEGIN waits for its first write, so the commit
  // below would succeed and the test would show nothing.
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("Coins", 2);
  store->Commit();
  ASSERT_TRUE(store->saveFailing());
  // The lock is released before the next commit, so if that one still reports failure the cause is
  // the retry wait and no longer the other connection.
  sqlite3_exec(blocker, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(blocker);
  store->Commit();
  ASSERT_TRUE(store->saveFailing()) << "an ordinary frame waits for the retry";

  // Here the wait is not honoured: the app may not get another frame, so the save is tried at once
  // and the pending write goes out.
  engine.HandleAppEvent(AppEvent::Background);
  EXPECT_FALSE(store->saveFailing());
  EXPECT_FALSE(store->hasPendingWrites());
  EXPECT_TRUE(OnDisk("Coins", 2));
  // The log was folded into the file: the main file alone holds the value.
  SqlitePreferenceStore other(db);
  EXPECT_EQ(other.GetInt("Coins"), 2);
}

TEST(AppEventAudio, TheOutputHoldsOutOfSightAndKeepsWhatTheGamePaused) {
  // Has to be set before the mixer is constructed, since SDL reads the variable when it opens its
  // audio driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine;
  auto owned = std::make_unique<MixerAudioService>(std::string(WALLWARD_CONTENT_DIR) + "/audio", 8);
  if (!owned->ok()) GTEST_SKIP() << "no audio driver";
  MixerAudioService* mixer = owned.get();
  engine.AddService<AudioService>(std::move(owned));
  auto source = [&](const char* name) {
    auto* s = engine.world().CreateObject(name)->AddComponent<AudioSource>();
    s->clip = "sfx/fire_loop";
    s->loop = true;
    s->Play();
    return s;
  };
  AudioSource* music = source("Music");
  AudioSource* paused = source("Paused");
  AudioSource* resumed = source("Resumed");
  paused->Pause();
  // Both sources are paused by the game before the event. One is left so and the other is resumed
  // while out of sight, which separates the game's own pause from the held output.
  resumed->Pause();

  engine.HandleAppEvent(AppEvent::Background);
  EXPECT_TRUE(mixer->outputPaused());
  EXPECT_FALSE(music->isPlaying());
  // Out of sight the game goes on calling: nothing sounds until it is back.
  resumed->UnPause();
  AudioSource* late = source("Late");
  EXPECT_FALSE(resumed->isPlaying());
  EXPECT_FALSE(late->isPlaying());
  // A pause and resume out of sight cancel out, so the music must still come back with the
  // foreground.
  music->Pause();
  music->UnPause();

  engine.HandleAppEvent(AppEvent::Foreground);
  EXPECT_FALSE(mixer->outputPaused());
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(resumed->isPlaying());
  EXPECT_TRUE(late->isPlaying());
  EXPECT_FALSE(paused->isPlaying()) << "a source the game paused stays paused";
  engine.world().DestroyEverything();
}

TEST(AppEventAudio, TheHeadlessBackendHoldsItsOutputToo) {
  Engine engine;
  auto* audio = RecordingAudioService::InstallInto(engine);
  engine.HandleAppEvent(AppEvent::Background);
  EXPECT_TRUE(audio->outputPaused());
  // A memory warning that arrives in the background must not release the held output; that is left
  // to Foreground.
  engine.HandleAppEvent(AppEvent::LowMemory);
  EXPECT_TRUE(audio->outputPaused());
  engine.HandleAppEvent(AppEvent::Foreground);
  EXPECT_FALSE(audio->outputPaused());
}

TEST(AppEventArt, LowMemoryLetsGoOfCachedArtAndTheNextFrameLooksTheSame) {
  Engine engine;
  Renderer* renderer = engine.AddService(std::make_unique<Renderer>(true, 320, 180));
  GameObject* cam = engine.world().CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->orthographicSize = 5;
  cam->transform().setPosition({0, 0, -10});
  auto* sprite = engine.world().CreateObject("Castle")->AddComponent<SpriteRenderer>();
  sprite->sprite = "demo/coin";
  engine.Step(1);
  FrameImage before, after;
  ASSERT_TRUE(renderer->Capture(before));
  // Without this check the zero expected after the warning would also pass for a renderer that
  // never cached a thing.
  ASSERT_GT(renderer->cachedArtCount(), 0u);

  engine.HandleAppEvent(AppEvent::LowMemory);
  EXPECT_EQ(renderer->cachedArtCount(), 0u);
  EXPECT_FALSE(engine.inBackground()) << "a warning is not a trip to the background";
  // No step runs between the two captures, so nothing in the scene has moved and the pixels must
  // match exactly. The missing-art count below shows that the coin was found again and not drawn
  // as a gap.
  ASSERT_TRUE(renderer->Capture(after));
  EXPECT_EQ(after.rgba, before.rgba);
  EXPECT_EQ(renderer->lastStats().missingArt, 0);
  engine.world().DestroyEverything();
  Screen::SetSize(1280, 720);  // the renderer set it
}

TEST_F(ScratchStore, ARecordedSessionKeepsItsLifeCycleEvents) {
  AddScene("Empty", R"({"objects": [{"name": "A", "components": [{"type": "Saver", "label": "a"}]}]})");
  auto recorder = std::make_unique<ReplayRecorder>(engine, "Empty");
  ReplayRecorder* rec = recorder.get();
  // Added before the switch, so the recorder is in place when the session's first frame runs.
  engine.AddService(std::move(recorder));
  Switch("Empty");
  Step(3);
  engine.HandleAppEvent(AppEvent::Background);
  engine.HandleAppEvent(AppEvent::Background);  // a repeat is no news, and not kept
  Step(2);
  engine.HandleAppEvent(AppEvent::Foreground);
  Step(1);
  std::string file = (dir / "session.replay").string();
  ASSERT_TRUE(rec->recording().Save(file));

  Recording loaded;
  std::string why;
  ASSERT_TRUE(Recording::Load(file, loaded, why)) << why;
  // Three, two and one steps make six frames. An event is stored with the frame that follows it:
  // Background came after frames 0 to 2 and sits in frame 3, Foreground came after frame 4 and
  // sits in frame 5.
  ASSERT_EQ(loaded.frames.size(), 6u);
  EXPECT_EQ(loaded.frames[3].appEvents, std::vector<AppEvent>{AppEvent::Background});
  EXPECT_EQ(loaded.frames[5].appEvents, std::vector<AppEvent>{AppEvent::Foreground});

  // The live session filled this list too; clearing it leaves what the replay alone makes the
  // saver hear.
  g_heard.clear();
  Engine replay;
  replay.SetContent(std::make_unique<ContentLibrary>());
  // The replay engine has its own content, so the start scene named by the recording must be added
  // again under the same name.
  replay.content()->AddScene(
      "Empty", Json::parse(R"({"objects": [{"name": "A", "components": [{"type": "Saver", "label": "a"}]}]})"));
  PlayRecording(replay, loaded);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"a background", "a foreground"})) << "the replay hears them again";
  // Saver writes through Engine::current(), so this also shows that the replaying engine is the
  // current one while the events are delivered.
  EXPECT_EQ(replay.prefs().GetInt("a"), 1);
  replay.world().DestroyEverything();

  // A recording names its events; an unknown one is refused with its line.
  std::istringstream bad(R"({"format": "wallward-replay", "version": 1, "seed": 1, "startScene": "Empty", "prefs": {}}
{"dt": 0.016, "a": ["nap"]})");
  Recording r;
  EXPECT_FALSE(Recording::Parse(bad, r, why));
  EXPECT_NE(why.find("2: unknown app event \"nap\""), std::string::npos) << why;
}

// The game itself, killed right after its background event was answered.
TEST_F(ScratchStore, AGameKilledRightAfterGoingToTheBackgroundKeepsEverythingItAcknowledged) {
  // In a pipe, index 0 is the reading end and index 1 the writing end. Commands go down toGame and
  // answers come back through fromGame.
  int toGame[2], fromGame[2];
  ASSERT_EQ(pipe(toGame), 0);
  ASSERT_EQ(pipe(fromGame), 0);
  // WALLWARD_BINARY is a command line (a cross build's starts the game through its emulator);
  // the shell's exec leaves the game itself as the child to kill.
  const std::string command = std::string("exec ") + WALLWARD_BINARY + " --headless --drive --store '" + db + "'";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child's standard input and output become the pipes, and exec keeps them, so the game
    // talks to the test without knowing it.
    dup2(toGame[0], 0);
    dup2(fromGame[1], 1);
    // If the child kept this writing end, its own input could never reach end of file.
    close(toGame[1]);
    close(fromGame[0]);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached when exec fails. _exit ends the child without running the test program's exit
    // handlers or flushing its copied buffers a second time.
    _exit(127);
  }
  close(toGame[0]);
  // The parent must drop its copy of the writing end, or a game that died early would leave fgets
  // waiting for ever instead of seeing end of file.
  close(fromGame[1]);
  FILE* in = fdopen(fromGame[0], "r");
  // Sends one command and blocks until its answer line arrives, so the game has dealt with it
  // before the next statement runs. At end of file the answer is empty and the "ok" check fails.
  auto say = [&](const std::string& line) {
    std::string l = line + "\n";
    EXPECT_EQ(write(toGame[1], l.data(), l.size()), ssize_t(l.size()));
    char buf[4096];
    std::string answer = fgets(buf, sizeof buf, in) ? buf : "";
    EXPECT_NE(answer.find("\"ok\":true"), std::string::npos) << line << " -> " << answer;
    return answer;
  };
  say("load 1");
  say("run 1.5");
  // These two writes come after the last frame that was asked for, so the answer to the background
  // event is what vouches for them.
  say("prefs.set int Coins 4321");
  say("prefs.set string Name \"after the last frame\"");
  Json answer = Json::parse(say("app background"));
  // The answer itself claims that nothing is pending; the reads after the kill hold the game to
  // that claim.
  EXPECT_EQ(answer["unsaved"], false) << answer.dump();
  EXPECT_EQ(answer["timeScale"], 0) << "the battle paused: " << answer.dump();
  // SIGKILL cannot be caught, so no shutdown code gets a chance to save.
  kill(pid, SIGKILL);
  int status = 0;
  // Waits until the process is really gone, so the store below is opened with no other user of the
  // file.
  waitpid(pid, &status, 0);
  fclose(in);
  close(toGame[1]);
  // Rules out a game that had already exited by itself, where an ordinary shutdown could have done
  // the saving.
  ASSERT_TRUE(WIFSIGNALED(status));

  SqlitePreferenceStore s(db);
  // Empty means the file was opened where it lay and not set aside for a fresh one.
  EXPECT_TRUE(s.movedAsideTo().empty());
  EXPECT_EQ(s.GetInt("Coins"), 4321);
  EXPECT_EQ(s.GetString("Name"), "after the last frame");
}

}  // namespace
}  // namespace ww
