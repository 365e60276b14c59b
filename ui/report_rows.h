// What the report windows share, written once so that all scroll and answer the keys
// alike: numbers printed with a pattern, the rows the arrow keys scroll one line at a
// time, and the loop that waits on the keys.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "screen/toolkit.h"

namespace tallyhawk::ui {

// PRINT USING at a place of the window.
void PrintUsing(screen::Toolkit& tk, int row, int col, std::string_view pattern, double v);

// Where a report's scrolling rows lie in its window.
struct RowsFrame {
  int firstRow = 6;  // window row of the top item shown
  int rowsShown = 12;
};
// The evaluation and selections reports: window rows 6 to 17.
inline constexpr RowsFrame kHandicapReportRows{6, 12};

// The rows of a report over items 1 to `items`, shown in the frame's window rows.
// drawRow(item, windowRow, redraw) draws one item; redraw is true when scrolling.
class ReportRows {
 public:
  using DrawRow = std::function<void(int item, int windowRow, bool redraw)>;

  // After the first display the bottom item moves between item rowsShown and
  // `lastBottom`.
  ReportRows(DrawRow drawRow, int items, int lastBottom, RowsFrame frame = kHandicapReportRows);

  // The first display: from the top row, the items `shownFirst` passes (all without it).
  // Returns the number of rows drawn.
  int FirstDisplay(const std::function<bool(int item)>& shownFirst = {});
  void Down();
  void Up();

 private:
  void Redraw(int bottom);

  DrawRow drawRow_;
  RowsFrame frame_;
  int items_;
  int lastBottom_;
  int bottom_ = 0;
};

// The keys of a report window besides the arrows, which scroll: Esc closes it, Enter
// too when `enterCloses`; F1 shows `helpScreen` in the help viewer, or without one
// rings the bell.
struct ReportKeys {
  bool enterCloses;
  std::optional<int> helpScreen;
  // A character key (a letter that opens more of the report); may be empty.
  std::function<void(int ch)> onCharacter = {};
};

// Waits on the keys until the window closes.
void RunReportWindow(screen::Toolkit& tk, ReportRows& rows, const ReportKeys& keys);

}  // namespace tallyhawk::ui
