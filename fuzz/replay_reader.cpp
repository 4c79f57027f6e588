// A replay file as --replay reads it, then its starting store applied as playback does.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/preferences.h"
#include "platform/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  ww::Recording rec;
  std::string error;
  if (!ww::Recording::Parse(in, rec, error)) return 0;
  ww::MemoryPreferenceStore store;
  ww::ApplyRecordedPrefs(store, rec.prefs);
  store.Commit();
  return 0;
}
