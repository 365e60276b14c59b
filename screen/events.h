// The event codes the toolkit's wait for event returns, with the numbers the
// programs rely on.
#pragma once

namespace tallyhawk::screen {

enum class Event : int {
  None = 0,         // nothing happened (only from timed waits)
  OtherKey = 1,     // any other key, or a form button that set the form state
  MenuChoice = 14,  // a menu choice is pending: ask Toolkit::MenuChoice()
  Enter = 15,       // accept
  Esc = 16,         // cancel
  Help = 18,        // F1
  Left = 101,
  Right = 102,
  Up = 103,
  Down = 104,
  PgUp = 105,
  PgDn = 106,
  Home = 107,
  End = 108,
  Ins = 109,
  Del = 110,
  CtrlHome = 111,
  CtrlEnd = 112,
};

}  // namespace tallyhawk::screen
