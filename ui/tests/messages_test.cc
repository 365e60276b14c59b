// Message texts wrapped into the lines of a message screen.
#include "ui/messages.h"

#include <gtest/gtest.h>

namespace tallyhawk::ui {
namespace {

TEST(WrapLines, BreaksAtBlanksAndLineEnds) {
  struct Case {
    const char* text;
    size_t width;
    std::vector<std::string> lines;
  };
  for (const Case& c : std::vector<Case>{
           {"", 10, {}},
           {"short", 10, {"short"}},
           {"season 86, week 8: Bears at Lions", 20, {"season 86, week 8:", "Bears at Lions"}},
           {"exactly ten", 11, {"exactly ten"}},
           {"one two three", 7, {"one two", "three"}},
           {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},  // no blank: cut
           {"first\nsecond line", 8, {"first", "second", "line"}},
       }) {
    EXPECT_EQ(WrapLines(c.text, c.width), c.lines) << c.text;
  }
}

}  // namespace
}  // namespace tallyhawk::ui
