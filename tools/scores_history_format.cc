// The historical scores format (spreadspoke_scores.csv). Columns are found by their
// header names. Regular weeks keep their numbers; the playoff rounds Wildcard,
// Division, Conference and Superbowl are numbered on after the season's last
// numbered week, in that order, counting only the rounds the season has. The line is
// given from the favourite's side (team_favorite_id, a negative spread_favorite) and
// is turned to the home side; "PICK" or a 0 spread is 0.
#include <algorithm>
#include <map>

#include "import_formats.h"
#include "row_values.h"
#include "store/fixed_text.h"

namespace tallyhawk::tools {
namespace {

constexpr std::string_view kRounds[] = {"Wildcard", "Division", "Conference", "Superbowl"};

struct Columns {
  ColumnFinder finder;
  size_t date, season, week, home, homeScore, visitorScore, visitor, favourite, spread, total;

  explicit Columns(const CsvRow& header)
      : finder(header),
        date(finder.At("schedule_date")),
        season(finder.At("schedule_season")),
        week(finder.At("schedule_week")),
        home(finder.At("team_home")),
        homeScore(finder.At("score_home")),
        visitorScore(finder.At("score_away")),
        visitor(finder.At("team_away")),
        favourite(finder.At("team_favorite_id")),
        spread(finder.At("spread_favorite")),
        total(finder.At("over_under_line")) {}
};

// Which of the two teams a favourite id names.
enum class Side { Home, Visitor, Neither };
Side FavouriteSide(std::string_view id, const TeamNames& teams, const SourceGame& game) {
  const std::string team = teams.Resolve(id, game.season).team;
  if (team.empty()) return Side::Neither;
  if (team == game.home) return Side::Home;
  if (team == game.visitor) return Side::Visitor;
  return Side::Neither;
}

// SPREAD from the favourite's id and its (negative) spread.
void Line(RowCheck& check, std::string_view favourite, std::string_view spreadText,
          const TeamNames& teams, SourceGame& game) {
  const bool noFavourite = IsBlank(favourite), noSpread = IsBlank(spreadText);
  if (noFavourite && noSpread) {
    game.spread = kNoLine;
    return;
  }
  auto spread = ParseNumber(spreadText);
  if (!spread || *spread > 0) {
    check.Problem("spread_favorite '" + std::string(spreadText) +
                  "' is not the favourite's spread (a number of 0 or below)");
    return;
  }
  if (favourite == "PICK" || *spread == 0) {
    game.spread = 0;
    return;
  }
  switch (FavouriteSide(favourite, teams, game)) {
    case Side::Home:
      check.Spread("spread_favorite", *spread, game);
      return;
    case Side::Visitor:
      check.Spread("spread_favorite", -*spread, game);
      return;
    case Side::Neither:
      check.Problem("team_favorite_id '" + std::string(favourite) + "' is neither the " +
                    game.home + " nor the " + game.visitor);
  }
}

}  // namespace

ReadResult ReadScoresHistoryRows(std::span<const CsvRow> rows, SeasonRange seasons,
                                 const TeamNames& teams) {
  Columns col(rows.front());
  ReadResult result;
  // The rounds of a row, kept apart until the season's last numbered week is known.
  std::map<size_t, int> roundOf;             // index in result.games -> 1..4
  std::map<int, int> lastNumberedWeek;       // season -> week
  std::map<int, std::vector<int>> roundsOf;  // season -> rounds present

  for (const CsvRow& row : rows.subspan(1)) {
    RowCheck check(row.line, result.problems);
    if (!col.finder.Fits(row, check)) continue;
    const auto& f = row.fields;
    auto start = GameOfSeasons(row, check, "schedule_season", f[col.season], seasons, result);
    if (!start) continue;
    SourceGame& game = *start;
    game.date = ParseDate(f[col.date]);
    if (!game.date)
      check.Problem("schedule_date '" + f[col.date] + "' is not a date such as 9/7/1986");

    int round = 0;
    if (auto week = ParseInteger(f[col.week]); week && *week >= 1 && *week <= kLastWeek) {
      game.week = *week;
    } else if (auto r = std::find(std::begin(kRounds), std::end(kRounds), f[col.week]);
               r != std::end(kRounds)) {
      round = static_cast<int>(r - std::begin(kRounds)) + 1;
    } else {
      check.Problem("schedule_week '" + f[col.week] + "' is neither a week from 1 to " +
                    std::to_string(kLastWeek) +
                    " nor a playoff round (Wildcard, Division, Conference, Superbowl)");
    }

    ResolveTeams(check, teams, {"team_away", f[col.visitor]}, {"team_home", f[col.home]}, game);
    check.Scores(f[col.homeScore], f[col.visitorScore], game);
    if (!game.home.empty() && !game.visitor.empty())
      Line(check, f[col.favourite], f[col.spread], teams, game);
    check.Total("over_under_line", f[col.total], game);
    if (!check.ok()) continue;

    if (round) {
      roundOf[result.games.size()] = round;
      auto& present = roundsOf[game.season];
      if (std::find(present.begin(), present.end(), round) == present.end())
        present.push_back(round);
    } else {
      int& last = lastNumberedWeek[game.season];
      last = std::max(last, game.week);
    }
    result.games.push_back(std::move(game));
  }

  for (auto& [season, present] : roundsOf) std::sort(present.begin(), present.end());
  for (auto [index, round] : roundOf) {
    SourceGame& game = result.games[index];
    const auto& present = roundsOf[game.season];
    const int rank =
        static_cast<int>(std::find(present.begin(), present.end(), round) - present.begin()) + 1;
    game.week = lastNumberedWeek[game.season] + rank;
    if (game.week > kLastWeek) {
      result.problems.push_back({game.line, "the " + std::string(kRounds[round - 1]) +
                                                " round would be week " +
                                                std::to_string(game.week) + "; weeks go up to " +
                                                std::to_string(kLastWeek)});
    }
  }
  std::sort(result.problems.begin(), result.problems.end(),
            [](const LineNote& a, const LineNote& b) { return a.line < b.line; });
  return result;
}

}  // namespace tallyhawk::tools
