// A team plays at most one game in a week of a season: two games of one team in one
// week make the ratings and the handicappers find the wrong game. Schedule entry and
// the importer both check a new game against the games already stored with this.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

#include "domain/franchises.h"
#include "store/record_store.h"
#include "store/tables.h"

namespace tallyhawk::domain {

// The games of some weeks, looked up by a team's name (trailing blanks not counted).
class TeamWeekGames {
 public:
  TeamWeekGames() = default;
  explicit TeamWeekGames(std::span<const store::GameRecord> games);
  // The games of (season, week) in the games table open on `fileNumber` (index
  // RecordByWeek; the file's index and position change).
  static TeamWeekGames OfStoredWeek(store::RecordStore& store, int fileNumber, int season,
                                    int week);

  void Add(const store::GameRecord& game);
  // The game `team` plays in (season, week), at home or on the road; nullptr if none.
  const store::GameRecord* GameOf(int season, int week, std::string_view team) const;

 private:
  std::map<std::tuple<int, int, std::string>, store::GameRecord> byTeam_;
};

// "Bears at Lions", each team under its name of the game's season (or today's).
std::string Matchup(const store::GameRecord& game, TeamNaming naming = TeamNaming::OfTheSeason);
// The same two teams in the same roles.
bool SameTeams(const store::GameRecord& game, std::string_view visitor, std::string_view home);

}  // namespace tallyhawk::domain
