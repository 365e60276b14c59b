// WeekTableUpdate: after a manual multi-season run of one group, the group's record
// in each week standings table WEEK1..WEEK21 is rewritten from its week-by-week
// results: kept (inserted or updated) when its record is significantly better or
// worse than even by Student's t at the 0.10 level, removed otherwise. A table keeps
// at most five records: an insertion into a full table pushes the weakest out.
#pragma once

#include <cstdint>

#include "run_context.h"

namespace tallyhawk::handicap {

// A group's standing for one week number from its wins W and losses L there.
struct Standing {
  int16_t WINPERCENTAGE = 0;  // share of the larger side, whole percent
  int16_t NUMBEROFGAMES = 0;  // W + L
  char REVERSE = 'N';         // 'Y' when the group lost more than it won
  double z = 0;               // distance from even, in standard deviations
  double t = 0;               // the critical value for NUMBEROFGAMES - 1 degrees
};
Standing ComputeStanding(double W, double L);

enum class StandingAction { Update, Delete, Insert, Nothing };
// What happens to the group's record: an existing one is kept while z >= t; a new one
// is written only when z > t.
StandingAction DecideStanding(bool found, double z, double t);

// Rewrites the group of hand-off item 7 in all 21 tables from WeekResults.
void WeekTableUpdate(RunContext& run);

}  // namespace tallyhawk::handicap
