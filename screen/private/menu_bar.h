// MenuBar: the pull-down menu bar on row 1. Opened with F10, Alt and a title's
// letter, or a click on a title; served until an item is chosen (the pull-down stays
// drawn until the program closes it) or Esc closes it.
#pragma once

#include <vector>

#include "resource_library.h"
#include "screen/backend.h"

namespace tallyhawk::screen {

class MenuBar {
 public:
  void Load(const std::vector<MenuDef>* menus) {
    menus_ = menus;
    Close();
  }
  bool Loaded() const { return menus_ && !menus_->empty(); }

  // Opening: F10 (the first pull-down), Alt+letter, a click on a title. Returns false
  // when the input opens nothing.
  bool TryOpen(const Input& in);

  enum class Outcome { Consumed, Chosen, Closed };
  Outcome Handle(const Input& in);
  int Choice() const { return choice_; }

  bool Active() const { return active_; }   // the user is in the menu
  bool Open() const { return open_ >= 0; }  // a pull-down is drawn
  // The help screen of the open pull-down (0: none).
  int HelpScreen() const { return open_ >= 0 ? (*menus_)[size_t(open_)].help : 0; }
  void Close() {
    open_ = -1;
    active_ = false;
  }

  void DrawBar(ScreenModel& m) const;
  void DrawPullDown(ScreenModel& m) const;

 private:
  struct Box {
    int top, left, rows, cols;
  };
  int TitleCol(int menu) const;  // column of the title's first letter cell
  Box PullDownBox(int menu) const;
  int TitleAt(int col) const;
  void OpenMenu(int menu);
  void Step(int delta);

  const std::vector<MenuDef>* menus_ = nullptr;
  int open_ = -1;
  int item_ = 0;
  bool active_ = false;
  int choice_ = 0;
};

}  // namespace tallyhawk::screen
