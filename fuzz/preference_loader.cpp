// Any bytes as the preference store file: opened (checked, salvaged or set aside),
// read, written once and closed, as a start of the game would.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sqlite_preferences.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = [] {
    // Memory-backed when the machine has it: the store syncs its file on every commit.
    std::error_code e;
    fs::path base = fs::is_directory("/dev/shm", e) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("wallward-fuzz-store-" + std::to_string(getpid()));
    fs::create_directories(d);
    std::atexit([] { std::error_code ec; fs::remove_all(dir, ec); });
    return d;
  }();
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
  const std::string path = (dir / "preferences.db").string();
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  {
    ww::SqlitePreferenceStore store(path);
    long sum = 0;
    for (auto& [key, value] : store.values()) sum += long(key.size()) + long(value.index());
    store.SetInt("Coins", int(sum));
    store.SetString("Name", "fuzz");
    store.Commit();
  }
  return 0;
}
