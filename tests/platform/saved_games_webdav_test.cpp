#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/saved_games.h"
#include "support/webdav_server.h"

namespace {

ww::SavedGameCopy Copy(const std::string& data, int64_t played) {
  ww::SavedGameCopy c;
  c.exists = true;
  c.data = data;
  c.metadata.description = "d";
  c.metadata.playedTimeMs = played;
  c.metadata.savedAtMs = played;
  return c;
}

class WebDav : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server.Start()) GTEST_SKIP() << server.problem();
  }
  ww::WebDavOptions Options() const {
    ww::WebDavOptions o;
    o.url = server.url();
    o.user = wwtest::WebDavServer::kUser;
    o.caFile = server.caFile();
    o.connectTimeoutMs = 2000;
    o.requestTimeoutMs = 4000;
    o.backoffMs = 20;
    return o;
  }
  ww::SavedGameCredentials Credentials(const std::string& password = wwtest::WebDavServer::kPassword) const {
    return {server.url(), wwtest::WebDavServer::kUser, password};
  }
  std::unique_ptr<ww::SavedGameBackend> SignedIn() {
    auto dav = ww::MakeWebDavSavedGames(Options());
    auto c = Credentials();
    EXPECT_EQ(dav->SignIn(&c), ww::SavedGameStatus::Success);
    return dav;
  }
  wwtest::WebDavServer server;
};

TEST_F(WebDav, SignInChecksThePasswordAndTheCertificate) {
  auto dav = ww::MakeWebDavSavedGames(Options());
  auto wrong = Credentials("wrong");
  EXPECT_EQ(dav->SignIn(&wrong), ww::SavedGameStatus::AuthFailed);
  auto right = Credentials();
  EXPECT_EQ(dav->SignIn(&right), ww::SavedGameStatus::Success);
  // The first sign-in made the game's folder on the server.
  EXPECT_TRUE(std::filesystem::is_directory(server.root() + "/games"));

  // Without trusting the test's own certificate, the server is not believed.
  auto options = Options();
  options.caFile.clear();
  auto untrusting = ww::MakeWebDavSavedGames(options);
  EXPECT_EQ(untrusting->SignIn(&right), ww::SavedGameStatus::NetworkError);
}

TEST(WebDavUrl, OnlyHttpsWithoutCredentialsInTheAddress) {
  EXPECT_EQ(ww::CheckWebDavUrl("https://dav.example/wallward/"), "");
  EXPECT_NE(ww::CheckWebDavUrl("http://dav.example/wallward/"), "");
  EXPECT_NE(ww::CheckWebDavUrl("https://me:secret@dav.example/"), "");
  EXPECT_NE(ww::CheckWebDavUrl("https:///x"), "");
  EXPECT_NE(ww::CheckWebDavUrl("https://dav.example/a b"), "");
}

TEST_F(WebDav, WritesThroughATemporaryUploadAndOnlyOverTheVersionItRead) {
  auto dav = SignedIn();
  ww::SavedGameCopy none;
  ASSERT_EQ(dav->Read("SaveWallward", ww::SavedGameConflictRule::LongestPlaytime, none), ww::SavedGameStatus::Success);
  EXPECT_FALSE(none.exists);

  std::string rev1, rev2, ignored;
  ASSERT_EQ(dav->Write("SaveWallward", Copy("first", 10), "", rev1), ww::SavedGameStatus::Success);
  EXPECT_EQ(dav->Write("SaveWallward", Copy("blind", 99), "", ignored), ww::SavedGameStatus::Conflict);
  ASSERT_EQ(dav->Write("SaveWallward", Copy("second", 20), rev1, rev2), ww::SavedGameStatus::Success);
  EXPECT_NE(rev1, rev2);
  EXPECT_EQ(dav->Write("SaveWallward", Copy("stale", 99), rev1, ignored), ww::SavedGameStatus::Conflict);

  ww::SavedGameCopy got;
  ASSERT_EQ(dav->Read("SaveWallward", ww::SavedGameConflictRule::LongestPlaytime, got), ww::SavedGameStatus::Success);
  EXPECT_EQ(got.data, "second");
  EXPECT_EQ(got.metadata.playedTimeMs, 20);
  EXPECT_EQ(got.revision, rev2);
  // The copy before it is kept beside it; no upload is left behind.
  for (const auto& e : std::filesystem::directory_iterator(server.root() + "/games")) {
    std::string f = e.path().filename().string();
    EXPECT_TRUE(f == "SaveWallward.wwsave" || f == "SaveWallward.wwsave.previous") << f;
  }
}

TEST_F(WebDav, AServerKilledMidUploadLeavesThePreviousRecordWhole) {
  auto dav = SignedIn();
  std::string rev;
  ASSERT_EQ(dav->Write("SaveWallward", Copy("previous record", 10), "", rev), ww::SavedGameStatus::Success);

  // A slow upload, so that the kill lands in the middle of it.
  auto options = Options();
  options.maxSendBytesPerSecond = 1500;
  options.attempts = 1;
  auto slow = ww::MakeWebDavSavedGames(options);
  auto c = Credentials();
  ASSERT_EQ(slow->SignIn(&c), ww::SavedGameStatus::Success);
  ww::SavedGameStatus st = ww::SavedGameStatus::Success;
  std::thread upload([&] {
    std::string ignored;
    st = slow->Write("SaveWallward", Copy(std::string(2000, 'n'), 20), rev, ignored);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  server.Kill();
  upload.join();
  EXPECT_NE(st, ww::SavedGameStatus::Success);

  ASSERT_TRUE(server.Start());
  ww::SavedGameCopy got;
  ASSERT_EQ(dav->Read("SaveWallward", ww::SavedGameConflictRule::LongestPlaytime, got), ww::SavedGameStatus::Success);
  EXPECT_EQ(got.data, "previous record");
  EXPECT_EQ(got.revision, rev);
}

TEST_F(WebDav, ACommitCutOffAfterMovingTheOldCopyAsideStillReadsIt) {
  auto dav = SignedIn();
  std::string rev;
  ASSERT_EQ(dav->Write("SaveWallward", Copy("kept", 10), "", rev), ww::SavedGameStatus::Success);
  std::filesystem::rename(server.root() + "/games/SaveWallward.wwsave",
                          server.root() + "/games/SaveWallward.wwsave.previous");
  ww::SavedGameCopy got;
  ASSERT_EQ(dav->Read("SaveWallward", ww::SavedGameConflictRule::LongestPlaytime, got), ww::SavedGameStatus::Success);
  EXPECT_TRUE(got.exists);
  EXPECT_EQ(got.data, "kept");
  std::string next;
  EXPECT_EQ(dav->Write("SaveWallward", Copy("after", 20), got.revision, next), ww::SavedGameStatus::Success);
}

TEST_F(WebDav, ADamagedStoredCopyIsReportedAndLeftAlone) {
  auto dav = SignedIn();
  std::string rev;
  ASSERT_EQ(dav->Write("SaveWallward", Copy("x", 1), "", rev), ww::SavedGameStatus::Success);
  { std::ofstream(server.root() + "/games/SaveWallward.wwsave") << "not an envelope"; }
  ww::SavedGameCopy got;
  EXPECT_EQ(dav->Read("SaveWallward", ww::SavedGameConflictRule::LongestPlaytime, got), ww::SavedGameStatus::BadData);
}

// Two devices through the service: each commit carries its device's playtime.
TEST_F(WebDav, TwoDevicesUploadingInTurnKeepTheLongerPlaytime) {
  int64_t ta = 0, tb = 0;
  auto device = [&](int64_t* t) {
    auto s = std::make_unique<ww::SavedGameService>(ww::MakeWebDavSavedGames(Options()));
    s->SetClocks([t] { return *t; }, [t] { return *t; });
    s->credentialPrompt = [this](const ww::SavedGameCredentials&, const std::string&, ww::SavedGameService::Answer a) {
      a(Credentials());
    };
    bool ok = false;
    s->SignIn(true, [&](bool r) { ok = r; });
    EXPECT_TRUE(s->WaitIdle(20));
    EXPECT_TRUE(ok);
    return s;
  };
  auto a = device(&ta), b = device(&tb);
  auto open = [](ww::SavedGameService& s) {
    ww::SavedGameHandle h;
    s.Open("SaveWallward", ww::SavedGameSource::ReadCacheOrNetwork, ww::SavedGameConflictRule::LongestPlaytime,
           [&](ww::SavedGameStatus, ww::SavedGameHandle got) { h = got; });
    EXPECT_TRUE(s.WaitIdle(20));
    return h;
  };
  auto commit = [](ww::SavedGameService& s, ww::SavedGameHandle h, const std::string& data) {
    ww::SavedGameStatus r = ww::SavedGameStatus::Unsupported;
    s.Commit(h, "TARNO - Saved Data", data, [&](ww::SavedGameStatus st) { r = st; });
    EXPECT_TRUE(s.WaitIdle(20));
    return r;
  };
  auto ha = open(*a), hb = open(*b);
  ta = 300000;
  EXPECT_EQ(commit(*a, ha, "A: 300 s"), ww::SavedGameStatus::Success);
  tb = 60000;
  EXPECT_EQ(commit(*b, hb, "B: 60 s"), ww::SavedGameStatus::Conflict);
  auto hb2 = open(*b);
  tb = 90000;
  EXPECT_EQ(commit(*b, hb2, "B: 300 + 90 s"), ww::SavedGameStatus::Success);

  auto reader = SignedIn();
  ww::SavedGameCopy got;
  ASSERT_EQ(reader->Read("SaveWallward", ww::SavedGameConflictRule::LongestPlaytime, got),
            ww::SavedGameStatus::Success);
  EXPECT_EQ(got.data, "B: 300 + 90 s");
  EXPECT_EQ(got.metadata.playedTimeMs, 390000);
  EXPECT_EQ(got.metadata.description, "TARNO - Saved Data");
}

TEST(WebDavFailures, ADeadOrHungServerFailsInTime) {
  struct Case {
    const char* what;
    int port;
    ww::SavedGameStatus expected;
  };
  wwtest::SilentServer hung;
  const Case cases[] = {{"nothing listening", wwtest::WebDavServer::FreePort(), ww::SavedGameStatus::NetworkError},
                        {"accepts, never answers", hung.port(), ww::SavedGameStatus::Timeout}};
  for (const auto& c : cases) {
    ww::WebDavOptions o;
    o.url = "https://127.0.0.1:" + std::to_string(c.port) + "/games/";
    o.user = "u";
    o.connectTimeoutMs = 300;
    o.requestTimeoutMs = 300;
    o.attempts = 2;
    o.backoffMs = 10;
    auto dav = ww::MakeWebDavSavedGames(o);
    ww::SavedGameCredentials creds{o.url, "u", "p"};
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(dav->SignIn(&creds), c.expected) << c.what;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.what;
  }
}

}  // namespace
