// The selections report: after a single-week run, the week's listed picks (the two
// teams coloured by the pick and its result, the line, the projection or "NO BET",
// the final score) and the week's straight-up and against-the-line records. The user
// scrolls with the arrow keys, reads help with F1 and leaves with Enter or Esc.
#pragma once

#include "handicap/run_state.h"
#include "screen/toolkit.h"

namespace tallyhawk::handicap {

// Shows screen 10 with the picks of the last ranked week and returns when the user
// leaves it (the window is closed then). Hand-off item 9 of `run` becomes the title
// text (the group's name, or "Optimized" in automatic selection). Stores nothing.
void ShowSelectionsReport(screen::Toolkit& tk, RunState& run);

}  // namespace tallyhawk::handicap
