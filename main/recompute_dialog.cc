#include "main/recompute_dialog.h"

#include "main/form_dialog.h"
#include "main/messages.h"
#include "domain/ratings.h"
#include "main/screen_numbers.h"
#include "screen/format.h"

namespace tallyhawk::hcmain {

namespace {

constexpr int kValueAttr = 47;  // white on green
constexpr int kBlankAttr = 46;  // yellow on green
constexpr int kCountAttr = 30;  // yellow on blue, the dialog's colours

// Where the stopped-run message goes in its screen.
constexpr MessageSlot kStoppedSlot{.row = 3, .col = 2, .width = 56, .lines = 4, .attr = 79};

// The dialog: true with the new count when the user accepted, false when cancelled.
bool AskGamesToAverage(screen::Toolkit& tk, int16_t& count) {
  int state = screen::kFormWorking;
  tk.ShowScreen(kScreenRecompute);
  tk.LoadForm(kFormRecompute, {&count}, &state);
  tk.FormDraw();
  tk.PrintAt(2, 27, kCountAttr, screen::SignedForm(count));
  // A count below 1 would divide by zero in every game (and in every later score entry
  // once saved): refuse it like the preferences dialog does, then wait for Enter again.
  const bool accepted = RunFormLoop(tk, state, HelpScreen(tk, kScreenRecomputeHelp),
                                    [&count] { return count >= 1; }, RefusedAccept::BackToWorking);
  tk.CloseWindow();
  return accepted;
}

}  // namespace

ProgressWindow::ProgressWindow(screen::Toolkit& toolkit) : toolkit_(toolkit) {
  toolkit_.ShowScreen(kScreenProgress);
  toolkit_.Flush();
}

ProgressWindow::~ProgressWindow() {
  try {
    if (toolkit_.OpenWindowCount() > 0) toolkit_.CloseWindow();
  } catch (...) {
    // The menu redraw that follows closes whatever is left.
  }
}

void ProgressWindow::Show(int season, int week) {
  if (season == season_ && week == week_) return;
  season_ = season;
  week_ = week;
  toolkit_.PrintAt(3, 15, kValueAttr, screen::SignedForm(season));
  toolkit_.PrintAt(5, 15, kBlankAttr, "   ");
  toolkit_.PrintAt(5, 15, kValueAttr, screen::SignedForm(week));
  toolkit_.Flush();
}

void RunRecomputeDialog(Session& session) {
  screen::Toolkit& tk = session.toolkit;
  store::Preferences p = store::ReadPreferences(session.dataDir);
  int16_t count = p.gamesToAverage;
  if (!AskGamesToAverage(tk, count)) return;

  p.gamesToAverage = count;
  store::WritePreferences(p, session.dataDir);
  session.preferences.gamesToAverage = count;

  session.store.CloseTable(domain::kGamesFileNumber);  // the computation opens it itself
  domain::RatingOutcome outcome;
  {
    ProgressWindow progress(tk);
    outcome = domain::ComputeRatings(session.store, domain::RatingMode::Recompute, count, domain::kRecomputeFirstSeason,
                             domain::kRecomputeFirstWeek,
                             [&progress](int season, int week) { progress.Show(season, week); });
  }
  if (!outcome.ok())
    ShowTimedMessage(tk, kScreenRecomputeStopped, kMessagePauseMs, kStoppedSlot, outcome.message);
}

}  // namespace tallyhawk::hcmain
