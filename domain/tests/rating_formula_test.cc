// The formula of one game against values worked out by hand (double arithmetic in
// the written order, the norm as the single-precision 20.38 widened).
#include "domain/rating_formula.h"

#include <gtest/gtest.h>

namespace tallyhawk::domain {
namespace {

struct FormulaCase {
  const char* what;
  int n, homeScore, visitorScore;
  PriorRatings home, visitor;
  GameRatings expected;
};

const FormulaCase kCases[] = {
    {"neutral priors, N = 6",
     6,
     24,
     17,
     {1, 1},
     {1, 1},
     {24, 17, 17, 24, 1.0296041951938368, 1.0276414728488099, 0.97235852715119009,
      0.97039580480616316}},
    // Visitor offence 0.075 and visitor defence 0.028 are both raised to the floor; the
    // home defence moves by the unbounded visitor offence (-0.075), so 1 + 0.075.
    {"visitor powers held at the floor",
     2,
     60,
     0,
     {1, 1},
     {0.15, 1},
     {60, 0, 0, 60, 1.9720314639537766, 1.075, 0.10000000149011612, 0.10000000149011612}},
    // The visitor's big game drives the home defence below 0: no bound there. A home
    // shutout with N = 1 leaves the home offence at exactly 0.
    {"home defence unbounded, home shutout",
     1,
     0,
     70,
     {1, 0.9},
     {1, 1},
     {0, 70, 63, 0, 0, -1.1912660743029311, 3.091266074302931, 2}},
    // No score: adjusted values 0, offences shrink by f = 3/4, and each defence rises by
    // the opponent's offensive fall.
    {"game without score",
     4,
     0,
     0,
     {1.2, 0.8},
     {0.9, 1.1},
     {0, 0, 0, 0, 0.89999999999999991, 1.0249999999999999, 0.67500000000000004,
      1.4000000000000001}},
};

TEST(RateGame, MatchesHandWorkedValues) {
  for (const FormulaCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const GameRatings r = RateGame(c.n, c.homeScore, c.visitorScore, c.home, c.visitor);
    // Exact: the reports round these, so the last bits count.
    EXPECT_EQ(r.HADJOFFENSE, c.expected.HADJOFFENSE);
    EXPECT_EQ(r.HADJDEFFENSE, c.expected.HADJDEFFENSE);
    EXPECT_EQ(r.VADJOFFENSE, c.expected.VADJOFFENSE);
    EXPECT_EQ(r.VADJDEFFENSE, c.expected.VADJDEFFENSE);
    EXPECT_EQ(r.HOFFPWR, c.expected.HOFFPWR);
    EXPECT_EQ(r.HDEFFPWR, c.expected.HDEFFPWR);
    EXPECT_EQ(r.VOFFPWR, c.expected.VOFFPWR);
    EXPECT_EQ(r.VDEFFPWR, c.expected.VDEFFPWR);
  }
}

}  // namespace
}  // namespace tallyhawk::domain
