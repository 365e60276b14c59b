// Message screens: a numbered screen shown for a few seconds (a key ends the pause),
// then closed. An error waits for a key instead (pauseMs kUntilAKey), so that it
// cannot vanish before it has been read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/format.h"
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

// The reason in the two screens of a rating computation that stopped (61, 73).
inline constexpr MessageSlot kRatingsStoppedSlot{
    .row = 3, .col = 2, .width = 56, .lines = 6, .attr = 79, .markCut = true};

using screen::WrapLines;  // messages wrap their texts with the toolkit's one rule

// Screen `screen` with `detail` printed into its slot, for pauseMs (kUntilAKey: until
// a key).
void ShowTimedMessage(screen::Toolkit& toolkit, int screen, int pauseMs, const MessageSlot& slot,
                      std::string_view detail);

}  // namespace tallyhawk::ui
