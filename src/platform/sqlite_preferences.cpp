#include "platform/sqlite_preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace ww {

// Open prepares these once per connection and WritePending reuses them for each row.
struct SqlitePreferenceStore::Impl {
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* clear = nullptr;
  void Finalize() {
    for (sqlite3_stmt** s : {&put, &del, &clear}) {
      if (*s) sqlite3_finalize(*s);
      *s = nullptr;
    }
  }
};

namespace {
// These numbers are stored in the kind column, so changing one would make existing rows read back
// as another type.
enum Kind { kInt = 0, kFloat = 1, kText = 2 };

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff gives 11, SQLITE_CORRUPT.
bool IsCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs SQL; answers SQLite's result code and the message.
int Exec(sqlite3* db, const char* sql, std::string* why = nullptr) {
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK && why) *why = err ? err : sqlite3_errstr(rc);
  sqlite3_free(err);
  return rc;
}

// The text is fetched before its byte count, so the count belongs to the UTF-8 form. Passing the
// length keeps embedded zero bytes; a NULL column gives an empty string.
std::string Text(sqlite3_stmt* q, int col) {
  const unsigned char* s = sqlite3_column_text(q, col);
  return std::string(s ? reinterpret_cast<const char*>(s) : "", size_t(sqlite3_column_bytes(q, col)));
}

// One row of the table as a value; false with `why` when the value cannot be taken.
bool RowValue(sqlite3_stmt* q, int first, PreferenceStore::Value& out, std::string& why) {
  switch (sqlite3_column_int(q, first)) {
    case kInt: {
      // Read as 64 bits so that 2147483648 is refused here; a 32-bit read would silently cut it
      // down to another number.
      sqlite3_int64 v = sqlite3_column_int64(q, first + 1);
      if (v < INT32_MIN || v > INT32_MAX) {
        why = std::to_string(v) + " does not fit a whole number of the game";
        return false;
      }
      out = int(v);
      return true;
    }
    case kFloat: {
      double d = sqlite3_column_double(q, first + 2);
      // The range is checked before the cast, because converting a double such as 1e39 to float is
      // undefined.
      if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", d);
        why = std::string("the number ") + buf + " is out of range";
        return false;
      }
      out = float(d);
      return true;
    }
    case kText: {
      std::string s = Text(q, first + 3);
      if (!IsValidUtf8(s)) {
        why = "the text is not valid UTF-8";
        return false;
      }
      out = std::move(s);
      return true;
    }
    default:
      why = "";  // a kind from a newer version: left on disk untouched
      return false;
  }
}
}  // namespace

std::string SqlitePreferenceStore::DefaultPath() {
  // This variable names the database file itself, while the ones below name folders. A variable
  // set to nothing counts as unset.
  if (const char* s = std::getenv("WALLWARD_STORE"); s && *s) return s;
  fs::path dir;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) dir = fs::path(x) / "wallward";
  else if (const char* h = std::getenv("HOME"); h && *h) dir = fs::path(h) / ".local/share/wallward";
  else dir = fs::current_path() / ".wallward";
  return (dir / "preferences.db").string();
}

void SqlitePreferenceStore::Report(const std::string& text) {
  SetNotice(text);
  std::fprintf(stderr, "wallward: %s\n", text.c_str());
}

SqlitePreferenceStore::SqlitePreferenceStore(const std::string& path, int busyTimeoutMs)
    : path_(path), busyTimeoutMs_(busyTimeoutMs), impl_(std::make_unique<Impl>()) {
  std::error_code ec;
  // Only a regular file (or a link to one) is a store: a device, a folder or a pipe is
  // never opened, renamed or replaced.
  auto st = fs::status(path_, ec);
  if (!ec && fs::exists(st) && !fs::is_regular_file(st)) {
    Report("the preference store " + path_ + " is not a regular file; progress will not be saved");
    return;
  }
  fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  std::string why;
  OpenResult r = Open(false, why);
  if (r == OpenResult::Trouble && fs::exists(path_, ec)) {
    // A read-only place, or a file that cannot be written now: read what is there.
    std::string whyRo;
    // On a read-only place a WAL store cannot be opened for reading either when its -wal and
    // -shm files are gone (a clean exit removes them): read it as a file that cannot change.
    if (Open(true, whyRo) == OpenResult::Ok || Open(true, whyRo, true) == OpenResult::Ok)
      r = OpenResult::Ok, readOnly_ = true;
  }
  if (r == OpenResult::Ok) r = Load(why);
  if (r == OpenResult::Ok) {
    loaded_ = true;
    if (readOnly_)
      Report("the preference store " + path_ + " cannot be written (" + why + "); progress will not be saved");
    else if (!refused_.empty())
      Report(std::to_string(refused_.size()) + " saved value(s) in " + path_ +
             " could not be read and start from their defaults");
    return;
  }
  if (r == OpenResult::Trouble) {
    // Busy, locked, a full disk, an I/O error: the file may well be healthy, so it stays.
    Close();
    Report("the preference store " + path_ + " cannot be opened (" + why +
           "); it was left as it is and progress will not be saved this session");
    return;
  }
  // Damaged: copy out what can be read, keep the old file beside it, start afresh.
  std::vector<std::pair<std::string, Value>> rows;
  Close();
  Salvage(rows);
  std::string moveWhy;
  if (!MoveAside(moveWhy)) {
    for (auto& [k, v] : rows) LoadValue(k, v);
    Report("the preference store " + path_ + " is damaged (" + why + ") and could not be moved aside (" + moveWhy +
           "); progress will not be saved");
    return;
  }
  if (Open(false, why) != OpenResult::Ok || Load(why) != OpenResult::Ok) {
    Close();
    for (auto& [k, v] : rows) LoadValue(k, v);
    Report("a new preference store cannot be made at " + path_ + " (" + why + "); progress will not be saved");
    return;
  }
  loaded_ = true;
  for (auto& [k, v] : rows) Put(k, v);
  salvaged_ = int(rows.size());
  Commit();
  Report("the preference store " + path_ + " was damaged; " + std::to_string(salvaged_) +
         " saved value(s) were recovered and the damaged file was kept as " + movedAside_);
}

// The last save must not be skipped by the retry delay, so that is cleared first. If saving was
// failing, the busy timeout had been set to 0; restoring it lets this attempt wait for a lock
// again.
SqlitePreferenceStore::~SqlitePreferenceStore() {
  if (saveFailing_ && db_) sqlite3_busy_timeout(db_, busyTimeoutMs_);
  retryAfter_ = {};
  Commit();
  Close();
}

// Statements go first: sqlite3_close refuses a connection that still has any. Pointers are nulled,
// so calling this twice is harmless.
void SqlitePreferenceStore::Close() {
  impl_->Finalize();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

// The store's path as a URI, every byte that could read as URI syntax escaped.
static std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
      uri += char(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri + "?immutable=1";
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(bool readOnly, std::string& why, bool immutable) {
  Close();
  int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = immutable
               ? sqlite3_open_v2(ImmutableUri(path_).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
               : sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Trouble;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyTimeoutMs_);
  // quick_check reads every page: a damaged file fails here, not halfway through play.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  if (rc != SQLITE_ROW) {
    why = sqlite3_errmsg(db_);
    sqlite3_finalize(check);
    return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Trouble;
  }
  std::string result = Text(check, 0);
  sqlite3_finalize(check);
  if (result != "ok") {
    why = "integrity check: " + result;
    return OpenResult::Corrupt;
  }
  if (!readOnly) {
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                            "ival INTEGER, fval REAL, sval TEXT)"}) {
      rc = Exec(db_, sql, &why);
      if (rc != SQLITE_OK) return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Trouble;
    }
  }
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, ival, fval, sval) VALUES (?1, ?2, ?3, ?4, ?5)",
                         -1, &impl_->put, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &impl_->del, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &impl_->clear, nullptr) != SQLITE_OK) {
    rc = sqlite3_errcode(db_);
    why = sqlite3_errmsg(db_);
    return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Trouble;
  }
  return OpenResult::Ok;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Load(std::string& why) {
  if (!db_) return OpenResult::Trouble;
  sqlite3_stmt* q = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, ival, fval, sval FROM prefs", -1, &q, nullptr);
  if (rc != SQLITE_OK) {
    why = sqlite3_errmsg(db_);
    return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Trouble;
  }
  // Drops what an earlier, partly finished load left behind, so that after a recovery memory
  // matches the new file.
  ClearMemory();
  refused_.clear();
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    std::string key = Text(q, 0);
    Value v;
    std::string bad;
    if (!IsValidUtf8(key)) bad = "the key is not valid UTF-8";
    else if (RowValue(q, 1, v, bad)) {
      LoadValue(key, std::move(v));
      continue;
    }
    // An empty reason marks a kind RowValue does not know; such a row is skipped without being
    // counted as refused.
    if (bad.empty()) continue;
    // Refused, not changed: the row stays on disk until the game writes that key again.
    refused_.push_back("\"" + key + "\": " + bad);
    std::fprintf(stderr, "wallward: preference store %s: value of %s; the default is used\n", path_.c_str(),
                 refused_.back().c_str());
  }
  if (rc != SQLITE_DONE) why = sqlite3_errmsg(db_);
  sqlite3_finalize(q);
  if (rc == SQLITE_DONE) return OpenResult::Ok;
  return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Trouble;
}

// Collects readable rows through its own read-only connection, without the integrity check that
// Open would fail on. Rows found before reading gives up are still returned.
void SqlitePreferenceStore::Salvage(std::vector<std::pair<std::string, Value>>& rows) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return;
  }
  sqlite3_stmt* q = nullptr;
  // Going by rowid lets reading restart at any point in the table. The key comes last so that kind
  // sits at column 1, where RowValue is told to start, as in Load.
  if (sqlite3_prepare_v2(db, "SELECT rowid, kind, ival, fval, sval, key FROM prefs WHERE rowid > ?1 ORDER BY rowid", -1,
                         &q, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return;
  }
  std::set<std::string> seen;
  // Reads rows in rowid order from `after`; answers whether the first step worked, and
  // moves `after` past every row read.
  auto readFrom = [&](sqlite3_int64& after) {
    // A statement that has been stepped must be reset before it accepts a new binding.
    sqlite3_reset(q);
    sqlite3_bind_int64(q, 1, after);
    int rc, n = 0;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
      ++n;
      after = sqlite3_column_int64(q, 0);
      std::string key = Text(q, 5), bad;
      Value v;
      // A key is marked as seen only once its value was accepted, so an unreadable row does not
      // block a later good one with the same key.
      if (IsValidUtf8(key) && RowValue(q, 1, v, bad) && seen.insert(key).second) rows.emplace_back(key, std::move(v));
    }
    return std::make_pair(n > 0 || rc == SQLITE_DONE, rc == SQLITE_DONE);
  };
  // Past a damaged page: jump ahead in growing steps until reading works again, then
  // narrow the jump so that few readable rows after the damage are skipped.
  sqlite3_int64 after = INT64_MIN;
  for (int rounds = 0; rounds < 10000; ++rounds) {
    auto [worked, done] = readFrom(after);
    if (done) break;
    if (worked) continue;
    // With base 100 and readable rows resuming after 106, probes 101, 102 and 104 fail and 108
    // works. The search then narrows 104..108 by halves and restarts at 106. If no row was read
    // yet, counting starts from 0.
    sqlite3_int64 base = after == INT64_MIN ? 0 : after, step = 1, found = -1;
    while (step < (sqlite3_int64(1) << 40)) {
      // readFrom moves its argument past the rows it reads, so the probe is a copy and found is
      // computed from base again.
      sqlite3_int64 probe = base + step;
      if (readFrom(probe).first) {
        found = base + step;
        break;
      }
      step *= 2;
    }
    if (found < 0) break;
    sqlite3_int64 lo = base + step / 2, hi = found;  // reading fails from lo, works from hi
    while (hi - lo > 1) {
      sqlite3_int64 mid = lo + (hi - lo) / 2, probe = mid;
      if (readFrom(probe).first) hi = mid;
      else lo = mid;
    }
    after = hi;
    // readFrom(hi) above already took the rows after hi; take them again from hi (duplicates
    // are skipped by key).
  }
  sqlite3_finalize(q);
  sqlite3_close(db);
}

bool SqlitePreferenceStore::MoveAside(std::string& why) {
  Close();
  std::error_code ec;
  // The link itself is examined here, unlike in the constructor: renaming a link would move the
  // link and leave the damaged file where it is.
  if (!fs::is_regular_file(fs::symlink_status(path_, ec))) {
    why = "not a regular file";
    return false;
  }
  std::string target;
  // Takes the first free number, so with .corrupt-1 present the file becomes .corrupt-2 and
  // earlier copies survive.
  for (int n = 1;; ++n) {
    target = path_ + ".corrupt-" + std::to_string(n);
    if (!fs::exists(fs::symlink_status(target, ec))) break;
  }
  fs::rename(path_, target, ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  // The log files must leave with their database, or SQLite could pair them with the new one.
  // Adding the suffix after the new name keeps them matched to the moved file.
  for (const char* suffix : {"-wal", "-shm"})
    if (fs::is_regular_file(fs::symlink_status(path_ + suffix, ec))) fs::rename(path_ + suffix, target + suffix, ec);
  movedAside_ = target;
  return true;
}

// Writes the whole queue or nothing. BEGIN IMMEDIATE takes the write lock up front, so a competing
// writer shows before any row is changed.
bool SqlitePreferenceStore::WritePending() {
  std::string why;
  int rc = Exec(db_, "BEGIN IMMEDIATE", &why);
  bool ok = rc == SQLITE_OK;
  // The clear runs before the queued rows; afterwards it would delete them too.
  if (ok && pendingClear()) {
    ok = sqlite3_step(impl_->clear) == SQLITE_DONE;
    sqlite3_reset(impl_->clear);
  }
  for (auto& [key, value] : pending()) {
    if (!ok) break;
    // An entry without a value means the key was removed.
    sqlite3_stmt* s = value ? impl_->put : impl_->del;
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (value) {
      // One value column is filled and the others are NULL: the int 5 is stored as kind 0, ival 5,
      // fval NULL, sval NULL.
      if (auto* i = std::get_if<int>(&*value)) {
        sqlite3_bind_int(s, 2, kInt);
        sqlite3_bind_int64(s, 3, *i);
        sqlite3_bind_null(s, 4);
        sqlite3_bind_null(s, 5);
      } else if (auto* f = std::get_if<float>(&*value)) {
        sqlite3_bind_int(s, 2, kFloat);
        sqlite3_bind_null(s, 3);
        sqlite3_bind_double(s, 4, double(*f));
        sqlite3_bind_null(s, 5);
      } else {
        auto& t = std::get<std::string>(*value);
        sqlite3_bind_int(s, 2, kText);
        sqlite3_bind_null(s, 3);
        sqlite3_bind_null(s, 4);
        sqlite3_bind_text(s, 5, t.data(), int(t.size()), SQLITE_TRANSIENT);
      }
    }
    ok = sqlite3_step(s) == SQLITE_DONE;
    // The same statement serves the next key, and it takes new bindings only after a reset.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
  if (ok) ok = Exec(db_, "COMMIT", &why) == SQLITE_OK;
  if (!ok) {
    // Exec fills why when BEGIN or COMMIT fails; a failed step leaves it empty, so the connection
    // is asked. This must precede ROLLBACK, which replaces the connection's message.
    lastError_ = why.empty() ? sqlite3_errmsg(db_) : why;
    // SQLite ends the transaction itself on some errors, and a failed BEGIN never started one. One
    // left open would make the next BEGIN fail.
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
  }
  return ok;
}

void SqlitePreferenceStore::Commit() {
  if (!hasPendingWrites()) return;
  // Without the store's old values in memory a write could only overwrite them: wait.
  if (!db_ || !loaded_) return;
  // Opened from a place that takes no writes: the player was told at start; the session keeps them.
  if (readOnly_) return;
  auto now = std::chrono::steady_clock::now();
  if (saveFailing_ && now < retryAfter_) return;
  if (WritePending()) {
    ClearPending();
    if (saveFailing_) {
      saveFailing_ = false;
      sqlite3_busy_timeout(db_, busyTimeoutMs_);
      Report("progress is being saved again");
    }
    return;
  }
  // The writes stay pending. Retries neither stall the frames nor repeat the message.
  retryAfter_ = now + std::chrono::milliseconds(int(retryInterval_ * 1000));
  if (!saveFailing_) {
    saveFailing_ = true;
    sqlite3_busy_timeout(db_, 0);
    Report("progress cannot be saved right now (" + lastError_ + "); the game keeps what you earned and keeps trying");
  }
}

void SqlitePreferenceStore::Flush() {
  retryAfter_ = {};
  Commit();
  // A commit in WAL mode with synchronous=NORMAL survives the process being killed but not
  // a power cut; a checkpoint syncs the log and copies it into the file.
  if (db_ && !saveFailing_ && !readOnly_)
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

StoreLock::StoreLock(const std::string& storePath) {
  // Locking a file beside the store keeps the lock valid when MoveAside renames the database.
  // O_CLOEXEC keeps programs started from here from inheriting the descriptor and holding the
  // lock.
  fd_ = ::open((storePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // No lock file can be made where the store is (a read-only place): nothing to guard.
  if (fd_ < 0) return;
  inUseElsewhere_ = ::flock(fd_, LOCK_EX | LOCK_NB) != 0;
}

StoreLock::~StoreLock() {
  // Closing the descriptor releases the lock. The lock file stays on disk, which is harmless
  // because only a held lock counts, not the file's presence.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace ww
