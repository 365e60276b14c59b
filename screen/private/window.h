// Window: one rectangle of the window stack with its own cells, so that hiding,
// showing again and closing it restore what lies beneath without redrawing. The
// desktop is the bottom window of the stack and covers the whole screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "resource_library.h"
#include "screen/screen_model.h"

namespace tallyhawk::screen {

class Form;

struct Window {
  Window(WindowId id, int top, int left, int rows, int cols, Frame frame, uint8_t attr,
         uint8_t frameAttr);
  ~Window();

  WindowId id;
  int top, left, rows, cols;  // the outer box on the screen, frame included
  Frame frame;
  uint8_t attr, frameAttr;
  std::string title;
  std::string footer;
  std::vector<Cell> cells;  // rows x cols, frame included
  bool hidden = false;

  // Printing at the cursor (inside coordinates) and its colour.
  int cursorRow = 1, cursorCol = 1;
  uint8_t colour;

  // Help text that the help viewer scrolls.
  std::vector<std::string> help;
  int helpRow = 1;
  int helpScroll = 0;

  std::unique_ptr<Form> form;

  int Inset() const { return frame == Frame::None ? 0 : 1; }
  int InnerRows() const { return rows - 2 * Inset(); }
  int InnerCols() const { return cols - 2 * Inset(); }
  // Screen position of an inside position.
  int ScreenRow(int innerRow) const { return top + Inset() + innerRow - 1; }
  int ScreenCol(int innerCol) const { return left + Inset() + innerCol - 1; }
  bool ContainsScreen(int row, int col) const {
    return row >= top && row < top + rows && col >= left && col < left + cols;
  }

  // Inside coordinates from 1, clipped at the frame.
  Cell* Inner(int row, int col);
  void Print(int row, int col, uint8_t attr, std::string_view text, bool mark = false);
  void FillInside(uint8_t ch, uint8_t attr);
  void DrawFrame();  // with the title centred on top and the footer at the bottom
  void CentreInFrame(int bufferRow, const std::string& text);
  // Help lines from helpRow down, from line helpScroll on; arrows in the right frame
  // line while there is more to see.
  void DrawHelp();
  int HelpRowsVisible() const { return InnerRows() - helpRow + 1; }
  int MaxHelpScroll() const;
  // Moves the window and keeps its cells where the sizes overlap.
  void Reshape(int top, int left, int rows, int cols);
  void CopyTo(ScreenModel& model) const;
};

}  // namespace tallyhawk::screen
