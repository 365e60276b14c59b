// What the report tests share: a toolkit over the scripted back-end with the shipped
// screen library, run states to draw, and reading cells of the report windows.
#pragma once

#include <string>

#include "handicap/run_state.h"
#include "screen/scripted_backend.h"
#include "screen/toolkit.h"

namespace tallyhawk::handicap::testing {

// Where a window's inside starts on the screen: the screen row and column of its cell
// (1, 1).
struct WindowInside {
  int top, left;
};
inline constexpr WindowInside kReportInside{3, 3};       // screens 10 and 18
inline constexpr WindowInside kSeasonTableInside{3, 6};  // screen 90
inline constexpr WindowInside kUnitsChartInside{3, 4};   // screen 91
inline constexpr WindowInside kPickDetailInside{2, 6};   // screen 92

struct ReportScreen {
  screen::ScriptedBackend backend;
  screen::Toolkit tk{backend, TALLYHAWK_BIN_DIR};
  ReportScreen() { tk.Initialise(); }

  // `width` characters of a window (the report's unless said) from (row, col) inside
  // it, as shown.
  std::string Cells(int row, int col, int width, WindowInside inside = kReportInside) const;
  // One cell inside a window, as shown, and its colour attribute.
  screen::Cell At(int row, int col, WindowInside inside = kReportInside) const;
  int AttrAt(int row, int col, WindowInside inside = kReportInside) const;
  // Inspect the screen at this point of the script, then press `key`.
  template <class F>
  void Then(F inspect, screen::Key key) {
    backend.PushAction(inspect);
    backend.PushKey(key);
  }
};

// A run with the hand-off of a single-week run of season 91, week 5, group "Best".
RunState SingleWeekRun(Variant v);
// A run with the hand-off of a multi-season run with group "Best".
RunState AllSeasonsRun(Variant v);

GameSlot Slot(const std::string& visitor, const std::string& home, double line, double projection,
              double vscore, double hscore, int visitorColour, int homeColour);

}  // namespace tallyhawk::handicap::testing
