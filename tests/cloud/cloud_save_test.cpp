/*
 * Runs the cloud system against saved-game services that the tests install themselves, over a
 * shared folder or a WebDAV client. Control goes from the cloud() singleton to the service, and
 * the result is read back from the preferences, the active scene and the stored copy. A service
 * has to be installed before signing in, and work is asynchronous, so checks come after Settle has
 * stepped frames until nothing is busy. The preference IsFirstLoginInTheCloud decides whether a
 * load asks a question or restores.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "cloud/gpg_cloud_save_system.h"
#include "cloud/player_data.h"
#include "platform/game_object.h"
#include "platform/saved_games.h"
#include "platform/ui_widgets.h"
#include "support/engine_fixture.h"
#include "support/webdav_server.h"

using namespace wallward;
namespace fs = std::filesystem;

namespace {

// One device: an engine with a "Menu" and a "Logo" scene and a saved-game service
// over a folder that several devices may share (the player's synced folder).
class CloudDevice : public wwtest::EngineTest {
 protected:
  CloudDevice() {
    // mkdtemp overwrites the X characters in place, so the template has to be a writable array.
    char t[] = "/tmp/wallward-cloud-XXXXXX";
    folder = ::mkdtemp(t);
    AddScene("Logo", R"({"objects":[{"name":"Splash"}]})");
    AddScene("Menu", R"({"objects":[{"name":"MenuRoot"}]})");
    Switch("Menu");
    // The cloud system is one instance for the whole process, so a flag or error left by an
    // earlier test would otherwise leak into this one.
    cloud().IsFirstCheckDataExist = false;
    cloud().ClearRestoreError();
  }
  ~CloudDevice() override {
    // With an error_code the removal reports failure instead of throwing, which matters in a
    // destructor.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  ww::SavedGameService* Install(std::unique_ptr<ww::SavedGameBackend> backend) {
    // The engine owns the service; games is only a borrowed pointer. It stays null until this
    // runs, so Settle needs an installed service.
    return games = engine.AddService(std::make_unique<ww::SavedGameService>(std::move(backend)));
  }
  ww::SavedGameService* InstallFolder() { return Install(ww::MakeFolderSavedGames(folder)); }
  // Frames until the service has nothing in flight, as the game's loop would run them.
  void Settle() {
    // At least one frame runs before the first look at busy. With a pause of one millisecond after
    // each busy frame, a stuck request fails the test after 5000 tries, some five seconds or more,
    // instead of hanging it.
    for (int i = 0; i < 5000; ++i) {
      Step();
      if (!games->state().busy) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "cloud work did not finish";
  }
  void SignInSilently() {
    cloud().SignInAuto();
    Settle();
  }
  // What another device already uploaded to the same account.
  void OtherDeviceUploaded(const std::string& record, int64_t playedMs) {
    // Written through a second backend over the same folder, so the service under test has no part
    // in it and meets the record as foreign data. A failed ASSERT leaves only this helper, not the
    // calling test.
    ww::SavedGameCopy c;
    c.exists = true;
    c.data = record;
    c.metadata.description = "TARNO - Saved Data";
    c.metadata.playedTimeMs = playedMs;
    std::string rev;
    ASSERT_EQ(ww::MakeFolderSavedGames(folder)->Write("SaveWallward", c, "", rev), ww::SavedGameStatus::Success);
  }
  // Reads through a fresh backend, so the result is what reached the folder and not what the
  // service remembers. EXPECT is used because ASSERT cannot return from a function that yields a
  // value.
  ww::SavedGameCopy Stored() {
    ww::SavedGameCopy c;
    EXPECT_EQ(ww::MakeFolderSavedGames(folder)->Read("SaveWallward", ww::SavedGameConflictRule::LongestPlaytime, c),
              ww::SavedGameStatus::Success);
    return c;
  }
  GPGCloudSaveSystem& cloud() { return GPGCloudSaveSystem::Instance(); }
  ww::PreferenceStore& prefs() { return engine.prefs(); }

  std::string folder;
  ww::SavedGameService* games = nullptr;
};

// LevelStar starts with a placeholder for index 0, so LevelPass 2 needs three entries: level 1 has
// 3 stars and level 2 has 1. Members left out here read as 0 when restored.
std::string OtherRecord() {
  return R"({"SavedCoins":900,"LevelPass":2,"LevelStar":[0,3,1],"ItemDoubleArrow":7,"UpgradeArcher":2})";
}

// Only plain steps are possible here, since Settle would dereference the null games pointer.
TEST_F(CloudDevice, WithoutAServiceNothingHappens) {
  EXPECT_FALSE(cloud().IsSupported());
  EXPECT_FALSE(cloud().isAuthenticated());
  cloud().SignInAuto();
  cloud().SaveSavedGameGC();
  cloud().LoadSavedGameGC();
  Step(3);
  EXPECT_EQ(cloud().State().Text(), "Cloud save: not available");
}

// Loading from an empty folder sets the first-contact preference to 1 and leaves the question flag
// down.
TEST_F(CloudDevice, AFreshAccountSettlesFirstContactWithoutAQuestion) {
  InstallFolder();
  SignInSilently();
  ASSERT_TRUE(cloud().isAuthenticated());
  cloud().LoadSavedGameGC();
  Settle();
  EXPECT_EQ(prefs().GetInt("IsFirstLoginInTheCloud"), 1);
  EXPECT_FALSE(cloud().IsFirstCheckDataExist);
}

// With first contact still open, the load only raises the flag: Coins stays 12 although the record
// holds 900, and the preference stays 0 until the player answers.
TEST_F(CloudDevice, AnAccountWithARecordRaisesTheQuestionAndChangesNothing) {
  InstallFolder();
  OtherDeviceUploaded(OtherRecord(), 1000);
  prefs().SetInt("Coins", 12);
  SignInSilently();
  cloud().LoadSavedGameGC();
  Settle();
  EXPECT_TRUE(cloud().IsFirstCheckDataExist);
  EXPECT_EQ(prefs().GetInt("Coins"), 12);
  EXPECT_EQ(prefs().GetInt("IsFirstLoginInTheCloud"), 0);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Menu");
}

TEST_F(CloudDevice, ReadingOnceSettledRestoresTheRecordAndRestartsAtLogo) {
  InstallFolder();
  OtherDeviceUploaded(OtherRecord(), 1000);
  // Marking first contact as settled makes the same load call restore at once instead of asking.
  prefs().SetInt("IsFirstLoginInTheCloud", 1);
  // Level 5 lies above the record's LevelPass of 2, so its 2 stars must survive the restore.
  prefs().SetInt("LevelStars5", 2);
  SignInSilently();
  cloud().LoadSavedGameGC();
  Settle();
  // The restore only requests the scene switch; one more frame lets it happen.
  Step();
  EXPECT_EQ(prefs().GetInt("Coins"), 900);
  EXPECT_EQ(prefs().GetInt("LevelReached"), 2);
  EXPECT_EQ(prefs().GetInt("LevelStars1"), 3);
  EXPECT_EQ(prefs().GetInt("LevelStars2"), 1);
  EXPECT_EQ(prefs().GetInt("LevelStars5"), 2);
  EXPECT_EQ(prefs().GetInt("ItemDoubleArrow", 3), 7);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Logo");
}

TEST_F(CloudDevice, ADamagedCloudRecordIsNeitherOfferedNorRestored) {
  InstallFolder();
  // This is valid JSON whose coin count has the wrong type, so it gets past parsing and has to be
  // refused by the member checks.
  OtherDeviceUploaded(R"({"SavedCoins":"lots"})", 1000);
  prefs().SetInt("Coins", 12);
  SignInSilently();
  cloud().LoadSavedGameGC();
  Settle();
  EXPECT_FALSE(cloud().IsFirstCheckDataExist);
  EXPECT_EQ(prefs().GetInt("IsFirstLoginInTheCloud"), 0);
  EXPECT_NE(cloud().State().error.find("damaged"), std::string::npos);

  // The same record again, now on the restoring path: it must still change no coins and cause no
  // restart.
  prefs().SetInt("IsFirstLoginInTheCloud", 1);
  cloud().LoadSavedGameGC();
  Settle();
  Step();
  EXPECT_EQ(prefs().GetInt("Coins"), 12);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Menu");
  EXPECT_EQ(Stored().data, R"({"SavedCoins":"lots"})");  // left for the player to mend
}

TEST_F(CloudDevice, UploadCommitsTheRecordWithTheDescription) {
  InstallFolder();
  prefs().SetInt("Coins", 321);
  prefs().SetInt("LevelReached", 1);
  prefs().SetInt("LevelStars1", 2);
  SignInSilently();
  cloud().SaveSavedGameGC();
  Settle();
  auto stored = Stored();
  // The stored text has to match the record built from the current preferences character for
  // character, so no key may change between the upload and this check.
  EXPECT_EQ(stored.data, cloud().GetDataPlayer());
  EXPECT_EQ(stored.metadata.description, "TARNO - Saved Data");
  auto state = cloud().State();
  EXPECT_TRUE(state.signedIn);
  EXPECT_GT(state.lastUploadMs, 0);
  EXPECT_NE(state.Text().find("last upload"), std::string::npos) << state.Text();
}

// The studio dialog's button: the six objects show the outcome.
class SignInScreen : public CloudDevice {
 protected:
  ww::GameObject* Object(const char* name, bool active) {
    auto* o = ww::world().CreateObject(name);
    o->SetActive(active);
    return o;
  }
  void Press() {
    // On success every object except the warning must end in the opposite of its starting state,
    // so a SignIn that touched nothing could not pass.
    progress = Object("Progress", true);
    warning = Object("Warning", false);
    success = Object("Success", false);
    title = Object("Title", false);
    later = Object("Later", true);
    auto* b = Object("Save", true);
    save = b->AddComponent<ww::Button>();
    save->interactable = false;
    cloud().SignIn(progress, warning, success, save, title, later);
    Settle();
  }
  ww::GameObject *progress{}, *warning{}, *success{}, *title{}, *later{};
  ww::Button* save{};
};

TEST_F(SignInScreen, SuccessRemembersToSignInAtEveryStart) {
  InstallFolder();
  Press();
  EXPECT_EQ(prefs().GetInt("IsLoginAuto"), 1);
  EXPECT_FALSE(progress->activeSelf());
  EXPECT_FALSE(warning->activeSelf());
  EXPECT_TRUE(success->activeSelf());
  EXPECT_TRUE(title->activeSelf());
  EXPECT_FALSE(later->activeSelf());
  EXPECT_TRUE(save->interactable);
}

TEST_F(SignInScreen, FailureShowsTheWarningAndKeepsTheSetting) {
  // A regular file in the middle of the path makes the folder impossible to create, whatever the
  // permissions of the user running the test.
  std::ofstream(folder + "/blocker") << "a file where the folder should be";
  Install(ww::MakeFolderSavedGames(folder + "/blocker/saves"));
  Press();
  EXPECT_EQ(prefs().GetInt("IsLoginAuto"), 0);
  EXPECT_FALSE(progress->activeSelf());
  EXPECT_TRUE(warning->activeSelf());
  EXPECT_FALSE(success->activeSelf());
  EXPECT_TRUE(title->activeSelf());
  EXPECT_TRUE(save->interactable);
  EXPECT_NE(cloud().State().error, "");
}

// The WebDAV account, through the sign-in screen's answer; the password typed once.
TEST_F(SignInScreen, WebDavAsksForThePasswordOnceASession) {
  wwtest::WebDavServer server;
  if (!server.Start()) GTEST_SKIP() << server.problem();
  ww::WebDavOptions o;
  o.caFile = server.caFile();
  Install(ww::MakeWebDavSavedGames(o));
  int asked = 0;
  std::string accepted;
  games->credentialPrompt = [&](const ww::SavedGameCredentials&, const std::string&, ww::SavedGameService::Answer a) {
    ++asked;
    a(ww::SavedGameCredentials{server.url(), wwtest::WebDavServer::kUser, wwtest::WebDavServer::kPassword});
  };
  // The suffix would show up in the comparison below, so equality also proves that the password is
  // not handed to this callback.
  games->onAccountChanged = [&](const ww::SavedGameCredentials& c) {
    accepted = c.user + "@" + c.url + (c.password.empty() ? "" : " WITH PASSWORD");
  };
  Press();
  EXPECT_TRUE(success->activeSelf());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(accepted, std::string(wwtest::WebDavServer::kUser) + "@" + server.url());
  // Later in the session the silent sign-in uses the password typed before.
  bool again = false;
  // Passing false signs in without prompting. It works here from the remembered password, and
  // after SignOut it fails instead of asking, which is why asked is only 2 after the next Press.
  games->SignIn(false, [&](bool ok) { again = ok; });
  Settle();
  EXPECT_TRUE(again);
  EXPECT_EQ(asked, 1);
  // Signing out forgets it; no secret service runs here, so it is asked again.
  games->SignOut();
  games->SignIn(false, [&](bool ok) { again = ok; });
  Settle();
  EXPECT_FALSE(again);
  Press();
  EXPECT_EQ(asked, 2);
  cloud().SaveSavedGameGC();
  Settle();
  EXPECT_EQ(cloud().State().error, "");
  EXPECT_GT(cloud().State().lastUploadMs, 0);
}

TEST_F(CloudDevice, ADeadServerLeavesTheGamePlayableAndTheProgressIntact) {
  ww::WebDavOptions o;
  o.url = "https://127.0.0.1:" + std::to_string(wwtest::WebDavServer::FreePort()) + "/games/";
  o.user = "player";
  // Short timeouts and a short backoff let the failing requests run out within the 5000 frames
  // allowed below.
  o.connectTimeoutMs = 200;
  o.requestTimeoutMs = 200;
  o.backoffMs = 10;
  Install(ww::MakeWebDavSavedGames(o));
  games->credentialPrompt = [&](const ww::SavedGameCredentials& known, const std::string& problem,
                                ww::SavedGameService::Answer a) {
    // The first prompt comes without a problem and gets a password; the next one carries the
    // failure and gets no answer, which ends the attempt.
    if (!problem.empty()) return a(std::nullopt);  // the player gives up after one try
    a(ww::SavedGameCredentials{known.url, known.user, "pw"});
  };
  prefs().SetInt("Coins", 55);
  prefs().SetInt("IsLoginAuto", 1);
  // Taken after both keys are set, so the final comparison also demands that the failed sign-in
  // leaves IsLoginAuto at 1.
  auto before = prefs().values();
  // Null is allowed for all six screen objects. The four calls follow each other without waiting,
  // so later ones arrive while the sign-in is unresolved.
  cloud().SignIn(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  cloud().SignInAuto();
  cloud().SaveSavedGameGC();
  cloud().LoadSavedGameGC();
  int frames = 0;
  while (games->state().busy && frames < 5000) {
    Step();  // the frames keep coming while the requests wait
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(games->state().busy);
  // Had a call blocked on the network, busy would have cleared within a few frames; more than ten
  // shows that the loop kept running meanwhile.
  EXPECT_GT(frames, 10);
  EXPECT_EQ(prefs().values(), before);
  EXPECT_FALSE(cloud().isAuthenticated());
  EXPECT_FALSE(cloud().State().error.empty());
}

}  // namespace
