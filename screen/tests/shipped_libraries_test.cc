// The libraries as shipped (joined from every fragment) load, and hold what the
// programs rely on: every choice code of hcmain and the toolkit's own screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "resource_library.h"

namespace tallyhawk::screen {
namespace {

const std::filesystem::path kBin = TALLYHAWK_BIN_DIR;

TEST(ShippedLibraries, LoadAndHoldTheMenuBarAndGeneralScreens) {
  const ScreenLibrary screens = LoadScreenLibrary(kBin / "Sports.HLP");
  const MenuFormLibrary api = LoadMenuFormLibrary(kBin / "sports.api");
  for (int n : {0, 8, 42, 47, 49}) EXPECT_TRUE(screens.screens.count(n)) << "screen " << n;
  EXPECT_GT(screens.screens.at(49).help.size(), 40u) << "the main help is real help";

  std::set<int> codes;
  for (const MenuDef& m : api.menus)
    for (const MenuItemDef& item : m.items)
      if (!item.separator) codes.insert(item.code);
  const std::set<int> expected = {101, 103, 104, 106, 201, 202, 203, 205, 301, 302, 303, 304,
                                  401, 402, 501, 502, 503, 505, 506, 507, 509, 600, 700};
  EXPECT_EQ(codes, expected);
}

TEST(ShippedLibraries, HelpLinesFitTheirWindowsAndEveryPullDownHasHelp) {
  const ScreenLibrary screens = LoadScreenLibrary(kBin / "Sports.HLP");
  for (const auto& [n, s] : screens.screens) {
    const size_t inside = size_t(s.cols - (s.frame == Frame::None ? 0 : 2));
    for (const std::string& line : s.help)
      EXPECT_LE(line.size(), inside) << "screen " << n << " cuts its help line: " << line;
    // Fixed texts with words in them end inside the frame (rules may meet it).
    for (const TextDef& t : s.texts) {
      if (std::any_of(t.text.begin(), t.text.end(),
                      [](char c) { return std::isalpha(static_cast<uint8_t>(c)); })) {
        EXPECT_LE(static_cast<size_t>(t.col - 1) + t.text.size(), inside)
            << "screen " << n << " cuts: " << t.text;
      }
    }
  }
  const MenuFormLibrary api = LoadMenuFormLibrary(kBin / "sports.api");
  for (const MenuDef& m : api.menus) {
    ASSERT_TRUE(screens.screens.count(m.help)) << m.title << " names no help screen there is";
    EXPECT_FALSE(screens.screens.at(m.help).help.empty()) << m.title;
  }
}

}  // namespace
}  // namespace tallyhawk::screen
