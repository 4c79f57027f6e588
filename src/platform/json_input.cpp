/*
 * Puts a cheap scan in front of the JSON parser and turns failures into messages. ReadJsonFile
 * hands its text to ParseJsonInput, which measures nesting before it parses; error is written only
 * on failure.
 */
#include "platform/json_input.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace ww {

int JsonNestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the escaped character, so that an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
    else if (c == ']' || c == '}') --depth;
  }
  // {"a":[1,"]"]} gives 2 and a bare number gives 0.
  return deepest;
}

std::optional<nlohmann::json> ParseJsonInput(std::string_view text, std::string& error, int maxDepth) {
  // A depth equal to maxDepth passes: by default 64 is accepted and 65 refused.
  if (JsonNestingDepth(text) > maxDepth) {
    error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // parse_error for bad syntax, out_of_range for a number beyond a double (1e400).
    error = e.what();
    return std::nullopt;
  }
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error, int maxDepth) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the file";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseJsonInput(ss.str(), error, maxDepth);
}

float JsonFloatOrNaN(const nlohmann::json& j) {
  if (!j.is_number()) return std::numeric_limits<float>::quiet_NaN();
  double d = j.get<double>();
  // Written as a negated <= so that a NaN fails too. 1e39 is beyond a float and gives NaN.
  if (!(std::fabs(d) <= double(std::numeric_limits<float>::max()))) return std::numeric_limits<float>::quiet_NaN();
  return float(d);
}

std::string JsonText(const nlohmann::json& j) {
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace ww
