// The week standings with how likely each record is to be luck, and the count of
// trials behind them.
//
// A standings record says a group won (or, reversed, lost) a share of its games in
// one week number; its exact one-sided binomial p is the chance of at least that many
// wins of the side it takes at the break-even rate of -110 (11 in 21). The more groups
// were tried, the more records had their chance to look good, so the method file
// counts the group evaluations tried (table "Trials") and each p is also adjusted by
// Holm's method for every test those evaluations made: 21 per evaluation, one for
// each week number. The records held count as the smallest p of that family, which
// errs on the side of caution.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/record_store.h"
#include "store/tables.h"

namespace tallyhawk::handicap {

// The wins of the side a standings record takes: its WINPERCENTAGE (the larger side's
// share, whole percent) of NUMBEROFGAMES, rounded; exact up to 100 games.
int StandingWins(const store::StandingRecord& record);

struct RatedStanding {
  int week = 0;
  store::StandingRecord record;
  int wins = 0;          // of the side the record takes
  double p = 1;          // exact binomial, one-sided, against 11/21
  double adjustedP = 1;  // Holm, for the family of tests counted
};

struct RatedStandings {
  long evaluations = 0;                // the count in Trials
  size_t family = 0;                   // tests: 21 per evaluation, at least the records held
  std::vector<RatedStanding> records;  // WEEK1 to WEEK21, each strongest first
};

// Rates `records` (week, record) for `evaluations` evaluations tried.
RatedStandings RateStandings(std::vector<std::pair<int, store::StandingRecord>> records,
                             long evaluations);

// Reads WEEK1..WEEK21 and the count of `methodDb` through `fileNumber` (free before
// and after) and rates them.
RatedStandings ReadRatedStandings(store::RecordStore& store, std::string_view methodDb,
                                  int fileNumber);

// Each rated record's adjusted p by (week, GROUPNAME as stored).
std::map<std::pair<int, std::string>, double> AdjustedPByWeekAndGroup(const RatedStandings& rated);

// ---- the count of trials: its one home ----------------------------------------------
// The group evaluations counted in `methodDb`; 0 when it has no count yet (nothing is
// left written). `fileNumber` is free before and after.
long TrialsCounted(store::RecordStore& store, std::string_view methodDb, int fileNumber);
// Adds `evaluations` group evaluations to the count of `methodDb` (making its table
// and record when they are not there): each manual multi-season run that rewrites the
// week standings adds 1, a search adds the groups it tried. `fileNumber` is free
// before and after.
void CountTrials(store::RecordStore& store, std::string_view methodDb, long evaluations,
                 int fileNumber);

}  // namespace tallyhawk::handicap
