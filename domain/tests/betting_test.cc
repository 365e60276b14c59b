// The betting figures at -110, with the worked records a bettor checks by hand.
#include "domain/betting.h"

#include <gtest/gtest.h>

namespace tallyhawk::domain {
namespace {

TEST(Betting, WorkedRecordsAtMinus110) {
  struct Case {
    int wins, losses;
    double units, roi;
  };
  const Case cases[] = {
      {20, 10, 9.0, 0.2727},
      {16, 14, 0.6, 0.0182},
      {11, 10, 0.0, 0.0},  // the break-even rate exactly
      {0, 5, -5.5, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wins) + "-" + std::to_string(c.losses));
    EXPECT_NEAR(Units(c.wins, c.losses), c.units, 1e-9);
    ASSERT_TRUE(ReturnOnRisk(c.wins, c.losses));
    EXPECT_NEAR(*ReturnOnRisk(c.wins, c.losses), c.roi, 5e-5);
  }
  EXPECT_NEAR(kBreakEvenRate, 0.5238, 5e-5);
}

TEST(Betting, BreakEvenZAndPByTheNormalApproximation) {
  const BettingFigures f = Betting(20, 10);
  ASSERT_TRUE(f.z && f.p);
  EXPECT_NEAR(*f.z, 1.57, 0.005);
  EXPECT_NEAR(*f.p, 0.058, 0.001);  // 0.0586; 0.058 from z rounded to 1.57
  // At the break-even rate z is 0 and p one half; below it z turns negative.
  EXPECT_NEAR(*BreakEvenZ(11, 10), 0, 1e-12);
  EXPECT_NEAR(*BreakEvenP(11, 10), 0.5, 1e-12);
  EXPECT_LT(*BreakEvenZ(10, 20), 0);
  EXPECT_GT(*BreakEvenP(10, 20), 0.5);
}

TEST(Betting, NoGradedPickHasNoRateOfReturn) {
  const BettingFigures f = Betting(0, 0);
  EXPECT_EQ(f.units, 0);
  EXPECT_FALSE(f.roi);
  EXPECT_FALSE(f.z);
  EXPECT_FALSE(f.p);
  EXPECT_EQ(BinomialP(0, 0), 1);
}

TEST(Betting, ExactBinomialTailAtTheBreakEvenRate) {
  EXPECT_NEAR(BinomialP(20, 10), 0.082242, 1e-6);
  EXPECT_NEAR(BinomialP(16, 14), 0.532293, 1e-6);
  EXPECT_NEAR(BinomialP(60, 40), 0.076600, 1e-6);
  EXPECT_NEAR(BinomialP(1, 0), kBreakEvenRate, 1e-12);
  EXPECT_EQ(BinomialP(0, 7), 1);  // at least no win: certain
  // A long record does not overflow: 600-400 is far beyond chance.
  EXPECT_LT(BinomialP(600, 400), 1e-4);
  EXPECT_GT(BinomialP(600, 400), 0);
}

// Holm's adjustment: worked by hand, in the order given, with untested trials.
TEST(Betting, HolmAdjustmentStepsDown) {
  const std::vector<double> ps{0.04, 0.01, 0.03, 0.5};
  const std::vector<double> holm = HolmAdjusted(ps, 4);
  // Sorted 0.01, 0.03, 0.04, 0.5: x4 0.04, x3 0.09, x2 0.08 -> 0.09, x1 0.5.
  const std::vector<double> expected{0.09, 0.04, 0.09, 0.5};
  for (size_t i = 0; i < ps.size(); ++i) EXPECT_NEAR(holm[i], expected[i], 1e-12) << i;
  // Ten trials of which two are given: the smallest is multiplied by 10, capped at 1.
  const std::vector<double> wider = HolmAdjusted({0.01, 0.2}, 10);
  EXPECT_NEAR(wider[0], 0.1, 1e-12);
  EXPECT_EQ(wider[1], 1);
  EXPECT_TRUE(HolmAdjusted({}, 5).empty());
}

}  // namespace
}  // namespace tallyhawk::domain
