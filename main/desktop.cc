/*
 * Draws the desktop, menu bar and help hint, plus an optional status box. MenuRedraw closes every
 * window and the menu, resets the mouse area and redraws. A non-empty status is wrapped by
 * StatusLines and printed upward from kStatusRow. FullRedraw resumes the toolkit before doing the
 * same.
 */
#include "desktop.h"

#include <algorithm>
#include <string>

#include "ui/messages.h"

namespace tallyhawk::hcmain {

namespace {
constexpr std::string_view kHelpHint = "<F1>=HELP";
// Status lines stop short of the hint column.
constexpr size_t kStatusWidth = kHelpHintCol - 3;  // a blank before the hint
}  // namespace

void DrawDesktop(screen::Toolkit& toolkit) {
  ui::FillDesktop(toolkit);
  toolkit.ShowMenuBar();
  toolkit.PrintAt(kStatusRow, kHelpHintCol, kDesktopAttr, kHelpHint);
}

void MenuRedraw(screen::Toolkit& toolkit, std::string_view status) {
  while (toolkit.OpenWindowCount() > 0) toolkit.CloseWindow();
  toolkit.CloseMenu();
  toolkit.MouseArea(1, 1, screen::kRows, screen::kCols);
  DrawDesktop(toolkit);
  if (status.empty()) return;
  const std::vector<std::string> lines = StatusLines(status);
  // The box grows upward so its last line sits on kStatusRow: two lines start at kStatusRow-1.
  int row = kStatusRow - int(lines.size()) + 1;
  for (const std::string& line : lines) toolkit.PrintAt(row++, 1, kStatusAttr, line);
}

void FullRedraw(screen::Toolkit& toolkit) {
  toolkit.Resume();
  MenuRedraw(toolkit);
}

std::vector<std::string> StatusLines(std::string_view what) {
  // A blank either side of the text, as on the menu bar.
  std::vector<std::string> lines = ui::WrapLines("Stopped: " + std::string(what), kStatusWidth - 2);
  // Too many lines are cut to kStatusMaxLines; the last is cut to kStatusWidth-5 and given "...",
  // staying within kStatusWidth-2.
  if (lines.size() > size_t(kStatusMaxLines)) {
    lines.resize(kStatusMaxLines);
    std::string& last = lines.back();
    last.resize(std::min(last.size(), kStatusWidth - 5));
    last += "...";
  }
  size_t width = 0;
  for (const std::string& line : lines) width = std::max(width, line.size());
  for (std::string& line : lines) {
    line.resize(width, ' ');
    // Padding every line to the widest, plus a blank each side, gives a box of even width at most
    // kStatusWidth.
    line = ' ' + line + ' ';
  }
  return lines;
}

}  // namespace tallyhawk::hcmain
