#pragma once
// The preference store on SQLite: one table, bound parameters only, WAL journal.
// Every value is held in memory; Commit writes the frame's changes in one transaction.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/preferences.h"

struct sqlite3;

namespace ww {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  // Opens (or creates) the store at `path`.
  // - A file that SQLite finds damaged or not a database is moved aside (path + ".corrupt-N",
  //   with its -wal and -shm) after every readable row was copied into a fresh store.
  // - A store that is busy, locked, on a full disk or read-only is read as it is, never moved;
  //   writes stay pending and are retried at each commit.
  // - A path that is not a regular file is refused: nothing is read or written there.
  // What went wrong is in notice(), in words for the player.
  explicit SqlitePreferenceStore(const std::string& path, int busyTimeoutMs = 2000);
  ~SqlitePreferenceStore() override;
  void Commit() override;
  void Flush() override;

  const std::string& path() const { return path_; }
  // Where an unreadable store was moved, if that happened at open.
  const std::string& movedAsideTo() const { return movedAside_; }
  // Rows copied out of a damaged store into the fresh one.
  int salvagedRows() const { return salvaged_; }
  // False when nothing can be written (refused path, a store that could not be opened).
  bool ok() const { return db_ != nullptr; }
  // The last commit failed; its writes are still pending.
  bool saveFailing() const { return saveFailing_; }
  // Values on disk that could not be taken (out of range, not UTF-8), one line each.
  const std::vector<std::string>& refusedValues() const { return refused_; }

  // The user's data directory store: $WALLWARD_STORE, else $XDG_DATA_HOME/wallward,
  // else ~/.local/share/wallward, file "preferences.db".
  static std::string DefaultPath();

 private:
  struct Impl;
  enum class OpenResult { Ok, Corrupt, Trouble };
  OpenResult Open(bool readOnly, std::string& why, bool immutable = false);
  OpenResult Load(std::string& why);
  void Close();
  bool MoveAside(std::string& why);
  void Salvage(std::vector<std::pair<std::string, Value>>& rows);
  bool WritePending();
  void Report(const std::string& text);

 public:
  // Seconds between retries of a failed commit (tests set 0).
  void SetRetryInterval(double seconds) { retryInterval_ = seconds; }

 private:
  std::string path_;
  std::string movedAside_;
  int busyTimeoutMs_;
  int salvaged_ = 0;
  bool readOnly_ = false;
  bool loaded_ = false;
  bool saveFailing_ = false;
  std::vector<std::string> refused_;
  std::string lastError_;
  double retryInterval_ = 2;
  std::chrono::steady_clock::time_point retryAfter_{};
  ::sqlite3* db_ = nullptr;
  std::unique_ptr<Impl> impl_;
};

// One game per store: held while the process runs. A second holder is refused.
class StoreLock {
 public:
  explicit StoreLock(const std::string& storePath);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  // Another process holds the lock.
  bool inUseElsewhere() const { return inUseElsewhere_; }

 private:
  int fd_ = -1;
  bool inUseElsewhere_ = false;
};

}  // namespace ww
