/*
 * Tallies a team's past games at home or on the road: straight-up wins and losses, and covers and
 * failures against the spread, both in total and for one season. CountHomeGames and CountRoadGames
 * choose the home or visitor index and pass the work to Scan. Scan seeks the team's first record
 * and walks forward while the records keep that team and the BeforeFlag lets the scan go on. Count
 * adds each game to the TeamCounts, and Percentage turns a pair of counts into a rounded whole
 * percentage.
 */
#include "matchup_counts.h"

#include <cmath>

#include "domain/game_rules.h"
#include "store/tables.h"

namespace tallyhawk::hcmain {

namespace {

using domain::Side;

void Count(TeamCounts& c, bool thisSeason, Side winner, Side cover, Side team) {
  auto tally = [&](Side result, int& won, int& lost, int& seasonWon, int& seasonLost) {
    // A result of Neither, such as a tie, counts in neither column.
    if (result == Side::Neither) return;
    // For team Home and winner Visitor, the game adds one to losses, and to seasonLosses too when
    // it falls in the season.
    int& all = result == team ? won : lost;
    int& season = result == team ? seasonWon : seasonLost;
    ++all;
    if (thisSeason) ++season;
  };
  tally(winner, c.wins, c.losses, c.seasonWins, c.seasonLosses);
  tally(cover, c.covers, c.failures, c.seasonCovers, c.seasonFailures);
}

TeamCounts Scan(store::RecordStore& db, int file, std::string_view index, const std::string& team,
                Side side, int season, int week, BeforeFlag& flag) {
  TeamCounts c;
  db.SetIndex(file, index);
  db.SeekAtLeast(file, {team});
  store::GameRecord g;
  // The record found by the seek is counted before any check; only the records after it go through
  // flag.After and the team comparison.
  db.Retrieve(file, g);  // no team at or after the name: StoreError
  auto teamOf = [side](const store::GameRecord& r) {
    return side == Side::Home ? r.HOME.trimmed() : r.VISITOR.trimmed();
  };
  const std::string_view name = store::TrimRight(team);
  for (;;) {
    Count(c, g.YEAR == season, domain::Winner(g.HSCORE, g.VSCORE),
          domain::Cover(g.HSCORE, g.VSCORE, g.SPREAD), side);
    db.MoveNext(file);
    if (db.AtEnd(file)) break;
    db.Retrieve(file, g);
    // The flag is given each later record's season and week, together with the target season and
    // week, before GoesOn decides whether scanning continues.
    flag.After(g.YEAR, g.WEEK, season, week);
    if (teamOf(g) != name || !flag.GoesOn()) break;
  }
  return c;
}

}  // namespace

int Percentage(int wins, int losses) {
  if (wins + losses == 0) return 0;
  // For 7 wins and 3 losses this gives 70. Under the default rounding mode halves round to even,
  // so 1 win and 7 losses gives 12.5 and then 12.
  return static_cast<int>(
      std::nearbyint(static_cast<double>(wins) / static_cast<double>(wins + losses) * 100));
}

TeamCounts CountHomeGames(store::RecordStore& db, int fileNumber, const std::string& home,
                          int season, int week, BeforeFlag& flag) {
  return Scan(db, fileNumber, store::kRecordByHomeAndDate, home, Side::Home, season, week, flag);
}

TeamCounts CountRoadGames(store::RecordStore& db, int fileNumber, const std::string& visitor,
                          int season, int week, BeforeFlag& flag) {
  return Scan(db, fileNumber, store::kRecordByVisitorAndDate, visitor, Side::Visitor, season, week,
              flag);
}

}  // namespace tallyhawk::hcmain
