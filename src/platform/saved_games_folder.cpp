// Saved games as files in one local folder. A file-syncing tool may carry the folder
// between machines and leave its conflict copies beside the file ("SaveWallward
// (conflicted copy).wwsave" and the like); a read weighs every copy by the rule.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/saved_games.h"

namespace ww {

namespace {

namespace fs = std::filesystem;

constexpr char kExtension[] = ".wwsave";

// FNV-1a over the stored bytes: the version tag of a file.
std::string ContentTag(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

bool ReadWhole(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return !in.bad();
}

// Holds an exclusive lock on the folder's lock file for one name while alive, so
// two game processes on one machine never interleave a check and a rename.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& file) {
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Writes `bytes` to `target` so that a crash, a kill or a full disk leaves either
// the old file or the new one, never a mix: a temporary file in the same folder,
// flushed to disk, renamed over the target, then the folder flushed.
bool WriteAtomically(const fs::path& target, const std::string& bytes) {
  std::random_device rd;
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".tmp-%d-%08x", static_cast<int>(::getpid()), rd());
  fs::path tmp = target.parent_path() / ("." + target.filename().string() + suffix);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

class FolderSavedGames : public SavedGameBackend {
 public:
  explicit FolderSavedGames(std::string folder) : folder_(std::move(folder)) {}
  const char* kind() const override { return "folder"; }
  std::string where() const override { return folder_; }

  SavedGameStatus SignIn(const SavedGameCredentials*) override {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec || !fs::is_directory(folder_)) return SavedGameStatus::StorageError;
    // A probe file proves the folder can be written before any progress depends on it.
    fs::path probe = fs::path(folder_) / ".write-probe";
    if (!WriteAtomically(probe, "ok")) return SavedGameStatus::StorageError;
    fs::remove(probe, ec);
    return SavedGameStatus::Success;
  }

  SavedGameStatus Read(const std::string& name, SavedGameConflictRule rule, SavedGameCopy& out) override {
    out = SavedGameCopy{};
    fs::path main = File(name);
    std::string bytes;
    bool mainExists = fs::exists(main);
    if (mainExists) {
      if (!ReadWhole(main, bytes)) return SavedGameStatus::StorageError;
      auto copy = DecodeSavedGameFile(bytes);
      if (!copy) return SavedGameStatus::BadData;
      out = *copy;
    }
    // Conflict copies: same name, same extension, something in between.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
      std::string file = entry.path().filename().string();
      if (file == main.filename().string() || file.rfind(name, 0) != 0) continue;
      if (file.size() < name.size() + sizeof kExtension - 1 ||
          file.compare(file.size() - (sizeof kExtension - 1), std::string::npos, kExtension) != 0)
        continue;
      std::string other;
      if (!ReadWhole(entry.path(), other)) continue;
      auto copy = DecodeSavedGameFile(other);
      if (!copy) continue;  // a damaged copy never beats a sound one
      if (!out.exists || SavedGameWins(copy->metadata, out.metadata, rule)) out = *copy;
    }
    // The tag is the main file's: a commit replaces the main file, whichever copy won.
    out.revision = mainExists ? ContentTag(bytes) : std::string();
    if (!out.exists) out.revision.clear();
    return SavedGameStatus::Success;
  }

  SavedGameStatus Write(const std::string& name, const SavedGameCopy& copy, const std::string& expectedRevision,
                        std::string& newRevision) override {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    FolderLock lock(fs::path(folder_) / ("." + name + ".lock"));
    if (!lock.ok()) return SavedGameStatus::StorageError;
    fs::path main = File(name);
    std::string current;
    std::string currentTag;
    if (fs::exists(main)) {
      if (!ReadWhole(main, current)) return SavedGameStatus::StorageError;
      currentTag = ContentTag(current);
    }
    if (currentTag != expectedRevision) return SavedGameStatus::Conflict;
    std::string bytes = EncodeSavedGameFile(name, copy);
    if (!WriteAtomically(main, bytes)) return SavedGameStatus::StorageError;
    newRevision = ContentTag(bytes);
    return SavedGameStatus::Success;
  }

 private:
  fs::path File(const std::string& name) const { return fs::path(folder_) / (name + kExtension); }
  std::string folder_;
};

}  // namespace

std::unique_ptr<SavedGameBackend> MakeFolderSavedGames(std::string folder) {
  return std::make_unique<FolderSavedGames>(std::move(folder));
}

}  // namespace ww
