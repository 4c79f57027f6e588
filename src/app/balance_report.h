#pragma once
// The balance report of an autoplay run: per family of levels (story, epic, challenge, ...)
// and per upgrade profile a Markdown table and an SVG chart of win or loss, stars,
// remaining health and battle length against the level number, plus an index page.
#include <string>
#include <utility>
#include <vector>

#include "app/battle_session.h"

namespace wallward {

// The family a level number belongs to ("story", "epic", "legendary", ...).
std::string LevelFamily(int level);

using ProfileResults = std::vector<std::pair<std::string, std::vector<LevelResult>>>;

std::string ReportTable(const std::string& family, const std::string& profile, const std::vector<LevelResult>& rows);
std::string ReportChart(const std::string& family, const std::string& profile, const std::vector<LevelResult>& rows);

// Writes DIR/index.md and DIR/<family>-<profile>.{md,svg}; creates DIR if needed.
bool WriteBalanceReport(const std::string& dir, const ProfileResults& results, std::string& error);

}  // namespace wallward
