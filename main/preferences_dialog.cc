#include "preferences_dialog.h"

#include "ui/form_dialog.h"
#include "ui/screens.h"

namespace tallyhawk::hcmain {

bool PreferencesValid(const store::Preferences& p) { return p.maxSelections > 0 && p.minGames > 0; }

void RunPreferencesDialog(Session& session) {
  screen::Toolkit& tk = session.toolkit;
  tk.ShowScreen(ui::kScreenPreferences);
  store::Preferences p = store::ReadPreferences(session.dataDir);
  int state = screen::kFormWorking;
  tk.LoadForm(ui::kFormPreferences,
              {{"selections", &p.maxSelections},
               {"win percentage", &p.minWinPercentage},
               {"games", &p.minGames}},
              &state);
  tk.FormDraw();
  // Refused values keep the state at accept: every further event checks again.
  if (ui::RunFormLoop(tk, state, ui::HelpScreen(tk, ui::kScreenPreferencesHelp),
                  [&p] { return PreferencesValid(p); }, ui::RefusedAccept::StaysAccepted)) {
    store::WritePreferences(p, session.dataDir);
    session.preferences = p;
  }
  tk.CloseWindow();
}

}  // namespace tallyhawk::hcmain
