#pragma once
// The persistent key-value store. Reads come from memory (enemies poll keys every
// frame); writes are visible at once and reach disk when the frame commits.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace ww {

class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;
  virtual ~PreferenceStore() = default;

  // A read of the wrong type answers the default, as for an absent key.
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int v) { Put(key, v); }
  void SetFloat(const std::string& key, float v) { Put(key, v); }
  void SetString(const std::string& key, const std::string& v) { Put(key, v); }
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();
  const std::unordered_map<std::string, Value>& values() const { return values_; }

  // Writes everything changed since the last commit in one transaction.
  virtual void Commit() {}
  bool hasPendingWrites() const { return !pending_.empty() || cleared_; }

 protected:
  struct PendingWrite {
    std::string key;
    std::optional<Value> value;  // none: delete
  };
  void Put(const std::string& key, Value v);
  // Backends take the pending writes when they commit.
  std::vector<PendingWrite> TakePending(bool& cleared);
  void LoadValue(const std::string& key, Value v) { values_[key] = std::move(v); }
  void ClearMemory() { values_.clear(); }

 private:
  std::unordered_map<std::string, Value> values_;
  std::vector<PendingWrite> pending_;
  bool cleared_ = false;
};

// Keeps values for the life of the process only (tests, scratch runs).
class MemoryPreferenceStore : public PreferenceStore {
 public:
  void Commit() override {
    bool c;
    TakePending(c);
  }
};

}  // namespace ww
