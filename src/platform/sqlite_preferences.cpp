#include "platform/sqlite_preferences.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace ww {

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
enum Kind { kInt = 0, kFloat = 1, kText = 2 };

bool Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    std::fprintf(stderr, "wallward: preference store: %s\n", err ? err : sqlite3_errstr(rc));
    sqlite3_free(err);
    return false;
  }
  return true;
}
}  // namespace

std::string SqlitePreferenceStore::DefaultPath() {
  if (const char* s = std::getenv("WALLWARD_STORE"); s && *s) return s;
  fs::path dir;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) dir = fs::path(x) / "wallward";
  else if (const char* h = std::getenv("HOME"); h && *h) dir = fs::path(h) / ".local/share/wallward";
  else dir = fs::current_path() / ".wallward";
  return (dir / "preferences.db").string();
}

SqlitePreferenceStore::SqlitePreferenceStore(const std::string& path) : path_(path), impl_(std::make_unique<Impl>()) {
  std::error_code ec;
  fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (Open() && Load()) return;
  // Unreadable: keep the old file for the player, start afresh.
  MoveAside();
  if (!Open() || !Load()) {
    std::fprintf(stderr, "wallward: preference store %s cannot be created; progress will not be saved\n",
                 path_.c_str());
    impl_->Finalize();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  Commit();
  impl_->Finalize();
  if (db_) sqlite3_close(db_);
}

bool SqlitePreferenceStore::Open() {
  impl_->Finalize();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return false;
  sqlite3_busy_timeout(db_, 2000);
  // quick_check reads every page: a damaged file fails here, not halfway through play.
  sqlite3_stmt* check = nullptr;
  bool healthy = false;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
      sqlite3_step(check) == SQLITE_ROW) {
    const unsigned char* r = sqlite3_column_text(check, 0);
    healthy = r && std::string(reinterpret_cast<const char*>(r)) == "ok";
  }
  sqlite3_finalize(check);
  if (!healthy) return false;
  if (!Exec(db_, "PRAGMA journal_mode=WAL") || !Exec(db_, "PRAGMA synchronous=NORMAL") ||
      !Exec(db_,
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
            "ival INTEGER, fval REAL, sval TEXT)"))
    return false;
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, ival, fval, sval) VALUES (?1, ?2, ?3, ?4, ?5)",
                         -1, &impl_->put, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &impl_->del, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &impl_->clear, nullptr) != SQLITE_OK)
    return false;
  return true;
}

bool SqlitePreferenceStore::Load() {
  if (!db_) return false;
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, ival, fval, sval FROM prefs", -1, &q, nullptr) != SQLITE_OK)
    return false;
  ClearMemory();
  int rc;
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(q, 0);
    if (!k) continue;
    std::string key(reinterpret_cast<const char*>(k), size_t(sqlite3_column_bytes(q, 0)));
    switch (sqlite3_column_int(q, 1)) {
      case kInt: LoadValue(key, int(sqlite3_column_int64(q, 2))); break;
      case kFloat: LoadValue(key, float(sqlite3_column_double(q, 3))); break;
      case kText: {
        const unsigned char* s = sqlite3_column_text(q, 4);
        LoadValue(key, std::string(s ? reinterpret_cast<const char*>(s) : "", size_t(sqlite3_column_bytes(q, 4))));
        break;
      }
      default: break;  // a kind from a newer version: leave it on disk untouched
    }
  }
  sqlite3_finalize(q);
  return rc == SQLITE_DONE;
}

void SqlitePreferenceStore::MoveAside() {
  impl_->Finalize();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  std::error_code ec;
  if (!fs::exists(path_, ec)) return;
  std::string target;
  for (int n = 1;; ++n) {
    target = path_ + ".corrupt-" + std::to_string(n);
    if (!fs::exists(target, ec)) break;
  }
  fs::rename(path_, target, ec);
  for (const char* suffix : {"-wal", "-shm"})
    if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, target + suffix, ec);
  movedAside_ = target;
  std::fprintf(stderr, "wallward: the preference store %s could not be read; it was moved to %s and a new one started\n",
               path_.c_str(), target.c_str());
}

void SqlitePreferenceStore::Commit() {
  if (!hasPendingWrites()) return;
  bool cleared = false;
  auto writes = TakePending(cleared);
  if (!db_) return;
  if (!Exec(db_, "BEGIN IMMEDIATE")) return;
  bool ok = true;
  if (cleared) {
    ok = sqlite3_step(impl_->clear) == SQLITE_DONE;
    sqlite3_reset(impl_->clear);
  }
  for (auto& w : writes) {
    if (!ok) break;
    sqlite3_stmt* s = w.value ? impl_->put : impl_->del;
    sqlite3_bind_text(s, 1, w.key.data(), int(w.key.size()), SQLITE_TRANSIENT);
    if (w.value) {
      if (auto* i = std::get_if<int>(&*w.value)) {
        sqlite3_bind_int(s, 2, kInt);
        sqlite3_bind_int64(s, 3, *i);
        sqlite3_bind_null(s, 4);
        sqlite3_bind_null(s, 5);
      } else if (auto* f = std::get_if<float>(&*w.value)) {
        sqlite3_bind_int(s, 2, kFloat);
        sqlite3_bind_null(s, 3);
        sqlite3_bind_double(s, 4, double(*f));
        sqlite3_bind_null(s, 5);
      } else {
        auto& t = std::get<std::string>(*w.value);
        sqlite3_bind_int(s, 2, kText);
        sqlite3_bind_null(s, 3);
        sqlite3_bind_null(s, 4);
        sqlite3_bind_text(s, 5, t.data(), int(t.size()), SQLITE_TRANSIENT);
      }
    }
    ok = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
  if (!ok || !Exec(db_, "COMMIT")) {
    std::fprintf(stderr, "wallward: preference store write failed: %s\n", sqlite3_errmsg(db_));
    Exec(db_, "ROLLBACK");
  }
}

}  // namespace ww
