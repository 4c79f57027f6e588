/*
 * Tests saved games from the file format up to the service that games call. The format and
 * conflict-rule tests use plain values, FolderSaves drives the folder backend directly, and
 * SavedGameServiceTest puts services with hand-set clocks over one shared folder to act as
 * separate devices. At the backend a write must name the revision it read; the service adds
 * sign-in, handles, played time and the choice between competing copies. Service results come
 * through callbacks, so its tests wait for idle or step the engine before looking at them.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/engine.h"
#include "platform/saved_games.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char t[] = "/tmp/wallward-saves-XXXXXX";
    path = ::mkdtemp(t);
  }
  ~TempDir() {
    std::error_code ec;
    // Owner rights are restored first, since a folder without them could not be emptied. The
    // error_code overloads keep a failed cleanup from throwing out of the destructor.
    fs::permissions(path, fs::perms::owner_all, ec);
    fs::remove_all(path, ec);
  }
  std::string path;
};

// Unless a test passes savedAt, its copies all carry the same saved time, 1, and differ only in
// data and played time.
ww::SavedGameCopy Copy(const std::string& data, int64_t played, int64_t savedAt = 1) {
  ww::SavedGameCopy c;
  c.exists = true;
  c.data = data;
  c.metadata.description = "d";
  c.metadata.playedTimeMs = played;
  c.metadata.savedAtMs = savedAt;
  return c;
}

}  // namespace

TEST(SavedGameFile, KeepsEveryByteAndTheMetadata) {
  // Lengths 0 to 3 cover every remainder modulo 3, which matters to an encoding that packs bytes
  // in threes. The last string needs its explicit length of 10, or it would end at its leading
  // zero byte.
  for (std::string data : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                           std::string("\0\xff\x80{\"x\":1}", 10)}) {
    auto c = Copy(data, 1234, 99);
    auto back = ww::DecodeSavedGameFile(ww::EncodeSavedGameFile("Game", c));
    ASSERT_TRUE(back) << data;
    EXPECT_EQ(back->data, data);
    EXPECT_EQ(back->metadata.playedTimeMs, 1234);
    EXPECT_EQ(back->metadata.savedAtMs, 99);
    EXPECT_EQ(back->metadata.description, "d");
  }
}

TEST(SavedGameFile, RefusesDamagedEnvelopes) {
  std::string good = ww::EncodeSavedGameFile("Game", Copy("hello", 5));
  // Besides the empty, truncated and non-object inputs, each envelope breaks one thing: the format
  // number, a negative played time, data of a single character, padding in the middle, a character
  // outside the alphabet, or a description that is not a string.
  for (std::string bad : {std::string(""), good.substr(0, good.size() / 2), std::string("[]"),
                          std::string(R"({"format":2,"description":"","playedTimeMs":0,"savedAtMs":0,"data":""})"),
                          std::string(R"({"format":1,"description":"","playedTimeMs":-1,"savedAtMs":0,"data":""})"),
                          std::string(R"({"format":1,"description":"","playedTimeMs":0,"savedAtMs":0,"data":"a"})"),
                          std::string(R"({"format":1,"description":"","playedTimeMs":0,"savedAtMs":0,"data":"a=bc"})"),
                          std::string(R"({"format":1,"description":"","playedTimeMs":0,"savedAtMs":0,"data":"ab!c"})"),
                          std::string(R"({"format":1,"description":3,"playedTimeMs":0,"savedAtMs":0,"data":""})")})
    EXPECT_FALSE(ww::DecodeSavedGameFile(bad)) << bad;
}

TEST(SavedGameRule, LongestPlaytimeThenNewest) {
  // The fields are description, played time and saved time. Here a has played longer (100 against
  // 50) but b is newer (9 against 1), so the two rules pick opposite winners. Below, c ties with a
  // at 100 and wins by its newer time, 2 against 1.
  ww::SavedGameMetadata a{"", 100, 1}, b{"", 50, 9};
  EXPECT_TRUE(ww::SavedGameWins(a, b, ww::SavedGameConflictRule::LongestPlaytime));
  EXPECT_FALSE(ww::SavedGameWins(b, a, ww::SavedGameConflictRule::LongestPlaytime));
  EXPECT_TRUE(ww::SavedGameWins(b, a, ww::SavedGameConflictRule::MostRecentlySaved));
  ww::SavedGameMetadata c{"", 100, 2};
  EXPECT_TRUE(ww::SavedGameWins(c, a, ww::SavedGameConflictRule::LongestPlaytime));
}

class FolderSaves : public ::testing::Test {
 protected:
  TempDir dir;
  // Built from dir.path, so dir has to stay declared above it. The saves subfolder does not exist
  // yet at this point.
  std::unique_ptr<ww::SavedGameBackend> folder = ww::MakeFolderSavedGames(dir.path + "/saves");
  ww::SavedGameCopy Read() {
    ww::SavedGameCopy c;
    EXPECT_EQ(folder->Read("Game", ww::SavedGameConflictRule::LongestPlaytime, c), ww::SavedGameStatus::Success);
    return c;
  }
};

TEST_F(FolderSaves, WritesOnlyOverTheVersionItRead) {
  ASSERT_EQ(folder->SignIn(nullptr), ww::SavedGameStatus::Success);
  EXPECT_FALSE(Read().exists);
  std::string rev1, rev2, ignored;
  // An empty revision means that no record is expected, so it works once and conflicts as soon as
  // a record exists. In the same way rev1 stops being valid when "two" is written. The stale
  // copies claim the longest played time, 99, to show that the backend goes by revision alone.
  ASSERT_EQ(folder->Write("Game", Copy("one", 10), "", rev1), ww::SavedGameStatus::Success);
  EXPECT_EQ(folder->Write("Game", Copy("stale", 99), "", ignored), ww::SavedGameStatus::Conflict);
  ASSERT_EQ(folder->Write("Game", Copy("two", 20), rev1, rev2), ww::SavedGameStatus::Success);
  EXPECT_EQ(folder->Write("Game", Copy("stale", 99), rev1, ignored), ww::SavedGameStatus::Conflict);
  auto c = Read();
  EXPECT_EQ(c.data, "two");
  EXPECT_EQ(c.revision, rev2);
  // Nothing but the record (and the lock) stays in the folder.
  for (const auto& e : fs::directory_iterator(dir.path + "/saves"))
    EXPECT_TRUE(e.path().filename() == "Game.wwsave" || e.path().filename() == ".Game.lock") << e.path();
}

TEST_F(FolderSaves, AFullDiskLeavesThePreviousRecordWhole) {
  std::string rev;
  ASSERT_EQ(folder->Write("Game", Copy("previous", 10), "", rev), ww::SavedGameStatus::Success);
  std::string before = Slurp(dir.path + "/saves/Game.wwsave");
  // A file-size limit makes the write fail part-way, as a full disk does.
  struct rlimit old {};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // By default SIGXFSZ ends the process. Ignored, it lets the oversized write return an error that
  // the backend can report.
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tight = old;
  // Only the soft limit is lowered, so the process may raise it again afterwards. The 4000-byte
  // payload cannot fit in 64 bytes.
  tight.rlim_cur = 64;
  ::setrlimit(RLIMIT_FSIZE, &tight);
  std::string ignored;
  auto st = folder->Write("Game", Copy(std::string(4000, 'x'), 20), rev, ignored);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);
  // Checked only now because the limit covers the whole process and would also hit any file the
  // test framework writes.
  EXPECT_EQ(st, ww::SavedGameStatus::StorageError);
  EXPECT_EQ(Slurp(dir.path + "/saves/Game.wwsave"), before);
  EXPECT_EQ(Read().data, "previous");
  for (const auto& e : fs::directory_iterator(dir.path + "/saves"))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << "temporary file left behind";
}

TEST_F(FolderSaves, ADamagedRecordIsReportedAndLeftAlone) {
  // Neither SignIn nor Write has run in this test, so it makes the folder itself.
  fs::create_directories(dir.path + "/saves");
  std::ofstream(dir.path + "/saves/Game.wwsave") << "{\"format\":1,\"descr";
  ww::SavedGameCopy c;
  EXPECT_EQ(folder->Read("Game", ww::SavedGameConflictRule::LongestPlaytime, c), ww::SavedGameStatus::BadData);
  EXPECT_EQ(Slurp(dir.path + "/saves/Game.wwsave"), "{\"format\":1,\"descr");
}

TEST_F(FolderSaves, ASyncToolsConflictCopyWithTheLongerPlaytimeWins) {
  std::string rev;
  ASSERT_EQ(folder->Write("Game", Copy("this machine", 100), "", rev), ww::SavedGameStatus::Success);
  std::ofstream(dir.path + "/saves/Game (conflicted copy 2026-12-24).wwsave")
      << ww::EncodeSavedGameFile("Game", Copy("other machine", 300));
  // A damaged conflict copy must not make the whole read fail while good copies remain.
  std::ofstream(dir.path + "/saves/Game.sync-conflict-1.wwsave") << "damaged";
  auto c = Read();
  EXPECT_EQ(c.data, "other machine");
  // The next commit replaces the main file, which is what the tag names.
  std::string next;
  EXPECT_EQ(folder->Write("Game", Copy("merged", 301), c.revision, next), ww::SavedGameStatus::Success);
  ww::SavedGameCopy recent;
  // Both the merged record and the other machine's copy have saved time 1, so the time does not
  // separate them; merged also has the longer played time, 301 against 300.
  ASSERT_EQ(folder->Read("Game", ww::SavedGameConflictRule::MostRecentlySaved, recent), ww::SavedGameStatus::Success);
  EXPECT_EQ(recent.data, "merged");
}

TEST_F(FolderSaves, AFolderThatCannotBeMadeFailsSignIn) {
  // A directory cannot be created beneath a regular file, whatever rights the user has, so this
  // fails even for root.
  std::ofstream(dir.path + "/file") << "x";
  auto blocked = ww::MakeFolderSavedGames(dir.path + "/file/saves");
  EXPECT_EQ(blocked->SignIn(nullptr), ww::SavedGameStatus::StorageError);
}

// The service: work off the main loop, callbacks on it, the played time in the metadata.
class SavedGameServiceTest : public ::testing::Test {
 protected:
  TempDir dir;
  ww::Engine engine;
  // Each call adds another service over the same folder, as if one account were used from several
  // devices. The clocks read through the pointer when called, so a test moves time on by assigning
  // to its variable.
  ww::SavedGameService* Device(int64_t* playedMs) {
    auto s = std::make_unique<ww::SavedGameService>(ww::MakeFolderSavedGames(dir.path));
    s->SetClocks([playedMs] { return *playedMs; }, [playedMs] { return 1000000 + *playedMs; });
    devices.push_back(std::move(s));
    return devices.back().get();
  }
  std::vector<std::unique_ptr<ww::SavedGameService>> devices;

  bool SignIn(ww::SavedGameService* s) {
    bool result = false;
    // The callback writes to a local by reference, so WaitIdle has to finish before this function
    // returns. The helpers below rely on the same order.
    s->SignIn(false, [&](bool ok) { result = ok; });
    EXPECT_TRUE(s->WaitIdle(10));
    return result;
  }
  ww::SavedGameHandle Open(ww::SavedGameService* s) {
    ww::SavedGameHandle h;
    s->Open("Game", ww::SavedGameSource::ReadCacheOrNetwork, ww::SavedGameConflictRule::LongestPlaytime,
            [&](ww::SavedGameStatus st, ww::SavedGameHandle got) {
              EXPECT_EQ(st, ww::SavedGameStatus::Success);
              h = got;
            });
    EXPECT_TRUE(s->WaitIdle(10));
    return h;
  }
  ww::SavedGameStatus Commit(ww::SavedGameService* s, ww::SavedGameHandle h, const std::string& data) {
    // Starts as a status that no test expects, so a callback that never ran cannot pass for a
    // success or a conflict.
    ww::SavedGameStatus result = ww::SavedGameStatus::Unsupported;
    s->Commit(h, "desc", data, [&](ww::SavedGameStatus st) { result = st; });
    EXPECT_TRUE(s->WaitIdle(10));
    return result;
  }
  std::string Stored(ww::SavedGameService* s) {
    std::string data;
    // Opens a new handle each time, so the result is what the folder holds now and not what an
    // older handle saw.
    s->Read(Open(s), [&](ww::SavedGameStatus, const std::string& d) { data = d; });
    EXPECT_TRUE(s->WaitIdle(10));
    return data;
  }
};

TEST_F(SavedGameServiceTest, CallbacksArriveOnTheMainLoopNotBefore) {
  int64_t t = 0;
  auto* s = Device(&t);
  // Ownership moves to the engine while s still points to the same object. The emptied slot is
  // then cleared from devices.
  engine.AddService(std::unique_ptr<ww::SavedGameService>(devices.back().release()));
  devices.clear();
  bool called = false;
  s->SignIn(false, [&](bool ok) {
    called = true;
    EXPECT_TRUE(ok);
  });
  EXPECT_FALSE(called);  // never inside the call
  // Steps the engine instead of calling WaitIdle, because delivery from the main loop is what is
  // being tested. The cap of 2000 rounds turns a lost callback into a failure, not a hang.
  for (int i = 0; i < 2000 && !called; ++i) {
    engine.Step(1);
    if (!called) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(called);
  EXPECT_TRUE(s->isAuthenticated());
  EXPECT_EQ(ww::savedGames(), s);
}

TEST_F(SavedGameServiceTest, NothingOpensBeforeSignIn) {
  int64_t t = 0;
  auto* s = Device(&t);
  // Starts as Success so that NotSignedIn can only have come from the callback.
  ww::SavedGameStatus st = ww::SavedGameStatus::Success;
  s->Open("Game", ww::SavedGameSource::ReadCacheOrNetwork, ww::SavedGameConflictRule::LongestPlaytime,
          [&](ww::SavedGameStatus got, ww::SavedGameHandle) { st = got; });
  ASSERT_TRUE(s->WaitIdle(10));
  EXPECT_EQ(st, ww::SavedGameStatus::NotSignedIn);
}

TEST_F(SavedGameServiceTest, TwoDevicesUploadingInTurnKeepTheLongerPlaytime) {
  int64_t ta = 0, tb = 0;
  auto* a = Device(&ta);
  auto* b = Device(&tb);
  ASSERT_TRUE(SignIn(a));
  ASSERT_TRUE(SignIn(b));
  auto ha = Open(a), hb = Open(b);  // both saw an empty account
  ta = 100000;
  EXPECT_EQ(Commit(a, ha, "A after 100 s"), ww::SavedGameStatus::Success);
  tb = 50000;
  // B's copy is stale and shorter: the cloud keeps A's.
  EXPECT_EQ(Commit(b, hb, "B after 50 s"), ww::SavedGameStatus::Conflict);
  EXPECT_EQ(Stored(a), "A after 100 s");
  EXPECT_FALSE(b->state().lastError.empty());
  // B plays on; opened afresh it builds on A's 100 s and adds its own time.
  auto hb2 = Open(b);
  tb = 80000;
  EXPECT_EQ(Commit(b, hb2, "B after 80 s"), ww::SavedGameStatus::Success);
  // A, still holding its old handle, has played 120 s in all: less than 100 + 80.
  ta = 120000;
  EXPECT_EQ(Commit(a, ha, "A after 120 s"), ww::SavedGameStatus::Conflict);
  EXPECT_EQ(Stored(b), "B after 80 s");
  ww::SavedGameCopy stored;
  ww::MakeFolderSavedGames(dir.path)->Read("Game", ww::SavedGameConflictRule::LongestPlaytime, stored);
  // The total is the 100000 ms B found stored plus all 80000 ms on B's own clock, including the
  // 50000 from its refused commit. That is why A's 120000 lost just above.
  EXPECT_EQ(stored.metadata.playedTimeMs, 180000);
  EXPECT_EQ(stored.metadata.description, "desc");
}

TEST_F(SavedGameServiceTest, AStaleButLongerCopyReplacesTheStoredOne) {
  int64_t ta = 0, tb = 0;
  auto* a = Device(&ta);
  auto* b = Device(&tb);
  ASSERT_TRUE(SignIn(a));
  ASSERT_TRUE(SignIn(b));
  // Both handles date from before any record exists, so A's commit makes hb stale. B's 500000 ms
  // still beats A's 10000, so here the service stores it, where the backend alone would refuse an
  // outdated revision.
  auto ha = Open(a), hb = Open(b);
  ta = 10000;
  EXPECT_EQ(Commit(a, ha, "A short"), ww::SavedGameStatus::Success);
  tb = 500000;
  EXPECT_EQ(Commit(b, hb, "B long"), ww::SavedGameStatus::Success);
  EXPECT_EQ(Stored(a), "B long");
  EXPECT_GT(b->state().lastUploadMs, 0);
}
