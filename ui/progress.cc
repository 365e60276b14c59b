/*
 * Shows a progress screen as a window and repaints its values in place until the window closes.
 * Each print is flushed at once, and the open_ flag shared by Close and the destructor lets this
 * object close a window at most once.
 */
#include "ui/progress.h"

#include <string>

#include "screen/format.h"
#include "ui/screens.h"

namespace tallyhawk::ui {
namespace {

constexpr int kValueAttr = 47;  // white on green
constexpr int kBlankAttr = 46;  // yellow on green
constexpr int kValueCol = 15;
constexpr int kSeasonRow = 3;
constexpr int kWeekRow = 5;

}  // namespace

ProgressWindow::ProgressWindow(screen::Toolkit& toolkit, int screen) : toolkit_(toolkit) {
  toolkit_.ShowScreen(screen);
  toolkit_.Flush();
}

ProgressWindow::~ProgressWindow() {
  try {
    Close();
  } catch (...) {
    // The menu redraw that follows closes whatever is left.
  }
}

void ProgressWindow::Close() {
  if (!open_) return;
  open_ = false;
  // Skips the close when the toolkit has no window open.
  if (toolkit_.OpenWindowCount() > 0) toolkit_.CloseWindow();
}

void ProgressWindow::Show(int season, int week) {
  // season_ and week_ start at -1, so the first call draws unless both arguments are -1.
  if (season == season_ && week == week_) return;
  season_ = season;
  week_ = week;
  toolkit_.PrintAt(kSeasonRow, kValueCol, kValueAttr, screen::SignedForm(season));
  // Blanking first keeps old digits from showing: week 17 followed by week 1 would otherwise read
  // 17.
  toolkit_.PrintAt(kWeekRow, kValueCol, kBlankAttr, "   ");
  toolkit_.PrintAt(kWeekRow, kValueCol, kValueAttr, screen::SignedForm(week));
  toolkit_.Flush();
}

void ProgressWindow::ShowText(int row, std::string_view text) {
  constexpr int kCleared = 18;  // the widest value a progress screen holds
  toolkit_.PrintAt(row, kValueCol, kBlankAttr, std::string(kCleared, ' '));
  toolkit_.PrintAt(row, kValueCol, kValueAttr, text);
  toolkit_.Flush();
}

}  // namespace tallyhawk::ui
