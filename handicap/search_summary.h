// What a group search tells the user: the groups best first, the held-out estimate
// of searching and then betting the winner, and each group's weekly units for the
// bootstrap p-values.
#pragma once

#include <vector>

#include "handicap/group_search.h"

namespace tallyhawk::handicap {

// The evaluated groups, best first: most units, then most wins, then the order of the
// search. Weeks of seasons outside [firstSeason, lastSeason] do not count.
std::vector<size_t> RankByUnits(const ProjectionTable& table,
                                const std::vector<GroupResult>& results, int firstSeason = 0,
                                int lastSeason = 9999, int skipSeason = -1);

// The held-out estimate: for each season S of the search, the group the same search
// over the other seasons ranks first, and that group's wins and losses in S.
struct HeldOutSeason {
  int season = 0;
  size_t group = 0;  // index into the results
  double wins = 0, losses = 0;
};
std::vector<HeldOutSeason> HeldOut(const ProjectionTable& table,
                                   const std::vector<GroupResult>& results);

// Each evaluated group's units week by week, for the bootstrap p-values.
std::vector<std::vector<double>> WeeklyUnits(const std::vector<GroupResult>& results);

}  // namespace tallyhawk::handicap
