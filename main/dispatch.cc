#include "main/dispatch.h"

#include "main/choice_codes.h"
#include "main/escapes.h"
#include "main/messages.h"
#include "main/operations.h"
#include "main/preferences_dialog.h"
#include "main/recompute_dialog.h"
#include "main/screen_numbers.h"
#include "main/selection_flow.h"

namespace tallyhawk::hcmain {

namespace {

constexpr int kGamesFile = 1;

// Runs an operation that ends at the menu redraw.
After Then(void (*operation)(Session&), Session& session) {
  operation(session);
  return After::MenuRedraw;
}

}  // namespace

After Dispatch(Session& session, int code) {
  switch (Choice(code)) {
    case Choice::Information:
      ShowTimedScreen(session.toolkit, kScreenInformation, kMessagePauseMs);
      return After::MenuRedraw;
    case Choice::DatabasePack:
      return RunDatabasePack(session);
    case Choice::Shell:
      return RunShell(session);
    case Choice::Exit:
      return ExitProgram(session);
    case Choice::ScheduleEntry:
      return Then(ScheduleEntry, session);
    case Choice::LineEntry:
      return Then(LineEntry, session);
    case Choice::ScoreEntry:
      return Then(ScoreEntry, session);
    case Choice::GameEditing:
      return Then(GameEditing, session);
    case Choice::SelectionsForWeek:
    case Choice::SelectionsForSeason:
    case Choice::SelectionsForAllSeasons:
    case Choice::EvaluateGroup:
      return RunSelectionFlow(session, Choice(code));
    case Choice::TeamReport:
      return Then(TeamReport, session);
    case Choice::MatchupStatistics:
      return Then(MatchupStatistics, session);
    case Choice::EditGroup:
      return Then(EditGroup, session);
    case Choice::NewGroup:
      return Then(NewGroup, session);
    case Choice::DeleteGroup:
      return Then(DeleteGroup, session);
    case Choice::EditMethod:
      return Then(EditMethod, session);
    case Choice::NewMethod:
      return Then(NewMethod, session);
    case Choice::DeleteMethod:
      return Then(DeleteMethod, session);
    case Choice::RecomputeRatings:
      return Then(RunRecomputeDialog, session);
    case Choice::Preferences:
      return Then(RunPreferencesDialog, session);
  }
  ShowTimedScreen(session.toolkit, kScreenUnknownChoice, kMessagePauseMs);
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
      tk.ShowScreen(kScreenMainHelp);
      tk.HelpViewer();
      return After::Wait;
    default:
      return After::Wait;
  }
}

}  // namespace tallyhawk::hcmain
