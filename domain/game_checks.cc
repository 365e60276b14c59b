/*
 * Indexes games by season, week and team name (trailing blanks not counted), entering each game
 * under both its home team and its visitor, so a lookup by either team finds the game that team
 * already plays that week. OfStoredWeek fills the index from the games table's week index; Matchup
 * and SameTeams show and compare a game's two teams.
 */
#include "domain/game_checks.h"

namespace tallyhawk::domain {

TeamWeekGames::TeamWeekGames(std::span<const store::GameRecord> games) {
  for (const store::GameRecord& g : games) Add(g);
}

TeamWeekGames TeamWeekGames::OfStoredWeek(store::RecordStore& store, int fileNumber, int season,
                                          int week) {
  TeamWeekGames out;
  store.SetIndex(fileNumber, store::kRecordByWeek);
  store::GameRecord g;
  for (store.SeekEqual(fileNumber, {season, week}); !store.AtEnd(fileNumber);
       store.MoveNext(fileNumber)) {
    store.Retrieve(fileNumber, g);
    // Stops at the first record of another season or week: the games of one week are read as one
    // run of the week index.
    if (g.YEAR != season || g.WEEK != week) break;
    out.Add(g);
  }
  return out;
}

void TeamWeekGames::Add(const store::GameRecord& game) {
  // try_emplace keeps the first game found for a team and week; a second game of the same team
  // adds nothing, so GameOf returns the earlier one.
  for (std::string_view team : {game.HOME.trimmed(), game.VISITOR.trimmed()})
    byTeam_.try_emplace({game.YEAR, game.WEEK, std::string(team)}, game);
}

const store::GameRecord* TeamWeekGames::GameOf(int season, int week, std::string_view team) const {
  auto it = byTeam_.find({season, week, std::string(store::TrimRight(team))});
  return it == byTeam_.end() ? nullptr : &it->second;
}

std::string Matchup(const store::GameRecord& game, TeamNaming naming) {
  return ShownTeamName(game.VISITOR.trimmed(), game.YEAR, naming) + " at " +
         ShownTeamName(game.HOME.trimmed(), game.YEAR, naming);
}

bool SameTeams(const store::GameRecord& game, std::string_view visitor, std::string_view home) {
  return game.VISITOR.trimmed() == store::TrimRight(visitor) &&
         game.HOME.trimmed() == store::TrimRight(home);
}

}  // namespace tallyhawk::domain
