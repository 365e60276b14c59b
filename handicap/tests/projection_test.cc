// Power and score projections of one game, on small games tables.
#include "projection.h"

#include <gtest/gtest.h>

#include <memory>

#include "data_folder.h"
#include "run_context.h"
#include "run_failure.h"

namespace tallyhawk::handicap {
namespace {

using testing::DataFolder;
using testing::EngineGame;

constexpr double kUnwritten = -1234;  // what the caller left in the member's projection

class ProjectionTest : public ::testing::Test {
 protected:
  // A game of season 90, where every game of these tests is played.
  static store::GameRecord Game90(int week, std::string_view home, std::string_view visitor,
                                  int homeScore, int visitorScore) {
    return EngineGame({.season = 90,
                       .week = week,
                       .home = home,
                       .visitor = visitor,
                       .homeScore = homeScore,
                       .visitorScore = visitorScore});
  }

  // Projects Owls at Hawks in (season, week) with member 1 and the method `name`.
  double Project(Variant variant, bool power, std::string_view name, int season, int week) {
    folder_.Close();
    db_ = std::make_unique<store::RecordStore>(folder_.path());
    run_ = std::make_unique<RunContext>(*db_, state_, PolicyFor(variant));
    const auto methodDb = run_->policy.methodDb;
    db_->OpenTable(store::kGamesDb, store::kCompleteTable, kGamesFile, store::GameRecord::kLayout);
    db_->OpenTable(methodDb, store::kScoreDesignTable, kScoreFile,
                   store::ScoreMethodRecord::kLayout);
    db_->OpenTable(methodDb, store::kPowerDesignTable, kPowerFile,
                   store::PowerMethodRecord::kLayout);
    state_.CurrentSeason = season;
    state_.CurrentWeek = week;
    run_->slot = 1;
    run_->member = 1;
    GameSlot& slot = state_.GameSlots[1];
    slot.HOME = "Hawks";
    slot.VISITOR = "Owls";
    slot.HOMECOLOR = slot.VISITORCOLOR = 0;
    slot.PROJECTION = 0;
    state_.MemberProjections[1] = kUnwritten;
    if (power)
      ProjectPowerMethod(*run_, name);
    else
      ProjectScoreMethod(*run_, name);
    return state_.MemberProjections[1];
  }
  bool MarkedNoEarlierGame() const {
    const GameSlot& s = state_.GameSlots[1];
    return s.HOMECOLOR == 15 && s.VISITORCOLOR == 15 && s.PROJECTION == 99;
  }

  // Season 90, weeks 1-4: Owls away with VADJOFFENSE 10k, Hawks at home with
  // HADJOFFENSE k; week 5 holds the game itself, already stored with scores.
  void AddRecentWeeks() {
    for (int k = 1; k <= 4; ++k) {
      folder_.Add(Game90(k, "Bears", "Owls", 0, 10 * k));
      folder_.Add(Game90(k, "Hawks", "Cats", k, 0));
    }
    folder_.Add(Game90(5, "Hawks", "Owls", 500, 1000));
  }

  DataFolder folder_;
  RunState state_;
  std::unique_ptr<store::RecordStore> db_;
  std::unique_ptr<RunContext> run_;
};

TEST_F(ProjectionTest, PowerNeutralisedExample) {
  AddRecentWeeks();
  auto method = testing::PowerMethod("Neutral", 10);
  method.NEUTRALIZEPOWER = 1;
  folder_.Add(store::kSidesDb, method);
  const double p = Project(Variant::Sides, true, "Neutral", 90, 5);
  EXPECT_NEAR(p, 1.7657, 0.00005);
  EXPECT_EQ(p, 10 * static_cast<double>(22.03643f) / static_cast<double>(18.72936f) - 10);
}

TEST_F(ProjectionTest, PowerCodesAndNeutraliseValues) {
  AddRecentWeeks();
  struct Case {
    const char* name;
    int pointsPerUnit, offVsDeff, neutralize;
    double expected;
  };
  // All ratings are 1: offence P, defence P / 1.
  const Case cases[] = {
      {"Both", 10, 1, 0, 0},
      {"NeutralTwo", 10, 2, 2, 0},  // 2 behaves as 0
      {"ZeroUnits1", 0, 1, 1, 0},
      {"ZeroUnits2", 0, 2, 1, 0},
      {"ZeroUnits3", 0, 3, 1, 0},
      {"CodeZero", 10, 0, 0, kUnwritten},
      {"CodeFour", 10, 4, 0, kUnwritten},
  };
  for (const auto& c : cases) {
    auto m = testing::PowerMethod(c.name, c.pointsPerUnit, c.offVsDeff);
    m.NEUTRALIZEPOWER = static_cast<int16_t>(c.neutralize);
    folder_.Add(store::kSidesDb, m);
  }
  for (const auto& c : cases)
    EXPECT_EQ(Project(Variant::Sides, true, c.name, 90, 5), c.expected) << c.name;
}

TEST_F(ProjectionTest, PowerUsesEachTeamsLatestGameInItsRole) {
  struct Rated {
    int week;
    std::string_view home, visitor;
    double homeOffence, visitorOffence;
  };
  const Rated kGames[] = {
      {1, "Bears", "Owls", 0, 9},      // Owls away, older
      {3, "Rams", "Owls", 0, 1.25},    // Owls away, latest
      {4, "Owls", "Cats", 50, 50},     // Owls at home: other role
      {1, "Hawks", "Cats", 7, 0},      // Hawks at home, older
      {2, "Hawks", "Lions", 3, 0},     // Hawks at home, latest
      {5, "Hawks", "Owls", 100, 100},  // the game itself, never used
  };
  for (const Rated& r : kGames) {
    store::GameRecord g = Game90(r.week, r.home, r.visitor, 0, 0);
    g.HOFFPWR = r.homeOffence;
    g.VOFFPWR = r.visitorOffence;
    folder_.Add(g);
  }
  folder_.Add(store::kTotalsDb, testing::PowerMethod("Offence", 4));
  // Totals, OFFVSDEFF 2: visitor offence + home offence.
  EXPECT_EQ(Project(Variant::Totals, true, "Offence", 90, 5), 4 * 1.25 + 4 * 3);
}

TEST_F(ProjectionTest, ScoreExample) {
  auto owls = Game90(1, "Bears", "Owls", 0, 24);
  owls.VDEFFPWR = 0.8;
  auto hawks = Game90(1, "Hawks", "Cats", 20, 0);
  hawks.HDEFFPWR = 1.2;
  folder_.Add(owls);
  folder_.Add(hawks);
  folder_.Add(store::kSidesDb, testing::ScoreMethod("Offence only", 0, 2));
  EXPECT_DOUBLE_EQ(Project(Variant::Sides, false, "Offence only", 90, 2), -5);
}

TEST_F(ProjectionTest, ScoreLookBackTakesGamesToConsiderPlusOne) {
  AddRecentWeeks();
  struct Case {
    const char* name;
    int gamesToConsider, season, week;
    double expected;  // mean of Owls' VADJOFFENSE - mean of Hawks' HADJOFFENSE
  };
  const Case cases[] = {
      {"Latest", 0, 90, 5, 40 - 4},
      {"Negative", -2, 90, 5, 40 - 4},
      {"Two", 1, 90, 5, 35 - 3.5},
      {"Four", 3, 90, 5, 25 - 2.5},
      {"AllThereIs", 9, 90, 5, 25 - 2.5},
      // Week 1 reaches back into the last season, where the week-5 game now counts.
      {"NextSeason", 0, 91, 1, 1000 - 500},
  };
  for (const auto& c : cases)
    folder_.Add(store::kSidesDb, testing::ScoreMethod(c.name, c.gamesToConsider));
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(Project(Variant::Sides, false, c.name, c.season, c.week), c.expected)
        << c.name;
  // The totals add the two teams' terms.
  folder_.Add(store::kTotalsDb, testing::ScoreMethod("Latest", 0));
  EXPECT_DOUBLE_EQ(Project(Variant::Totals, false, "Latest", 90, 5), 40 + 4);
}

TEST_F(ProjectionTest, NoEarlierGameInTheTeamsRole) {
  // Owls have played, but only at home; Hawks have home games.
  for (int k = 1; k <= 3; ++k) {
    folder_.Add(Game90(k, "Owls", "Bears", 10, 0));
    folder_.Add(Game90(k, "Hawks", "Cats", 10, 0));
  }
  folder_.Add(store::kSidesDb, testing::ScoreMethod("Score", 3));
  folder_.Add(store::kSidesDb, testing::PowerMethod("Power", 10));
  for (bool power : {false, true}) {
    EXPECT_EQ(Project(Variant::Sides, power, power ? "Power" : "Score", 90, 4), kUnwritten);
    EXPECT_TRUE(MarkedNoEarlierGame());
  }
}

TEST_F(ProjectionTest, NoEarlierGameInAnEmptyTable) {
  folder_.Add(store::kSidesDb, testing::PowerMethod("Power", 10));
  EXPECT_EQ(Project(Variant::Sides, true, "Power", 90, 1), kUnwritten);
  EXPECT_TRUE(MarkedNoEarlierGame());
}

TEST_F(ProjectionTest, OnlyAZeroDefensiveRatingStopsTheRun) {
  auto owls = Game90(1, "Bears", "Owls", 0, 20);
  owls.VOFFPWR = 0;  // a zero offensive rating is allowed
  auto hawks = Game90(1, "Hawks", "Cats", 20, 0);
  hawks.HDEFFPWR = 0;
  folder_.Add(owls);
  folder_.Add(hawks);
  folder_.Add(store::kSidesDb, testing::ScoreMethod("Score", 0));
  folder_.Add(store::kSidesDb, testing::PowerMethod("Power", 10));
  EXPECT_THROW(Project(Variant::Sides, false, "Score", 90, 2), ZeroDefenceStop);
  EXPECT_THROW(Project(Variant::Sides, true, "Power", 90, 2), ZeroDefenceStop);
}

TEST_F(ProjectionTest, AMissingMethodIsAClearFailure) {
  AddRecentWeeks();
  state_.handoff[store::HandoffItem::SelectionMode] = testing::Padded("Gone");
  try {
    Project(Variant::Sides, true, "Nowhere", 90, 5);
    ADD_FAILURE() << "no failure";
  } catch (const RunFailure& e) {
    EXPECT_STREQ(e.what(),
                 "The group Gone names the method \"Nowhere\", which is not in PowerDesign of "
                 "nfl.db2. Add the method in hcmain, or remove it from the group.");
  }
}

}  // namespace
}  // namespace tallyhawk::handicap
