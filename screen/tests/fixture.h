// A small pair of resource libraries in a temporary folder, and a toolkit over the
// scripted back-end that uses them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "screen/scripted_backend.h"
#include "screen/toolkit.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::screen::testing {

// Screen 3 has a frame, so its inside starts one row and one column in, at row 6, column 11.
// Screen 57 holds ten help lines but only four inside rows, so its help has to scroll.
inline constexpr const char* kScreens = R"(
[[screen]]
number = 0
top = 10
left = 20
rows = 5
cols = 40
title = "Missing"

[[screen]]
number = 3
top = 5
left = 10
rows = 10
cols = 30
frame = "double"
attr = 31
frame_attr = 30
title = "Three"

[[screen.text]]
row = 1
col = 2
text = "Fixed"

[[screen]]
number = 4
top = 2
left = 2
rows = 6
cols = 20
frame = "none"
attr = 47

[[screen]]
number = 57
top = 3
left = 5
rows = 6
cols = 30
title = "Help"
help = """
line 1
line 2
line 3
line 4
line 5
line 6
line 7
line 8
line 9
line 10"""
)";

// Form 8 lists its fields in the order per week, min percent, spread, name, and bindings must
// follow that order. Min percent has no bounds, and the three buttons carry the states -1, -2 and
// -3. Form 1 has a single choice field three rows high.
inline constexpr const char* kApi = R"(
[[menu]]
title = "File"
letter = "F"
help = 57

[[menu.item]]
text = "Information"
letter = "I"
code = 101

[[menu.item]]
separator = true

[[menu.item]]
text = "Exit"
letter = "x"
code = 106

[[menu]]
title = "Data"
letter = "D"

[[menu.item]]
text = "Schedule"
letter = "S"
code = 201

[[menu.item]]
text = "Lines"
letter = "L"
code = 202

[[form]]
number = 8
help = 57

[[form.field]]
name = "per week"
kind = "int"
row = 1
col = 10
width = 4
min = 1
max = 99

[[form.field]]
name = "min percent"
kind = "int"
row = 2
col = 10
width = 6

[[form.field]]
name = "spread"
kind = "float"
row = 3
col = 10
width = 6
min = -30
max = 30

[[form.field]]
name = "name"
kind = "text"
row = 4
col = 10
width = 8

[[form.button]]
text = " OK "
row = 6
col = 2
state = -1

[[form.button]]
text = " Cancel "
row = 6
col = 8
state = -2

[[form.button]]
text = " Third "
row = 6
col = 18
state = -3

[[form]]
number = 1
help = 57

[[form.field]]
name = "entry"
kind = "choice"
row = 1
col = 2
width = 6
height = 3
)";

// A temporary folder holding the two resource libraries given.
struct LibraryFolder : tallyhawk::testing::TempFolder {
  // The defaults give the two libraries above; a test that needs other resources passes its own
  // text.
  explicit LibraryFolder(const std::string& screens = kScreens, const std::string& api = kApi) {
    Write("Sports.HLP", screens);
    Write("sports.api", api);
  }
};

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs after construction, so dir_ already exists here even though it is declared after
    // tk. Because b is declared before tk, b outlives tk when the fixture is destroyed.
    tk = std::make_unique<Toolkit>(b, dir_.path());
    tk->Initialise();
  }

  // The screen as the user last saw it (after the toolkit waited or flushed).
  Cell Shown(int row, int col) { return b.At(row, col); }
  // Reads length cells of one row, one char per cell; for example, Text(6, 20, 4) gives columns 20
  // to 23.
  std::string Text(int row, int col, int length) {
    std::string s;
    for (int c = col; c < col + length; ++c) s += static_cast<char>(b.At(row, c).ch);
    return s;
  }

  ScriptedBackend b;
  std::unique_ptr<Toolkit> tk;
  LibraryFolder dir_;
};

}  // namespace tallyhawk::screen::testing
