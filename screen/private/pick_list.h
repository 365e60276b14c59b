// PickList: entries of the shared list laid out row by row (entry 1 at the top left,
// entry 2 to its right, ...) in `columns` columns of `itemWidth` cells inside a framed
// box; it scrolls by whole rows when there are more entries than fit.
#pragma once

#include <string>
#include <vector>

#include "screen/backend.h"

namespace tallyhawk::screen {

struct Window;

class PickList {
 public:
  PickList(std::vector<std::string> entries, int visibleRows, int columns, int itemWidth,
           int preselect);

  enum class Outcome { Consumed, Picked, Cancelled };
  // `w` is the list's window (for mouse positions).
  Outcome Handle(const Input& in, const Window& w);
  int Picked() const { return current_ + 1; }
  void Draw(Window& w) const;

 private:
  int Count() const { return static_cast<int>(entries_.size()); }
  void MoveTo(int index);
  void JumpToLetter(int ch);

  std::vector<std::string> entries_;  // entry 1 is entries_[0]
  int rows_, columns_, width_;
  int current_ = 0;  // 0-based
  int topRow_ = 0;   // first list row shown
};

}  // namespace tallyhawk::screen
