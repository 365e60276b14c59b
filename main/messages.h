// Message screens: a numbered screen shown for a few seconds (a key ends the pause),
// then closed.
#pragma once

#include <string_view>

#include "screen/toolkit.h"

namespace tallyhawk::hcmain {

void ShowTimedScreen(screen::Toolkit& toolkit, int screen, int pauseMs);

// Where a message screen leaves room for a text the program fills in.
struct MessageSlot {
  int row = 1, col = 2;  // inside the window
  int width = 1;         // characters per line; longer lines are wrapped
  int lines = 1;         // lines available; the rest is cut
  int attr = 31;
};

// Screen `screen` with `detail` printed into its slot, for pauseMs.
void ShowTimedMessage(screen::Toolkit& toolkit, int screen, int pauseMs, const MessageSlot& slot,
                      std::string_view detail);

}  // namespace tallyhawk::hcmain
