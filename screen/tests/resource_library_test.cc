// Broken libraries are errors that name the file and the line.
#include "resource_library.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace tallyhawk::screen {
namespace {

// One malformed library text and the piece that its error message must contain.
struct BadCase {
  const char* what;
  const char* text;
  const char* expected;  // part of the message, "file:line: ..." included
};

// Returns the message of the ResourceError the parser throws, or "(no error)" when nothing is
// thrown, so a case that parses shows that text in the failure. The file name passed here is the
// prefix that every message must carry.
std::string ErrorOf(bool screens, const char* text) {
  try {
    if (screens)
      ParseScreenLibrary(text, "Sports.HLP");
    else
      ParseMenuFormLibrary(text, "sports.api");
  } catch (const ResourceError& e) {
    return e.what();
  }
  return "(no error)";
}

constexpr const char* kScreen = "[[screen]]\nnumber = 5\ntop = 1\nleft = 1\nrows = 5\ncols = 20\n";

TEST(ResourceLibrary, ScreenErrorsNameFileAndLine) {
  const std::string dup = std::string(kScreen) + "\n" + kScreen;
  const BadCase cases[] = {
      {"syntax", "[[screen]\nnumber = 1\n", "Sports.HLP:1:"},
      {"syntax further down", "[[screen]]\nnumber = 1\ntop = = 3\n", "Sports.HLP:3:"},
      {"duplicate number", dup.c_str(),
       "Sports.HLP:8: screen 5 is defined twice (first at line 1)"},
      {"missing key", "[[screen]]\nnumber = 2\ntop = 1\nleft = 1\nrows = 5\n",
       "Sports.HLP:1: screen 2: the key \"cols\" is missing"},
      {"unknown key", "[[screen]]\nnumber = 2\ntop = 1\nleft = 1\nrows = 5\ncols = 9\ncolums = 3\n",
       "Sports.HLP:7: screen 2: the key \"colums\" is not known here"},
      {"off the screen", "[[screen]]\nnumber = 2\ntop = 20\nleft = 1\nrows = 9\ncols = 9\n",
       "Sports.HLP:5: screen 2: \"rows\" is 9, it must be 1 to 6"},
      {"bad frame",
       "[[screen]]\nnumber = 2\ntop = 1\nleft = 1\nrows = 5\ncols = 9\nframe = \"thick\"\n",
       "Sports.HLP:7: screen 2: \"frame\" must be"},
      {"wrong type", "[[screen]]\nnumber = \"two\"\n",
       "Sports.HLP:2: screen: \"number\" must be a whole number"},
      {"character outside code page 437",
       "[[screen]]\nnumber = 2\ntop = 1\nleft = 1\nrows = 5\ncols = 9\ntitle = \"\xE2\x82\xAC "
       "uro\"\n",
       "Sports.HLP:7: screen 2: the character"},
      {"text outside the window",
       "[[screen]]\nnumber = 2\ntop = 1\nleft = 1\nrows = 5\ncols = 9\n[[screen.text]]\nrow = "
       "4\ncol = 1\ntext = \"x\"\n",
       "Sports.HLP:1: screen 2: the text \"x\" starts outside the window"},
      {"a top-level key", "number = 3\n",
       "Sports.HLP:1: library: the key \"number\" is not known here"},
  };
  // ErrorOf runs a second time only to print the whole message when the expected piece is missing.
  for (const BadCase& c : cases)
    EXPECT_NE(ErrorOf(true, c.text).find(c.expected), std::string::npos)
        << c.what << ": " << ErrorOf(true, c.text);
}

TEST(ResourceLibrary, MenuAndFormErrorsNameFileAndLine) {
  const BadCase cases[] = {
      {"letter not in the title", "[[menu]]\ntitle = \"File\"\nletter = \"Q\"\n",
       "sports.api:1: menu: the letter \"Q\" does not occur in \"File\""},
      {"no items", "[[menu]]\ntitle = \"File\"\nletter = \"F\"\n", "has no items"},
      {"code twice",
       "[[menu]]\ntitle = \"File\"\nletter = \"F\"\n[[menu.item]]\ntext = \"A\"\nletter = "
       "\"A\"\ncode = 5\n"
       "[[menu.item]]\ntext = \"B\"\nletter = \"B\"\ncode = 5\n",
       "sports.api:8: menu \"File\" item: the choice code 5 is used twice"},
      {"bad field kind",
       "[[form]]\nnumber = 3\n[[form.field]]\nkind = \"date\"\nrow = 1\ncol = 1\nwidth = 3\n",
       "sports.api:3: form 3 field 1: \"kind\" must be"},
      {"bounds on a text",
       "[[form]]\nnumber = 3\n[[form.field]]\nname = \"n\"\nkind = \"text\"\nrow = 1\ncol = "
       "1\nwidth = 3\nmax = 4\n",
       "sports.api:3: form 3 field 1: only int and float fields have bounds"},
      {"button state",
       "[[form]]\nnumber = 3\n[[form.button]]\ntext = \"OK\"\nrow = 1\ncol = 1\nstate = 1\n",
       "sports.api:7: form 3 button: \"state\" is 1, it must be -9 to -1"},
      {"form twice", "[[form]]\nnumber = 3\n[[form]]\nnumber = 3\n",
       "sports.api:3: form 3 is defined twice (first at line 1)"},
  };
  for (const BadCase& c : cases)
    EXPECT_NE(ErrorOf(false, c.text).find(c.expected), std::string::npos)
        << c.what << ": " << ErrorOf(false, c.text);
}

TEST(ResourceLibrary, FragmentsJoinedInAnyOrderAgree) {
  // Two fragments, each with screens and sub-tables, joined as the build joins them.
  const std::string a =
      "[[screen]]\nnumber = 1\ntop = 1\nleft = 1\nrows = 5\ncols = 20\n"
      "[[screen.text]]\nrow = 1\ncol = 1\ntext = \"one\"\n";
  const std::string b =
      "[[screen]]\nnumber = 2\ntop = 1\nleft = 1\nrows = 5\ncols = 20\n"
      "help = [\"first\", \"second\"]\n";
  // Both orders must give the same two screens, each holding only the sub-tables and help written
  // under its own header.
  for (const std::string& joined : {a + "\n" + b, b + "\n" + a}) {
    const ScreenLibrary lib = ParseScreenLibrary(joined, "Sports.HLP");
    ASSERT_EQ(lib.screens.size(), 2u);
    // screens is looked up by number, so at(1) is screen 1 wherever it stands in the text.
    EXPECT_EQ(lib.screens.at(1).texts.at(0).text, "one");
    EXPECT_EQ(lib.screens.at(2).help, (std::vector<std::string>{"first", "second"}));
  }
}

TEST(ResourceLibrary, TextsBecomeCodePage437) {
  // The UTF-8 title is stored as code-page-437 bytes, one byte per character.
  const ScreenLibrary lib = ParseScreenLibrary(
      "[[screen]]\nnumber = 1\ntop = 1\nleft = 1\nrows = 5\ncols = 20\ntitle = \"\xE2\x95\x90 "
      "\xC2\xB0\"\n",
      "Sports.HLP");
  EXPECT_EQ(lib.screens.at(1).title, "\xCD \xF8");  // 205 and 248 in code page 437
}

TEST(ResourceLibrary, MissingFileIsAnError) {
  ScriptedBackend b;
  try {
    Toolkit tk(b, "/nonexistent-folder");
    FAIL();
  } catch (const ResourceError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/Sports.HLP:0:"), std::string::npos)
        << e.what();
  }
}

TEST(ResourceLibrary, FileNamesMatchWithoutRegardToCase) {
  const testing::LibraryFolder dir;
  // Both files get names in another case, and the toolkit must still find them.
  std::filesystem::rename(dir.path() / "sports.api", dir.path() / "SPORTS.API");
  std::filesystem::rename(dir.path() / "Sports.HLP", dir.path() / "sports.hlp");
  ScriptedBackend b;
  EXPECT_NO_THROW(Toolkit(b, dir.path()));
}

}  // namespace
}  // namespace tallyhawk::screen
