/*
 * Scrolls a report's item rows one line at a time and runs a report window's key loop.
 * FirstDisplay sets bottom_, which Down and Up move and Redraw draws from; RunReportWindow
 * forwards the arrow keys to them until Esc, or Enter when allowed, closes the window.
 */
#include "ui/report_rows.h"

#include <utility>

namespace tallyhawk::ui {

void PrintUsing(screen::Toolkit& tk, int row, int col, std::string_view pattern, double v) {
  tk.SetCursor(row, col);
  tk.PrintFormat(pattern, v);
}

ReportRows::ReportRows(DrawRow drawRow, int items, int lastBottom, RowsFrame frame)
    : drawRow_(std::move(drawRow)), frame_(frame), items_(items), lastBottom_(lastBottom) {}

int ReportRows::FirstDisplay(const std::function<bool(int item)>& shownFirst) {
  int drawn = 0;
  int last = 0;
  for (int k = 1; k <= items_ && drawn < frame_.rowsShown; ++k) {
    if (shownFirst && !shownFirst(k)) continue;
    drawRow_(k, frame_.firstRow + drawn, false);
    ++drawn;
    last = k;
  }
  // A full frame keeps the last item drawn as the bottom. For example, with 30 items and 12 rows
  // the bottom is 12. Fewer rows set it to items_+1.
  bottom_ = drawn == frame_.rowsShown ? last : items_ + 1;
  return drawn;
}

void ReportRows::Down() {
  if (bottom_ < lastBottom_) Redraw(++bottom_);
}

void ReportRows::Up() {
  // The lower limit rowsShown keeps the top item at 1 or more.
  if (bottom_ > frame_.rowsShown) Redraw(--bottom_);
}

void ReportRows::Redraw(int bottom) {
  for (int i = 0; i < frame_.rowsShown; ++i) {
    // Bottom 13 with 12 rows draws items 2 to 13 in window rows 6 to 17.
    drawRow_(bottom - (frame_.rowsShown - 1) + i, frame_.firstRow + i, true);
  }
}

void RunReportWindow(screen::Toolkit& tk, ReportRows& rows, const ReportKeys& keys) {
  for (;;) {
    switch (tk.WaitEvent()) {
      case screen::Event::Enter:
        // Without enterCloses, Enter is ignored and the loop goes on.
        if (!keys.enterCloses) break;
        tk.CloseWindow();
        return;
      case screen::Event::Esc:
        tk.CloseWindow();
        return;
      case screen::Event::Help:
        if (keys.helpScreen) {
          tk.ShowScreen(*keys.helpScreen);
          tk.HelpViewer();
        } else {
          tk.Beep();
        }
        break;
      case screen::Event::Down:
        rows.Down();
        break;
      case screen::Event::Up:
        rows.Up();
        break;
      case screen::Event::OtherKey:
        // A last character of 0 is not passed on.
        if (keys.onCharacter && tk.LastCharacter() != 0) keys.onCharacter(tk.LastCharacter());
        break;
      default:
        break;
    }
  }
}

}  // namespace tallyhawk::ui
