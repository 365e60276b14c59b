// Choice 509: recompute every game's adjusted scores and power ratings from season
// 86, week 8, after the user has confirmed (or changed) the count of games averaged.
#pragma once

#include "session.h"

namespace tallyhawk::hcmain {

void RunRecomputeDialog(Session& session);

}  // namespace tallyhawk::hcmain
