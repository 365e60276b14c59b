/*
 * Draws the disclaimer and hands over to hcmain. DisclaimerScreen fills rows 1 to kRows-1 with
 * blue blanks, prints the text lines, then draws the frame over them. RunIntro presents the screen
 * until a plain Space arrives, suspends the backend and execs hcmain. A TransferError instead
 * becomes a message on err and status 1.
 */
#include "intro.h"

#include <string>

namespace tallyhawk::launcher {
namespace {

using screen::Attr;
using screen::Key;

constexpr uint8_t kColours = Attr(14, 1);  // yellow on blue

struct Line {
  int row;
  const char* text;
};

// Each text starts at column 1 with leading spaces, and the frame's side line later overwrites
// that first space.
constexpr Line kDisclaimer[] = {
    {7, "                           Tallyhawk-Pro Football"},
    {16, "     Proceeding from here indicates your acceptance to use this software"},
    {17, "     only for legal purposes.  The authors will not be liable for any direct"},
    {18, "     or indirect damages resulting from the usage of this software. "},
    {20, "     All information presented and derived is for ENTERTAINMENT and"},
    {21, "     NEWSMATTER ONLY. "},
    {23, "     If you agree to the conditions outlined above press <Space> to continue"},
};

// Code-page-437 double-line frame characters.
constexpr uint8_t kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;
constexpr uint8_t kHorizontal = 205, kVertical = 186;

}  // namespace

screen::ScreenModel DisclaimerScreen() {
  screen::ScreenModel m;
  // The blank lines scroll the whole text area (rows 1 to 24) blue; row 25 is covered
  // by the frame.
  m.Fill(1, 1, screen::kRows - 1, screen::kCols, ' ', kColours);
  for (const Line& line : kDisclaimer) m.Print(line.row, 1, kColours, line.text);

  // kCols-2 horizontals put the corners at columns 1 and kCols.
  const std::string across(screen::kCols - 2, static_cast<char>(kHorizontal));
  m.Print(1, 1, kColours,
          std::string(1, static_cast<char>(kTopLeft)) + across + static_cast<char>(kTopRight));
  // Side lines cover rows 2 to kRows-1 only; rows 1 and kRows get the corner lines.
  for (int row = 2; row < screen::kRows; ++row) {
    m.at(row, 1) = {kVertical, kColours};
    m.at(row, screen::kCols) = {kVertical, kColours};
  }
  m.Print(
      screen::kRows, 1, kColours,
      std::string(1, static_cast<char>(kBottomLeft)) + across + static_cast<char>(kBottomRight));
  return m;
}

int RunIntro(screen::Backend& backend, screen::Process& process, std::ostream& err) {
  const screen::ScreenModel disclaimer = DisclaimerScreen();
  for (;;) {
    backend.Present(disclaimer);
    // Any other input, or none, just presents the screen and reads again.
    const auto in = backend.Read(-1);
    if (in && in->key == Key::Char && in->ch == ' ') break;
  }
  // The terminal is released before Exec so hcmain, or the error message, finds it restored.
  backend.Suspend();
  try {
    process.Exec("hcmain");
    return 0;  // only a test's process returns from Exec
  } catch (const screen::TransferError& e) {
    err << "hcintro: " << e.what() << "\n"
        << "hcmain belongs in the same folder as hcintro or, installed, in libexec/tallyhawk/ "
           "of its prefix ("
        << screen::SiblingPath("hcmain").string()
        << "). Build it (sh scripts/run.sh builds everything) or install again, and start "
           "hcintro again.\n";
    return 1;
  }
}

}  // namespace tallyhawk::launcher
