// The colours of the report windows, and what the two variants do differently in
// their reports (chosen once per run). Their screen numbers are in ui/screens.h.
#pragma once

#include "handicap/run_state.h"
#include "ui/screens.h"

namespace tallyhawk::handicap {

// Colours of the report windows: bright white on blue, and a pick colour on blue.
inline constexpr int kReportAttr = 31;
inline constexpr int kReportBackground = 1;
inline constexpr int OnBlue(int foreground) { return kReportBackground * 16 + foreground; }

// A pick's colour on the report. Slots start with colour 0, which a push keeps: it is
// drawn as the report's normal white, not black on blue.
inline constexpr int PickAttr(int colour) { return OnBlue(colour == 0 ? kColourNoPick : colour); }

// What a pick's colour says, as a character beside it for a screen without colours:
// '+' won, '-' lost, '*' not yet played; 0 for no pick (white, or a push).
inline constexpr char PickMarker(int colour) {
  switch (colour) {
    case kColourWon:
      return '+';
    case kColourLost:
      return '-';
    case kColourNotPlayed:
      return '*';
    default:
      return 0;
  }
}

struct ReportPolicy {
  bool enterLeavesEvaluation;  // totals: only Esc leaves the evaluation report
  bool evaluationHasHelp;      // sides: F1 beeps; totals: screen 51 in the help viewer
  // Where a selection row shows the pick's colour: the sides colour the two teams;
  // the totals print the teams in white and colour the over/under marker at column 33.
  bool pickOnDirection;
};

inline constexpr ReportPolicy ReportPolicyFor(Variant v) {
  return v == Variant::Sides ? ReportPolicy{true, false, false} : ReportPolicy{false, true, true};
}

}  // namespace tallyhawk::handicap
