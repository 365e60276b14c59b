/*
 * Checks imported games against each other and against the stored games. SettleWeeksByDate first
 * moves a game to another week when its team plays twice in a week and its date lies far from that
 * week's middle date, then reports each team still playing twice in a week. PlaceAmongStored sorts
 * each game into one that matches a stored game, a new game, or a problem when one of its teams
 * already has a different stored game that week. Each note carries the row's line number so that
 * it can be traced to the file.
 */
#include "import_checks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "domain/calendar.h"
#include "domain/game_checks.h"

namespace tallyhawk::tools {
namespace {

// Where a user changes the teams of a stored game.
constexpr const char* kTeamsStay =
    "; an import never changes a stored game's teams: delete that game in hcmain (Data, "
    "Edit games) to import it with other teams";

// A week must be this many days away from its week's other games to be taken as wrong.
constexpr int kDaysOffToMove = 5;

using WeekKey = std::pair<int, int>;                    // season, week
using TeamWeekKey = std::tuple<int, int, std::string>;  // season, week, team

// The games of each team in each week (indexes into `games`).
std::map<TeamWeekKey, std::vector<size_t>> GamesByTeamWeek(const std::vector<SourceGame>& games) {
  std::map<TeamWeekKey, std::vector<size_t>> out;
  for (size_t i = 0; i < games.size(); ++i) {
    const SourceGame& g = games[i];
    // Each game is listed under both of its teams, so a list holds more than one index exactly
    // when that team has several games in that week.
    out[{g.season, g.week, g.home}].push_back(i);
    out[{g.season, g.week, g.visitor}].push_back(i);
  }
  return out;
}

// The middle date of each week's games.
std::map<WeekKey, int> MiddleDayOfWeeks(const std::vector<SourceGame>& games) {
  std::map<WeekKey, std::vector<int>> days;
  for (const SourceGame& g : games) {
    if (g.date) days[{g.season, g.week}].push_back(g.date->DayNumber());
  }
  std::map<WeekKey, int> out;
  for (auto& [key, list] : days) {
    std::sort(list.begin(), list.end());
    // For the days 10, 12, 20 and 30, the index is (4 - 1) / 2 = 1, giving day 12: an even count
    // takes the lower middle; undated games are left out, and a week with no dated games gets no
    // entry.
    out[key] = list[(list.size() - 1) / 2];
  }
  return out;
}

std::string Lines(const std::vector<size_t>& indexes, const std::vector<SourceGame>& games) {
  std::string out;
  for (size_t i : indexes) out += (out.empty() ? "" : ", ") + std::to_string(games[i].line);
  return out;
}

}  // namespace

void SettleWeeksByDate(std::vector<SourceGame>& games, std::vector<LineNote>& corrections,
                       std::vector<LineNote>& problems) {
  const auto middleDay = MiddleDayOfWeeks(games);
  std::set<size_t> moved;
  for (const auto& [key, indexes] : GamesByTeamWeek(games)) {
    // A game is moved only when its team has another game in the same week.
    if (indexes.size() < 2) continue;
    for (size_t i : indexes) {
      SourceGame& g = games[i];
      // A game listed under both of its teams is moved at most once.
      if (!g.date || moved.contains(i)) continue;
      // at finds an entry because g is dated and unmoved, so its season and week still key a week
      // that has dated games.
      const int off = g.date->DayNumber() - middleDay.at({g.season, g.week});
      if (std::abs(off) < kDaysOffToMove) continue;
      // An offset of 9 days gives round(1.29) = 1 week later, and -5 gives round(-0.71) = 1 week
      // earlier; offsets under 5 days never reach this line.
      const int weeks = static_cast<int>(std::lround(off / 7.0));
      const int week = g.week + weeks;
      // A move that would leave the season's weeks is dropped, and the game stays where it is to
      // be reported below.
      if (weeks == 0 || week < domain::kFirstWeek || week > domain::kWeeksInSeason) continue;
      corrections.push_back({g.line, "week " + std::to_string(g.week) + " of season " +
                                         std::to_string(g.season) + " taken as week " +
                                         std::to_string(week) + " from the date " + g.date->Text() +
                                         " (a team played twice in week " + std::to_string(g.week) +
                                         ")"});
      g.week = week;
      moved.insert(i);
    }
  }
  // The games are grouped again after the moves; the first line carries the problem and the others
  // go into otherLines, so skipping bad rows drops every game involved.
  for (const auto& [key, indexes] : GamesByTeamWeek(games)) {
    if (indexes.size() < 2) continue;
    const auto& [season, week, team] = key;
    std::vector<int> others;
    for (size_t i = 1; i < indexes.size(); ++i) others.push_back(games[indexes[i]].line);
    problems.push_back({games[indexes.front()].line,
                        "the " + team + " play twice in season " + std::to_string(season) +
                            ", week " + std::to_string(week) + " (lines " + Lines(indexes, games) +
                            "); correct the week of one of these games",
                        std::move(others)});
  }
}

Placement PlaceAmongStored(std::vector<SourceGame> games,
                           const std::vector<store::GameRecord>& stored,
                           std::vector<LineNote>& problems) {
  const domain::TeamWeekGames storedWeeks(stored);
  Placement out;
  for (SourceGame& g : games) {
    const int year = StoredYear(g.season);
    const std::string when =
        "season " + std::to_string(g.season) + ", week " + std::to_string(g.week);
    // Teams named as in the row's season, as Matchup names the stored games.
    auto shown = [year](const std::string& team) {
      return domain::ShownTeamName(team, year, domain::TeamNaming::OfTheSeason);
    };
    // A stored game found through the visitor with the same teams becomes a stored match, which
    // the update path compares.
    const store::GameRecord* visitorGame = storedWeeks.GameOf(year, g.week, g.visitor);
    if (visitorGame && domain::SameTeams(*visitorGame, g.visitor, g.home)) {
      out.stored.push_back({std::move(g), *visitorGame});
      continue;
    }
    // The visitor already has a stored game that week against a different home team, and an import
    // does not change a stored game's teams.
    if (visitorGame && visitorGame->VISITOR.trimmed() == g.visitor) {
      problems.push_back({g.line, "the database already has " + domain::Matchup(*visitorGame) +
                                      " in " + when + ", not " + shown(g.visitor) + " at " +
                                      shown(g.home) + kTeamsStay});
      continue;
    }
    bool clash = false;
    // Otherwise either team's stored game that week is a clash; the loop stops at the first, so
    // each game gets at most one such problem.
    for (const std::string& team : {g.visitor, g.home}) {
      if (const store::GameRecord* other = storedWeeks.GameOf(year, g.week, team)) {
        clash = true;
        problems.push_back({g.line, "the " + shown(team) + " already have a game in " + when +
                                        " in the database (" + domain::Matchup(*other) + ")" +
                                        kTeamsStay});
        break;
      }
    }
    if (!clash) out.newGames.push_back(std::move(g));
  }
  return out;
}

}  // namespace tallyhawk::tools
