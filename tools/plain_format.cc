// Our plain format: season,week,visitor,home,visitor_score,home_score,spread,total.
// The season is the year it starts in (1986); teams are names of the team list or
// franchises' full names; spread is SPREAD as stored (added to the home score, home
// favourite negative); spread and total empty (or 99) when there is no line; both
// scores empty for a game not yet played.
#include "import_formats.h"
#include "row_values.h"

namespace tallyhawk::tools {

ReadResult ReadPlainRows(std::span<const CsvRow> rows, SeasonRange seasons,
                         const TeamNames& teams) {
  enum Column {
    kSeason,
    kWeek,
    kVisitor,
    kHome,
    kVisitorScore,
    kHomeScore,
    kSpread,
    kTotal,
    kColumns
  };
  ReadResult result;
  for (const CsvRow& row : rows.subspan(1)) {
    RowCheck check(row.line, result.problems);
    if (row.fields.size() != kColumns) {
      check.Problem("has " + std::to_string(row.fields.size()) + " fields; the header has " +
                    std::to_string(static_cast<int>(kColumns)));
      continue;
    }
    const auto& f = row.fields;
    auto start = GameOfSeasons(row, check, "season", f[kSeason], seasons, result);
    if (!start) continue;
    SourceGame& game = *start;
    auto week = ParseInteger(f[kWeek]);
    if (!week || *week < 1 || *week > kLastWeek) {
      check.Problem("week '" + f[kWeek] + "' is not a week from 1 to " + std::to_string(kLastWeek));
    } else {
      game.week = *week;
    }
    ResolveTeams(check, teams, {"visitor", f[kVisitor]}, {"home", f[kHome]}, game);
    check.Scores(f[kHomeScore], f[kVisitorScore], game);
    if (IsBlank(f[kSpread])) {
      game.spread = kNoLine;
    } else if (auto spread = ParseNumber(f[kSpread])) {
      check.Spread("spread", *spread, game);  // 99 is "no line" too
    } else {
      check.Problem("spread '" + f[kSpread] + "' is not a number");
    }
    if (ParseNumber(f[kTotal]) == kNoLine) {
      game.projection = kNoLine;
    } else {
      check.Total("total", f[kTotal], game);
    }
    if (check.ok()) result.games.push_back(std::move(game));
  }
  return result;
}

}  // namespace tallyhawk::tools
