#include "recompute_dialog.h"

#include "domain/ratings.h"
#include "screen/format.h"
#include "ui/form_dialog.h"
#include "ui/messages.h"
#include "ui/progress.h"
#include "ui/screens.h"

namespace tallyhawk::hcmain {

namespace {

constexpr int kCountAttr = 30;  // yellow on blue, the dialog's colours

// Where the stopped-run message goes in its screen.
constexpr ui::MessageSlot kStoppedSlot{.row = 3, .col = 2, .width = 56, .lines = 4, .attr = 79};

// The dialog: true with the new count when the user accepted, false when cancelled.
bool AskGamesToAverage(screen::Toolkit& tk, int16_t& count) {
  int state = screen::kFormWorking;
  tk.ShowScreen(ui::kScreenRecompute);
  tk.LoadForm(ui::kFormRecompute, {{"games to average", &count}}, &state);
  tk.FormDraw();
  tk.PrintAt(2, 27, kCountAttr, screen::SignedForm(count));
  // A count below 1 would divide by zero in every game (and in every later score entry
  // once saved): refuse it like the preferences dialog does, then wait for Enter again.
  const bool accepted = ui::RunFormLoop(tk, state, ui::HelpScreen(tk, ui::kScreenRecomputeHelp),
                                    [&count] { return count >= 1; }, ui::RefusedAccept::BackToWorking);
  tk.CloseWindow();
  return accepted;
}

}  // namespace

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
    ui::ProgressWindow progress(tk);
    outcome = domain::ComputeRatings(session.store, domain::RatingMode::Recompute, count, domain::kRecomputeFirstSeason,
                             domain::kRecomputeFirstWeek,
                             [&progress](int season, int week) { progress.Show(season, week); });
  }
  if (!outcome.ok())
    ui::ShowTimedMessage(tk, ui::kScreenRecomputeStopped, ui::kMessagePauseMs, kStoppedSlot, outcome.message);
}

}  // namespace tallyhawk::hcmain
