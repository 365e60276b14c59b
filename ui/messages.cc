#include "ui/messages.h"

#include <algorithm>

namespace tallyhawk::ui {

void ShowTimedScreen(screen::Toolkit& toolkit, int screen, int pauseMs) {
  toolkit.ShowScreen(screen);
  toolkit.Pause(pauseMs);
  toolkit.CloseWindow();
}

std::vector<std::string> WrapLines(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  if (width == 0) return lines;
  while (!text.empty()) {
    std::string_view line = text.substr(0, text.find('\n'));
    if (line.size() > width) {
      line = text.substr(0, width);
      // Break at the last blank when the cut would split a word.
      if (text[width] != ' ' && text[width] != '\n')
        if (size_t blank = line.rfind(' '); blank != std::string_view::npos && blank > 0)
          line = line.substr(0, blank);
    }
    text.remove_prefix(line.size());
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    lines.emplace_back(line);
    // The line end or the blank the line was broken at.
    if (!text.empty() && (text.front() == '\n' || text.front() == ' ')) text.remove_prefix(1);
  }
  return lines;
}

void ShowTimedMessage(screen::Toolkit& toolkit, int screen, int pauseMs, const MessageSlot& slot,
                      std::string_view detail) {
  toolkit.ShowScreen(screen);
  std::vector<std::string> lines = WrapLines(detail, static_cast<size_t>(std::max(slot.width, 1)));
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
