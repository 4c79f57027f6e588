/*
 * Checks typed preferences held in memory and the same interface saved to an SQLite file. Most
 * file tests write through one store and close it, then perhaps damage, lock or edit the file, and
 * open a new store to see what it makes of the result. Damage makes the store move the file aside
 * and carry over what it can read, while a file that is busy, unwritable or not a regular file
 * stays in place. Trouble is told through a notice, and the session goes on with its values in
 * memory.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sqlite3.h>
#include <sys/stat.h>

#include "faulty_sqlite_vfs.h"
#include "platform/sqlite_preferences.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder named from the process id and the test's name, so that test processes
// running side by side do not share files. db is built from dir, and members are initialised in
// the order they are declared, so dir must stay first.
class ScratchDir : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("ww-prefs-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::string db = (dir / "preferences.db").string();
  void SetUp() override {
    fs::remove_all(dir);
    // A parameterised test has a slash in its name, which makes a nested path, so the parent
    // folder has to be created as well.
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST(PreferenceStore, ReadsAnswerDefaultsForAbsentOrOtherTypedKeys) {
  ww::MemoryPreferenceStore s;
  EXPECT_EQ(s.GetInt("Coins"), 0);
  EXPECT_EQ(s.GetInt("ItemDoubleArrow", 3), 3);
  s.SetFloat("LongShootExtra", 0.5f);
  // The key exists but holds a float. It is not converted, and the int read answers the caller's
  // default.
  EXPECT_EQ(s.GetInt("LongShootExtra", 7), 7);
  EXPECT_FLOAT_EQ(s.GetFloat("LongShootExtra"), 0.5f);
  s.SetInt("LongShootExtra", 2);  // a write of another type replaces the value
  EXPECT_EQ(s.GetInt("LongShootExtra"), 2);
  EXPECT_FLOAT_EQ(s.GetFloat("LongShootExtra", -1), -1);
  s.SetString("code", "CodeUsed");
  EXPECT_TRUE(s.HasKey("code"));
  s.DeleteKey("code");
  EXPECT_FALSE(s.HasKey("code"));
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("LongShootExtra"));
}

// Reads take any view of the key's text: one cut out of a longer text (no terminating
// zero), one made at run time and a literal all name the same key, and a prefix does not.
TEST(PreferenceStore, ReadsFindAKeyByItsTextHoweverTheTextIsHeld) {
  ww::MemoryPreferenceStore s;
  s.SetInt("isGameEnd", 1);
  s.SetString("isDamageBoosterEnabledName", "strike");  // longer than a short string's buffer
  const std::string line = "isGameEnd=isDamageBoosterEnabledName";
  // The first 9 characters are isGameEnd and index 9 is the equals sign, so the second key starts
  // at 10.
  const std::string_view end = std::string_view(line).substr(0, 9);
  const std::string_view booster = std::string_view(line).substr(10);
  EXPECT_EQ(s.GetInt(end), 1);
  EXPECT_TRUE(s.HasKey(end));
  EXPECT_EQ(s.GetString(booster), "strike");
  // The key's text is gone after this statement, so whatever the store remembers of the read must
  // not point into it.
  EXPECT_EQ(s.GetInt(std::string("is") + "GameEnd"), 1);
  EXPECT_FALSE(s.HasKey(std::string_view(line).substr(0, 6)));  // "isGame"
  EXPECT_EQ(s.GetInt(std::string_view(line).substr(0, 6), 4), 4);
  s.DeleteKey(std::string(end));
  EXPECT_FALSE(s.HasKey("isGameEnd"));
}

// Reads are answered from what the last reads found until any value changes: every kind of
// change between two reads of the same key is seen by the second.
TEST(PreferenceStore, EveryChangeBetweenTwoReadsIsSeen) {
  struct Case {
    const char* what;
    std::function<void(ww::MemoryPreferenceStore&)> change;
    int expected;
    bool present;
  };
  // The rows run in order on one store, each starting from what the row before left. After the
  // float row the int read gives -1, and it must still do so when only another key is written.
  const Case cases[] = {
      {"written", [](auto& s) { s.SetInt("isGameEnd", 1); }, 1, true},
      {"written again", [](auto& s) { s.SetInt("isGameEnd", 5); }, 5, true},
      {"written as a float", [](auto& s) { s.SetFloat("isGameEnd", 1.5f); }, -1, true},
      {"another key written", [](auto& s) { s.SetInt("isSlowBoosterEnabled", 1); }, -1, true},
      {"written as an int again", [](auto& s) { s.SetInt("isGameEnd", 2); }, 2, true},
      {"deleted", [](auto& s) { s.DeleteKey("isGameEnd"); }, -1, false},
      {"written after the delete", [](auto& s) { s.SetInt("isGameEnd", 3); }, 3, true},
      {"all deleted", [](auto& s) { s.DeleteAll(); }, -1, false},
      {"nothing", [](auto&) {}, -1, false},
  };
  ww::MemoryPreferenceStore s;
  // The first read only leaves an answer behind for the change to outdate. A missing key and a key
  // of another type both read as -1, so the check of HasKey tells them apart.
  for (const Case& c : cases) {
    (void)s.GetInt("isGameEnd", -1);
    c.change(s);
    EXPECT_EQ(s.GetInt("isGameEnd", -1), c.expected) << c.what;
    EXPECT_EQ(s.HasKey("isGameEnd"), c.present) << c.what;
  }
  // The same text buffer holding another key, and a copy of the store, read for themselves.
  s.SetInt("isGameEnd", 7);
  s.SetInt("isGameEne", 8);
  std::string key = "isGameEnd";
  EXPECT_EQ(s.GetInt(key), 7);
  // Same buffer and same length, but another key: a remembered read matched by address alone would
  // answer 7 here.
  key.back() = 'e';
  EXPECT_EQ(s.GetInt(key), 8);
  // Each store is then changed in a key that is read from the other, so a value or remembered read
  // shared by the two would show up as 9 or 10.
  ww::MemoryPreferenceStore copy = s;
  EXPECT_EQ(copy.GetInt("isGameEnd"), 7);
  s.SetInt("isGameEnd", 9);
  copy.SetInt("isGameEne", 10);
  EXPECT_EQ(copy.GetInt("isGameEnd"), 7);
  EXPECT_EQ(s.GetInt("isGameEne"), 8);
  EXPECT_EQ(s.GetInt("isGameEnd"), 9);
}

// A store opened again reads what is on disk, not what an earlier read found.
TEST_F(ScratchDir, AReopenedStoreReadsWhatIsOnDisk) {
  {
    ww::SqlitePreferenceStore a(db);
    a.SetInt("LevelReached", 4);
    a.Commit();
  }
  ww::SqlitePreferenceStore b(db);
  EXPECT_EQ(b.GetInt("LevelReached"), 4);
  EXPECT_FALSE(b.HasKey("Coins"));
  {
    ww::SqlitePreferenceStore c(db);
    c.SetInt("Coins", 30);
    c.Commit();
  }
  // b is still open and has looked for Coins in vain. That must not keep d, opened after c's
  // commit, from finding it.
  ww::SqlitePreferenceStore d(db);
  EXPECT_EQ(d.GetInt("Coins"), 30);
}

TEST_F(ScratchDir, ValuesSurviveReopeningWithTheirTypes) {
  const std::string awkward = "x'); DROP TABLE prefs; --\"";  // keys can be player input
  {
    ww::SqlitePreferenceStore s(db);
    ASSERT_TRUE(s.ok());
    // This is the lowest int. Written as -2147483648 it would negate a literal that does not fit
    // an int.
    s.SetInt("Coins", -2147483647 - 1);
    s.SetFloat("StrongWallExtra", 0.1f);
    s.SetString(awkward, "CodeUsed");
    s.SetString("accents", "Configurações");
    s.SetInt("gone", 1);
    s.Commit();
    // The key is already on disk, so the delete has to reach the file as a change of its own and
    // not merely cancel a waiting write.
    s.DeleteKey("gone");
    s.Commit();
  }
  ww::SqlitePreferenceStore s(db);
  EXPECT_EQ(s.GetInt("Coins"), -2147483647 - 1);
  // Compared exactly, not nearly: SQLite keeps a REAL as a double, which holds any float without
  // loss, so 0.1f must come back unchanged.
  EXPECT_EQ(s.GetFloat("StrongWallExtra"), 0.1f);
  EXPECT_EQ(s.GetString(awkward), "CodeUsed");
  EXPECT_EQ(s.GetString("accents"), "Configurações");
  EXPECT_FALSE(s.HasKey("gone"));
  EXPECT_TRUE(s.movedAsideTo().empty());
}

TEST_F(ScratchDir, DeleteAllThenWritesInOneFrameKeepsOnlyTheNewWrites) {
  {
    ww::SqlitePreferenceStore s(db);
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.Commit();
    // One commit has to carry the clearing and the later write in that order. Were the clearing
    // applied last, c would be lost; were it dropped, a and b would come back.
    s.DeleteAll();
    s.SetInt("c", 3);
    s.Commit();
  }
  ww::SqlitePreferenceStore s(db);
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_FALSE(s.HasKey("b"));
  EXPECT_EQ(s.GetInt("c"), 3);
}

TEST_F(ScratchDir, UncommittedWritesAreVisibleAtOnceButNotOnDisk) {
  ww::SqlitePreferenceStore s(db);
  s.SetInt("Coins", 10);
  EXPECT_EQ(s.GetInt("Coins"), 10);
  ww::SqlitePreferenceStore other(db);
  EXPECT_FALSE(other.HasKey("Coins"));
}

TEST_F(ScratchDir, AKilledWriterLeavesEveryCommittedFrame) {
  int pipefd[2];
  ASSERT_EQ(pipe(pipefd), 0);
  // A separate process is needed because SIGKILL runs no destructor: the store gets no chance to
  // finish or close its file.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(pipefd[0]);
    ww::SqlitePreferenceStore s(db);
    // Each frame puts its number into 20 keys and a matching letter into the blob, so a half-kept
    // frame would show as a mix. The loop ends only by the kill or _exit, so the child never runs
    // on into the parent's checks.
    for (int frame = 1;; ++frame) {
      for (int k = 0; k < 20; ++k) s.SetInt("key" + std::to_string(k), frame);
      s.SetString("blob", std::string(size_t(4000), char('a' + frame % 26)));
      s.Commit();
      // Tell the parent that this frame is committed.
      if (write(pipefd[1], &frame, sizeof frame) != sizeof frame) _exit(1);
    }
  }
  // While the parent holds its own write end open, read would never report the end of the pipe,
  // and the draining loop would hang after the child's death.
  close(pipefd[1]);
  int committed = 0, v = 0;
  while (committed < 200 && read(pipefd[0], &v, sizeof v) == sizeof v) committed = v;
  // The child is not told to stop between frames, so the kill may land in the middle of a commit.
  kill(pid, SIGKILL);
  int status = 0;
  // Once the child has been waited for, its file locks are gone and it can report nothing more.
  waitpid(pid, &status, 0);
  // Drain what was reported before the kill landed.
  while (read(pipefd[0], &v, sizeof v) == sizeof v) committed = v;
  close(pipefd[0]);

  ww::SqlitePreferenceStore s(db);
  EXPECT_TRUE(s.movedAsideTo().empty()) << "the store must stay readable";
  int seen = s.GetInt("key0");
  // More than was reported is right too: the child may die after committing frame 201 but before
  // writing 201 to the pipe.
  EXPECT_GE(seen, committed);
  for (int k = 1; k < 20; ++k) EXPECT_EQ(s.GetInt("key" + std::to_string(k)), seen) << "frames are atomic";
  EXPECT_EQ(s.GetString("blob"), std::string(size_t(4000), char('a' + seen % 26)));
}

TEST_F(ScratchDir, ACorruptStoreIsMovedAsideAndANewOneStarts) {
  {
    std::ofstream(db, std::ios::binary) << std::string(
                                               "this is not a database at all, just text that is long enough "
                                               "to look like a file with pages in it")
                                        << std::string(size_t(8192), '\x7f');
  }
  // An SQLite file begins with a fixed header, which this text lacks, so the open meets damage and
  // not a new, empty store.
  ww::SqlitePreferenceStore s(db);
  ASSERT_TRUE(s.ok());
  ASSERT_FALSE(s.movedAsideTo().empty());
  EXPECT_TRUE(fs::exists(s.movedAsideTo())) << "nothing is deleted";
  EXPECT_FALSE(s.HasKey("Coins"));
  s.SetInt("Coins", 5);
  s.Commit();
  ww::SqlitePreferenceStore again(db);
  EXPECT_EQ(again.GetInt("Coins"), 5);
  // movedAsideTo tells of this opening alone, and the fresh file gave it nothing to move.
  EXPECT_TRUE(again.movedAsideTo().empty());
}

TEST_F(ScratchDir, ADamagedPageIsCaughtAtOpen) {
  {
    ww::SqlitePreferenceStore s(db);
    for (int i = 0; i < 2000; ++i) {
      std::string key = "k";  // appended, not "k" + ...: g++ 12 warns falsely on that form
      key += std::to_string(i);
      s.SetString(key, std::string(size_t(100), 'v'));
    }
    s.Commit();
  }
  // Fold the WAL back and break the b-tree header of a page in the middle of the file.
  { ww::SqlitePreferenceStore s(db); }
  auto size = fs::file_size(db);
  // The 2000 values of 100 bytes come to some 200 kB. The check makes sure the page damaged below
  // lies inside the file, as writing past the end would only lengthen it.
  ASSERT_GT(size, 3 * 4096u);
  {
    std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
    // With pages of 4096 bytes, offset 8192 is the start of the third page, where its b-tree
    // header lies.
    f.seekp(std::streamoff(2 * 4096));
    std::string junk(size_t(16), '\xff');
    f.write(junk.data(), std::streamsize(junk.size()));
  }
  // A WAL left behind could hold a good copy of the page, which SQLite would read in place of the
  // damaged one. If there is no such file, remove just returns false.
  fs::remove(db + "-wal");
  ww::SqlitePreferenceStore s(db);
  EXPECT_TRUE(s.ok());
  EXPECT_FALSE(s.movedAsideTo().empty());
}

// A second connection to the store file, as another program would hold it.
class OtherConnection {
 public:
  explicit OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &db); }
  // Closing rolls back a transaction left open and frees its locks. The test that begins an
  // EXCLUSIVE transaction relies on this at the end of its scope.
  ~OtherConnection() { sqlite3_close(db); }
  int Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
  sqlite3* db = nullptr;
};

TEST_F(ScratchDir, AFailedCommitKeepsItsWritesAndTellsThePlayerOnce) {
  {
    ww::SqlitePreferenceStore s(db);
    s.SetInt("Coins", 1234);
  }
  ww::SqlitePreferenceStore s(db, 50);
  // With no wait between tries, the very next Commit tries again. The short busy timeout of 50
  // given above keeps each failing try brief.
  s.SetRetryInterval(0);
  {
    OtherConnection other(db);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // holds the write lock past the busy timeout
    s.SetInt("Coins", 5000);
    s.Commit();
    EXPECT_TRUE(s.saveFailing());
    EXPECT_EQ(s.GetInt("Coins"), 5000);
    // Taking the notice also leaves it empty, so the check after the second failed commit can show
    // that no new one was made.
    std::string told = s.TakeNotice();
    EXPECT_NE(told.find("cannot be saved"), std::string::npos) << told;
    EXPECT_NE(told.find("locked"), std::string::npos) << told;
    s.SetInt("Stars", 3);
    s.Commit();
    EXPECT_TRUE(s.notice().empty()) << "told once, not every frame";
    other.Exec("COMMIT");
  }
  s.Commit();  // the retry writes what the failed frames held
  EXPECT_FALSE(s.saveFailing());
  ww::SqlitePreferenceStore again(db);
  EXPECT_EQ(again.GetInt("Coins"), 5000);
  EXPECT_EQ(again.GetInt("Stars"), 3);
}

TEST_F(ScratchDir, AStoreLockedByAnotherProgramAtStartIsLeftAsItIs) {
  {
    ww::SqlitePreferenceStore s(db);
    // There is no Commit here: the store writes what is waiting when it is destroyed, and the 700
    // expected at the end depends on that.
    s.SetInt("Coins", 700);
  }
  {
    OtherConnection other(db);
    // In WAL mode a write lock alone still lets others read. Exclusive locking mode shuts readers
    // out too, so the store cannot even load its values.
    other.Exec("PRAGMA locking_mode=EXCLUSIVE");
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    ww::SqlitePreferenceStore s(db, 50);
    EXPECT_TRUE(s.movedAsideTo().empty()) << "a busy store is not a corrupt one";
    EXPECT_NE(s.notice().find("locked"), std::string::npos) << s.notice();
    // s never saw the 700, so this 0 must stay in memory. s is destroyed before other, so the file
    // is still locked when s closes.
    s.SetInt("Coins", 0);
    s.Commit();  // never written over a store it could not read
  }
  for (auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().string().find(".corrupt"), std::string::npos) << e.path();
  ww::SqlitePreferenceStore s(db);
  EXPECT_EQ(s.GetInt("Coins"), 700);
}

TEST_F(ScratchDir, OnlyARegularFileIsEverMovedAside) {
  fs::create_directories(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_directory_symlink(dir / "folder", dir / "link");
  for (const char* name : {"folder", "pipe", "link"}) {
    std::string path = (dir / name).string();
    // symlink_status looks at the link itself. status would follow it to the folder, and a link
    // replaced by a real folder would go unnoticed.
    auto before = fs::symlink_status(path).type();
    ww::SqlitePreferenceStore s(path);
    EXPECT_FALSE(s.ok()) << name;
    EXPECT_TRUE(s.movedAsideTo().empty()) << name;
    EXPECT_NE(s.notice().find("not a regular file"), std::string::npos) << s.notice();
    EXPECT_EQ(fs::symlink_status(path).type(), before) << name << " must stay what it was";
    s.SetInt("Coins", 5);
    s.Commit();
  }
  EXPECT_FALSE(fs::exists(dir / "folder.corrupt-1"));
}

TEST_F(ScratchDir, ReadableRowsOfADamagedStoreAreSaved) {
  {
    ww::SqlitePreferenceStore s(db);
    for (int i = 0; i < 199; ++i) {
      std::string key = "k";
      key += std::to_string(i);
      s.SetString(key, std::string(size_t(100), char('a' + i % 26)));
    }
  }
  // One damaged page in the middle of the table.
  {
    std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
    // Offset 12288 is the start of the fourth page. Only its first 16 bytes are spoiled, so the
    // other pages can still be read.
    f.seekp(std::streamoff(3 * 4096));
    std::string junk(size_t(16), '\xff');
    f.write(junk.data(), std::streamsize(junk.size()));
  }
  fs::remove(db + "-wal");
  ww::SqlitePreferenceStore s(db);
  ASSERT_FALSE(s.movedAsideTo().empty());
  // A row takes over 100 bytes, so a page holds at most 40 of them, and losing one page leaves at
  // least 159 of the 199. The upper bound below shows that the damage did cost some rows.
  EXPECT_GE(s.salvagedRows(), 150);
  EXPECT_LT(s.salvagedRows(), 199);
  EXPECT_NE(s.notice().find(std::to_string(s.salvagedRows()) + " saved value"), std::string::npos) << s.notice();
  int right = 0;
  for (int i = 0; i < 199; ++i) {
    std::string key = "k";
    key += std::to_string(i);
    // A lost row is allowed but a wrong one is not: each key found must hold the letter its number
    // gives, so k27 needs 'b', as 27 % 26 = 1. The comparison adds 1 or 0.
    if (s.HasKey(key)) right += s.GetString(key) == std::string(size_t(100), char('a' + i % 26));
  }
  EXPECT_EQ(right, s.salvagedRows());
  ww::SqlitePreferenceStore again(db);
  EXPECT_EQ(int(again.values().size()), s.salvagedRows()) << "the saved rows are in the fresh store";
}

TEST_F(ScratchDir, ValuesThatDoNotFitAreRefusedAndKeepTheirDefaults) {
  {
    ww::SqlitePreferenceStore s(db);
    s.SetInt("ok", 1);
  }
  {
    OtherConnection other(db);
    // The second column is the type: 0 goes with the integer column, 1 with the real one and 2
    // with the text. This number is far past the largest int, 2147483647, and cutting it down
    // would give a wrong count of coins.
    other.Exec("INSERT INTO prefs VALUES ('Coins', 0, 9999999999999, NULL, NULL)");
    // The byte FF occurs nowhere in valid UTF-8, and the cast turns the blob into text without
    // checking it.
    other.Exec("INSERT INTO prefs VALUES ('Name', 2, NULL, NULL, CAST(X'66FF6F' AS TEXT))");
    // This fits a double but not a float, whose largest value is about 3.4e38.
    other.Exec("INSERT INTO prefs VALUES ('Huge', 1, NULL, 1e300, NULL)");
  }
  ww::SqlitePreferenceStore s(db);
  // Values that do not fit are not taken for damage: the file stays, and the good row beside them
  // is still read.
  EXPECT_TRUE(s.movedAsideTo().empty());
  EXPECT_EQ(s.GetInt("Coins", 42), 42);
  EXPECT_FALSE(s.HasKey("Name"));
  EXPECT_FALSE(s.HasKey("Huge"));
  EXPECT_EQ(s.GetInt("ok"), 1);
  EXPECT_EQ(s.refusedValues().size(), 3u);
  EXPECT_NE(s.notice().find("3 saved value"), std::string::npos) << s.notice();
  EXPECT_FALSE(s.SetString("Name",
                           "f\xff"
                           "o"))
      << "refused at the write too";
  EXPECT_FALSE(s.HasKey("Name"));
  // Accents in valid UTF-8 are taken, so it is the broken byte that was refused above and not text
  // outside ASCII.
  EXPECT_TRUE(s.SetString("Name", "Configurações"));
}

TEST_F(ScratchDir, OneGamePerStore) {
  ww::StoreLock first(db);
  EXPECT_FALSE(first.inUseElsewhere());
  // Both locks are asked for within one process, and the second must still see the first. Locks
  // made with fcntl would not do, as they never conflict inside one process.
  ww::StoreLock second(db);
  EXPECT_TRUE(second.inUseElsewhere());
  // The game itself refuses to start on a store in use, the driver included.
  std::string cmd = std::string(WALLWARD_BINARY) + " --headless --drive --store " + db + " </dev/null 2>&1";
  // The first lock is still held while the game runs. Its error output goes into the same pipe so
  // that the message is caught, and its input is empty so that it cannot wait for commands.
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) out += buf;
  // The output is read to its end first, since a child facing a full pipe would block and pclose
  // would wait for it for ever.
  int status = pclose(p);
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(out.find("already using the preference store"), std::string::npos) << out;
}

// Start-up on a machine that will not take writes: the player's progress is read and kept,
// never taken for damage and moved aside, and the player is told why nothing is saved.
struct StartUpFault {
  testsupport::FaultySqliteVfs::Fault fault;
  const char* name;
  const char* toldWhy;  // words the notice must hold
};

// ScratchDir already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StartUpFaults : public ScratchDir, public ::testing::WithParamInterface<StartUpFault> {};

TEST_P(StartUpFaults, AHealthyStoreIsReadKeptAndNeverMovedAside) {
  {
    ww::SqlitePreferenceStore s(db);
    s.SetInt("Coins", 4321);
    s.SetString("Name", "Ana");
  }
  // Read only after the store above has closed, so these bytes are the finished file that the
  // faulty session must leave unchanged.
  std::ifstream in(db, std::ios::binary);
  std::string before((std::istreambuf_iterator<char>(in)), {});
  {
    // Declared before the store, so it is destroyed after it: the fault stands from the opening to
    // whatever the store tries to write while closing.
    testsupport::FaultySqliteVfs faulty(GetParam().fault);
    ww::SqlitePreferenceStore s(db, 50);
    s.SetRetryInterval(0);
    EXPECT_EQ(s.GetInt("Coins"), 4321);
    EXPECT_EQ(s.GetString("Name"), "Ana");
    EXPECT_TRUE(s.movedAsideTo().empty()) << s.notice();
    s.SetInt("Coins", 5000);
    s.Commit();
    EXPECT_EQ(s.GetInt("Coins"), 5000) << "the session keeps what the player earned";
    const std::string& told = s.notice();
    EXPECT_NE(told.find(GetParam().toldWhy), std::string::npos) << told;
    EXPECT_EQ(told.find("corrupt"), std::string::npos) << told;
    EXPECT_GT(testsupport::FaultySqliteVfs::refusedWrites(), 0) << "the fault was never met";
  }
  for (auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().string().find(".corrupt"), std::string::npos) << e.path();
  std::ifstream after(db, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), before) << "the file stays as it was";
  // With the fault gone the file still gives 4321, so the 5000 lived only in the memory of the
  // faulty session.
  ww::SqlitePreferenceStore s(db);
  EXPECT_EQ(s.GetInt("Coins"), 4321);
}

// The lambda names each case after its fault instead of a number. gtest takes only letters, digits
// and underscores there, and the name also becomes part of the scratch folder's path.
INSTANTIATE_TEST_SUITE_P(
    Store, StartUpFaults,
    ::testing::Values(StartUpFault{testsupport::FaultySqliteVfs::Fault::ReadOnlyPlace, "ReadOnlyPlace", "cannot"},
                      StartUpFault{testsupport::FaultySqliteVfs::Fault::DiskFull, "DiskFull", "full"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
