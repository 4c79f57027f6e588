#pragma once
// JSON that comes from outside the program (content files, replays, driver words): every
// parse error is answered as a message, never thrown, and nesting is bounded so that a
// hostile file cannot exhaust the stack of the code that walks or prints it.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ww {

// Deeper than any shipped file by far; deep enough for every real description.
inline constexpr int kMaxJsonDepth = 64;

// The parsed value, or nothing with `error` saying why (a syntax error, a number too
// large for a double, nesting deeper than `maxDepth`).
std::optional<nlohmann::json> ParseJsonInput(std::string_view text, std::string& error, int maxDepth = kMaxJsonDepth);

// A whole file read as outside JSON; `error` also says when the file cannot be read.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error, int maxDepth = kMaxJsonDepth);

// The deepest nesting of arrays and objects in a JSON text (strings skipped).
int JsonNestingDepth(std::string_view text);

// A JSON number as a float without undefined conversion: NaN when it is not a number or does
// not fit a float, so that the caller's range check refuses it.
float JsonFloatOrNaN(const nlohmann::json& j);

// A JSON value as text for a message or an answer: invalid UTF-8 is replaced, never thrown.
std::string JsonText(const nlohmann::json& j);

}  // namespace ww
