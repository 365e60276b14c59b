// Why a pick was made, for the selections report of one week: the game, its line, the
// group's projection and Z, the group that picked it, each member's projection and
// vote (for, against, on the line, or filtered out by its limits), the tally, and the
// side taken with its result and units. Up and Down step through the week's listed
// picks; Esc (or Enter) returns to the report.
#pragma once

#include "handicap/run_state.h"
#include "screen/toolkit.h"

namespace tallyhawk::handicap {

// Shows the listed picks of the run's last ranked week from the first; returns when
// the user leaves. Beeps and returns at once when the week has no listed pick.
void ShowPickDetail(screen::Toolkit& tk, const RunState& run);

}  // namespace tallyhawk::handicap
