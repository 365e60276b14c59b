#include "main/preferences_dialog.h"

#include "main/screen_numbers.h"

namespace tallyhawk::hcmain {

bool PreferencesValid(const store::Preferences& p) { return p.maxSelections > 0 && p.minGames > 0; }

void RunPreferencesDialog(Session& session) {
  screen::Toolkit& tk = session.toolkit;
  tk.ShowScreen(kScreenPreferences);
  store::Preferences p = store::ReadPreferences(session.dataDir);
  int state = screen::kFormWorking;
  tk.LoadForm(kFormPreferences, {&p.maxSelections, &p.minWinPercentage, &p.minGames}, &state);
  tk.FormDraw();
  for (;;) {
    switch (tk.WaitEvent()) {
      case screen::Event::Enter:
        state = screen::kFormAccept;
        break;
      case screen::Event::Esc:
        state = screen::kFormCancel;
        break;
      case screen::Event::Help:
        tk.ShowScreen(kScreenPreferencesHelp);
        tk.HelpViewer();
        break;
      default:
        break;
    }
    if (state == screen::kFormCancel) break;
    if (state == screen::kFormAccept) {
      // Refused values keep the state at accept: every further event checks again.
      if (PreferencesValid(p)) {
        store::WritePreferences(p, session.dataDir);
        session.preferences = p;
        break;
      }
      tk.Beep();
    }
  }
  tk.CloseWindow();
}

}  // namespace tallyhawk::hcmain
