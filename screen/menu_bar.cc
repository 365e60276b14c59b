/*
 * Draws the menu bar on row 1 and the open pull-down, and turns keys and clicks into an item's
 * code. TryOpen opens a pull-down. Handle then serves input until it returns Chosen, with the code
 * kept for Choice, or Closed; it expects a pull-down to be open. open_ (-1: none), item_ and
 * active_ are the shared state, and the draw methods only read it. TitleCol and PullDownBox derive
 * every position from the titles, so drawing and mouse hits agree.
 */
#include "menu_bar.h"

#include <algorithm>
#include <cctype>

namespace tallyhawk::screen {
namespace {

constexpr uint8_t kBar = Attr(0, 7);       // black on light grey
constexpr uint8_t kBarHot = Attr(4, 7);    // the highlighted letter: red
constexpr uint8_t kSelected = Attr(0, 2);  // the open title, the current item
constexpr uint8_t kSelectedHot = Attr(4, 2);
constexpr uint8_t kDisabledSep = Attr(8, 7);
constexpr uint8_t kShadow = Attr(8, 0);  // dark grey on black

// Case-blind letter test; masking to one byte keeps the argument of toupper in range for a
// sign-extended char.
bool SameLetter(int a, int b) { return std::toupper(a & 0xFF) == std::toupper(b & 0xFF); }

}  // namespace

// Titles start at column 3, and each takes its length plus the 2 blanks DrawBar prints around it:
// with "File" and "Edit", Edit starts at 3 + 4 + 2 = 9.
int MenuBar::TitleCol(int menu) const {
  int col = 3;
  for (int i = 0; i < menu; ++i)
    col += static_cast<int>((*menus_)[static_cast<size_t>(i)].title.size()) + 2;
  return col;
}

// A title takes clicks from its leading blank to its trailing blank, so "File" at 3 covers columns
// 2 to 7; any other column gives -1.
int MenuBar::TitleAt(int col) const {
  for (int i = 0; i < static_cast<int>(menus_->size()); ++i) {
    const int start = TitleCol(i) - 1;
    const int end = TitleCol(i) + static_cast<int>((*menus_)[static_cast<size_t>(i)].title.size());
    if (col >= start && col <= end) return i;
  }
  return -1;
}

// The box is the items plus two frame rows, and the longest item plus a frame line and a blank on
// each side: a title at 9 with 5 items of up to 10 letters gives top 2, left 7, 7 rows and 14
// columns. The rows are cut to fit below the bar, and the left is shifted so the box fits the
// width.
MenuBar::Box MenuBar::PullDownBox(int menu) const {
  const MenuDef& m = (*menus_)[static_cast<size_t>(menu)];
  int width = 0;
  for (const auto& item : m.items) width = std::max(width, static_cast<int>(item.text.size()));
  Box b{2, TitleCol(menu) - 2, static_cast<int>(m.items.size()) + 2, width + 4};
  b.rows = std::min(b.rows, kRows - 1);
  b.left = std::clamp(b.left, 1, kCols - b.cols + 1);
  return b;
}

// Opening starts past any leading separators.
void MenuBar::OpenMenu(int menu) {
  open_ = menu;
  active_ = true;
  item_ = 0;
  const auto& items = (*menus_)[static_cast<size_t>(menu)].items;
  while (item_ < static_cast<int>(items.size()) && items[static_cast<size_t>(item_)].separator)
    ++item_;
}

// Wraps both ways; the second modulo makes a negative remainder positive (item 0 of 5 with delta
// -1 gives 4). Separators are skipped, for at most n steps.
void MenuBar::Step(int delta) {
  const auto& items = (*menus_)[static_cast<size_t>(open_)].items;
  const int n = static_cast<int>(items.size());
  for (int k = 0; k < n; ++k) {
    item_ = ((item_ + delta) % n + n) % n;
    if (!items[static_cast<size_t>(item_)].separator) return;
  }
}

bool MenuBar::TryOpen(const Input& in) {
  if (!Loaded()) return false;
  if (in.key == Key::F10) {
    OpenMenu(0);
    return true;
  }
  if (in.key == Key::Alt) {
    for (int i = 0; i < static_cast<int>(menus_->size()); ++i) {
      const MenuDef& m = (*menus_)[static_cast<size_t>(i)];
      if (SameLetter(m.title[static_cast<size_t>(m.hot)], in.ch)) {
        OpenMenu(i);
        return true;
      }
    }
    return false;
  }
  if (in.key == Key::Click && in.row == 1) {
    const int t = TitleAt(in.col);
    if (t >= 0) {
      OpenMenu(t);
      return true;
    }
  }
  return false;
}

// Keys with no meaning here still come back Consumed, so nothing else sees them while a pull-down
// is open.
MenuBar::Outcome MenuBar::Handle(const Input& in) {
  const MenuDef& m = (*menus_)[static_cast<size_t>(open_)];
  // A choice keeps open_, so the pull-down stays drawn while the menu goes inactive.
  auto choose = [&](int item) {
    item_ = item;
    choice_ = m.items[static_cast<size_t>(item)].code;
    active_ = false;  // stays drawn until the program closes it
    return Outcome::Chosen;
  };
  const int count = static_cast<int>(menus_->size());
  switch (in.key) {
    case Key::Esc:
    case Key::F10:
      Close();
      return Outcome::Closed;
    case Key::Left:
      // Adding count - 1 keeps the operand non-negative: from title 0 of 4 this opens title 3.
      OpenMenu((open_ + count - 1) % count);
      return Outcome::Consumed;
    case Key::Right:
    case Key::Tab:
      OpenMenu((open_ + 1) % count);
      return Outcome::Consumed;
    case Key::Up:
      Step(-1);
      return Outcome::Consumed;
    case Key::Down:
      Step(1);
      return Outcome::Consumed;
    case Key::Home:
    case Key::PgUp:
      // Starting one before the first item, or one past the last below, lets Step land on the
      // first or last selectable item.
      item_ = -1;
      Step(1);
      return Outcome::Consumed;
    case Key::End:
    case Key::PgDn:
      item_ = static_cast<int>(m.items.size());
      Step(-1);
      return Outcome::Consumed;
    case Key::Enter:
      return choose(item_);
    case Key::Char:
      // A letter picks the first selectable item whose hot letter matches; an unmatched letter is
      // swallowed.
      for (int i = 0; i < static_cast<int>(m.items.size()); ++i) {
        const auto& it = m.items[static_cast<size_t>(i)];
        if (!it.separator && SameLetter(it.text[static_cast<size_t>(it.hot)], in.ch))
          return choose(i);
      }
      return Outcome::Consumed;
    case Key::Alt:
      TryOpen(in);
      return Outcome::Consumed;
    case Key::Click: {
      // The open title closes the menu and another title switches to it; a click between titles
      // fails the box test below and closes.
      if (in.row == 1) {
        const int t = TitleAt(in.col);
        if (t == open_) {
          Close();
          return Outcome::Closed;
        }
        if (t >= 0) {
          OpenMenu(t);
          return Outcome::Consumed;
        }
      }
      const Box b = PullDownBox(open_);
      // Item 0 lies just under the top frame line: with the box at row 2, that is a click on row
      // 3. The frame columns are excluded, and separator rows ignore clicks.
      const int item = in.row - b.top - 1;
      if (in.col > b.left && in.col < b.left + b.cols - 1 && item >= 0 &&
          item < static_cast<int>(m.items.size())) {
        if (m.items[static_cast<size_t>(item)].separator) return Outcome::Consumed;
        return choose(item);
      }
      Close();
      return Outcome::Closed;
    }
    case Key::WheelUp:
      Step(-1);
      return Outcome::Consumed;
    case Key::WheelDown:
      Step(1);
      return Outcome::Consumed;
    default:
      return Outcome::Consumed;
  }
}

// Row 1 is cleared even with nothing loaded; the open title is marked only while the menu is
// active, not after a choice.
void MenuBar::DrawBar(ScreenModel& s) const {
  s.Fill(1, 1, 1, kCols, ' ', kBar);
  if (!Loaded()) return;
  for (int i = 0; i < static_cast<int>(menus_->size()); ++i) {
    const MenuDef& m = (*menus_)[static_cast<size_t>(i)];
    const bool selected = i == open_;
    const int col = TitleCol(i);
    const uint8_t a = selected ? kSelected : kBar;
    s.Print(1, col - 1, a, " " + m.title + " ");
    s.at(1, col + m.hot).attr = selected ? kSelectedHot : kBarHot;
    s.at(1, col + m.hot).hot = true;
    if (selected && active_) s.Mark(1, col - 1, static_cast<int>(m.title.size()) + 2);
  }
}

void MenuBar::DrawPullDown(ScreenModel& s) const {
  if (open_ < 0) return;
  const MenuDef& m = (*menus_)[static_cast<size_t>(open_)];
  const Box b = PullDownBox(open_);
  const int right = b.left + b.cols - 1;
  const int bottom = b.top + b.rows - 1;
  s.Fill(b.top, b.left, bottom, right, ' ', kBar);
  for (int c = b.left + 1; c < right; ++c) {
    s.at(b.top, c) = Cell{196, kBar};
    s.at(bottom, c) = Cell{196, kBar};
  }
  for (int r = b.top + 1; r < bottom; ++r) {
    s.at(r, b.left) = Cell{179, kBar};
    s.at(r, right) = Cell{179, kBar};
  }
  s.at(b.top, b.left) = Cell{218, kBar};
  s.at(b.top, right) = Cell{191, kBar};
  s.at(bottom, b.left) = Cell{192, kBar};
  s.at(bottom, right) = Cell{217, kBar};
  // A shadow to the right and below lifts the pull-down off the desktop.
  for (int r = b.top + 1; r <= bottom + 1 && r <= kRows; ++r)
    for (int c = (r == bottom + 1 ? b.left + 2 : right + 1); c <= right + 2 && c <= kCols; ++c)
      s.at(r, c).attr = kShadow;
  for (int i = 0; i < static_cast<int>(m.items.size()) && b.top + 1 + i < bottom; ++i) {
    const int row = b.top + 1 + i;
    const auto& it = m.items[static_cast<size_t>(i)];
    if (it.separator) {
      s.at(row, b.left) = Cell{195, kBar};
      s.at(row, right) = Cell{180, kBar};
      for (int c = b.left + 1; c < right; ++c) s.at(row, c) = Cell{196, kDisabledSep};
      continue;
    }
    const bool current = i == item_;
    const uint8_t a = current ? kSelected : kBar;
    std::string text = " " + it.text;
    text.resize(static_cast<size_t>(b.cols - 2), ' ');
    s.Print(row, b.left + 1, a, text);
    // The hot letter comes after the frame column and the leading blank: with the box at column 7
    // and hot 0, it is column 9.
    s.at(row, b.left + 2 + it.hot).attr = current ? kSelectedHot : kBarHot;
    s.at(row, b.left + 2 + it.hot).hot = true;
    if (current) s.Mark(row, b.left + 1, b.cols - 2);
  }
}

}  // namespace tallyhawk::screen
