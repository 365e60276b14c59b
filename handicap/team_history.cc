/*
 * Gives a team's recent games in one role, newest first, before the current season and week,
 * caching one list per role in the run context. RecentGames reuses that cache while the team,
 * season and week stay the same. It reads further back only when more games are asked for and the
 * team was not already found to have run out. ReadBack reseeks and rereads from the newest game
 * each time.
 */
#include "team_history.h"

#include <algorithm>

#include "store/tables.h"

namespace tallyhawk::handicap {
namespace {

// Reads `count` games back from (team, season, week) on the role's index.
void ReadBack(RunContext& run, Role role, const store::FixedText<17>& team, size_t count,
              std::vector<RoleGame>& out) {
  store::RecordStore& db = run.store;
  const bool visitor = role == Role::Visitor;
  db.SetIndex(kGamesFile, visitor ? store::kRecordByVisitorAndDate : store::kRecordByHomeAndDate);
  db.SeekAtLeast(kGamesFile, {team.view(), run.state.CurrentSeason, run.state.CurrentWeek});
  store::GameRecord g;
  out.clear();
  while (out.size() < count) {
    db.MovePrevious(kGamesFile);
    // Stepping back before the first read means the record the seek lands on, at or after the
    // current week, is never taken, so only earlier games are read.
    if (db.AtBeginning(kGamesFile)) return;
    db.Retrieve(kGamesFile, g);
    // The walk ends at the first record of another team, as the role's index orders games by team
    // and then date.
    if (!((visitor ? g.VISITOR : g.HOME) == team)) return;
    out.push_back(visitor ? RoleGame{g.VADJOFFENSE, g.VADJDEFFENSE, g.VOFFPWR, g.VDEFFPWR}
                          : RoleGame{g.HADJOFFENSE, g.HADJDEFFENSE, g.HOFFPWR, g.HDEFFPWR});
  }
}

}  // namespace

std::span<const RoleGame> RecentGames(RunContext& run, Role role, const store::FixedText<17>& team,
                                      int count) {
  // A count below 1 is taken as 1.
  const size_t wanted = static_cast<size_t>(std::max(count, 1));
  RecentGamesCache& cache = run.recentGames[static_cast<int>(role)];
  const int season = run.state.CurrentSeason, week = run.state.CurrentWeek;
  if (!(cache.team == team) || cache.season != season || cache.week != week) {
    cache = {team, season, week, {}, false};
  }
  if (cache.games.size() < wanted && !cache.complete) {
    ReadBack(run, role, team, wanted, cache.games);
    // Fewer games than wanted means the walk reached the table's beginning or another team, so
    // later, larger requests do not reread.
    cache.complete = cache.games.size() < wanted;  // the team has no more
  }
  return {cache.games.data(), std::min(wanted, cache.games.size())};
}

}  // namespace tallyhawk::handicap
