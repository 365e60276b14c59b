// The two resource libraries in memory: the screens of "Sports.HLP", the menu bar
// and the forms of "sports.api" (format: resources/FORMAT.md). Loading checks the
// syntax (toml++) and the meaning (numbers, ranges, keys, characters); every error is
// a ResourceError naming the file and the line.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "screen/toolkit.h"

namespace tallyhawk::screen {

enum class Frame { None, Single, Double };

struct TextDef {
  int row = 1, col = 1;
  std::string text;  // code-page-437 bytes
  std::optional<uint8_t> attr;
};

struct ScreenDef {
  int number = 0;
  int top = 1, left = 1, rows = 1, cols = 1;
  Frame frame = Frame::Single;
  uint8_t attr = 31, frameAttr = 31;
  std::string title;
  std::string footer;
  std::vector<TextDef> texts;
  int helpRow = 1;
  std::vector<std::string> help;
  int line = 0;  // where it is defined, for messages
};

struct MenuItemDef {
  std::string text;
  int hot = -1;  // index of the highlighted letter in text
  int code = 0;
  bool separator = false;
};

struct MenuDef {
  std::string title;
  int hot = 0;
  int help = 0;  // the screen F1 shows while this pull-down is open; 0 = none
  std::vector<MenuItemDef> items;
};

enum class FieldKind { Int, Float, Text, Choice };

struct FieldDef {
  std::string name;  // what the program binds to it, checked when the form loads
  FieldKind kind = FieldKind::Int;
  int row = 1, col = 1, width = 1, height = 1;
  std::optional<double> min, max;
  int decimals = 1;
  int line = 0;
};

struct ButtonDef {
  std::string text;
  int row = 1, col = 1;
  int state = 0;  // -1, -2, -3, or -4 to -9 for a program's own actions; 0: help
  bool help = false;
  int line = 0;
};

struct FormDef {
  int number = 0;
  int help = 0;
  uint8_t fieldAttr = 112, currentAttr = 47, buttonAttr = 112;
  bool escSaves = false;  // Esc keeps the value being typed (the form's Esc saves)
  std::vector<TextDef> labels;
  std::vector<FieldDef> fields;
  std::vector<ButtonDef> buttons;
  std::string file;
  int line = 0;
};

struct ScreenLibrary {
  std::map<int, ScreenDef> screens;
};

struct MenuFormLibrary {
  std::vector<MenuDef> menus;
  std::map<int, FormDef> forms;
};

// Finds `name` in dir, also when the name on disk differs in letter case.
std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& dir,
                                                      const std::string& name);

// Parse from text (fileName only names the source in errors) or from a file.
ScreenLibrary ParseScreenLibrary(std::string_view text, const std::string& fileName);
MenuFormLibrary ParseMenuFormLibrary(std::string_view text, const std::string& fileName);
ScreenLibrary LoadScreenLibrary(const std::filesystem::path& file);
MenuFormLibrary LoadMenuFormLibrary(const std::filesystem::path& file);

}  // namespace tallyhawk::screen
