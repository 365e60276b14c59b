// ScreenModel: the 80x25 grid of cells everything is drawn into. A cell holds a
// code-page-437 character number and a colour attribute (background x 16 +
// foreground). Rows and columns count from 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tallyhawk::screen {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
  // The cell belongs to the current item (menu entry, form item, list entry). Colour
  // terminals show that through attr; a monochrome one (NO_COLOR) draws it reversed.
  bool mark = false;
  // The cell is an item's hot letter (drawn red); a monochrome terminal underlines it.
  bool hot = false;
  bool operator==(const Cell&) const = default;
};

inline constexpr uint8_t Attr(int fg, int bg) { return static_cast<uint8_t>(bg * 16 + fg); }

class ScreenModel {
 public:
  Cell& at(int row, int col) { return cells_[(row - 1) * kCols + (col - 1)]; }
  const Cell& at(int row, int col) const { return cells_[(row - 1) * kCols + (col - 1)]; }
  static bool Inside(int row, int col) {
    return row >= 1 && row <= kRows && col >= 1 && col <= kCols;
  }
  // Writes text (bytes are code-page-437 numbers) from (row, col), clipped at the edge.
  void Print(int row, int col, uint8_t attr, std::string_view text);
  void Fill(int top, int left, int bottom, int right, uint8_t ch, uint8_t attr);
  // Sets or clears the current-item mark on `length` cells from (row, col), clipped.
  void Mark(int row, int col, int length, bool on = true);
  // Row `row` as text, CP437 numbers mapped to Unicode (UTF-8).
  std::string RowText(int row) const;
  // The whole screen, 25 lines.
  std::string Text() const;

 private:
  std::array<Cell, kRows * kCols> cells_{};
};

// The Unicode character drawn for a code-page-437 number.
char32_t Cp437ToUnicode(uint8_t ch);
// An ASCII stand-in, for terminals outside UTF-8 locales.
char Cp437ToAscii(uint8_t ch);

}  // namespace tallyhawk::screen
