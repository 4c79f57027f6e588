/*
 * Splits the text at commas and expands each number or upward range into a flat vector of distinct
 * levels, giving up at the first bad part. Levels found before that part stay in the vector, so
 * callers must go by the return value.
 */
#include "app/level_list.h"

#include <charconv>
#include <set>

namespace wallward {

namespace {
// Largest level number accepted; far above every battle the game numbers.
constexpr int kMaxLevel = 99999;
// A range this long is a typing mistake, not a plan.
constexpr int kMaxCount = 10000;

bool ParseNumber(const std::string& s, int& out) {
  if (s.empty()) return false;
  // from_chars stops at the first character that is no digit, so the end check is what refuses
  // "12x", or "1-2-3" with its second half "2-3".
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= 1 && out <= kMaxLevel;
}
}  // namespace

bool ParseLevelList(const std::string& text, std::vector<int>& levels, std::string& error) {
  levels.clear();
  std::set<int> seen;
  size_t start = 0;
  // With <=, empty text or a trailing comma as in "5," still yields an empty part, which is
  // refused.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    int from = 0, to = 0;
    size_t dash = part.find('-');
    bool ok = dash == std::string::npos
                  ? ParseNumber(part, from) && ParseNumber(part, to)
                  : ParseNumber(part.substr(0, dash), from) && ParseNumber(part.substr(dash + 1), to);
    if (!ok || from > to) {
      error = "bad level or range \"" + part + "\" (levels are 1-" + std::to_string(kMaxLevel) +
              ", ranges run upwards: 1-170,501)";
      return false;
    }
    for (int l = from; l <= to; ++l)
      if (seen.insert(l).second) levels.push_back(l);
    if (int(levels.size()) > kMaxCount) {
      error = "more than " + std::to_string(kMaxCount) + " levels";
      return false;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

}  // namespace wallward
