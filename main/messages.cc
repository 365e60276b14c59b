/*
 * Shows a numbered screen for a timed pause and then closes it. ShowTimedMessage first prints a
 * detail text into the screen's slot, one row for each line, wrapped at the slot width and cut at
 * its line count.
 */
#include "main/messages.h"

#include <algorithm>

namespace tallyhawk::hcmain {

void ShowTimedScreen(screen::Toolkit& toolkit, int screen, int pauseMs) {
  toolkit.ShowScreen(screen);
  toolkit.Pause(pauseMs);
  toolkit.CloseWindow();
}

void ShowTimedMessage(screen::Toolkit& toolkit, int screen, int pauseMs, const MessageSlot& slot,
                      std::string_view detail) {
  toolkit.ShowScreen(screen);
  const size_t width = size_t(slot.width);
  int row = slot.row;
  while (!detail.empty() && row < slot.row + slot.lines) {
    // A row takes text up to the next newline or the slot width, whichever comes first. With width
    // 10, "abcdefghijkl" prints "abcdefghij" and then "kl"; a newline ending a row is skipped.
    size_t take = std::min(detail.find('\n'), width);
    take = std::min(take, detail.size());
    toolkit.PrintAt(row++, slot.col, slot.attr, detail.substr(0, take));
    detail.remove_prefix(take);
    if (!detail.empty() && detail.front() == '\n') detail.remove_prefix(1);
  }
  toolkit.Pause(pauseMs);
  toolkit.CloseWindow();
}

}  // namespace tallyhawk::hcmain
