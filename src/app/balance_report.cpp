/*
 * Turns the results of battles into a folder of Markdown tables and SVG charts with an index.
 * WriteBalanceReport splits each profile's results by family and has a table and a chart made for
 * each pair. Both first fold the results through PerLevel, so that several runs of a level become
 * one row of means, while the totals are counted over single battles. A family's name serves as
 * the key for grouping, as part of the file names and as the switch for the columns and curves
 * that differ between families.
 */
#include "app/balance_report.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace wallward {

namespace {
std::string Fixed(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// The families in the order the report lists them.
const char* const kFamilies[] = {"story", "epic", "legendary", "discovered", "challenge", "premium", "switch", "other"};
}  // namespace

// Each name returned here must also stand in kFamilies: WriteBalanceReport walks that list, and a
// family missing from it would drop out of the report without a word.
std::string LevelFamily(int l) {
  switch (KindOfBattle(l)) {
    case BattleKind::Story: return "story";
    case BattleKind::Epic: return "epic";
    case BattleKind::Legendary: return "legendary";
    case BattleKind::Discovered1:
    case BattleKind::Discovered2: return "discovered";
    case BattleKind::Challenge:
    case BattleKind::HiddenChallenge: return "challenge";
    case BattleKind::Premium: return "premium";
    case BattleKind::Switch: return "switch";
    default: return "other";
  }
}

// Makes one row per level, in the order the levels first appear. It adds up the played runs first
// and divides at the end; runs and wins stay counts, the other sums become means over wins and
// losses alike.
std::vector<LevelRow> PerLevel(const std::vector<LevelResult>& rows) {
  std::vector<LevelRow> out;
  std::vector<int> timeOuts;  // per row: losses that were time-outs
  std::map<int, size_t> at;
  for (const LevelResult& r : rows) {
    // The map holds positions and not references, since out may move its rows when it grows. A
    // level seen before keeps its old position and fresh is false.
    auto [it, fresh] = at.emplace(r.level, out.size());
    if (fresh) {
      out.emplace_back();
      out.back().level = r.level;
      out.back().error = r.error;
      timeOuts.push_back(0);
    }
    LevelRow& row = out[it->second];
    // A failed run adds nothing. Its message stays in the row only if no run of the level was
    // played; the first played one clears it below.
    if (!r.error.empty()) continue;
    if (row.runs == 0) {
      row.error.clear();
      // These two are taken from the first played run and are not averaged.
      row.armyTotal = r.armyTotal;
      row.reached = r.reached;
    }
    ++row.runs;
    row.wins += r.win;
    timeOuts[it->second] += !r.win && r.timedOut;
    row.stars += r.stars;
    row.health += r.health;
    row.maxHealth += r.maxHealth;
    row.lowest += r.lowestHealth;
    row.coins += r.coins;
    row.seconds += r.gameSeconds;
    row.frames += double(r.frames);
    row.speed += r.speed();
    row.purchases += r.purchases;
    row.armyLeft += r.armyLeft;
  }
  for (size_t i = 0; i < out.size(); ++i) {
    LevelRow& row = out[i];
    // Keeps the error row as it is and avoids dividing by zero.
    if (row.runs == 0) continue;
    const int losses = row.runs - row.wins;
    // Set only when every loss was a time-out: with 5 runs and 3 wins, both losses must have timed
    // out. A level without losses is not marked.
    row.timedOut = losses > 0 && timeOuts[i] == losses;
    // A double, though the count is whole; stars of 3, 2 and 0 over three runs give 1.67.
    const double n = row.runs;
    for (double* v : {&row.stars, &row.health, &row.maxHealth, &row.lowest, &row.coins, &row.seconds, &row.frames,
                      &row.speed, &row.purchases, &row.armyLeft})
      *v /= n;
  }
  return out;
}

namespace {
// Battles played (not those that could not be), won, and their stars.
struct Tally {
  int played = 0, won = 0, stars = 0;
  // Counts battles, not levels: 20 levels played three times make 60, unless some could not be
  // played.
  explicit Tally(const std::vector<LevelResult>& results) {
    for (auto& r : results)
      if (r.error.empty()) {
        ++played;
        won += r.win;
        stars += r.stars;
      }
  }
};

// Levels can differ in their number of runs when some runs failed, so the largest number speaks
// for the table. It is 0 when nothing was played.
int MostRuns(const std::vector<LevelRow>& rows) {
  int most = 0;
  for (auto& r : rows) most = std::max(most, r.runs);
  return most;
}

// A single battle reads as before; several show how often the level was won and the means.
std::string ResultCell(const LevelRow& r, bool single) {
  if (single) return r.wins ? "win" : r.timedOut ? "loss (time out)" : "loss";
  return "won " + std::to_string(r.wins) + " of " + std::to_string(r.runs) + (r.timedOut ? " (time-outs)" : "");
}
}  // namespace

std::string ReportTable(const std::string& family, const std::string& profile,
                        const std::vector<LevelResult>& results) {
  std::ostringstream md;
  const Tally all(results);
  const std::vector<LevelRow> rows = PerLevel(results);
  const int runs = MostRuns(rows);
  // Decided once for the whole table, so that all its cells read alike: beside levels with three
  // runs, a level played once shows "won 1 of 1".
  const bool single = runs <= 1;
  md << "# Balance: " << family << " levels, profile \"" << profile << "\"\n\n";
  md << all.played << " played, " << all.won << " won, " << (all.played - all.won) << " lost, " << all.stars << " of "
     << 3 * all.played << " stars"
     << (single ? "" : " (" + std::to_string(runs) + " runs per level, one seed each; means per level)") << ".\n\n";
  md << "![chart](" << family << "-" << profile << ".svg)\n\n";
  // The lowest health shows how close a battle came, since an upgraded fortress heals fast
  // (the slow booster, the healing potion). Outside the main map the progress a battle was
  // played with matters too: the story level reached before it.
  // In an epic battle the player leads the army, so what is left of it shows how hard
  // the win was.
  const bool story = family == "story", epic = family == "epic";
  // The heading, the alignment row and both kinds of data row must agree on the optional columns.
  // A story table has 10, an epic one 12 and the others 11; a new column has to be added in all
  // four places.
  md << "| Level | Result | Stars | Health | Lowest |" << (epic ? " Army left |" : "")
     << " Coins | Battle (s) | Frames | Speed (x) | Purchases |" << (story ? "" : " Story reached |") << "\n";
  md << "|---:|:---|---:|---:|---:|" << (epic ? "---:|" : "") << "---:|---:|---:|---:|---:|" << (story ? "" : "---:|")
     << "\n";
  for (auto& r : rows) {
    if (!r.error.empty()) {
      // The blank cells keep the row as wide as the others.
      md << "| " << r.level << " | not played: " << r.error << " | | | |" << (epic ? " |" : "") << " | | | | |"
         << (story ? "" : " |") << "\n";
      continue;
    }
    // Stars need no decimals for one battle; the mean of 2, 3 and 3 shows as 2.7. The maximum
    // health is left out for story levels and where it is not above zero.
    md << "| " << r.level << " | " << ResultCell(r, single) << " | " << Fixed(r.stars, single ? 0 : 1) << " | "
       << Fixed(r.health, 0) << (story || r.maxHealth <= 0 ? "" : " of " + Fixed(r.maxHealth, 0)) << " | ";
    md << Fixed(r.lowest, 0) << " | ";
    if (epic) md << Fixed(r.armyLeft, 0) << " of " << r.armyTotal << " | ";
    md << Fixed(r.coins, 0) << " | " << Fixed(r.seconds, 1) << " | " << Fixed(r.frames, 0) << " | " << Fixed(r.speed, 0)
       << " | " << Fixed(r.purchases, 0) << " |";
    if (!story) md << " " << r.reached << " |";
    md << "\n";
  }
  return md.str();
}

std::string ReportChart(const std::string& family, const std::string& profile,
                        const std::vector<LevelResult>& results) {
  const int width = 960, left = 70, right = 20, top = 40, panel = 130, gap = 40;
  // Three panels, two gaps and the margins: 40 + 390 + 80 + 40 = 550. The last 40 hold the level
  // numbers under the chart.
  const int height = top + 3 * panel + 2 * gap + 40;
  const std::vector<LevelRow> rows = PerLevel(results);
  int lo = rows.empty() ? 0 : rows.front().level, hi = lo;
  // In an epic battle the wall falls in every win; what is left of the player's army tells more.
  const bool epic = family == "epic";
  auto middle = [epic](const LevelRow& r) { return epic ? r.armyLeft : r.health; };
  // Starting at 1 keeps the scales from being zero, which Y divides by, when no battle was played
  // or all values are 0.
  double maxHealth = 1, maxTime = 1;
  for (auto& r : rows) {
    // Levels that could not be played still widen the range, because they get a mark of their own;
    // they do not affect the scales.
    lo = std::min(lo, r.level);
    hi = std::max(hi, r.level);
    if (r.error.empty()) {
      maxHealth = std::max(maxHealth, middle(r));
      maxTime = std::max(maxTime, r.seconds);
    }
  }
  // At least 1, so that a chart of a single level does not divide by zero.
  const double span = std::max(1, hi - lo);
  const double plot = width - left - right;
  // Levels 1 to 170 spread from x = 70 to 940 by number, so levels missing from the list leave a
  // gap. A lone level sits in the middle, at 505.
  auto X = [&](int level) { return left + (rows.size() == 1 ? plot / 2 : (level - lo) / span * plot); };
  // Takes 70% of the room for one level: for 1 to 170 that is 870 / 170 * 0.7, about 3.6 wide. The
  // bounds keep bars visible in long lists and slim in short ones.
  const double barWidth = std::clamp(plot / (span + 1) * 0.7, 1.0, 24.0);

  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height << "\" viewBox=\"0 0 "
    << width << " " << height << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n";
  s << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  s << "<text x=\"" << left << "\" y=\"22\" font-size=\"15\" font-weight=\"bold\">" << family << " levels, profile "
    << profile << "</text>\n";
  const char* titles[] = {
      "result and stars (green win, red loss, amber: some runs lost)",
      epic ? "army left (enemies not yet killed)" : "fortress health: left at the end (blue), lowest reached (red)",
      "battle length (game s)"};
  // In the same order as the titles; the panel number p indexes both, and Y uses it too.
  const double maxima[] = {3, maxHealth, maxTime};
  for (int p = 0; p < 3; ++p) {
    const double y0 = top + p * (panel + gap);
    s << "<text x=\"" << left << "\" y=\"" << y0 + 12 << "\" fill=\"#333\">" << titles[p] << "</text>\n";
    s << "<rect x=\"" << left << "\" y=\"" << y0 + 18 << "\" width=\"" << plot << "\" height=\"" << panel - 18
      << "\" fill=\"#f6f6f6\" stroke=\"#bbb\"/>\n";
    s << "<text x=\"" << left - 6 << "\" y=\"" << y0 + 28 << "\" text-anchor=\"end\">" << Fixed(maxima[p], 0)
      << "</text>\n";
    s << "<text x=\"" << left - 6 << "\" y=\"" << y0 + panel << "\" text-anchor=\"end\">0</text>\n";
  }
  // Maps a value to a height in panel p, with y growing downwards and 2 units of air at both ends.
  // In the first panel 3 stars lie at 60, 0 at 168 and 1.5 at 114; values outside the scale are
  // held at its edge.
  auto Y = [&](int p, double v) {
    const double y0 = top + p * (panel + gap) + 18, h = panel - 18 - 4;
    return y0 + 2 + h * (1 - std::clamp(v / maxima[p], 0.0, 1.0));
  };
  std::string healthLine, lowestLine, timeLine;
  for (auto& r : rows) {
    const double x = X(r.level);
    if (!r.error.empty()) {
      // Halfway down the first panel. The level adds no point to the curves, so they run straight
      // from its neighbour on one side to the other.
      const double y = top + 18 + (panel - 18) / 2.0;
      s << "<text x=\"" << x << "\" y=\"" << y << "\" text-anchor=\"middle\" fill=\"#999\">x</text>\n";
      continue;
    }
    // A win without stars still shows a sliver; a loss is a short red bar. Over several runs
    // the bar is amber when only some were won.
    const double v = r.wins ? std::max(0.15, r.stars) : 0.5;
    const double yTop = Y(0, v), yBase = Y(0, 0);
    // Rows without a played run were skipped above, so equal counts here do mean that all runs
    // were won.
    const char* colour = r.wins == r.runs ? "#3a9a48" : r.wins ? "#e0a020" : "#c8372d";
    std::string what = r.runs == 1 ? (r.wins ? "win, " + std::to_string(int(r.stars)) + " stars" : std::string("loss"))
                                   : "won " + std::to_string(r.wins) + " of " + std::to_string(r.runs) + ", " +
                                         Fixed(r.stars, 1) + " stars";
    s << "<rect x=\"" << x - barWidth / 2 << "\" y=\"" << yTop << "\" width=\"" << barWidth << "\" height=\""
      << yBase - yTop << "\" fill=\"" << colour << "\"><title>level " << r.level << ": " << what << "</title></rect>\n";
    healthLine += Fixed(x, 1) + "," + Fixed(Y(1, middle(r)), 1) + " ";
    if (!epic) lowestLine += Fixed(x, 1) + "," + Fixed(Y(1, r.lowest), 1) + " ";
    timeLine += Fixed(x, 1) + "," + Fixed(Y(2, r.seconds), 1) + " ";
    s << "<circle cx=\"" << x << "\" cy=\"" << Y(1, middle(r)) << "\" r=\"2.5\" fill=\"#2d6fc8\"/>\n";
    s << "<circle cx=\"" << x << "\" cy=\"" << Y(2, r.seconds) << "\" r=\"2.5\" fill=\"#b06a12\"/>\n";
  }
  // Empty when no level was played; the panels are then drawn without curves.
  if (!healthLine.empty()) {
    s << "<polyline fill=\"none\" stroke=\"#2d6fc8\" stroke-width=\"1\" points=\"" << healthLine << "\"/>\n";
    s << "<polyline fill=\"none\" stroke=\"#b06a12\" stroke-width=\"1\" points=\"" << timeLine << "\"/>\n";
  }
  // Stays empty for epic levels, whose middle panel shows the army and not health.
  if (!lowestLine.empty())
    s << "<polyline fill=\"none\" stroke=\"#c8372d\" stroke-width=\"1\" stroke-dasharray=\"3,2\" points=\""
      << lowestLine << "\"/>\n";
  const double yAxis = top + 3 * panel + 2 * gap + 16;
  s << "<text x=\"" << left << "\" y=\"" << yAxis << "\">level " << lo << "</text>\n";
  s << "<text x=\"" << width - right << "\" y=\"" << yAxis << "\" text-anchor=\"end\">level " << hi << "</text>\n";
  s << "</svg>\n";
  return s.str();
}

bool WriteBalanceReport(const std::string& dir, const ProfileResults& results, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(dir, ec);
  // A folder that exists already is not an error for create_directories. The second test catches a
  // path that is something other than a folder.
  if (ec || !fs::is_directory(dir)) {
    error = "cannot make the report folder " + dir + (ec ? ": " + ec.message() : "");
    return false;
  }
  // Replaces a file of the same name. The error names the full path, and the callers stop at the
  // first failure.
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream f(fs::path(dir) / name);
    f << text;
    if (!f) error = "cannot write " + (fs::path(dir) / name).string();
    return bool(f);
  };
  std::ostringstream index;
  index << "# Balance report\n\nOne table and chart per family of levels and upgrade profile.\n\n";
  index << "| Family | Profile | Played | Won | Stars |\n|:---|:---|---:|---:|---:|\n";
  for (auto& [profile, rows] : results) {
    std::map<std::string, std::vector<LevelResult>> byFamily;
    for (auto& r : rows) byFamily[LevelFamily(r.level)].push_back(r);
    // Follows the fixed list, not the map, whose keys are sorted by name. Families without a level
    // in the results get no files and no line in the index.
    for (const char* family : kFamilies) {
      auto it = byFamily.find(family);
      if (it == byFamily.end()) continue;
      const std::string base = std::string(family) + "-" + profile;
      if (!write(base + ".md", ReportTable(family, profile, it->second)) ||
          !write(base + ".svg", ReportChart(family, profile, it->second)))
        return false;
      // Counted from the single battles, so the index agrees with the totals above the table.
      const Tally t(it->second);
      index << "| [" << family << "](" << base << ".md) | " << profile << " | " << t.played << " | " << t.won << " | "
            << t.stars << " |\n";
    }
  }
  // Written last, after the tables it links to; the links are bare file names, so the folder can
  // be moved as a whole.
  return write("index.md", index.str());
}

}  // namespace wallward
