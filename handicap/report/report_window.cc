/*
 * Shows a caller's items twelve rows at a time, drawing each through the DrawRow callback, and
 * runs the key loop that scrolls them and closes the window. FirstDisplay sets the bottom item
 * that Down and Up move, so it must come before the loop.
 */
#include "handicap/report/report_window.h"

#include <utility>

namespace tallyhawk::handicap {
namespace {

constexpr int kFirstRow = 6;  // rows are window rows 6 to 17
constexpr int kRowsShown = 12;

}  // namespace

void PrintUsing(screen::Toolkit& tk, int row, int col, std::string_view pattern, double v) {
  tk.SetCursor(row, col);
  tk.PrintFormat(pattern, v);
}

ReportRows::ReportRows(DrawRow drawRow, int items, int lastBottom)
    : drawRow_(std::move(drawRow)), items_(items), lastBottom_(lastBottom) {}

// When all 12 rows fill, bottom_ is the last item drawn; when fewer are drawn it is items_ + 1, so
// 5 items give 6.
void ReportRows::FirstDisplay(const std::function<bool(int item)>& shownFirst) {
  int drawn = 0;
  int last = 0;
  for (int k = 1; k <= items_ && drawn < kRowsShown; ++k) {
    if (shownFirst && !shownFirst(k)) continue;
    drawRow_(k, kFirstRow + drawn, false);
    ++drawn;
    last = k;
  }
  bottom_ = drawn == kRowsShown ? last : items_ + 1;
}

void ReportRows::Down() {
  if (bottom_ < lastBottom_) Redraw(++bottom_);
}

void ReportRows::Up() {
  // Up stops at a bottom of 12, so the top item never goes below item 1.
  if (bottom_ > kRowsShown) Redraw(--bottom_);
}

void ReportRows::Redraw(int bottom) {
  // A bottom of 15 draws items 4 to 15 on rows 6 to 17, every one of them, with none skipped as
  // the first display may skip.
  for (int i = 0; i < kRowsShown; ++i) {
    drawRow_(bottom - (kRowsShown - 1) + i, kFirstRow + i, true);
  }
}

void RunReportWindow(screen::Toolkit& tk, ReportRows& rows, const ReportKeys& keys) {
  for (;;) {
    switch (tk.WaitEvent()) {
      case screen::Event::Enter:
        // break leaves only the switch, so Enter without enterCloses is ignored and the loop waits
        // again.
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
      default:
        break;
    }
  }
}

}  // namespace tallyhawk::handicap
