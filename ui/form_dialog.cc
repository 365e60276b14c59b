/*
 * Waits event by event on a loaded form, mapping Enter and Esc onto the caller's state, and
 * returns on cancel or on an accept the optional check passes; HelpScreen makes the F1 callback.
 */
#include "ui/form_dialog.h"

namespace tallyhawk::ui {

bool RunFormLoop(screen::Toolkit& tk, int& state, const std::function<void()>& showHelp,
                 const std::function<bool()>& valuesOk, RefusedAccept refused,
                 const std::function<void()>& eachTurn, const std::function<void()>& otherKey) {
  for (;;) {
    if (eachTurn) eachTurn();
    switch (tk.WaitEvent()) {
      case screen::Event::Enter:
        state = screen::kFormAccept;
        break;
      case screen::Event::Esc:
        state = screen::kFormCancel;
        break;
      case screen::Event::Help:
        showHelp();
        break;
      case screen::Event::OtherKey:
        if (otherKey) otherKey();
        break;
      default:
        break;
    }
    // State is tested after every event, so a form button that set accept or cancel also ends the
    // loop; a refused accept left standing is checked and beeped again on the next event.
    if (state == screen::kFormCancel) return false;
    if (state == screen::kFormAccept) {
      if (!valuesOk || valuesOk()) return true;
      tk.Beep();
      if (refused == RefusedAccept::BackToWorking) state = screen::kFormWorking;
    }
  }
}

std::function<void()> HelpScreen(screen::Toolkit& tk, int helpScreen) {
  return [&tk, helpScreen] {
    tk.ShowScreen(helpScreen);
    tk.HelpViewer();
  };
}

}  // namespace tallyhawk::ui
