// The seasons of an evaluation at the real price: for each season of the run its
// listed picks, record against the line, win percentage, net units and return on
// risk at -110, the run's total, and how far the total stands above break-even
// (z and p). A held-out run shows its out-of-sample figures beside them. Opened
// from the evaluation report; any key returns to it.
#pragma once

#include "handicap/run_state.h"
#include "screen/toolkit.h"

namespace tallyhawk::handicap {

void ShowSeasonTable(screen::Toolkit& tk, const RunState& run);

}  // namespace tallyhawk::handicap
