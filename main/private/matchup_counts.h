// The counts of the matchup statistics: the home team in its home games and the
// visitor in its road games before the chosen game, straight up and against the
// spread, over all stored seasons and within the game's season.
#pragma once

#include <string>

#include "store/record_store.h"

namespace tallyhawk::hcmain {

struct TeamCounts {
  int wins = 0, losses = 0, seasonWins = 0, seasonLosses = 0;
  int covers = 0, failures = 0, seasonCovers = 0, seasonFailures = 0;
};

// wins / (wins + losses) * 100 rounded half to even; 0 without a decided game.
int Percentage(int wins, int losses);

// How far a scan goes. It is shared by the home and the road scan and never reset
// between them: a scan goes on while the game read last is of an earlier season, or of
// the chosen season before the chosen week after an earlier season was seen. So the
// team's first game is always counted, and a scan in the team's first season stops
// after it (the road scan then starts from what the home scan left behind).
class BeforeFlag {
 public:
  void After(int year, int week, int season, int chosenWeek) {
    if (week >= chosenWeek) value_ = 'N';
    if (year < season) value_ = 'Y';
  }
  bool GoesOn() const { return value_ == 'Y'; }

 private:
  char value_ = ' ';  // neither yet
};

// The home scan over RecordByHomeAndDate and the road scan over RecordByVisitorAndDate
// of the games table open on `fileNumber`, from the team's first game in the role. The
// end of the table ends a scan.
TeamCounts CountHomeGames(store::RecordStore& db, int fileNumber, const std::string& home,
                          int season, int week, BeforeFlag& flag);
TeamCounts CountRoadGames(store::RecordStore& db, int fileNumber, const std::string& visitor,
                          int season, int week, BeforeFlag& flag);

}  // namespace tallyhawk::hcmain
