#include "units_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "domain/betting.h"
#include "domain/calendar.h"
#include "report_screens.h"

namespace tallyhawk::handicap {
namespace {

// The plot of screen 91: rows 3 to 16, one of them the zero line and the rest for the
// bars, a week every 3 columns from column 8, the week numbers on row 17, the scale at
// the left.
constexpr int kPlotTop = 3, kPlotRows = 14, kBarRows = kPlotRows - 1, kFirstColumn = 8,
              kWeekColumns = 3, kWeekRow = 17;
constexpr char kBlock = static_cast<char>(219);  // a full block in code page 437
constexpr char kRule = static_cast<char>(196);   // a horizontal line in code page 437

std::string Scale(double v) {
  char text[16];
  std::snprintf(text, sizeof text, "%6.1f", v);
  return text;
}

}  // namespace

void ShowUnitsChart(screen::Toolkit& tk, const RunState& run) {
  const int lastWeek = std::clamp(run.CurrentWeek - 1, 0, domain::kStandingsWeeks);
  std::vector<double> cumulative;
  double units = 0;
  for (int k = 1; k <= lastWeek; ++k) {
    units += domain::Units(run.WeekResults[k].WINS, run.WeekResults[k].LOSSES);
    cumulative.push_back(units);
  }
  const double top = std::max(
      0.0, cumulative.empty() ? 0.0 : *std::max_element(cumulative.begin(), cumulative.end()));
  const double bottom = std::min(
      0.0, cumulative.empty() ? 0.0 : *std::min_element(cumulative.begin(), cumulative.end()));
  const double span = top - bottom > 0 ? top - bottom : 1;
  // Bar rows above the zero line for the largest gain, the rest below for the largest
  // loss; at least one on a side that has a bar.
  const int rowsAbove = std::clamp(
      top - bottom > 0 ? static_cast<int>(std::lround(kBarRows * top / span)) : kBarRows / 2,
      top > 0 ? 1 : 0, kBarRows - (bottom < 0 ? 1 : 0));
  const int rowsBelow = kBarRows - rowsAbove;
  const int zeroRow = kPlotTop + rowsAbove;  // the zero line
  const double unitsPerRow = span / kBarRows;

  tk.ShowScreen(ui::kScreenUnitsChart);
  if (rowsAbove > 0) tk.PrintAt(kPlotTop, 1, kReportAttr, Scale(top));
  if (rowsBelow > 0) tk.PrintAt(kPlotTop + kPlotRows - 1, 1, kReportAttr, Scale(bottom));
  tk.PrintAt(zeroRow, 1, kReportAttr,
             Scale(0) + " " + std::string(domain::kStandingsWeeks * kWeekColumns, kRule));
  for (int k = 1; k <= lastWeek; ++k) {
    const int col = kFirstColumn + (k - 1) * kWeekColumns;
    const double v = cumulative[k - 1];
    // A week off zero shows at least one row, so that its side of the line shows.
    const int rows = v == 0 ? 0
                            : std::clamp(static_cast<int>(std::lround(std::fabs(v) / unitsPerRow)),
                                         1, v > 0 ? rowsAbove : rowsBelow);
    const std::string bar(2, kBlock);
    for (int r = 0; r < rows; ++r) {
      if (v > 0)
        tk.PrintAt(zeroRow - 1 - r, col, OnBlue(kColourWon), bar);
      else
        tk.PrintAt(zeroRow + 1 + r, col, OnBlue(kColourLost), bar);
    }
    char week[12];  // room for any int, though weeks have two digits
    std::snprintf(week, sizeof week, "%2d", k);
    tk.PrintAt(kWeekRow, col, kReportAttr, week);
  }
  char total[48];
  std::snprintf(total, sizeof total, "%+.1f units after week %d", units, lastWeek);
  tk.PrintAt(1, 2, kReportAttr, lastWeek > 0 ? total : "no week with results");
  tk.WaitEvent();
  tk.CloseWindow();
}

}  // namespace tallyhawk::handicap
