/*
 * Pins the numeric helpers behind report cells. Percentage gives no value only for a zero divisor,
 * NumericValue reads the leading number of a text and gives 0 when there is none, and WholeNumber
 * prints without padding.
 */
#include "report_cells.h"

#include <gtest/gtest.h>

namespace tallyhawk::handicap {
namespace {

TEST(ReportCells, PercentageFailsOnlyOnAZeroDivisor) {
  EXPECT_EQ(Percentage(0, 0), std::nullopt);
  EXPECT_EQ(Percentage(3, 0), std::nullopt);
  ASSERT_TRUE(Percentage(0, 5).has_value());
  EXPECT_EQ(*Percentage(0, 5), 0.0);
  EXPECT_DOUBLE_EQ(*Percentage(5, 14), 5.0 / 14.0 * 100);
}

TEST(ReportCells, NetUnitsUseTheWidenedSinglePrecisionMultiplier) {
  // NetUnits(3, 2) must equal 3 - 2 × the float 1.1 widened to double; this differs from using the
  // double 1.1, so the exact multiplier is pinned.
  EXPECT_EQ(NetUnits(3, 2), 3 - 2 * static_cast<double>(1.1f));
  EXPECT_NE(NetUnits(3, 2), 3 - 2 * 1.1);
}

TEST(ReportCells, NumericValueReadsLikeVal) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"91", 91}, {" 5", 5},  {"05", 5},     {"-3.5x", -3.5},
               {"", 0},    {"ALL", 0}, {"1.2.3", 1.2}};
  for (const auto& c : cases) EXPECT_EQ(NumericValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(ReportCells, WholeNumberHasNoBlanks) {
  EXPECT_EQ(WholeNumber(2), "2");
  EXPECT_EQ(WholeNumber(12), "12");
  EXPECT_EQ(WholeNumber(0), "0");
}

}  // namespace
}  // namespace tallyhawk::handicap
