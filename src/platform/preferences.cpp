/*
 * Holds the preferences in memory and notes each change for a later commit. A read goes through
 * Find, which falls back to FindAndKeep when its slot holds no current answer. Put, DeleteKey and
 * DeleteAll change values_ and pending_ together, then call Changed so that kept answers go stale.
 */
#include "platform/preferences.h"

#include <cstdint>

namespace ww {

const PreferenceStore::Value* PreferenceStore::FindAndKeep(std::string_view key) const {
  // A literal keeps its address, so it returns to the same slot; a key whose text lies 256 bytes
  // further on shares that slot and replaces the answer.
  Remembered& r = remembered_.slot[(reinterpret_cast<uintptr_t>(key.data()) >> 3) % kRemembered];
  auto it = values_.find(key);
  r.key.assign(key);
  r.generation = generation_;
  // Absence is kept too, as null, so polling a missing key also skips the map.
  r.value = it == values_.end() ? nullptr : &it->second;
  return r.value;
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
  const Value* found = Find(key);
  if (!found) return def;
  if (auto* v = std::get_if<float>(found)) return *v;
  return def;
}

std::string PreferenceStore::GetString(std::string_view key, const std::string& def) const {
  const Value* found = Find(key);
  if (!found) return def;
  if (auto* v = std::get_if<std::string>(found)) return *v;
  return def;
}

void PreferenceStore::Put(const std::string& key, Value v) {
  values_[key] = v;
  pending_[key] = std::move(v);
  Changed();
}

bool PreferenceStore::SetString(const std::string& key, const std::string& v) {
  if (!IsValidUtf8(v) || !IsValidUtf8(key)) return false;
  Put(key, v);
  return true;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) {
    pending_[key] = std::nullopt;
    Changed();
  }
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  // Earlier writes are moot once all is cleared, so pending_ then holds only changes made after
  // the clear.
  pending_.clear();
  cleared_ = true;
  Changed();
}

bool IsValidUtf8(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size(), i = 0;
  while (i < n) {
    unsigned c = p[i];
    size_t len;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    static constexpr uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms by length: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach.
    if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

}  // namespace ww
