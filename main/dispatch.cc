/*
 * Routes menu events to operations and tells the caller what to do next. HandleMenuEvent reads a
 * menu choice, closes the menu first when ClosesMenuFirst says so, and passes the code to
 * Dispatch. Dispatch maps each Choice to its operation. Most go through RunThenMenu and end at
 * MenuRedraw, the shell, pack and exit return their own After value, and the four selection
 * choices share RunSelectionFlow. Esc closes one window and the games table, and help shows its
 * viewer without a redraw.
 */
#include "dispatch.h"

#include "choice_codes.h"
#include "escapes.h"
#include "operations.h"
#include "preferences_dialog.h"
#include "recompute_dialog.h"
#include "selection_flow.h"
#include "ui/messages.h"
#include "ui/screens.h"

namespace tallyhawk::hcmain {

namespace {

// Esc closes file 1 whichever operation left it open.
constexpr int kGamesFile = 1;  // the games table, whichever operation opened it

// Runs an operation that ends at the menu redraw.
After RunThenMenu(void (*operation)(Session&), Session& session) {
  operation(session);
  return After::MenuRedraw;
}

}  // namespace

After Dispatch(Session& session, int code) {
  // A code that matches no case falls out of the switch to the unknown-choice screen.
  switch (Choice(code)) {
    case Choice::Information:
      ui::ShowTimedScreen(session.toolkit, ui::kScreenInformation, ui::kMessagePauseMs);
      return After::MenuRedraw;
    case Choice::DatabasePack:
      return RunDatabasePack(session);
    case Choice::Shell:
      return RunShell(session);
    case Choice::Exit:
      return ExitProgram(session);
    case Choice::ScheduleEntry:
      return RunThenMenu(ScheduleEntry, session);
    case Choice::LineEntry:
      return RunThenMenu(LineEntry, session);
    case Choice::ScoreEntry:
      return RunThenMenu(ScoreEntry, session);
    case Choice::GameEditing:
      return RunThenMenu(GameEditing, session);
    case Choice::SelectionsForWeek:
    case Choice::SelectionsForSeason:
    case Choice::SelectionsForAllSeasons:
    case Choice::EvaluateGroup:
      // The choice is passed on so the shared flow knows which of the four was picked.
      return RunSelectionFlow(session, Choice(code));
    case Choice::SearchGroups:
      return RunThenMenu(SearchGroups, session);
    case Choice::TeamReport:
      return RunThenMenu(TeamReport, session);
    case Choice::MatchupStatistics:
      return RunThenMenu(MatchupStatistics, session);
    case Choice::EditGroup:
      return RunThenMenu(EditGroup, session);
    case Choice::NewGroup:
      return RunThenMenu(NewGroup, session);
    case Choice::DeleteGroup:
      return RunThenMenu(DeleteGroup, session);
    case Choice::EditMethod:
      return RunThenMenu(EditMethod, session);
    case Choice::NewMethod:
      return RunThenMenu(NewMethod, session);
    case Choice::DeleteMethod:
      return RunThenMenu(DeleteMethod, session);
    case Choice::RecomputeRatings:
      return RunThenMenu(RunRecomputeDialog, session);
    case Choice::Preferences:
      return RunThenMenu(RunPreferencesDialog, session);
  }
  ui::ShowTimedScreen(session.toolkit, ui::kScreenUnknownChoice, ui::kMessagePauseMs);
  return After::MenuRedraw;
}

After HandleMenuEvent(Session& session, screen::Event event) {
  screen::Toolkit& tk = session.toolkit;
  switch (event) {
    case screen::Event::MenuChoice: {
      const int code = tk.MenuChoice();
      if (ClosesMenuFirst(code)) tk.CloseMenu();
      return Dispatch(session, code);
    }
    case screen::Event::Esc:
      // Closes what an operation may have left open: a window and the games table.
      if (tk.OpenWindowCount() > 0) tk.CloseWindow();
      session.store.CloseTable(kGamesFile);
      return After::MenuRedraw;
    case screen::Event::Help:
      tk.ShowScreen(ui::kScreenMainHelp);
      tk.HelpViewer();
      // Wait: the help viewer leaves nothing to redraw.
      return After::Wait;
    // Every other event is ignored.
    default:
      return After::Wait;
  }
}

}  // namespace tallyhawk::hcmain
