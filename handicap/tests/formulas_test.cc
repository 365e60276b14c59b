// The engine's rules that need no data folder: deviation windows, the power and
// score combinations, the vote, the pick strength, the standings arithmetic, the
// grading of a listed pick and the numbers of the hand-off.
#include <gtest/gtest.h>

#include <cmath>

#include "game_loop.h"
#include "group_pick.h"
#include "intake.h"
#include "projection.h"
#include "run_failure.h"
#include "variant_policy.h"
#include "week_standings.h"

namespace tallyhawk::handicap {
namespace {

const VariantPolicy& kSides = PolicyFor(Variant::Sides);
const VariantPolicy& kTotals = PolicyFor(Variant::Totals);

struct WindowCase {
  Variant variant;
  double p, L, min, max;
  bool kept;
};

TEST(DeviationWindow, SidesAndTotalsReadTheBoundsDifferently) {
  const WindowCase cases[] = {
      // Sides: MIN -3, MAX -10 on a line of 2 keeps -8..-1.
      {Variant::Sides, -8, 2, -3, -10, true},
      {Variant::Sides, -1, 2, -3, -10, true},
      {Variant::Sides, -8.5, 2, -3, -10, false},
      {Variant::Sides, -0.5, 2, -3, -10, false},
      // Sides, MIN above 0: L + MIN .. L + MAX.
      {Variant::Sides, 5, 2, 3, 10, true},
      {Variant::Sides, 4.9, 2, 3, 10, false},
      // Sides, MIN 0: no window whatever MAX says.
      {Variant::Sides, 40, 2, 0, -10, true},
      // Totals, both below 0 as a proper range: L - 10 .. L - 3.
      {Variant::Totals, 35, 45, -10, -3, true},
      {Variant::Totals, 42, 45, -10, -3, true},
      {Variant::Totals, 43, 45, -10, -3, false},
      // Totals, MIN -3 and MAX -10: an empty window keeps nothing.
      {Variant::Totals, 38, 45, -3, -10, false},
      {Variant::Totals, 45, 45, -3, -10, false},
      // Totals, MIN below and MAX above 0.
      {Variant::Totals, 47, 45, -3, 3, true},
      {Variant::Totals, 49, 45, -3, 3, false},
      // Totals, no window: a bound of 0, or MIN above 0 with MAX below 0.
      {Variant::Totals, 90, 45, 0, 5, true},
      {Variant::Totals, 0, 45, 3, -3, true},
  };
  for (const auto& c : cases) {
    const VariantPolicy& policy = PolicyFor(c.variant);
    EXPECT_EQ(policy.insideDeviationWindow(c.p, c.L, c.min, c.max), c.kept)
        << (c.variant == Variant::Sides ? "sides" : "totals") << " p=" << c.p << " L=" << c.L
        << " MIN=" << c.min << " MAX=" << c.max;
  }
}

TEST(PowerCombination, SidesTakeDifferencesTotalsSums) {
  const PowerTerms t{/*homeOffence=*/10, /*visitorOffence=*/13, /*homeDefence=*/8,
                     /*visitorDefence=*/5};
  struct Case {
    int offVsDeff;
    std::optional<double> sides, totals;
  };
  const Case cases[] = {
      {3, 8 - 5, 8 + 5},
      {1, ((8 - 5) + (13 - 10)) / 2.0, (8 + 5 + 13 + 10) / 2.0},
      {2, 13 - 10, 13 + 10},
      {0, std::nullopt, std::nullopt},
      {4, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kSides.combinePower(c.offVsDeff, t), c.sides) << "OFFVSDEFF " << c.offVsDeff;
    EXPECT_EQ(kTotals.combinePower(c.offVsDeff, t), c.totals) << "OFFVSDEFF " << c.offVsDeff;
  }
}

TEST(ScoreCombination, CodesOneToThreeAndPercentages) {
  const double offence = 7.25, defence = -3.5;
  EXPECT_DOUBLE_EQ(CombineScoreParts(1, offence, defence), (defence + offence) / 2);
  EXPECT_DOUBLE_EQ(CombineScoreParts(50, offence, defence), CombineScoreParts(1, offence, defence));
  EXPECT_EQ(CombineScoreParts(2, offence, defence), offence);
  EXPECT_EQ(CombineScoreParts(100, offence, defence), offence);
  EXPECT_EQ(CombineScoreParts(3, offence, defence), defence);
  EXPECT_EQ(CombineScoreParts(0, offence, defence), defence);
  // Values outside 0..100 extrapolate.
  EXPECT_DOUBLE_EQ(CombineScoreParts(150, offence, defence), defence * -0.5 + offence * 1.5);
}

// Members' filtered projections (99 = no opinion) against one line.
Tally Votes(std::initializer_list<double> projections, double L) {
  Tally t;
  for (double p : projections) CountVote(t, p, L);
  return t;
}

TEST(GroupVote, MajorityDissentAndAveraging) {
  const double L = -3;
  // Four above the line, three below, two without opinion.
  const auto fourThreeTwo = {1.0, 2.0, 3.0, 6.0, -5.0, -6.0, -7.0, 99.0, 99.0};
  {
    Tally t = Votes(fourThreeTwo, L);
    EXPECT_EQ(t.DissentCount, 2);
    auto P = ResolveVotes(t, /*AVGVSCONSNS=*/2, /*DEVIATIONS=*/5);
    EXPECT_EQ(t.DissentCount, 5);
    ASSERT_TRUE(P);
    EXPECT_DOUBLE_EQ(*P, (1 + 2 + 3 + 6) / 4.0);  // the mean of the four above
  }
  {
    Tally t = Votes(fourThreeTwo, L);
    auto P = ResolveVotes(t, /*AVGVSCONSNS=*/1, /*DEVIATIONS=*/5);
    ASSERT_TRUE(P);
    EXPECT_DOUBLE_EQ(*P, (1 + 2 + 3 + 6 - 5 - 6 - 7) / 7.0);  // the mean of all seven
  }
  {
    Tally t = Votes(fourThreeTwo, L);
    EXPECT_FALSE(ResolveVotes(t, 2, /*DEVIATIONS=*/4));
  }
  // Two above, two below: dissent 2, P the mean of the four.
  for (int deviations : {1, 2}) {
    Tally t = Votes({0, 1, -4, -5}, L);
    auto P = ResolveVotes(t, 2, deviations);
    EXPECT_EQ(t.DissentCount, 2);
    if (deviations < 2) {
      EXPECT_FALSE(P);
    } else {
      ASSERT_TRUE(P);
      EXPECT_DOUBLE_EQ(*P, -2);
    }
  }
  // A projection equal to the line is neither a vote nor a dissent.
  Tally onTheLine = Votes({-3, -3, 99}, L);
  EXPECT_EQ(onTheLine.DissentCount, 1);
  EXPECT_EQ(onTheLine.BelowCount + onTheLine.AboveCount, 0);
  EXPECT_FALSE(ResolveVotes(onTheLine, 2, 10));
  // No member at all: no pick.
  Tally none;
  EXPECT_FALSE(ResolveVotes(none, 1, 10));
}

TEST(MemberFilter, LimitsAndTheLineOf99) {
  const MethodLimits limits{/*MIN=*/-3, /*MAX=*/-10, /*MAXIMUMLINE=*/10, /*MINIMUMLINE=*/-10};
  EXPECT_TRUE(SurvivesFilter(-5, 2, limits, /*consensus=*/true, kSides));
  EXPECT_FALSE(SurvivesFilter(0, 2, limits, true, kSides));    // outside the window
  EXPECT_TRUE(SurvivesFilter(0, 2, limits, false, kSides));    // averaging: no window
  EXPECT_FALSE(SurvivesFilter(99, 2, limits, false, kSides));  // no opinion
  EXPECT_FALSE(SurvivesFilter(-99, 2, limits, false, kSides));
  EXPECT_FALSE(SurvivesFilter(-5, 99, {0, 0, 100, -100}, false, kSides));  // a line of 99
  EXPECT_FALSE(SurvivesFilter(-5, 11, limits, false, kSides));             // line above MAXIMUMLINE
  EXPECT_FALSE(SurvivesFilter(-5, -11, limits, false, kSides));            // line below MINIMUMLINE
}

TEST(PickStrength, ZFromTheStandingsRecord) {
  EXPECT_EQ(PickStrength(0, 0), 0);  // manual selection
  // 67% of 30 games: (20.1 - 9.9) / sqrt(7.5).
  EXPECT_DOUBLE_EQ(PickStrength(67, 30),
                   (67.0 * 30 / 100 - 30 * (1 - 67.0 / 100)) / std::sqrt(7.5));
  EXPECT_DOUBLE_EQ(PickStrength(75, 20), (15 - 5) / std::sqrt(5.0));
  EXPECT_DOUBLE_EQ(PickStrength(25, 4), (1 - 3) / 1.0);  // a losing record counts against
}

struct StandingCase {
  double W, L;
  int winPercentage, games;
  char reverse;
  double z, t;
  bool keptWhenFound, insertedWhenNew;
};

TEST(WeekStanding, SignificanceByStudentT) {
  const StandingCase cases[] = {
      {20, 10, 67, 30, 'N', 5 / std::sqrt(7.5), 1.311, true, true},
      {5, 15, 75, 20, 'Y', std::sqrt(5.0), 1.328, true, true},
      {7, 3, 70, 10, 'N', 2 / std::sqrt(2.5), 1.383, false, false},
      {8, 2, 80, 10, 'N', 3 / std::sqrt(2.5), 1.383, true, true},
      {0, 0, 0, 0, 'N', 0, 3.078, false, false},
      {6, 6, 0, 12, 'N', 0, 1.363, false, false},
      {30, 10, 75, 40, 'N', 10 / std::sqrt(10.0), 1.282, true, true},  // over 30 games
  };
  for (const auto& c : cases) {
    const Standing s = ComputeStanding(c.W, c.L);
    SCOPED_TRACE(testing::Message() << c.W << "-" << c.L);
    EXPECT_EQ(s.WINPERCENTAGE, c.winPercentage);
    EXPECT_EQ(s.NUMBEROFGAMES, c.games);
    EXPECT_EQ(s.REVERSE, c.reverse);
    EXPECT_DOUBLE_EQ(s.z, c.z);
    EXPECT_EQ(s.t, c.t);
    EXPECT_EQ(DecideStanding(true, s.z, s.t),
              c.keptWhenFound ? StandingAction::Update : StandingAction::Delete);
    EXPECT_EQ(DecideStanding(false, s.z, s.t),
              c.insertedWhenNew ? StandingAction::Insert : StandingAction::Nothing);
  }
  // Win percentages round halves to even: 5 of 8 is 62.5.
  EXPECT_EQ(ComputeStanding(5, 3).WINPERCENTAGE, 62);
  // z exactly t keeps an existing record but writes no new one.
  EXPECT_EQ(DecideStanding(true, 1.5, 1.5), StandingAction::Update);
  EXPECT_EQ(DecideStanding(false, 1.5, 1.5), StandingAction::Nothing);
}

struct GradeCase {
  const char* what;
  Variant variant;
  double P, L, H, V;
  int colourBefore;  // both colours of the slot before grading
  double wins, losses, straightWins, straightLosses;
  int homeColour, visitorColour;
  char direction;
};

TEST(Grading, AgainstTheLineAndOutright) {
  const GradeCase cases[] = {
      {"home covers", Variant::Sides, -10, -7, 20, 10, 0, 1, 0, 1, 0, 2, 15, ' '},
      {"home fails", Variant::Sides, -10, -7, 14, 10, 0, 0, 1, 1, 0, 12, 15, ' '},
      {"visitor covers", Variant::Sides, -4, -7, 14, 10, 0, 1, 0, 1, 0, 15, 2, ' '},
      {"visitor fails", Variant::Sides, -4, -7, 24, 10, 0, 0, 1, 1, 0, 15, 12, ' '},
      {"visitor picked to win outright", Variant::Sides, 3, 1, 10, 24, 0, 1, 0, 1, 0, 15, 2, ' '},
      {"push keeps colours", Variant::Sides, -10, -3, 20, 17, 15, 0, 0, 1, 0, 15, 15, ' '},
      {"unplayed home pick", Variant::Sides, -10, -3, 0, 0, 0, 0, 1, 0, 0, 14, 15, ' '},
      {"unplayed visitor pick", Variant::Sides, 5, 3, 0, 0, 0, 0, 1, 0, 0, 15, 14, ' '},
      {"unplayed on a line of 0", Variant::Sides, -2, 0, 0, 0, 7, 0, 0, 0, 0, 7, 7, ' '},
      {"under wins", Variant::Totals, 40, 45, 20, 17, 0, 1, 0, 0, 1, 2, 0, 25},
      {"under loses", Variant::Totals, 40, 45, 30, 20, 0, 0, 1, 0, 1, 12, 0, 25},
      {"over wins", Variant::Totals, 50, 45, 30, 20, 0, 1, 0, 0, 1, 2, 0, 24},
      {"over loses", Variant::Totals, 50, 45, 20, 17, 0, 0, 1, 0, 1, 12, 0, 24},
      {"totals push", Variant::Totals, 50, 45, 25, 20, 9, 0, 0, 0, 1, 9, 9, ' '},
      {"unplayed over", Variant::Totals, 50, 45, 0, 0, 9, 0, 1, 0, 0, 14, 9, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store::RecordStore unused(std::filesystem::temp_directory_path());
    RunState state;
    RunContext run(unused, state, PolicyFor(c.variant));
    GameSlot slot;
    slot.PROJECTION = c.P;
    slot.LINE = c.L;
    slot.HSCORE = c.H;
    slot.VSCORE = c.V;
    slot.HOMECOLOR = slot.VISITORCOLOR = c.colourBefore;
    GradePick(run, slot);
    EXPECT_EQ(state.WeekWins, c.wins);
    EXPECT_EQ(state.WeekLosses, c.losses);
    EXPECT_EQ(state.WeekStraightWins, c.straightWins);
    EXPECT_EQ(state.WeekStraightLosses, c.straightLosses);
    EXPECT_EQ(slot.HOMECOLOR, c.homeColour);
    EXPECT_EQ(slot.VISITORCOLOR, c.visitorColour);
    EXPECT_EQ(slot.DIRECTION, c.direction);
  }
}

TEST(HandoffNumbers, RoundHalvesToEvenAndRefuseText) {
  EXPECT_EQ(HandoffNumber("91", 1), 91);
  EXPECT_EQ(HandoffNumber(" 5 ", 3), 5);
  EXPECT_EQ(HandoffNumber("05", 3), 5);
  EXPECT_EQ(HandoffNumber("2.5", 3), 2);
  EXPECT_EQ(HandoffNumber("3.5", 3), 4);
  for (const char* bad : {"", "abc", "5x", "1e9"}) {
    try {
      HandoffNumber(bad, 3);
      ADD_FAILURE() << "accepted \"" << bad << "\"";
    } catch (const RunFailure& e) {
      EXPECT_NE(std::string(e.what()).find("item 3 (first week)"), std::string::npos) << e.what();
    }
  }
}

TEST(HandoffNumbers, ASeasonNoGamesTableCanHoldIsBlamedOnTheHandoff) {
  EXPECT_EQ(HandoffNumber("20", 1), 20);
  EXPECT_EQ(HandoffNumber("125", 2), 125);
  for (const char* bad : {"0", "-32767", "19", "201"}) {
    try {
      HandoffNumber(bad, 2);
      ADD_FAILURE() << "accepted \"" << bad << "\"";
    } catch (const RunFailure& e) {
      EXPECT_NE(std::string(e.what()).find("Handicap.chn: item 2 (last season)"), std::string::npos)
          << e.what();
      EXPECT_NE(std::string(e.what()).find("not a season"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tallyhawk::handicap
