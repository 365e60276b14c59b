#include "main/preferences_dialog.h"

#include "main/form_dialog.h"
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
  // Refused values keep the state at accept: every further event checks again.
  if (RunFormLoop(tk, state, HelpScreen(tk, kScreenPreferencesHelp),
                  [&p] { return PreferencesValid(p); }, RefusedAccept::StaysAccepted)) {
    store::WritePreferences(p, session.dataDir);
    session.preferences = p;
  }
  tk.CloseWindow();
}

}  // namespace tallyhawk::hcmain
