#pragma once
// The preference store on SQLite: one table, bound parameters only, WAL journal.
// Every value is held in memory; Commit writes the frame's changes in one transaction.
#include <memory>
#include <string>

#include "platform/preferences.h"

struct sqlite3;

namespace ww {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  // Opens (or creates) the store at `path`. A file that cannot be read as a store
  // is moved aside (path + ".corrupt-N") with a message and a fresh store is made.
  explicit SqlitePreferenceStore(const std::string& path);
  ~SqlitePreferenceStore() override;
  void Commit() override;

  const std::string& path() const { return path_; }
  // Where an unreadable store was moved, if that happened at open.
  const std::string& movedAsideTo() const { return movedAside_; }
  bool ok() const { return db_ != nullptr; }

  // The user's data directory store: $WALLWARD_STORE, else $XDG_DATA_HOME/wallward,
  // else ~/.local/share/wallward, file "preferences.db".
  static std::string DefaultPath();

 private:
  struct Impl;
  bool Open();
  bool Load();
  void MoveAside();
  std::string path_;
  std::string movedAside_;
  ::sqlite3* db_ = nullptr;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ww
