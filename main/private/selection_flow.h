// The selection flow of choices 301, 302, 303 and 600: handicap type, selection mode,
// season and week, then the hand-off file and the transfer of control to the
// handicapper of that type.
#pragma once

#include "choice_codes.h"
#include "session.h"

namespace tallyhawk::hcmain {

// Columns of the handicap type list.
inline constexpr int kTypeListColumnSelections = 15;  // choices 301 to 303
inline constexpr int kTypeListColumnMethods = 30;     // choices 501 to 507
inline constexpr int kTypeListColumnEvaluation = 40;  // choice 600

inline constexpr const char* kSidesProgram = "hcsides1";
inline constexpr const char* kTotalsProgram = "hctotals";

// The Sides/Totals list, entry 1 preselected. Sides or Totals set the handicap type;
// a cancelled list leaves the previous one. True when one was chosen.
bool AskHandicapType(Session& session, int column);

// REQUIRES: choice is one of the four selection choices.
After RunSelectionFlow(Session& session, Choice choice);

// The ten items of Handicap.chn from the run values; scope "WEEK" or "ALL".
store::Handoff HandoffFor(const RunValues& values, bool allSeasons);

}  // namespace tallyhawk::hcmain
