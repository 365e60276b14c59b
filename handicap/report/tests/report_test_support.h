// What the report tests share: a toolkit over the scripted back-end with the shipped
// screen library, run states to draw, and reading cells of the report windows.
#pragma once

#include <string>

#include "handicap/run_state.h"
#include "screen/scripted_backend.h"
#include "screen/toolkit.h"

namespace tallyhawk::handicap::testing {

// Screens 10 and 18 open with their inside starting at screen row 3, column 3.
inline constexpr int kReportTop = 3;
inline constexpr int kReportLeft = 3;

struct ReportScreen {
  screen::ScriptedBackend backend;
  screen::Toolkit tk{backend, TALLYHAWK_BIN_DIR};
  ReportScreen() { tk.Initialise(); }

  // `width` characters of the report window from (row, col) inside it, as shown.
  std::string Cells(int row, int col, int width) const;
  // Colour attribute of one cell inside the report window, as shown.
  int AttrAt(int row, int col) const;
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
