/*
 * Implements the report test helpers: reading cells at window-relative positions from the scripted
 * back-end, and building run states and game slots for the reports to draw.
 */
#include "handicap/report/tests/report_test_support.h"

namespace tallyhawk::handicap::testing {

std::string ReportScreen::Cells(int row, int col, int width, WindowInside inside) const {
  std::string out;
  for (int c = col; c < col + width; ++c) out += static_cast<char>(At(row, c, inside).ch);
  return out;
}

screen::Cell ReportScreen::At(int row, int col, WindowInside inside) const {
  // Window cell (1, 1) is screen (inside.top, inside.left); with kReportInside {3, 3}, window cell
  // (6, 2) is screen cell (8, 4).
  return backend.At(inside.top + row - 1, inside.left + col - 1);
}

int ReportScreen::AttrAt(int row, int col, WindowInside inside) const {
  return At(row, col, inside).attr;
}

RunState SingleWeekRun(Variant v) {
  RunState run;
  run.variant = v;
  run.handoff.items = {"91", "91", "5", "5", "", "", "Best                 ", "", "", "WEEK"};
  return run;
}

RunState AllSeasonsRun(Variant v) {
  RunState run;
  run.variant = v;
  // Differs from SingleWeekRun only in the first four items and the last one, which is "ALL" in
  // place of "WEEK".
  run.handoff.items = {"86", "91", "1", "21", "", "", "Best                 ", "", "", "ALL"};
  return run;
}

GameSlot Slot(const std::string& visitor, const std::string& home, double line, double projection,
              double vscore, double hscore, int visitorColour, int homeColour) {
  GameSlot s;
  s.VISITOR = visitor;
  s.HOME = home;
  s.LINE = line;
  s.PROJECTION = projection;
  s.VSCORE = vscore;
  s.HSCORE = hscore;
  s.VISITORCOLOR = visitorColour;
  s.HOMECOLOR = homeColour;
  return s;
}

}  // namespace tallyhawk::handicap::testing
