// A SQLite file layer for tests that makes the machine misbehave on purpose: a place that can
// only be read (as a read-only mount or card would be, which a test running as root cannot get
// from file modes), or a disk with no room left. Installed as the default for its lifetime.
#pragma once

#include <sqlite3.h>

#include <cstring>

namespace testsupport {

class FaultySqliteVfs {
 public:
  enum class Fault { ReadOnlyPlace, DiskFull };

  explicit FaultySqliteVfs(Fault fault) {
    fault_ = fault;
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "ww-faulty";
    vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &Open;
    vfs_.xDelete = &Delete;
    vfs_.pNext = nullptr;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultySqliteVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  FaultySqliteVfs(const FaultySqliteVfs&) = delete;
  FaultySqliteVfs& operator=(const FaultySqliteVfs&) = delete;

  // Writes the layer refused, so a test can tell that the fault was met.
  static int refusedWrites() { return refused_; }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };

  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  static int Refuse() {
    ++refused_;
    return fault_ == Fault::DiskFull ? SQLITE_FULL : SQLITE_READONLY;
  }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<File*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->base.pMethods = nullptr;
    if (fault_ == Fault::ReadOnlyPlace && (flags & SQLITE_OPEN_READWRITE)) {
      // As the operating system does for a read-only place: no new file, and a file that
      // exists opens for reading only.
      if (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) return (++refused_, SQLITE_CANTOPEN);
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int rc = real_->xOpen(real_, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    methods_ = *f->real->pMethods;
    methods_.xClose = &Close;
    methods_.xRead = [](sqlite3_file* x, void* b, int n, sqlite3_int64 o) {
      return Real(x)->pMethods->xRead(Real(x), b, n, o);
    };
    methods_.xWrite = [](sqlite3_file*, const void*, int, sqlite3_int64) { return Refuse(); };
    methods_.xTruncate = [](sqlite3_file*, sqlite3_int64) { return Refuse(); };
    methods_.xSync = [](sqlite3_file* x, int fl) { return Real(x)->pMethods->xSync(Real(x), fl); };
    methods_.xFileSize = [](sqlite3_file* x, sqlite3_int64* s) { return Real(x)->pMethods->xFileSize(Real(x), s); };
    methods_.xLock = [](sqlite3_file* x, int l) { return Real(x)->pMethods->xLock(Real(x), l); };
    methods_.xUnlock = [](sqlite3_file* x, int l) { return Real(x)->pMethods->xUnlock(Real(x), l); };
    methods_.xCheckReservedLock = [](sqlite3_file* x, int* r) {
      return Real(x)->pMethods->xCheckReservedLock(Real(x), r);
    };
    methods_.xFileControl = [](sqlite3_file* x, int op, void* a) {
      return Real(x)->pMethods->xFileControl(Real(x), op, a);
    };
    methods_.xSectorSize = [](sqlite3_file* x) { return Real(x)->pMethods->xSectorSize(Real(x)); };
    methods_.xDeviceCharacteristics = [](sqlite3_file* x) {
      return Real(x)->pMethods->xDeviceCharacteristics(Real(x));
    };
    methods_.xShmMap = [](sqlite3_file* x, int p, int s, int e, void volatile** m) {
      return Real(x)->pMethods->xShmMap(Real(x), p, s, e, m);
    };
    methods_.xShmLock = [](sqlite3_file* x, int o, int n, int fl) {
      return Real(x)->pMethods->xShmLock(Real(x), o, n, fl);
    };
    methods_.xShmBarrier = [](sqlite3_file* x) { Real(x)->pMethods->xShmBarrier(Real(x)); };
    methods_.xShmUnmap = [](sqlite3_file* x, int d) { return Real(x)->pMethods->xShmUnmap(Real(x), d); };
    // Memory-mapped pages would bypass the refused writes' reads; keep every read on xRead.
    methods_.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** p) {
      *p = nullptr;
      return SQLITE_OK;
    };
    methods_.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
    f->base.pMethods = &methods_;
    return SQLITE_OK;
  }
  static int Close(sqlite3_file* x) { return Real(x)->pMethods->xClose(Real(x)); }
  static int Delete(sqlite3_vfs*, const char* name, int sync) {
    if (fault_ == Fault::ReadOnlyPlace) return Refuse();
    return real_->xDelete(real_, name, sync);  // a full disk still lets files go
  }

  static inline Fault fault_ = Fault::DiskFull;
  static inline sqlite3_vfs* real_ = nullptr;
  static inline sqlite3_io_methods methods_{};
  static inline int refused_ = 0;
  sqlite3_vfs vfs_{};
};

}  // namespace testsupport
