#pragma once
// The persistent key-value store. Reads come from memory (enemies poll keys every
// frame); writes are visible at once and reach disk when the frame commits.
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace ww {

class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;
  // Reads take the key as a view: the game's keys are literals, read by every enemy every
  // frame, and making a string of each (some are too long to stay off the heap) cost more
  // than the lookup. Same hash as std::hash<std::string>, so the map's order is unchanged.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
  virtual ~PreferenceStore() = default;

  // A read of the wrong type answers the default, as for an absent key.
  int GetInt(std::string_view key, int def = 0) const {
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : def;
  }
  float GetFloat(std::string_view key, float def = 0) const;
  std::string GetString(std::string_view key, const std::string& def = "") const;
  void SetInt(const std::string& key, int v) { Put(key, v); }
  void SetFloat(const std::string& key, float v) { Put(key, v); }
  // A text that is not valid UTF-8 is refused (false) and the old value stays.
  bool SetString(const std::string& key, const std::string& v);
  bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
  void DeleteKey(const std::string& key);
  void DeleteAll();
  const Values& values() const { return values_; }

  // Writes everything changed since the last commit in one transaction. A commit that
  // fails keeps the changes pending, so the next one writes them.
  virtual void Commit() {}
  // Commits now, even while a failed commit waits for its retry, and makes what is on disk
  // survive a power cut as well: the app is going where it may be ended unseen.
  virtual void Flush() { Commit(); }
  bool hasPendingWrites() const { return !pending_.empty() || cleared_; }
  // What the player should be told about the store (it cannot be saved, it was repaired),
  // in words; empty while all is well. Taken once by whoever shows it.
  const std::string& notice() const { return notice_; }
  std::string TakeNotice() { return std::exchange(notice_, std::string()); }

 protected:
  // The latest change of each key since the last commit; none: deleted.
  using PendingWrites = std::map<std::string, std::optional<Value>>;
  void Put(const std::string& key, Value v);
  const PendingWrites& pending() const { return pending_; }
  bool pendingClear() const { return cleared_; }
  // Backends forget the pending writes once they are on disk.
  void ClearPending() {
    pending_.clear();
    cleared_ = false;
  }
  void LoadValue(const std::string& key, Value v) {
    values_[key] = std::move(v);
    Changed();
  }
  void ClearMemory() {
    values_.clear();
    Changed();
  }
  void SetNotice(std::string text) { notice_ = std::move(text); }

 private:
  // The value of a key, or null. The same few keys are read by every enemy every frame and
  // written seldom: the last answers are kept (by the key's text, in a slot picked by
  // where the text lies) until the next change of any value. A store is used by one
  // thread at a time, as everything else in an engine.
  const Value* Find(std::string_view key) const {
    const Remembered& r = remembered_.slot[(reinterpret_cast<uintptr_t>(key.data()) >> 3) % kRemembered];
    if (r.generation == generation_ && r.key.size() == key.size() &&
        (key.empty() || std::memcmp(r.key.data(), key.data(), key.size()) == 0))
      return r.value;
    return FindAndKeep(key);
  }
  const Value* FindAndKeep(std::string_view key) const;
  void Changed() { ++generation_; }
  struct Remembered {
    std::string key;
    uint64_t generation = 0;  // of the store when kept; 0: nothing kept
    const Value* value = nullptr;
  };
  static constexpr size_t kRemembered = 32;
  // A copy of a store starts with nothing kept: the answers point into the original.
  struct RememberedSlots {
    Remembered slot[kRemembered];
    RememberedSlots() = default;
    RememberedSlots(const RememberedSlots&) {}
    RememberedSlots& operator=(const RememberedSlots&) {
      for (Remembered& r : slot) r.generation = 0;
      return *this;
    }
  };
  mutable RememberedSlots remembered_;
  uint64_t generation_ = 1;

  Values values_;
  PendingWrites pending_;
  bool cleared_ = false;
  std::string notice_;
};

// Keeps values for the life of the process only (tests, scratch runs).
class MemoryPreferenceStore : public PreferenceStore {
 public:
  void Commit() override { ClearPending(); }
};

// True when `text` is well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool IsValidUtf8(const std::string& text);

}  // namespace ww
