// The lines of the team report: one game of a team at home or on the road, with the
// line from the team's side and a mark when the team covered.
#pragma once

#include <string>

#include "domain/franchises.h"
#include "store/tables.h"

namespace tallyhawk::hcmain {

enum class Venue { Home, Road };

struct TeamReportLine {
  std::string season;         // " 91"
  std::string week;           // right-aligned in 3
  std::string venue;          // "H" or "A"
  std::string opponent;       // 17 characters
  std::string opponentScore;  // right-aligned in 4
  std::string ownScore;       // right-aligned in 4
  std::string line;           // the line from the team's side, 7 characters: "   -3.0", "    2.5"
  std::string covered;        // "$$$" or three blanks (a push is not a cover)
};

// SPREAD from the team's side in 7 characters, a whole number with ".0".
std::string LineFromTeamsSide(double spreadOfTeam);

// The opponent is shown under the name of `naming` (domain/franchises.h).
TeamReportLine LineOfGame(const store::GameRecord& game, Venue venue,
                          domain::TeamNaming naming = domain::TeamNaming::OfTheSeason);

}  // namespace tallyhawk::hcmain
