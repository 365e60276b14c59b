// Every screen and form number the programs name in ui/screens.h is in the libraries
// as shipped (joined from every fragment): the screen opens, the form is there. The
// numbers are read from the header itself, so that a number added there is checked
// without a second list to keep.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "screen/scripted_backend.h"
#include "screen/toolkit.h"

namespace tallyhawk::ui {
namespace {

struct Named {
  std::string name;
  int number = 0;
};

// The `inline constexpr int <prefix>... = N;` lines of ui/screens.h.
std::vector<Named> NamedNumbers(const std::string& prefix) {
  std::ifstream in(TALLYHAWK_SCREENS_HEADER);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  const std::regex line("inline constexpr int (" + prefix + R"(\w+) = (\d+);)");
  std::vector<Named> out;
  for (std::sregex_iterator m(text.begin(), text.end(), line), end; m != end; ++m) {
    out.push_back({(*m)[1], std::stoi((*m)[2])});
  }
  return out;
}

class ShippedScreens : public ::testing::Test {
 protected:
  screen::ScriptedBackend backend;
  screen::Toolkit toolkit{backend, TALLYHAWK_BIN_DIR};
};

TEST_F(ShippedScreens, EveryNamedScreenIsThereAndOpens) {
  const std::vector<Named> screens = NamedNumbers("kScreen");
  ASSERT_GE(screens.size(), 30u) << "ui/screens.h was not read: " << TALLYHAWK_SCREENS_HEADER;
  toolkit.Initialise();
  for (const Named& s : screens) {
    EXPECT_TRUE(toolkit.HasScreen(s.number)) << s.name << " = " << s.number;
    toolkit.ShowScreen(s.number);
    EXPECT_EQ(toolkit.OpenWindowCount(), 1) << s.name;
    toolkit.CloseWindow();
  }
}

TEST_F(ShippedScreens, EveryNamedFormIsThere) {
  const std::vector<Named> forms = NamedNumbers("kForm");
  ASSERT_GE(forms.size(), 13u) << "ui/screens.h was not read: " << TALLYHAWK_SCREENS_HEADER;
  for (const Named& f : forms) EXPECT_TRUE(toolkit.HasForm(f.number)) << f.name << " = " << f.number;
}

}  // namespace
}  // namespace tallyhawk::ui
