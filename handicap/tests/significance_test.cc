// Trials counted in the method file, the standings' binomial and Holm-adjusted p, and
// automatic selection that tries only records whose adjusted p passes the user's level.
#include <gtest/gtest.h>

#include <fstream>

#include "data_folder.h"
#include "domain/betting.h"
#include "domain/settings.h"
#include "handicap/standings_significance.h"

namespace tallyhawk::handicap {
namespace {

using testing::DataFolder;
using testing::Padded;

store::StandingRecord Record(std::string_view group, int winPercentage, int games) {
  store::StandingRecord r;
  r.GROUPNAME = Padded(group);
  r.WINPERCENTAGE = static_cast<int16_t>(winPercentage);
  r.NUMBEROFGAMES = static_cast<int16_t>(games);
  r.REVERSE = "N";
  return r;
}

RatedStandings Rate(DataFolder& f) {
  f.Close();
  store::RecordStore db(f.path());
  RatedStandings rated = ReadRatedStandings(db, store::kSidesDb, 1);
  db.CloseAll();
  return rated;
}

TEST(Significance, TheWinsOfTheRecordsSideAreItsShareOfItsGames) {
  EXPECT_EQ(StandingWins(Record("A", 67, 30)), 20);
  EXPECT_EQ(StandingWins(Record("A", 75, 20)), 15);
  EXPECT_EQ(StandingWins(Record("A", 100, 8)), 8);
  EXPECT_EQ(StandingWins(Record("A", 51, 97)), 49);  // 49/97 = 50.5%: exact below 100 games
  EXPECT_EQ(StandingWins(Record("A", 0, 0)), 0);
}

// Every record answers to 21 tests per evaluation counted, at least the records held.
TEST(Significance, EachRecordsPIsAdjustedForEveryTestCounted) {
  const RatedStandings none =
      RateStandings({{1, Record("A", 100, 5)}, {2, Record("B", 80, 40)}}, 0);
  EXPECT_EQ(none.family, 2u);
  const double pA = domain::BinomialP(5, 0), pB = domain::BinomialP(32, 8);
  EXPECT_DOUBLE_EQ(none.records[0].p, pA);
  EXPECT_NEAR(pA, 0.0394, 5e-5);  // (11/21)^5
  EXPECT_DOUBLE_EQ(none.records[1].adjustedP, 2 * pB);
  EXPECT_DOUBLE_EQ(none.records[0].adjustedP, pA);  // the larger p, last step of Holm's

  const RatedStandings three =
      RateStandings({{1, Record("A", 100, 5)}, {2, Record("B", 80, 40)}}, 3);
  EXPECT_EQ(three.family, 63u);
  EXPECT_DOUBLE_EQ(three.records[1].adjustedP, 63 * pB);
  EXPECT_DOUBLE_EQ(three.records[0].adjustedP, 1);  // 62 x 0.039, capped
  EXPECT_EQ(three.records[1].wins, 32);
}

store::GameRecord HomeWins(int season, int week) {
  store::GameRecord g = testing::EngineGame({.season = season,
                                             .week = week,
                                             .home = "Hawks",
                                             .visitor = "Owls",
                                             .homeScore = 20,
                                             .visitorScore = 10});
  g.HOFFPWR = 1.5;  // "Edge" projects the home side
  return g;
}

TEST(Significance, ManualMultiSeasonRunsAreCountedAndOthersAreNot) {
  DataFolder f;
  for (int season : {90, 91})
    for (int w = 1; w <= 21; ++w) f.Add(HomeWins(season, w));
  f.Add(HomeWins(92, 1));
  f.Add(store::kSidesDb, testing::PowerMethod("Edge", 10));
  f.Add(store::kSidesDb, testing::Group("Edge", 1, 0, {{"POWER", "Edge"}}));
  f.Preferences(99);
  EXPECT_EQ(Rate(f).evaluations, 0);
  EXPECT_FALSE(f.HasTable(store::kSidesDb, store::kTrialsTable));  // reading wrote nothing

  f.Handoff("90", "91", "1", "21", Padded("Edge"));
  ASSERT_EQ(testing::Run(f).ended, RunEnd::Report);
  ASSERT_EQ(testing::Run(f).ended, RunEnd::Report);
  EXPECT_EQ(Rate(f).evaluations, 2);
  f.Handoff("90", "91", "1", "21", "AUTOMATIC");
  ASSERT_EQ(testing::Run(f).ended, RunEnd::Report);
  f.Handoff("91", "91", "1", "21", Padded("Edge"));  // one season: no standings written
  ASSERT_EQ(testing::Run(f).ended, RunEnd::Report);
  EXPECT_EQ(Rate(f).evaluations, 2);

  // The count's one public door, as a search adds the groups it tried.
  f.Close();
  {
    store::RecordStore db(f.path());
    CountTrials(db, store::kSidesDb, 40, 1);
    EXPECT_EQ(TrialsCounted(db, store::kSidesDb, 1), 42);
    CountTrials(db, store::kTotalsDb, 3, 1);  // each method file keeps its own
    EXPECT_EQ(TrialsCounted(db, store::kTotalsDb, 1), 3);
    db.CloseAll();
  }
}

TEST(Significance, AutomaticSelectionSkipsRecordsThatFailTheAdjustedLevel) {
  DataFolder f;
  f.Add(HomeWins(90, 1));
  f.Add(HomeWins(90, 2));
  f.Add(store::kSidesDb, testing::PowerMethod("Edge", 10));
  f.Add(store::kSidesDb, testing::Group("Edge", 1, 0, {{"POWER", "Edge"}}));
  f.Add(store::kSidesDb, testing::Group("Lucky", 1, 0, {{"POWER", "Edge"}}));
  // Lucky: 5 of 5, first by WINPERCENTAGE, p = 0.039; for one evaluation counted (21
  // tests) it is adjusted to 0.79. Edge: 32 of 40, adjusted far below 0.05.
  f.AddStanding(store::kSidesDb, 2, Padded("Lucky"), 100, 5, 'N');
  f.AddStanding(store::kSidesDb, 2, Padded("Edge"), 80, 40, 'N');
  f.Close();
  {
    store::RecordStore db(f.path());
    CountTrials(db, store::kSidesDb, 1, 1);
    db.CloseAll();
  }
  f.Preferences(99);
  f.Handoff("90", "90", "2", "2", "AUTOMATIC");

  // Off, as always: Lucky, the strongest, picks.
  RunState st = testing::Run(f);
  ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
  ASSERT_EQ(st.weeks.back().picks.size(), 1u);
  EXPECT_EQ(st.weeks.back().picks[0].why.group, "Lucky");
  // At a level of 0.05 only Edge is tried.
  std::ofstream(f.path() / domain::kSettingsFile) << "[automatic]\nmax_adjusted_p = 0.05\n";
  st = testing::Run(f);
  ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
  ASSERT_EQ(st.weeks.back().picks.size(), 1u);
  EXPECT_EQ(st.weeks.back().picks[0].why.group, "Edge");
  // A level no record passes leaves the week without a group, and says so.
  std::ofstream(f.path() / domain::kSettingsFile) << "[automatic]\nmax_adjusted_p = 1e-9\n";
  st = testing::Run(f);
  ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
  EXPECT_TRUE(st.weeks.empty() || st.weeks.back().picks.empty());
  ASSERT_EQ(st.weeksWithoutGroup.size(), 1u);
  EXPECT_EQ(st.weeksWithoutGroup[0].groupsStanding, 2);
  // A level the run cannot read stops it and says where.
  std::ofstream(f.path() / domain::kSettingsFile) << "[automatic]\nmax_adjusted_p = 2\n";
  st = testing::Run(f);
  EXPECT_EQ(st.ended, RunEnd::Error);
  EXPECT_NE(st.error.find("settings.toml, line 2"), std::string::npos) << st.error;
}

}  // namespace
}  // namespace tallyhawk::handicap
