/*
 * Carries the player's progress between the preference keys, a PlayerData value and JSON text.
 * Three members are handled by hand; the rest come from one macro list, expanded again for the
 * constructor, the names, reading, writing, serialising and parsing, so that names and order agree
 * everywhere. FromPreferences followed by ToJson makes a record, and FromJson followed by
 * ToPreferences brings it back. FromJson checks the whole text before it returns a value and
 * touches no preference key, so a refused record leaves the stored progress alone.
 */
#include "cloud/player_data.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/engine.h"

namespace wallward {

namespace {

using OrderedJson = nlohmann::ordered_json;

// The shortest decimal text that reads back to the same 32-bit float, as a JSON number.
OrderedJson FloatNumber(float v) {
  char buf[64];
  // Widening 0.1f directly would put 0.10000000149011612 in the record. Going through the shortest
  // text gives "0.1", which still narrows to the same float. to_chars writes no terminator, and
  // strtod needs one.
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  *res.ptr = '\0';
  return OrderedJson(std::strtod(buf, nullptr));
}

bool ReadInt(const nlohmann::json& v, int lo, int hi, int& out) {
  // The parser stores non-negative whole numbers as unsigned, so this branch comes first and
  // compares before narrowing: 3000000000 is refused instead of wrapping to a negative int. The
  // cast of hi relies on hi not being negative. A number written as 3.0 is a float to the parser
  // and falls through to the refusal.
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(hi)) return false;
    out = static_cast<int>(u);
    return lo <= out;
  }
  if (v.is_number_integer()) {
    auto i = v.get<int64_t>();
    if (i < lo || i > hi) return false;
    out = static_cast<int>(i);
    return true;
  }
  return false;
}

bool ReadFloat(const nlohmann::json& v, float& out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  // Up to half a step above the largest float still rounds to it; from there on, infinity.
  const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
  // The floats next to the maximum lie 2^104 apart, hence the half step of 2^103 in the limit. The
  // test runs on the double, because narrowing first could already have produced infinity. Whole
  // numbers such as 2 are accepted for float members too.
  if (!std::isfinite(d) || d < 0 || d >= limit) return false;
  out = static_cast<float>(d);
  return true;
}

// These overloads let the macro expansions below pick int or float handling from the member's type
// alone.
bool ReadMember(const nlohmann::json& v, int& out) { return ReadInt(v, 0, std::numeric_limits<int>::max(), out); }
bool ReadMember(const nlohmann::json& v, float& out) { return ReadFloat(v, out); }

void WriteKey(const char* key, int v) { ww::prefs().SetInt(key, v); }
void WriteKey(const char* key, float v) { ww::prefs().SetFloat(key, v); }
int ReadKey(const char* key, int def) { return ww::prefs().GetInt(key, def); }
float ReadKey(const char* key, float def) { return ww::prefs().GetFloat(key, def); }

OrderedJson Number(int v) { return OrderedJson(v); }
OrderedJson Number(float v) { return FloatNumber(v); }

// Records are a few kilobytes; anything much bigger is not one.
constexpr size_t kMaxRecordBytes = 1 << 20;

#define WALLWARD_PLAYER_DATA_COUNT(T, name, def) +1
// Each list entry expands to +1, and the 3 stands for SavedCoins, LevelPass and LevelStar. Adding
// or removing an entry without changing kMemberCount stops the build.
static_assert(3 WALLWARD_PLAYER_DATA_SCALARS(WALLWARD_PLAYER_DATA_COUNT) == PlayerData::kMemberCount);
#undef WALLWARD_PLAYER_DATA_COUNT

}  // namespace

#define WALLWARD_PLAYER_DATA_PARAM(T, name, def) , T name##_
#define WALLWARD_PLAYER_DATA_INIT(T, name, def) , name(name##_)
PlayerData::PlayerData(int SavedCoins_, int LevelPass_,
                       std::vector<int> LevelStar_ WALLWARD_PLAYER_DATA_SCALARS(WALLWARD_PLAYER_DATA_PARAM))
    : SavedCoins(SavedCoins_),
      LevelPass(LevelPass_),
      LevelStar(std::move(LevelStar_)) WALLWARD_PLAYER_DATA_SCALARS(WALLWARD_PLAYER_DATA_INIT) {}
#undef WALLWARD_PLAYER_DATA_INIT
#undef WALLWARD_PLAYER_DATA_PARAM

const std::vector<std::string>& PlayerData::MemberNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"SavedCoins", "LevelPass", "LevelStar"};
#define WALLWARD_PLAYER_DATA_NAME(T, name, def) n.push_back(#name);
    WALLWARD_PLAYER_DATA_SCALARS(WALLWARD_PLAYER_DATA_NAME)
#undef WALLWARD_PLAYER_DATA_NAME
    return n;
  }();
  return names;
}

PlayerData PlayerData::FromPreferences() {
  PlayerData d;
  d.SavedCoins = GlobalValue::SavedCoins();
  d.LevelPass = GlobalValue::LevelPass();
  // A negative LevelPass counts as no levels, which leaves the single entry 0. With LevelPass 3
  // the list has four entries, so a level's number is also its index.
  int stars = std::max(d.LevelPass, 0);
  d.LevelStar.assign(static_cast<size_t>(stars) + 1, 0);
  for (int k = 1; k <= stars; ++k) d.LevelStar[static_cast<size_t>(k)] = GlobalValue::LevelStar(k);
// The cast matters for the float members: their default is written as the int 0, which would
// otherwise choose the int overload of ReadKey.
#define WALLWARD_PLAYER_DATA_READ(T, name, def) d.name = ReadKey(#name, static_cast<T>(def));
  WALLWARD_PLAYER_DATA_SCALARS(WALLWARD_PLAYER_DATA_READ)
#undef WALLWARD_PLAYER_DATA_READ
  return d;
}

void PlayerData::ToPreferences() const {
  GlobalValue::SavedCoins(SavedCoins);
  GlobalValue::LevelPass(LevelPass);
  // Both bounds are needed because a PlayerData built by hand may hold too short a list: with
  // LevelPass 5 and four entries, only levels 1 to 3 are written.
  for (int k = 1; k <= LevelPass && static_cast<size_t>(k) < LevelStar.size(); ++k)
    GlobalValue::LevelStar(k, LevelStar[static_cast<size_t>(k)]);
#define WALLWARD_PLAYER_DATA_WRITE(T, name, def) WriteKey(#name, name);
  WALLWARD_PLAYER_DATA_SCALARS(WALLWARD_PLAYER_DATA_WRITE)
#undef WALLWARD_PLAYER_DATA_WRITE
}

std::string PlayerData::ToJson() const {
  // The ordered type keeps the members in the order of insertion; the plain json type would sort
  // them by name.
  OrderedJson j = OrderedJson::object();
  j["SavedCoins"] = SavedCoins;
  j["LevelPass"] = LevelPass;
  j["LevelStar"] = LevelStar;
#define WALLWARD_PLAYER_DATA_JSON(T, name, def) j[#name] = Number(name);
  WALLWARD_PLAYER_DATA_SCALARS(WALLWARD_PLAYER_DATA_JSON)
#undef WALLWARD_PLAYER_DATA_JSON
  return j.dump();
}

std::optional<PlayerData> PlayerData::FromJson(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<PlayerData> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (text.size() > kMaxRecordBytes) return fail("the record is larger than 1 MiB");
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return fail("the record is not valid JSON (or not UTF-8)");
  if (!j.is_object()) return fail("the record is not a JSON object");

  PlayerData d;
  // A null result means the member is absent, and its field then keeps 0 rather than the key
  // default: a record without ItemPoison gives 0, not 3.
  auto member = [&](const char* name) -> const nlohmann::json* {
    auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
  };
  if (auto* v = member("SavedCoins"); v && !ReadMember(*v, d.SavedCoins))
    return fail("member SavedCoins is not a whole number from 0 to 2147483647");
  if (auto* v = member("LevelPass"); v && !ReadInt(*v, 0, kMaxLevelPass, d.LevelPass))
    return fail("member LevelPass is not a whole number from 0 to " + std::to_string(kMaxLevelPass));
  if (auto* v = member("LevelStar")) {
    if (!v->is_array()) return fail("member LevelStar is not an array");
    if (v->size() > static_cast<size_t>(kMaxLevelPass) + 1) return fail("member LevelStar is too long");
    d.LevelStar.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
      int s = 0;
      if (!ReadInt((*v)[i], 0, 3, s))
        return fail("member LevelStar[" + std::to_string(i) + "] is not a star count from 0 to 3");
      d.LevelStar.push_back(s);
    }
  }
  // Stars of every level up to LevelPass are part of the progress: a shorter list
  // would silently wipe them, so such a record is refused.
  if (d.LevelPass > 0 && d.LevelStar.size() < static_cast<size_t>(d.LevelPass) + 1)
    return fail("member LevelStar has fewer than LevelPass + 1 entries");
  // A record without stars at LevelPass 0 gets the same one-entry list that FromPreferences
  // builds, so the two compare equal.
  if (d.LevelStar.empty()) d.LevelStar = {0};
#define WALLWARD_PLAYER_DATA_PARSE(T, name, def)             \
  if (auto* v = member(#name); v && !ReadMember(*v, d.name)) \
    return fail(                                             \
        std::string("member " #name " is ") +                \
        (std::is_same_v<T, float> ? "not a finite number from 0" : "not a whole number from 0 to 2147483647"));
  // Each expansion returns from FromJson on failure, so the error names the first bad member in
  // list order.
  WALLWARD_PLAYER_DATA_SCALARS(WALLWARD_PLAYER_DATA_PARSE)
#undef WALLWARD_PLAYER_DATA_PARSE
  return d;
}

}  // namespace wallward
