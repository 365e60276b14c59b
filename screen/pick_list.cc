/*
 * Shows entries in a scrolling grid and lets the user pick one by key, first letter or mouse.
 * MoveTo is the usual way current_ changes, and it scrolls topRow_ just enough to keep that entry
 * visible. The wheel instead moves topRow_ and drags current_ along. Handle ends the list with
 * Picked or Cancelled, and Picked() gives the entry 1-based. Handle reads mouse positions from the
 * same window that Draw paints into.
 */
#include "pick_list.h"

#include <algorithm>
#include <cctype>

#include "window.h"

namespace tallyhawk::screen {
namespace {

constexpr uint8_t kListAttr = Attr(0, 7);      // black on light grey
constexpr uint8_t kCurrentAttr = Attr(15, 1);  // white on blue

}  // namespace

// Preselect is 1-based: 0 or less selects entry 1, and past the end selects the last. With no
// entries MoveTo does nothing and current_ stays 0.
PickList::PickList(std::vector<std::string> entries, int visibleRows, int columns, int itemWidth,
                   int preselect)
    : entries_(std::move(entries)),
      rows_(std::max(1, visibleRows)),
      columns_(std::max(1, columns)),
      width_(std::max(1, itemWidth)) {
  MoveTo(std::clamp(preselect, 1, std::max(1, Count())) - 1);
}

// Scrolls only as far as needed: with 5 visible rows and the current entry on row 7, the top row
// becomes 3.
void PickList::MoveTo(int index) {
  if (Count() == 0) return;
  current_ = std::clamp(index, 0, Count() - 1);
  const int row = current_ / columns_;
  if (row < topRow_) topRow_ = row;
  if (row >= topRow_ + rows_) topRow_ = row - rows_ + 1;
}

// Searches from the entry after the current one and wraps, checking the current one last, so
// repeated presses cycle through the entries with that first non-blank letter.
void PickList::JumpToLetter(int ch) {
  for (int k = 1; k <= Count(); ++k) {
    const int i = (current_ + k) % Count();
    const std::string& e = entries_[static_cast<size_t>(i)];
    const auto first = std::find_if(e.begin(), e.end(), [](char c) { return c != ' '; });
    if (first != e.end() && std::toupper(static_cast<uint8_t>(*first)) == std::toupper(ch & 0xFF)) {
      MoveTo(i);
      return;
    }
  }
}

PickList::Outcome PickList::Handle(const Input& in, const Window& w) {
  switch (in.key) {
    case Key::Esc:
      return Outcome::Cancelled;
    case Key::Enter:
      return Count() > 0 ? Outcome::Picked : Outcome::Cancelled;
    case Key::Left:
      MoveTo(current_ - 1);
      break;
    case Key::Right:
      MoveTo(current_ + 1);
      break;
    case Key::Up:
      MoveTo(current_ - columns_);
      break;
    case Key::Down:
      MoveTo(current_ + columns_);
      break;
    case Key::PgUp:
      MoveTo(current_ - columns_ * rows_);
      break;
    case Key::PgDn:
      MoveTo(current_ + columns_ * rows_);
      break;
    case Key::Home:
      MoveTo(0);
      break;
    case Key::End:
      MoveTo(Count() - 1);
      break;
    case Key::Tab:
      MoveTo(current_ + 1);
      break;
    case Key::BackTab:
      MoveTo(current_ - 1);
      break;
    case Key::WheelUp:
    case Key::WheelDown: {
      // The wheel scrolls the rows; the current entry follows when it would leave.
      const int lastTop = std::max(0, (Count() + columns_ - 1) / columns_ - rows_);
      topRow_ = std::clamp(topRow_ + (in.key == Key::WheelDown ? 1 : -1), 0, lastTop);
      const int row = current_ / columns_;
      if (row < topRow_) current_ = std::min(Count() - 1, topRow_ * columns_ + current_ % columns_);
      if (row >= topRow_ + rows_) current_ = (topRow_ + rows_ - 1) * columns_ + current_ % columns_;
      break;
    }
    case Key::Char:
      if (in.ch == ' ') return Count() > 0 ? Outcome::Picked : Outcome::Cancelled;
      JumpToLetter(in.ch);
      break;
    case Key::Click: {
      // These are offsets from the first inner cell; the entry is (topRow_ + r) * columns_ + c /
      // width_. Clicks in the frame or on empty cells are consumed.
      const int r = in.row - w.ScreenRow(1);
      const int c = in.col - w.ScreenCol(1);
      if (r < 0 || r >= rows_ || c < 0 || c >= columns_ * width_) {
        // A click outside the box cancels, as Esc does.
        if (!w.ContainsScreen(in.row, in.col)) return Outcome::Cancelled;
        break;
      }
      const int index = (topRow_ + r) * columns_ + c / width_;
      if (index < Count()) {
        current_ = index;
        return Outcome::Picked;
      }
      break;
    }
    default:
      break;
  }
  return Outcome::Consumed;
}

// Each cell shows a blank and the entry, padded or cut to width_; the scroll marks overwrite the
// right frame line after DrawFrame.
void PickList::Draw(Window& w) const {
  w.FillInside(' ', kListAttr);
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) {
      const int index = (topRow_ + r) * columns_ + c;
      if (index >= Count()) continue;
      std::string text = " " + entries_[static_cast<size_t>(index)];
      text.resize(static_cast<size_t>(width_), ' ');
      const bool current = index == current_;
      w.Print(r + 1, c * width_ + 1, current ? kCurrentAttr : kListAttr, text, current);
    }
  }
  // Scroll marks in the right frame line.
  const int totalRows = (Count() + columns_ - 1) / columns_;
  if (w.frame != Frame::None) {
    w.DrawFrame();
    if (topRow_ > 0) w.cells[static_cast<size_t>(1 * w.cols + w.cols - 1)] = Cell{24, w.frameAttr};
    if (topRow_ + rows_ < totalRows)
      w.cells[static_cast<size_t>(rows_ * w.cols + w.cols - 1)] = Cell{25, w.frameAttr};
  }
}

}  // namespace tallyhawk::screen
