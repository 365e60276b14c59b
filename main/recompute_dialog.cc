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

// Where the finished run says how many games it rated.
constexpr ui::MessageSlot kDoneSlot{.row = 2, .col = 3, .width = 44, .lines = 2, .attr = 31};

// The dialog: true with the new count when the user accepted, false when cancelled.
bool AskGamesToAverage(screen::Toolkit& tk, int16_t& count) {
  int state = screen::kFormWorking;
  tk.ShowScreen(ui::kScreenRecompute);
  tk.LoadForm(ui::kFormRecompute, {{"games to average", &count}}, &state);
  tk.FormDraw();
  tk.PrintAt(2, 27, kCountAttr, screen::SignedForm(count));
  // A count below 1 would divide by zero in every game (and in every later score entry
  // once saved): refuse it like the preferences dialog does, then wait for Enter again.
  const bool accepted = ui::RunFormLoop(
      tk, state, ui::HelpScreen(tk, ui::kScreenRecomputeHelp), [&count] { return count >= 1; },
      ui::RefusedAccept::BackToWorking);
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
    outcome = domain::ComputeRatings(session.store, domain::RatingMode::Recompute, count,
                                     domain::kRecomputeFirstSeason, domain::kRecomputeFirstWeek,
                                     [&progress](int season, int week) {
                                       progress.Show(domain::SeasonNumberShown(season), week);
                                     });
  }
  if (!outcome.ok()) {
    ui::ShowTimedMessage(tk, ui::kScreenRecomputeStopped, ui::kUntilAKey, ui::kRatingsStoppedSlot,
                         outcome.message);
    return;
  }
  const int n = outcome.gamesUpdated;
  ui::ShowTimedMessage(tk, ui::kScreenRecomputeDone, ui::kMessagePauseMs, kDoneSlot,
                       std::to_string(n) + (n == 1 ? " game" : " games") + " rated, averaging " +
                           std::to_string(count) + (count == 1 ? " game." : " games."));
}

}  // namespace tallyhawk::hcmain
