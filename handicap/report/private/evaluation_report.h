// The evaluation report: after a season run or a multi-season run, how the picks
// fared week number by week number (games, share picked, won-lost against the line,
// win percentage, net units) and in total. The user scrolls the week rows with the
// arrow keys and leaves with Esc (and, in the sides handicapper, Enter).
#pragma once

#include "handicap/run_state.h"
#include "screen/toolkit.h"

namespace tallyhawk::handicap {

// Shows screen 18 with the run's results and returns when the user leaves it (the
// window is closed then). In automatic selection hand-off item 7 of `run` becomes
// "Optimized". Stores nothing.
void ShowEvaluationReport(screen::Toolkit& tk, RunState& run);

}  // namespace tallyhawk::handicap
