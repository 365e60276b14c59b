// The progress window (screen 19) that the recompute of all ratings and the
// handicappers show: the season and the week being worked on, in the usual signed
// form, the week's three cells blanked first.
#pragma once

#include "screen/toolkit.h"

namespace tallyhawk::ui {

class ProgressWindow {
 public:
  // Shows screen 19 as a window and draws it at once.
  explicit ProgressWindow(screen::Toolkit& toolkit);
  // Closes the window if it is still open (an error on the way out is left to the
  // redraw that follows).
  ~ProgressWindow();
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  // Prints season and week. Drawn only when either changed, so a run over thousands
  // of games stays fast.
  void Show(int season, int week);
  // Closes the window now.
  void Close();

 private:
  screen::Toolkit& toolkit_;
  bool open_ = true;
  int season_ = -1, week_ = -1;
};

}  // namespace tallyhawk::ui
