// The name a franchise is shown under. The database holds one team name per franchise
// for all its seasons (its nickname of the 1986-1993 seasons: one rating chain across
// moves and renames); two franchises have taken another name since. A screen shows a
// team either under the name it had in the season shown, or under today's name.
#pragma once

#include <string>
#include <string_view>

namespace tallyhawk::domain {

enum class TeamNaming {
  OfTheSeason,  // the Oilers in 1990, the Titans in 2024 (the default)
  Today,        // the Titans in every season
};

// `team` as stored (trailing blanks allowed), `season` as stored (1999 is 99). Returns
// the name to show, padded with blanks to the length of `team` when that is longer;
// a team of no renamed franchise is returned as it is.
std::string ShownTeamName(std::string_view team, int season, TeamNaming naming);

}  // namespace tallyhawk::domain
