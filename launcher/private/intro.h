// hcintro: the disclaimer that precedes the main program. It draws with plain output
// into the screen model (no windows), waits for the Space bar alone, and hands over to
// hcmain beside it.
#pragma once

#include <ostream>

#include "screen/backend.h"
#include "screen/process.h"
#include "screen/screen_model.h"

namespace tallyhawk::launcher {

// The disclaimer screen: yellow on blue, the text lines on their rows, the double
// frame around the whole screen drawn last.
screen::ScreenModel DisclaimerScreen();

// Shows the disclaimer until Space is pressed, releases the terminal and replaces
// this program by hcmain. Returns only when that fails: the message goes to `err`
// (the terminal already restored) and the result is the exit status, 1.
int RunIntro(screen::Backend& backend, screen::Process& process, std::ostream& err);

}  // namespace tallyhawk::launcher
