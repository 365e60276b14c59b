/*
 * Keeps one screen window as its own row-major buffer of rows × cols cells. An optional single or
 * double frame is drawn into the outer ring, with a title and footer centred on its top and bottom
 * rows. Content is written in 1-based inner coordinates through Inner, which clips anything
 * outside, so Print and FillInside never touch the frame. DrawHelp paints a scrolling block of
 * help lines, then redraws the frame and adds scroll markers. Reshape rebuilds the buffer at a new
 * size, and CopyTo pastes it onto a ScreenModel at top, left.
 */
#include "window.h"

#include <algorithm>

#include "form.h"

namespace tallyhawk::screen {
namespace {

// Byte values of the four corners and of the horizontal and vertical edges of a frame, written
// straight into cells.
struct FrameChars {
  uint8_t tl, tr, bl, br, h, v;
};
constexpr FrameChars kSingle{218, 191, 192, 217, 196, 179};
constexpr FrameChars kDouble{201, 187, 200, 188, 205, 186};

}  // namespace

// The whole buffer starts as blanks in attr, and the frame is drawn over its outer ring at once.
Window::Window(WindowId id_, int top_, int left_, int rows_, int cols_, Frame frame_, uint8_t attr_,
               uint8_t frameAttr_)
    : id(id_),
      top(top_),
      left(left_),
      rows(rows_),
      cols(cols_),
      frame(frame_),
      attr(attr_),
      frameAttr(frameAttr_),
      cells(static_cast<size_t>(rows_ * cols_), Cell{' ', attr_}),
      colour(attr_) {
  DrawFrame();
}

Window::~Window() = default;

Cell* Window::Inner(int row, int col) {
  // Any position outside 1..InnerRows, 1..InnerCols gives nullptr instead of a cell; Inset()
  // shifts the inner origin past the frame ring.
  if (row < 1 || row > InnerRows() || col < 1 || col > InnerCols()) return nullptr;
  return &cells[static_cast<size_t>((row - 1 + Inset()) * cols + (col - 1 + Inset()))];
}

// Characters that run past the inner right edge are dropped one by one, not wrapped onto the next
// row.
void Window::Print(int row, int col, uint8_t a, std::string_view text, bool mark) {
  for (size_t i = 0; i < text.size(); ++i)
    if (Cell* c = Inner(row, col + static_cast<int>(i)))
      *c = Cell{static_cast<uint8_t>(text[i]), a, mark};
}

void Window::FillInside(uint8_t ch, uint8_t a) {
  for (int r = 1; r <= InnerRows(); ++r)
    for (int c = 1; c <= InnerCols(); ++c) *Inner(r, c) = Cell{ch, a};
}

// Edges are drawn first and corners last, so each corner cell ends with its corner character; the
// title and footer then overwrite the middle of the top and bottom edges.
void Window::DrawFrame() {
  if (frame == Frame::None) return;
  const FrameChars& f = frame == Frame::Double ? kDouble : kSingle;
  auto set = [&](int r, int c, uint8_t ch) {
    cells[static_cast<size_t>(r * cols + c)] = Cell{ch, frameAttr};
  };
  for (int c = 1; c < cols - 1; ++c) {
    set(0, c, f.h);
    set(rows - 1, c, f.h);
  }
  for (int r = 1; r < rows - 1; ++r) {
    set(r, 0, f.v);
    set(r, cols - 1, f.v);
  }
  set(0, 0, f.tl);
  set(0, cols - 1, f.tr);
  set(rows - 1, 0, f.bl);
  set(rows - 1, cols - 1, f.br);
  CentreInFrame(0, title);
  CentreInFrame(rows - 1, footer);
}

// Trims the text, adds one blank on each side and cuts it to cols - 2 so it stays between the
// corners. For cols 20 and "Teams", t is " Teams " (7 characters), start is (20 - 7) / 2 = 6, and
// it fills cells 6 to 12.
void Window::CentreInFrame(int bufferRow, const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos || cols <= 4) return;
  std::string t(1, ' ');
  t.append(text, first, text.find_last_not_of(' ') - first + 1);
  t += ' ';
  if (static_cast<int>(t.size()) > cols - 2) t = t.substr(0, static_cast<size_t>(cols - 2));
  const int start = (cols - static_cast<int>(t.size())) / 2;
  for (size_t i = 0; i < t.size(); ++i)
    cells[static_cast<size_t>(bufferRow * cols + start + static_cast<int>(i))] =
        Cell{static_cast<uint8_t>(t[i]), frameAttr};
}

// Help lines that do not fit the visible rows: 12 lines in 5 visible rows allow a scroll of 0 to
// 7, and the result is never below 0.
int Window::MaxHelpScroll() const {
  return std::max(0, static_cast<int>(help.size()) - std::max(0, HelpRowsVisible()));
}

void Window::DrawHelp() {
  if (help.empty()) return;
  // The scroll is clamped on every draw, so a stale value left after the help shrank or the window
  // was reshaped cannot run past the last line.
  helpScroll = std::clamp(helpScroll, 0, MaxHelpScroll());
  const int visible = HelpRowsVisible();
  for (int i = 0; i < visible; ++i) {
    const int row = helpRow + i;
    for (int c = 1; c <= InnerCols(); ++c) *Inner(row, c) = Cell{' ', attr};
    const size_t line = static_cast<size_t>(helpScroll + i);
    if (line < help.size()) Print(row, 1, attr, help[line]);
  }
  // Redrawing the frame first wipes markers left from an earlier scroll, then the new ones go in
  // the right frame column beside the first and last help rows.
  if (frame != Frame::None && rows >= 4) {
    DrawFrame();
    const int firstRow = Inset() + helpRow - 1;  // buffer row of the first help row
    const int lastRow = firstRow + visible - 1;
    if (helpScroll > 0)
      cells[static_cast<size_t>(firstRow * cols + cols - 1)] = Cell{24, frameAttr};
    if (helpScroll < MaxHelpScroll())
      cells[static_cast<size_t>(lastRow * cols + cols - 1)] = Cell{25, frameAttr};
  }
}

void Window::Reshape(int top_, int left_, int rows_, int cols_) {
  // Only a size change rebuilds the buffer: the overlapping top-left block is copied and the frame
  // is redrawn on the new edges. A pure move only updates top and left.
  if (rows_ != rows || cols_ != cols) {
    std::vector<Cell> fresh(static_cast<size_t>(rows_ * cols_), Cell{' ', attr});
    for (int r = 0; r < std::min(rows, rows_); ++r)
      for (int c = 0; c < std::min(cols, cols_); ++c)
        fresh[static_cast<size_t>(r * cols_ + c)] = cells[static_cast<size_t>(r * cols + c)];
    cells = std::move(fresh);
    rows = rows_;
    cols = cols_;
    DrawFrame();
  }
  top = top_;
  left = left_;
}

void Window::CopyTo(ScreenModel& model) const {
  // Cells falling outside the ScreenModel are skipped, so a window may hang partly off screen.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (ScreenModel::Inside(top + r, left + c))
        model.at(top + r, left + c) = cells[static_cast<size_t>(r * cols + c)];
}

}  // namespace tallyhawk::screen
