// Choice 509: recompute every game's adjusted scores and power ratings from season
// 86, week 8, after the user has confirmed (or changed) the count of games averaged.
#pragma once

#include "main/session.h"

namespace tallyhawk::hcmain {

// The progress window (screen 19) the rating computation and the handicappers show:
// the season and week being worked on.
class ProgressWindow {
 public:
  explicit ProgressWindow(screen::Toolkit& toolkit);
  ~ProgressWindow();
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;
  // Prints season and week; the terminal is updated when either changed.
  void Show(int season, int week);

 private:
  screen::Toolkit& toolkit_;
  int season_ = -1, week_ = -1;
};

void RunRecomputeDialog(Session& session);

}  // namespace tallyhawk::hcmain
