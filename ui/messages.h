// Message screens: a numbered screen shown for a few seconds (a key ends the pause),
// then closed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/toolkit.h"

namespace tallyhawk::ui {

void ShowTimedScreen(screen::Toolkit& toolkit, int screen, int pauseMs);

// Where a message screen leaves room for a text the program fills in.
struct MessageSlot {
  int row = 1, col = 2;  // inside the window
  int width = 1;         // characters per line; longer lines are wrapped
  int lines = 1;         // lines available; the rest is cut
  int attr = 31;
  bool markCut = false;  // a text longer than the slot ends its last line with "..."
};

// `text` in lines of at most `width` characters, broken at blanks where a word
// fits, at line ends always.
std::vector<std::string> WrapLines(std::string_view text, size_t width);

// Screen `screen` with `detail` printed into its slot, for pauseMs.
void ShowTimedMessage(screen::Toolkit& toolkit, int screen, int pauseMs, const MessageSlot& slot,
                      std::string_view detail);

}  // namespace tallyhawk::ui
