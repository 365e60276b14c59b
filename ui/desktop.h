// The desktop pattern every program draws beneath its windows: hcmain's desktop, and
// the handicappers' screen while they run, so that the hand-over does not flash.
#pragma once

#include <cstdint>

#include "screen/toolkit.h"

namespace tallyhawk::ui {

inline constexpr uint8_t kDesktopChar = 177;  // the shaded block
inline constexpr int kDesktopAttr = 19;       // cyan on blue

// Fills the whole screen with the pattern.
inline void FillDesktop(screen::Toolkit& toolkit) {
  toolkit.FillArea(1, 1, screen::kRows, screen::kCols, kDesktopChar, kDesktopAttr);
}

}  // namespace tallyhawk::ui
