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

// One level over all the runs that played it: how often it was won, and the means of the
// battles that could be played.
struct LevelRow {
  int level = 0;
  int runs = 0;  // battles played
  int wins = 0;
  bool timedOut = false;  // every loss was a time-out
  std::string error;      // set when no run could play the level (the first run's reason)
  double stars = 0, health = 0, maxHealth = 0, lowest = 0, coins = 0, seconds = 0, frames = 0, speed = 0, purchases = 0,
         armyLeft = 0;
  int armyTotal = 0, reached = 0;
};

// Groups the results by level, in the order the levels were first played.
std::vector<LevelRow> PerLevel(const std::vector<LevelResult>& rows);

std::string ReportTable(const std::string& family, const std::string& profile, const std::vector<LevelResult>& rows);
std::string ReportChart(const std::string& family, const std::string& profile, const std::vector<LevelResult>& rows);

// Writes DIR/index.md and DIR/<family>-<profile>.{md,svg}; creates DIR if needed.
bool WriteBalanceReport(const std::string& dir, const ProfileResults& results, std::string& error);

}  // namespace wallward
