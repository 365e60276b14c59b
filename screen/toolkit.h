// Toolkit: the window toolkit every program's screens go through. It owns the screen
// model, a stack of windows with save-under, the menu bar, the form of the current
// window, pick lists and the help viewer, over one Backend. Screens, menus and forms
// come from the resource libraries "Sports.HLP" and "sports.api" in the programs'
// folder.
//
// Positions are rows and columns from 1; inside a window they count from the
// window's top left (the first cell inside its frame, when it has one). Drawing goes
// to the model; the model reaches the back-end when the toolkit waits for input (or
// on Flush()).
//
// Layers, bottom to top: the desktop (FillArea, ClearScreen, and printing while no
// window is open), the menu bar with a pull-down left open by a choice, the windows
// in the order they were opened or shown again, and the menu while the user is in it.
// Every window keeps its own cells, so closing or hiding one shows exactly what lies
// beneath it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "screen/backend.h"
#include "screen/events.h"
#include "screen/screen_model.h"

namespace tallyhawk::screen {

// A missing or broken resource library: what() names the file and the line.
class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One form field bound to a field of the caller's record, in binding order.
using FieldTarget = std::variant<int16_t*, int*, float*, double*, std::string*>;
// A binding as the program writes it: the field's name in the form's definition and
// the caller's variable. The names must be the form's, in its order, so that two
// fields of one kind cannot be swapped unnoticed.
struct BoundField {
  std::string_view name;
  FieldTarget target;
};

// Form states the form's record carries in its last integer.
enum FormState : int { kFormWorking = 0, kFormAccept = -1, kFormCancel = -2, kFormThird = -3 };
inline constexpr int kHelpItem = 11;  // the form item that is its help button
// The shared list holds entries 1 to kSharedListEntries (index 0 is not used).
inline constexpr int kSharedListEntries = 90;

using WindowId = int;

class Toolkit {
 public:
  // Loads the libraries from resourceDir (the programs' folder); throws ResourceError.
  Toolkit(Backend& backend, const std::filesystem::path& resourceDir);
  ~Toolkit();

  // Whether "Sports.HLP" holds screen n and "sports.api" form n.
  bool HasScreen(int n) const;
  bool HasForm(int n) const;

  // ---- screen and menus ----------------------------------------------------------
  void Initialise();   // clears the model, sets up the layers
  void LoadMenus();    // the menu bar of "sports.api"
  void ShowMenuBar();  // also closes a pull-down left open by a choice
  void HideMenuBar();
  int MenuChoice() const;  // the code of the item chosen (after Event::MenuChoice)
  void CloseMenu();        // closes a pulled-down menu left open by a choice

  // ---- windows -------------------------------------------------------------------
  // Opens a window with screen n of "Sports.HLP" (screen 0 when n is not there).
  WindowId ShowScreen(int n);
  WindowId OpenWindow(int top, int left, int rows, int cols);
  void CloseWindow();  // the current window; the screen beneath is restored
  void HideWindow(WindowId w);
  void ShowWindowAgain(WindowId w, int top, int left, int rows, int cols);
  int OpenWindowCount() const;

  // ---- forms ---------------------------------------------------------------------
  // Form n of "sports.api" fills the current window, its fields bound to `fields`,
  // its buttons to *state. Choice fields pick an entry of SharedList(). Throws
  // ResourceError (naming the form's line) when the names, their order or the kinds
  // differ from the form's fields.
  void LoadForm(int n, std::vector<BoundField> fields, int* state);
  void FormDraw();
  void FormSetCurrent(int item);
  void FormActivate(int item);  // item 11: show the form's help screen in the viewer

  // ---- lists ---------------------------------------------------------------------
  // The program's shared list of texts, index 0 to 90 (entry 1 is index 1).
  std::vector<std::string>& SharedList();
  // Shows entries 1..count of the shared list and lets the user pick one; returns the
  // entry number, 0 when cancelled (Esc, or a click outside the list). The list is a
  // framed box `rows` high (frame included) and cols * itemWidth + 2 wide; entries go
  // row by row: entry 1 at the top left, entry 2 to its right, and so on, scrolling by
  // rows when they do not fit. F1 shows screen `helpScreen` in the help viewer (the
  // bell when it is 0), and the list goes on.
  int PickList(int top, int left, int rows, int cols, int itemWidth, int preselect, int count,
               int helpScreen = 0);

  // ---- drawing in the current window -----------------------------------------------
  void PrintAt(int row, int col, int attr, std::string_view text);
  void SetCursor(int row, int col);  // outside the window: beep, no change
  void SetColour(int fg, int bg);
  void PrintText(std::string_view text);                 // at the cursor, which moves on
  void PrintFormat(std::string_view pattern, double v);  // PRINT USING at the cursor
  // Absolute screen coordinates (the desktop).
  void FillArea(int top, int left, int bottom, int right, uint8_t ch, int attr);
  void ClearScreen();

  // ---- events ----------------------------------------------------------------------
  // Waits for the next event; menus and the current form are served meanwhile.
  // - The menu bar opens (F10, Alt+letter, a click on a title) only while no window
  //   is open; a chosen item returns MenuChoice; Esc in the menu returns nothing.
  // - A form takes the keys it uses (typing, moving between items) and returns
  //   OtherKey for each; a button sets the form state and returns OtherKey; Enter,
  //   Esc and F1 return Enter, Esc and Help.
  // - Otherwise keys map to their event codes; the mouse wheel to Up and Down; any
  //   other key or click to OtherKey. A terminal resize only redraws.
  // - F1 in a pull-down shows its help screen (sports.api names it) over the menu,
  //   which stays open.
  Event WaitEvent();
  // What becomes of the key that ends a pause: a message takes it (the key that
  // dismisses a message does nothing else); a pause between two steps keeps it for the
  // next wait, so that what the user types ahead is not lost.
  enum class PauseKey { Taken, Kept };
  // Waits up to ms milliseconds (for ever when ms < 0) or until a key or a click; true
  // when one ended it. Resizes only redraw.
  bool Pause(int ms, PauseKey key = PauseKey::Taken);
  // Scrolls the current (help) window; closes it on Enter, Esc or F1.
  void HelpViewer();
  // Clicks outside the area are ignored (a terminal cannot hold the pointer);
  // (1, 1, 25, 80) releases it.
  void MouseArea(int top, int left, int bottom, int right);
  void Beep();
  // The character of the key behind the last OtherKey event that no form took (a
  // report's letter keys, a list's Space); 0 when that key was no character or a form
  // took it.
  int LastCharacter() const;
  // False on a screen without colours: see Backend::ShowsColour.
  bool ShowsColour() const;

  // ---- terminal ----------------------------------------------------------------------
  void Flush();  // presents the model now
  // Leaves the terminal clean before another program runs (exec or shell).
  void ReleaseMemory();
  // Takes the terminal back after a shell escape; the next Flush draws everything.
  void Resume();

  const ScreenModel& Model() const;
  Backend& backend();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tallyhawk::screen
