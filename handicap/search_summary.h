// What a group search tells the user: the groups best first, the held-out estimate
// of searching and then betting the winner, and each group's weekly units for the
// bootstrap p-values; and the whole search, as the command line and hcmain run it.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "handicap/group_search.h"
#include "handicap/reality_check.h"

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

// ---- a whole search ------------------------------------------------------------------

// The most group-seasons (groups x seasons) a search takes: each group keeps its
// record week by week (about 280 bytes a season), and beyond this the search would
// need more than half a gigabyte of memory.
inline constexpr double kMostGroupSeasons = 2e6;

// Why a search of `groups` groups over `seasons` seasons is too large to make, saying
// what to do; empty when it is not.
std::string SearchTooLarge(double groups, int seasons);

// What the stages of a search report, and how it is stopped.
struct SearchStages {
  int threads = 1;                                       // the results do not depend on it
  const std::atomic<bool>* stop = nullptr;               // set: stop at the next game or group
  std::function<void(int season, int week)> projecting;  // each game the pass reads
  std::function<void(size_t done, size_t total)> evaluating;
  std::function<void(size_t groups)> testing;  // the bootstrap p-values begin
};

// What a search found: every group in the search's order, the evaluated ones best
// first with their trial-adjusted p, the held-out estimate and the p-values of the best
// group against not betting.
struct SearchOutcome {
  std::vector<SearchMethod> methods;  // as the request listed them
  SearchRule rule;
  ProjectionTable table;
  std::vector<GroupResult> results;
  std::vector<size_t> order;      // the evaluated groups, best first
  std::vector<double> adjustedP;  // adjustedP[r] is order[r]'s, adjusted for the trials
  std::vector<HeldOutSeason> heldOut;
  double heldWins = 0, heldLosses = 0;
  SearchPValues pValues;
  size_t groups = 0;     // every group of the search
  bool stopped = false;  // the stop came before every group was evaluated
  size_t trials() const { return order.size(); }
};

// Every group of `size` members of the request's methods. The groups evaluated are
// added to the method file's count of trials (CountTrials). Throws std::runtime_error
// saying what is wrong and what to do when the search cannot be made (see ProjectGames,
// and SearchTooLarge), store::StoreError when the count cannot be written.
SearchOutcome RunSearch(SearchRequest request, int size, const SearchStages& stages);

}  // namespace tallyhawk::handicap
