// The cumulative net units of an evaluation, week number by week number, as bars in a
// window: green above the zero line while the run is ahead at -110, red below it.
// Opened from the evaluation report; any key returns to it.
#pragma once

#include "handicap/run_state.h"
#include "screen/toolkit.h"

namespace tallyhawk::handicap {

// The weeks shown are 1 to the last week with results the report shows (CurrentWeek - 1,
// at most 21).
void ShowUnitsChart(screen::Toolkit& tk, const RunState& run);

}  // namespace tallyhawk::handicap
