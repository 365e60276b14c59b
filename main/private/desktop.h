// The desktop: the shaded background, the menu bar and the "<F1>=HELP" hint, and the
// two redraws every operation returns through.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/toolkit.h"
#include "ui/desktop.h"

namespace tallyhawk::hcmain {

using ui::kDesktopAttr;
inline constexpr int kStatusRow = 25;
inline constexpr int kHelpHintCol = 71;
inline constexpr int kStatusAttr = 79;  // white on red: something failed

void DrawDesktop(screen::Toolkit& toolkit);

// Closes whatever an operation left open (windows, a pulled-down menu), releases the
// mouse to the whole screen and draws the desktop. A non-empty `status` is shown at
// the bottom, left of the help hint, until the next redraw.
void MenuRedraw(screen::Toolkit& toolkit, std::string_view status = {});

// After a shell escape or the pack script: takes the terminal back, then MenuRedraw.
void FullRedraw(screen::Toolkit& toolkit);

// The most lines a failure's status takes, on rows 20 to 25.
inline constexpr int kStatusMaxLines = 6;

// The status text for a failure, " Stopped: " and the message wrapped into lines of
// one width that fit left of the help hint, the last on row 25. A message longer than
// kStatusMaxLines lines ends in "...".
std::vector<std::string> StatusLines(std::string_view what);

}  // namespace tallyhawk::hcmain
