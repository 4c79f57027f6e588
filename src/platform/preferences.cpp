#include "platform/preferences.h"

namespace ww {

int PreferenceStore::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return def;
}

float PreferenceStore::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return def;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

void PreferenceStore::Put(const std::string& key, Value v) {
  values_[key] = v;
  pending_.push_back({key, std::move(v)});
}

void PreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) pending_.push_back({key, std::nullopt});
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  pending_.clear();
  cleared_ = true;
}

std::vector<PreferenceStore::PendingWrite> PreferenceStore::TakePending(bool& cleared) {
  cleared = cleared_;
  cleared_ = false;
  std::vector<PendingWrite> out;
  out.swap(pending_);
  return out;
}

}  // namespace ww
