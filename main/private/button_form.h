// The entry forms of the weekly routine (game editing, line and score entry) end only
// by their own buttons: Enter and Esc do nothing there, so that a key typed out of
// habit never saves or drops a game.
#pragma once

#include <functional>

#include "screen/toolkit.h"

namespace tallyhawk::hcmain {

// Waits on the loaded form until `state` is no longer working. F1 activates the form's
// help item. An accept whose values `possible` refuses rings the bell and goes back to
// working (the form keeps the values to correct). Returns the final state.
int RunButtonForm(screen::Toolkit& tk, int& state, const std::function<bool()>& possible = {});

}  // namespace tallyhawk::hcmain
