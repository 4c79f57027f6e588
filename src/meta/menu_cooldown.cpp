/*
 * Converts between the stored cooldown text, ticks and clock text, and keeps no state.
 */
#include "meta/menu_cooldown.h"

#include <charconv>
#include <cstdio>

namespace wallward::cooldown {

std::optional<int64_t> ParseTicks(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;  // from_chars takes a minus sign only
  if (first == last) return std::nullopt;
  int64_t v = 0;
  auto [end, ec] = std::from_chars(first, last, v);
  // from_chars stops at the first character it cannot use, so a text such as "12a" parses but
  // leaves `end` short of `last`.
  if (ec != std::errc() || end != last) return std::nullopt;
  return v;
}

// 900,610,000,000 ticks are 90,061 seconds, or 25:01:01, shown as "01:01:01".
std::string FormatRemaining(int64_t remainingTicks) {
  if (remainingTicks < 0) remainingTicks = 0;
  const int64_t total = remainingTicks / kTicksPerSecond;
  const int h = int((total / 3600) % 24), m = int((total / 60) % 60), s = int(total % 60);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
  return buf;
}

}  // namespace wallward::cooldown
