// The progress window (screen 19) that the recompute of all ratings and the
// handicappers show: the season and the week being worked on, in the usual signed
// form, the week's three cells blanked first.
#pragma once

#include <string_view>

#include "screen/toolkit.h"
#include "ui/screens.h"

namespace tallyhawk::ui {

class ProgressWindow {
 public:
  // Shows screen 19 (or another screen with the same rows for season and week) as a
  // window and draws it at once.
  explicit ProgressWindow(screen::Toolkit& toolkit, int screen = kScreenProgress);
  // Closes the window if it is still open (an error on the way out is left to the
  // redraw that follows).
  ~ProgressWindow();
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  // Prints season and week. Drawn only when either changed, so a run over thousands
  // of games stays fast.
  void Show(int season, int week);
  // Prints `text` at the values' column of `row` (a row the screen has for it), in
  // place of what stood there.
  void ShowText(int row, std::string_view text);
  // Closes the window now.
  void Close();

 private:
  screen::Toolkit& toolkit_;
  bool open_ = true;
  int season_ = -1, week_ = -1;
};

}  // namespace tallyhawk::ui
