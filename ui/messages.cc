/*
 * Shows a numbered screen, optionally prints a wrapped text into its slot, pauses, then closes the
 * window.
 */
#include "ui/messages.h"

#include <algorithm>

namespace tallyhawk::ui {

void ShowTimedScreen(screen::Toolkit& toolkit, int screen, int pauseMs) {
  toolkit.ShowScreen(screen);
  toolkit.Pause(pauseMs);
  toolkit.CloseWindow();
}

void ShowTimedMessage(screen::Toolkit& toolkit, int screen, int pauseMs, const MessageSlot& slot,
                      std::string_view detail) {
  toolkit.ShowScreen(screen);
  std::vector<std::string> lines = WrapLines(detail, static_cast<size_t>(std::max(slot.width, 1)));
  // With markCut, a slot 10 wide and 2 lines high given text that wraps to 3 lines keeps 2 and
  // cuts the second to 7 characters plus "...", 10 in all; without markCut the extra lines are
  // simply not printed.
  if (slot.markCut && lines.size() > static_cast<size_t>(std::max(slot.lines, 1))) {
    lines.resize(static_cast<size_t>(slot.lines));
    std::string& last = lines.back();
    last.resize(std::min(last.size(), static_cast<size_t>(std::max(slot.width - 3, 0))));
    last += "...";
  }
  for (int i = 0; i < slot.lines && static_cast<size_t>(i) < lines.size(); ++i)
    toolkit.PrintAt(slot.row + i, slot.col, slot.attr, lines[static_cast<size_t>(i)]);
  toolkit.Pause(pauseMs);
  toolkit.CloseWindow();
}

}  // namespace tallyhawk::ui
