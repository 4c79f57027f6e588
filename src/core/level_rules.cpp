/*
 * Turns a JSON file of level records into the rules that apply to one level. LoadLevelRules checks
 * the file and fills a LevelRuleBook, Resolve lays the matching records over the defaults, and
 * RulesOfLevel caches the result by path and level. The setter table in Fields serves both steps:
 * loading tries each value on a scratch object, and resolving applies it for real. Books and
 * results stay in one process-wide store behind a mutex, so a file edited after its first use is
 * not read again.
 */
#include "core/level_rules.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>

#include "platform/engine.h"

namespace wallward {

namespace {

using Setter = std::function<void(LevelRules&, const ww::Json&)>;

// The member's type picks the codec at compile time, so a plain field needs just one line in the
// table below.
template <typename T>
Setter Into(T LevelRules::*member) {
  return [member](LevelRules& r, const ww::Json& j) { ww::FieldCodec<T>::Load(r.*member, j, nullptr); };
}

// Keys are the field names as written in the file. LoadLevelRules refuses any name not listed
// here, and Resolve relies on that when it looks names up with at().
const std::map<std::string, Setter>& Fields() {
  static const std::map<std::string, Setter> fields{
      {"kind", Into(&LevelRules::kind)},
      {"maxCoin", Into(&LevelRules::maxCoin)},
      {"maxCoinFirstWinKey", Into(&LevelRules::maxCoinFirstWinKey)},
      {"boughtSpecials", Into(&LevelRules::boughtSpecials)},
      {"weaponsOff",
       [](LevelRules& r, const ww::Json& j) {
         ww::FieldCodec<std::vector<int>>::Load(r.weaponsOff, j, nullptr);
         // Slots 0 and 3 pass; -1 or 4 rejects the field.
         for (int w : r.weaponsOff)
           if (w < 0 || w > 3) throw ww::DataError("weapon slot " + std::to_string(w) + " is outside 0-3");
       }},
      {"noAttack", Into(&LevelRules::noAttack)},
      {"isGetCoin50", Into(&LevelRules::isGetCoin50)},
      {"challenge", Into(&LevelRules::challenge)},
      {"historyMode", Into(&LevelRules::historyMode)},
      {"epic", Into(&LevelRules::epic)},
      {"legendary", Into(&LevelRules::legendary)},
      {"levelFlag", Into(&LevelRules::levelFlag)},
      {"lifeStealX", Into(&LevelRules::lifeStealX)},
      {"music",
       [](LevelRules& r, const ww::Json& j) {
         ww::FieldCodec<std::string>::Load(r.music, j, nullptr);
         static const char* const kTracks[] = {"", "Boss1", "Boss2", "Enemy1", "Enemy2", "Enemy3"};
         // The match is exact, so "boss1" is refused.
         for (const char* t : kTracks)
           if (r.music == t) return;
         throw ww::DataError("unknown track \"" + r.music + "\" (Boss1, Boss2, Enemy1, Enemy2, Enemy3)");
       }},
      {"fortressExtraHealth", Into(&LevelRules::fortressExtraHealth)},
      {"tutorialKey", Into(&LevelRules::tutorialKey)},
      {"giftKey", Into(&LevelRules::giftKey)},
      {"giftCoins", Into(&LevelRules::giftCoins)},
      {"completionKey", Into(&LevelRules::completionKey)},
      {"analyticsEvent",
       [](LevelRules& r, const ww::Json& j) {
         // Read into a local list first, so a list of the wrong length leaves analyticsEvent
         // untouched.
         std::vector<std::string> parts;
         ww::FieldCodec<std::vector<std::string>>::Load(parts, j, nullptr);
         if (parts.size() != 3) throw ww::DataError("needs three texts: name, parameter, value");
         for (size_t i = 0; i < 3; ++i) r.analyticsEvent[i] = parts[i];
       }},
  };
  return fields;
}

// The level fields of a record: which levels it names.
bool ReadLevels(const ww::Json& record, LevelRuleBook::Record& out) {
  // Stays false when the record has none of levels, from and to, which the caller reports as a
  // problem.
  bool any = false;
  if (record.contains("levels")) {
    ww::FieldCodec<std::vector<int>>::Load(out.levels, record["levels"], nullptr);
    any = true;
  }
  if (record.contains("from") || record.contains("to")) {
    out.hasRange = true;
    // A missing end stays open: "from" 50 alone names level 50 and everything above it.
    out.from = std::numeric_limits<int>::min();
    out.to = std::numeric_limits<int>::max();
    if (record.contains("from")) ww::FieldCodec<int>::Load(out.from, record["from"], nullptr);
    if (record.contains("to")) ww::FieldCodec<int>::Load(out.to, record["to"], nullptr);
    any = true;
  }
  return any;
}

// The lock guards both maps. Callers keep references into them after it is released; that works
// because map nodes do not move when others are inserted and nothing here erases an entry.
struct Shipped {
  std::mutex lock;
  std::map<std::string, std::unique_ptr<LevelRuleBook>> books;  // by path
  std::map<std::pair<std::string, int>, LevelRules> resolved;
};

Shipped& shipped() {
  static Shipped s;
  return s;
}

// Asked anew on each lookup, so a changed content root leads to a different book. Without an
// engine or a library root, the directory fixed at build time is used.
std::string CurrentRulesPath() {
  std::string dir;
  if (ww::Engine::exists())
    if (ww::ContentLibrary* lib = ww::Engine::current().content()) dir = lib->root();
  if (dir.empty()) dir = WALLWARD_CONTENT_DIR;
  return LevelRulesPath(dir);
}

// The caller must hold the store's lock; taking it here as well would deadlock, as std::mutex is
// not recursive. A file that fails to load is cached as an empty book, so its problems are printed
// once and its levels get the defaults.
const LevelRuleBook& BookAt(const std::string& path) {
  Shipped& s = shipped();
  auto it = s.books.find(path);
  if (it != s.books.end()) return *it->second;
  auto book = std::make_unique<LevelRuleBook>();
  std::vector<ww::DataProblem> problems;
  if (!LoadLevelRules(path, *book, problems)) {
    for (const auto& p : problems) std::fprintf(stderr, "wallward: %s\n", p.ToString().c_str());
    *book = LevelRuleBook{};
  }
  return *s.books.emplace(path, std::move(book)).first->second;
}

}  // namespace

// The list and the range add up: levels [3] with from 10 and to 12 names 3, 10, 11 and 12.
bool LevelRuleBook::Record::Names(int level) const {
  for (int l : levels)
    if (l == level) return true;
  return hasRange && level >= from && level <= to;
}

// Records apply in file order and later ones win field by field. If levels 1-50 set maxCoin 100
// and a later record sets 300 for level 20, level 20 gets 300 and level 21 keeps 100.
LevelRules LevelRuleBook::Resolve(int level) const {
  LevelRules rules;
  for (const Record& r : records) {
    if (!r.Names(level)) continue;
    for (auto it = r.fields.begin(); it != r.fields.end(); ++it) Fields().at(it.key())(rules, it.value());
  }
  return rules;
}

int LevelOfScene(const std::string& name) {
  int v = 0;
  auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), v);
  // The whole name must be a number that fits an int: "12" gives 12, while "12a" or "Menu" gives
  // 0.
  return (ec == std::errc() && p == name.data() + name.size()) ? v : 0;
}

std::string LevelRulesPath(const std::string& contentDir) { return contentDir + "/levels/level_rules.json"; }

bool LoadLevelRules(const std::string& path, LevelRuleBook& out, std::vector<ww::DataProblem>& problems) {
  // The list may already hold problems from other checks, so success is judged by whether it grew
  // here.
  const size_t before = problems.size();
  std::ifstream in(path);
  if (!in) {
    problems.push_back({path, "", "", "", "cannot be read"});
    return false;
  }
  ww::Json j;
  try {
    j = ww::Json::parse(in);
  } catch (const ww::Json::exception& e) {
    problems.push_back({path, "", "", "", std::string("is not valid JSON: ") + e.what()});
    return false;
  }
  if (!j.is_object()) {
    problems.push_back({path, "", "", "", "must be an object"});
    return false;
  }
  LevelRuleBook book;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    // Catching inside the loop lets one run report several bad fields instead of stopping at the
    // first.
    try {
      if (key == "comment") continue;
      if (key == "weaponUnlockLevels") {
        ww::FieldCodec<std::vector<int>>::Load(book.weaponUnlockLevels, it.value(), nullptr);
        if (book.weaponUnlockLevels.size() > 4) throw ww::DataError("at most four weapon slots");
      } else if (key != "records") {
        throw ww::DataError("unknown field");
      }
    } catch (const ww::DataError& e) {
      problems.push_back({path, "", "", key, e.what()});
    }
  }
  const ww::Json* records = j.contains("records") ? &j["records"] : nullptr;
  if (!records || !records->is_array()) {
    problems.push_back({path, "", "", "records", "must be an array of records"});
    return false;
  }
  for (size_t i = 0; i < records->size(); ++i) {
    const ww::Json& rj = (*records)[i];
    LevelRuleBook::Record record;
    // Problems point at the record by index, with its own name added below when it has one, as in
    // records[2] "boss".
    record.name = "records[" + std::to_string(i) + "]";
    if (!rj.is_object()) {
      problems.push_back({path, record.name, "", "", "must be an object"});
      continue;
    }
    if (rj.contains("name") && rj["name"].is_string()) record.name += " \"" + rj["name"].get<std::string>() + "\"";
    try {
      // A record without levels is reported, yet its fields are still checked.
      if (!ReadLevels(rj, record)) throw ww::DataError("names no levels (give levels, from or to)");
    } catch (const ww::DataError& e) {
      problems.push_back({path, record.name, "", "levels", e.what()});
    }
    record.fields = ww::Json::object();
    // Takes the trial values and is then dropped; the record keeps the raw JSON, because Resolve
    // must apply just the fields the file gives.
    LevelRules scratch;
    for (auto it = rj.begin(); it != rj.end(); ++it) {
      const std::string& key = it.key();
      if (key == "name" || key == "comment" || key == "levels" || key == "from" || key == "to") continue;
      auto field = Fields().find(key);
      try {
        if (field == Fields().end()) throw ww::DataError("unknown field");
        field->second(scratch, it.value());
        record.fields[key] = it.value();
      } catch (const ww::DataError& e) {
        problems.push_back({path, record.name, "", key, e.what()});
      }
    }
    book.records.push_back(std::move(record));
  }
  // One problem rejects the whole file, and out is left as it was.
  if (problems.size() != before) return false;
  out = std::move(book);
  return true;
}

// The lock is held through the file read, so a second thread waits for the book instead of loading
// it too.
const LevelRules& RulesOfLevel(int level) {
  Shipped& s = shipped();
  std::lock_guard<std::mutex> hold(s.lock);
  const std::string path = CurrentRulesPath();
  auto key = std::make_pair(path, level);
  auto it = s.resolved.find(key);
  if (it == s.resolved.end()) it = s.resolved.emplace(key, BookAt(path).Resolve(level)).first;
  return it->second;
}

const std::vector<int>& WeaponUnlockLevels() {
  Shipped& s = shipped();
  std::lock_guard<std::mutex> hold(s.lock);
  return BookAt(CurrentRulesPath()).weaponUnlockLevels;
}

namespace {
// `wallward --validate-data` reads the rules with the rest of the content.
const ww::ContentValidatorRegistrar kValidate("level rules", [](const std::string& contentDir,
                                                                std::vector<ww::DataProblem>& problems) {
  // A content folder without level rules (a tool's or a test's) leaves every level at the defaults.
  const std::string path = LevelRulesPath(contentDir);
  if (!std::filesystem::exists(path)) return true;
  // A local book bypasses the cache, so validation reads the file on disk and does not affect the
  // rules in use.
  LevelRuleBook book;
  return LoadLevelRules(path, book, problems);
});
}  // namespace

}  // namespace wallward
