// nflverse's games file (games.csv): one row a game, columns found by their header
// names. season is the year, week the week number (the playoff rounds numbered on
// after the regular season, as the file does), gameday "YYYY-MM-DD"; teams are the
// file's abbreviations (KC, LV, STL ...), understood by franchises.toml in the row's
// season. spread_line is positive when the home team is favoured, so SPREAD (added to
// the home score) is its negative; total_line is the total; "NA" or empty is no line,
// and both scores "NA" or empty is a game not yet played.
#include <algorithm>

#include "import_formats.h"
#include "row_values.h"
#include "store/fixed_text.h"

namespace tallyhawk::tools {
namespace {

// The file writes a missing value as NA.
std::string_view Value(const std::string& field) {
  const std::string_view v = store::TrimRight(field);
  return v == "NA" ? std::string_view() : v;
}

}  // namespace

ReadResult ReadNflverseRows(std::span<const CsvRow> rows, SeasonRange seasons,
                            const TeamNames& teams) {
  ColumnFinder header(rows.front());
  const size_t season = header.At("season"), week = header.At("week"), date = header.At("gameday"),
               visitor = header.At("away_team"), visitorScore = header.At("away_score"),
               home = header.At("home_team"), homeScore = header.At("home_score"),
               spread = header.At("spread_line"), total = header.At("total_line");
  ReadResult result;
  for (const CsvRow& row : rows.subspan(1)) {
    RowCheck check(row.line, result.problems);
    if (!header.Fits(row, check)) continue;
    const auto& f = row.fields;
    auto start = GameOfSeasons(row, check, "season", f[season], seasons, result);
    if (!start) continue;
    SourceGame& game = *start;
    if (auto w = ParseInteger(f[week]); w && *w >= 1 && *w <= kLastWeek) {
      game.week = *w;
    } else {
      check.Problem("week '" + f[week] + "' is not a week from 1 to " + std::to_string(kLastWeek));
    }
    game.date = ParseDate(f[date]);
    if (!game.date) check.Problem("gameday '" + f[date] + "' is not a date such as 2024-09-05");
    ResolveTeams(check, teams, {"away_team", f[visitor]}, {"home_team", f[home]}, game);
    check.Scores(Value(f[homeScore]), Value(f[visitorScore]), game);
    if (const std::string_view line = Value(f[spread]); line.empty()) {
      game.spread = kNoLine;
    } else if (auto favourite = ParseNumber(line)) {
      check.Spread("spread_line", -*favourite, game);
    } else {
      check.Problem("spread_line '" + f[spread] + "' is not a number");
    }
    check.Total("total_line", Value(f[total]), game);
    if (check.ok()) result.games.push_back(std::move(game));
  }
  return result;
}

}  // namespace tallyhawk::tools
