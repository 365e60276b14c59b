#include "screen/format.h"

#include <gtest/gtest.h>

namespace tallyhawk::screen {
namespace {

struct UsingCase {
  const char* pattern;
  double value;
  std::string expected;
};

// The report cells: 3-2 of 14 games, 4-1, and the edges of PRINT USING.
TEST(FormatUsing, ReportCellsAndEdges) {
  const UsingCase cases[] = {
      {"###.#", 100.0 * 5 / 14, " 35.7"},
      {"###.#", 100.0 * 3 / 5, " 60.0"},
      {"###.#", 3 - 2 * static_cast<double>(1.1f), "  0.8"},
      {"###.#", 100.0 * 4 / 5, " 80.0"},
      {"###.#", 4 - 1 * static_cast<double>(1.1f), "  2.9"},
      {"###", 91, " 91"},
      {"##", 7, " 7"},
      {"####", 2022, "2022"},
      {"####.#", -12.25, " -12.3"},  // half-way rounds away from zero
      {"###.#", 2.25, "  2.3"},
      {"###.#", -2.25, " -2.3"},
      {"###", 2.5, "  3"},
      {"###", -2.5, " -3"},
      {"###.#", -0.04, " -0.0"},  // a negative that rounds to zero keeps its sign
      {"###", -0.3, " -0"},
      {"###.#", 0, "  0.0"},
      {"#.###", 0.5, "0.500"},
      {"#.###", 0.0005, "0.001"},
      {"##", 123, "%123"},  // too wide: "%" and the whole number
      {"##", -12, "%-12"},
      {"##.#", 99.96, "%100.0"},  // rounding makes it too wide
      {"###.#", 999.94, "999.9"},
      {".##", 0.5, ".50"},
      {"#.##################################################################", 0.25,
       "0.250000000000000000000000000000000000000000000000000000000000000000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatUsing(c.pattern, c.value), c.expected)
        << "pattern " << c.pattern << " value " << c.value;
}

TEST(FormatUsing, HugeNumbersAreWholeAndMarkedTooWide) {
  const std::string s = FormatUsing("###", 1e300);
  EXPECT_EQ(s.size(), 302u);
  EXPECT_EQ(s.substr(0, 17), "%1000000000000000");
}

TEST(SignedForm, LeadingBlankUnlessNegative) {
  const std::pair<double, const char*> cases[] = {
      {91, " 91"},   {5, " 5"},    {0, " 0"},           {-3, "-3"},      {-3.5, "-3.5"},
      {7.5, " 7.5"}, {-0.0, " 0"}, {0.1 + 0.2, " 0.3"}, {1986, " 1986"},
  };
  for (const auto& [v, expected] : cases) EXPECT_EQ(SignedForm(v), expected) << v;
}

}  // namespace
}  // namespace tallyhawk::screen
