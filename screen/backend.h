// Backend: shows the screen model and delivers input. The ncurses back-end drives a
// terminal; the scripted back-end serves tests. Programs take a Backend& and never
// call curses themselves.
#pragma once

#include <optional>

#include "screen/screen_model.h"

namespace tallyhawk::screen {

enum class Key {
  Char,  // a printable character in `ch` (CP437 number)
  Enter,
  Esc,
  Tab,
  BackTab,
  Backspace,
  Up,
  Down,
  Left,
  Right,
  PgUp,
  PgDn,
  Home,
  End,
  Ins,
  Del,
  CtrlHome,
  CtrlEnd,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  Alt,    // Alt with the letter in `ch`
  Click,  // left mouse button at (row, col)
  WheelUp,
  WheelDown,
  Resize,  // the terminal changed size; the model must be shown again
};

struct Input {
  Key key = Key::Char;
  int ch = 0;
  int row = 0, col = 0;  // mouse position, 1-based
};

// The terminal's input is gone for good (end of file, a hang-up, a descriptor that
// cannot be read): the program cannot go on. Deliberately not a std::exception, so
// that no error trap of an operation takes it for that operation's failure and reads
// again; the programs' mains catch it, restore the terminal and exit non-zero.
struct InputClosed {
  const char* what() const noexcept {
    return "the terminal's input is gone (end of file or hang-up); stopping";
  }
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the model, with the text cursor at (row, col) or hidden when row is 0.
  virtual void Present(const ScreenModel& model, int cursorRow = 0, int cursorCol = 0) = 0;
  // Next input; waits at most timeoutMs (-1: for ever). nullopt on timeout. Throws
  // InputClosed when no input can ever come.
  virtual std::optional<Input> Read(int timeoutMs) = 0;
  virtual void Beep() = 0;
  // False when the screen shows no colours (NO_COLOR, a monochrome terminal): what a
  // colour says must then be said in text as well.
  virtual bool ShowsColour() const { return true; }
  // Leaves the terminal as it was found (before exec, a shell, or a message on exit).
  virtual void Suspend() = 0;
  // Takes the terminal again after Suspend; the next Present draws everything.
  virtual void Resume() = 0;
};

}  // namespace tallyhawk::screen
