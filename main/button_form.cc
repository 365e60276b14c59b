/*
 * Waits on events until the form state leaves kFormWorking; a refused accept beeps and resumes
 * working.
 */
#include "button_form.h"

namespace tallyhawk::hcmain {

int RunButtonForm(screen::Toolkit& tk, int& state, const std::function<bool()>& possible) {
  for (;;) {
    if (tk.WaitEvent() == screen::Event::Help) tk.FormActivate(screen::kHelpItem);
    if (state == screen::kFormAccept && possible && !possible()) {
      tk.Beep();
      state = screen::kFormWorking;
    }
    if (state != screen::kFormWorking) return state;
  }
}

}  // namespace tallyhawk::hcmain
