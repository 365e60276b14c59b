#include "desktop.h"

#include <string>

namespace tallyhawk::hcmain {

namespace {
constexpr std::string_view kHelpHint = "<F1>=HELP";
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
  if (!status.empty()) toolkit.PrintAt(kStatusRow, 1, kStatusAttr, StatusLine(status));
}

void FullRedraw(screen::Toolkit& toolkit) {
  toolkit.Resume();
  MenuRedraw(toolkit);
}

std::string StatusLine(std::string_view what) {
  std::string line = " Stopped: ";
  line += what;
  // One line only: the first line of a longer message.
  if (auto nl = line.find('\n'); nl != std::string::npos) line.resize(nl);
  if (line.size() > kStatusWidth - 1) line = line.substr(0, kStatusWidth - 4) + "...";
  line += ' ';
  return line;
}

}  // namespace tallyhawk::hcmain
