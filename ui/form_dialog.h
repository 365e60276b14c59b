// The event loop of hcmain's form dialogs, written once so that they all answer the
// keys alike.
#pragma once

#include <functional>

#include "screen/toolkit.h"

namespace tallyhawk::ui {

// What an accept whose values are refused leaves the form state at: still accept, so
// that every further event checks the values again, or back to working.
enum class RefusedAccept { StaysAccepted, BackToWorking };

// Waits on the loaded form until `state` is cancel, or accept with values `valuesOk`
// passes (without a check every accept stands). Enter sets the state to accept, Esc to
// cancel, F1 calls `showHelp`; the form's own buttons may set it too. A refused accept
// rings the bell and goes on waiting. `eachTurn` runs before every wait (to show what
// the values make), `otherKey` after each key the loop does not answer (a list's own
// letters: Toolkit::LastCharacter). Returns true when accepted; the window stays open.
bool RunFormLoop(screen::Toolkit& tk, int& state, const std::function<void()>& showHelp,
                 const std::function<bool()>& valuesOk = {},
                 RefusedAccept refused = RefusedAccept::StaysAccepted,
                 const std::function<void()>& eachTurn = {},
                 const std::function<void()>& otherKey = {});

// F1 for a dialog whose help is a screen of its own, shown in the help viewer.
std::function<void()> HelpScreen(screen::Toolkit& tk, int helpScreen);

}  // namespace tallyhawk::ui
