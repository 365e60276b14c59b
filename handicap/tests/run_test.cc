// Whole runs on small games tables: the run modes, the selection modes, the week
// ranking and grading, the week advance rules, and how a run ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "data_folder.h"
#include "handicap/engine.h"

namespace tallyhawk::handicap {
namespace {

using testing::DataFolder;
using testing::EngineGame;
using testing::Padded;

// Every game has the home team 1.5 rating units ahead in offence, so the power
// method "Edge" (10 points per unit, offence only) projects the home team by 5
// points, and the home team wins 20 to 10. On a line of 0 every projected game is a
// home pick that covers.
store::GameRecord EdgeGame(int year, int week, std::string_view home, std::string_view visitor,
                           double line = 0, int hscore = 20, int vscore = 10) {
  store::GameRecord g = EngineGame({.season = year,
                                    .week = week,
                                    .home = home,
                                    .visitor = visitor,
                                    .homeScore = hscore,
                                    .visitorScore = vscore,
                                    .line = line});
  g.HOFFPWR = 1.5;
  return g;
}

// Two games a week: Hawks host Owls and Bears host Cats.
void AddSeason(DataFolder& f, int year, int lastWeek) {
  for (int w = 1; w <= lastWeek; ++w) {
    f.Add(EdgeGame(year, w, "Hawks", "Owls"));
    f.Add(EdgeGame(year, w, "Bears", "Cats"));
  }
}

void AddEdgeGroup(DataFolder& f, std::string_view db = store::kSidesDb, int pointsPerUnit = 10) {
  f.Add(db, testing::PowerMethod("Edge", pointsPerUnit));
  f.Add(db, testing::Group("Edge", /*AVGVSCONSNS=*/1, /*DEVIATIONS=*/0, {{"POWER", "Edge"}}));
}

// The Edge group added to the variant's methods and run with GAMESTOCONSIDER 99 over
// the hand-off `items` (first and last season, first and last week, group, scope).
template <class... Items>
RunState RunEdgeGroup(DataFolder& f, Variant variant, Items... items) {
  AddEdgeGroup(f, variant == Variant::Totals ? store::kTotalsDb : store::kSidesDb);
  f.Preferences(99);
  f.Handoff(items...);
  return testing::Run(f, variant);
}

std::string Trimmed(const store::FixedText<17>& t) { return std::string(t.trimmed()); }

TEST(SingleWeekRun, ListsRanksAndGradesThePicks) {
  DataFolder f;
  AddSeason(f, 90, 4);
  f.Add(EdgeGame(90, 3, "Lions", "Rams"));  // Rams' first away game: no pick
  AddEdgeGroup(f);
  f.Handoff("90", "90", "3", "3", Padded("Edge"));
  f.Preferences(99);
  std::vector<std::pair<int, int>> progress;
  RunRequest request{Variant::Sides, f.path(),
                     [&](int season, int week) { progress.emplace_back(season, week); }};
  f.Close();
  const RunState st = RunHandicapper(request);

  ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
  EXPECT_TRUE(st.SingleWeek());
  EXPECT_EQ(st.TotalGames, 3);
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{90, 3}, {90, 3}, {90, 3}}));
  ASSERT_EQ(st.PickCount, 2);
  // Equal Z and DIFFERENCE: the later pick (Owls, read after Cats) comes first.
  EXPECT_EQ(Trimmed(st.GameSlots[1].VISITOR), "Owls");
  EXPECT_EQ(Trimmed(st.GameSlots[2].VISITOR), "Cats");
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(st.GameSlots[k].PROJECTION, -5);
    EXPECT_EQ(st.GameSlots[k].HOMECOLOR, 2);
    EXPECT_EQ(st.GameSlots[k].VISITORCOLOR, 15);
  }
  EXPECT_EQ(st.WeekWins, 2);
  EXPECT_EQ(st.WeekLosses, 0);
  EXPECT_EQ(st.WeekStraightWins, 2);
  for (const WeekResult& r : st.WeekResults) EXPECT_EQ(r.GAMES, 0);  // not touched
  ASSERT_EQ(st.weeks.size(), 1u);
  EXPECT_EQ(st.weeks[0].season, 90);
  EXPECT_EQ(st.weeks[0].week, 3);
  ASSERT_EQ(st.weeks[0].picks.size(), 2u);
  EXPECT_EQ(st.weeks[0].picks[0].Z, 0);  // manual selection
  EXPECT_EQ(st.weeks[0].picks[0].DIFFERENCE, 5);
}

TEST(SingleWeekRun, ListsOnlyTheStrongestPicks) {
  DataFolder f;
  AddSeason(f, 90, 2);
  f.Add(EdgeGame(90, 3, "Hawks", "Owls", /*line=*/0));   // DIFFERENCE 5
  f.Add(EdgeGame(90, 3, "Bears", "Cats", /*line=*/-2));  // DIFFERENCE 3
  AddEdgeGroup(f);
  f.Handoff("90", "90", "3", "3", Padded("Edge"));
  f.Preferences(1);
  const RunState st = testing::Run(f);
  ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
  ASSERT_EQ(st.PickCount, 1);
  EXPECT_EQ(Trimmed(st.GameSlots[1].VISITOR), "Owls");
  EXPECT_EQ(st.WeekWins, 1);  // the other pick is neither listed nor graded
  EXPECT_EQ(st.WeekStraightWins, 1);
}

TEST(SingleWeekRun, PushKeepsTheSlotsColoursAndUnplayedGamesShowYellow) {
  DataFolder f;
  AddSeason(f, 90, 2);
  // Read first (visitor Cats): a line of 99, no pick; its slot is marked white.
  f.Add(EdgeGame(90, 3, "Bears", "Cats", /*line=*/99));
  // Then Owls: projected -5 on a line of -10 picks the visitor; 20 - 10 = 10: a push.
  f.Add(EdgeGame(90, 3, "Hawks", "Owls", /*line=*/-10));
  // And week 4, not yet played, projected for the home team on a line of -3.
  f.Add(EdgeGame(90, 4, "Hawks", "Owls", /*line=*/-3, 0, 0));
  RunState st = RunEdgeGroup(f, Variant::Sides, "90", "90", "3", "3", Padded("Edge"));
  ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
  ASSERT_EQ(st.PickCount, 1);
  EXPECT_EQ(st.GameSlots[1].HOMECOLOR, 15);
  EXPECT_EQ(st.GameSlots[1].VISITORCOLOR, 15);
  EXPECT_EQ(st.WeekWins + st.WeekLosses, 0);

  f.Handoff("90", "90", "4", "4", Padded("Edge"));
  st = testing::Run(f);
  ASSERT_EQ(st.PickCount, 1);
  EXPECT_EQ(st.WeekLosses, 1);  // graded as if it had ended 0 to 0
  EXPECT_EQ(st.GameSlots[1].HOMECOLOR, 14);
  EXPECT_EQ(st.GameSlots[1].VISITORCOLOR, 15);
}

// A game without a posted line (SPREAD for the sides, PROJECTION for the totals) was
// never a bet. A group outside its weeks still votes 0 for every member, which lies
// below a line of 99 and once picked such games; now only games with a line are picked.
TEST(SingleWeekRun, GamesWithoutALineAreNeverPickedOrGraded) {
  struct Case {
    Variant variant;
    std::string_view db;
    double spread, total;  // of the Bears' game; the Hawks' game has both
    bool bearsPicked;
  };
  const Case cases[] = {
      {Variant::Sides, store::kSidesDb, 99, 99, false},
      {Variant::Sides, store::kSidesDb, -3, 99, true},  // a line but no total
      {Variant::Totals, store::kTotalsDb, -3, 99, false},
      {Variant::Totals, store::kTotalsDb, 99, 41, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.db) + " spread " + std::to_string(c.spread));
    DataFolder f;
    AddSeason(f, 90, 2);
    store::GameRecord bears = EdgeGame(90, 3, "Bears", "Cats");
    bears.SPREAD = c.spread;
    bears.PROJECTION = c.total;
    f.Add(bears);
    store::GameRecord hawks = EdgeGame(90, 3, "Hawks", "Owls");
    hawks.SPREAD = -3;
    hawks.PROJECTION = 41;
    f.Add(hawks);
    f.Add(c.db, testing::PowerMethod("Edge", 10));
    store::GroupRecord late = testing::Group("Late", 1, 0, {{"POWER", "Edge"}});
    late.BEGINNINGWEEK = 5;  // week 3 is outside: every member votes 0
    f.Add(c.db, late);
    f.Preferences(99);
    f.Handoff("90", "90", "3", "3", Padded("Late"));
    const RunState st = testing::Run(f, c.variant);
    ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
    EXPECT_EQ(st.TotalGames, 2);
    ASSERT_EQ(st.PickCount, c.bearsPicked ? 2 : 1);
    std::vector<std::string> picked;
    for (int k = 1; k <= st.PickCount; ++k) picked.push_back(Trimmed(st.GameSlots[k].HOME));
    EXPECT_EQ(std::count(picked.begin(), picked.end(), "Bears"), c.bearsPicked ? 1 : 0);
    EXPECT_EQ(st.WeekWins + st.WeekLosses, st.PickCount);
  }
}

TEST(AutomaticSelection, NoQualifyingGroupNoPick) {
  DataFolder f;
  AddSeason(f, 90, 4);
  AddEdgeGroup(f);
  f.Preferences(99, /*minWinPercentage=*/52, /*minGames=*/5);
  f.Handoff("90", "90", "3", "3", "AUTOMATIC");
  RunState st = testing::Run(f);  // empty standings table
  ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
  EXPECT_EQ(st.PickCount, 0);
  EXPECT_EQ(st.AutoSelect, "Y");
  // What the report says why with: the week, and how many groups stood there.
  ASSERT_EQ(st.weeksWithoutGroup.size(), 1u);
  EXPECT_EQ(st.weeksWithoutGroup[0].week, 3);
  EXPECT_EQ(st.weeksWithoutGroup[0].groupsStanding, 0);

  f.AddStanding(store::kSidesDb, 3, Padded("Edge"), 51, 30, 'N');  // percentage too low
  f.AddStanding(store::kSidesDb, 3, Padded("Edge"), 90, 4, 'N');   // too few games
  st = testing::Run(f);
  EXPECT_EQ(st.PickCount, 0);
  EXPECT_EQ(st.handoff[store::HandoffItem::SelectionMode], "AUTOMATIC");
  ASSERT_EQ(st.weeksWithoutGroup.size(), 1u);
  EXPECT_EQ(st.weeksWithoutGroup[0].groupsStanding, 2);

  f.AddStanding(store::kSidesDb, 3, Padded("Edge"), 52, 5, 'N');  // both minimums, just
  st = testing::Run(f);
  EXPECT_TRUE(st.weeksWithoutGroup.empty());
}

TEST(AutomaticSelection, TriesGroupsStrongestFirstAndReverses) {
  DataFolder f;
  AddSeason(f, 90, 2);
  f.Add(EdgeGame(90, 3, "Hawks", "Owls", /*line=*/-7));
  // "Edge20" projects -10; "Silent" has no member and never picks.
  f.Add(store::kSidesDb, testing::PowerMethod("Edge20", 20));
  f.Add(store::kSidesDb, testing::Group("Edge20", 1, 0, {{"POWER", "Edge20"}}));
  f.Add(store::kSidesDb, testing::Group("Silent", 1, 0, {}));
  f.AddStanding(store::kSidesDb, 3, Padded("Edge20"), 60, 20, 'Y');
  f.AddStanding(store::kSidesDb, 3, Padded("Silent"), 70, 20, 'N');
  f.Preferences(99, 52, 5);
  f.Handoff("90", "90", "3", "3", "AUTOMATIC");
  const RunState st = testing::Run(f);
  ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
  ASSERT_EQ(st.PickCount, 1);
  EXPECT_EQ(st.handoff[store::HandoffItem::SelectionMode], Padded("Edge20"));
  const GameSlot& s = st.GameSlots[1];
  EXPECT_EQ(s.PROJECTION, -4);  // -10 mirrored about -7: the visitor
  EXPECT_EQ(s.HOMECOLOR, 15);   // 20 - 7 > 10: the visitor pick loses
  EXPECT_EQ(s.VISITORCOLOR, 12);
  EXPECT_DOUBLE_EQ(st.weeks[0].picks[0].Z, (12 - 8) / std::sqrt(5.0));
}

TEST(MultiSeasonRun, DataEndingAtWeek21Of91NeverUpdatesTheStandings) {
  DataFolder f;
  AddSeason(f, 90, 21);
  AddSeason(f, 91, 21);
  const RunState st = RunEdgeGroup(f, Variant::Sides, "90", "91", "1", "21", Padded("Edge"), "ALL");
  ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
  EXPECT_EQ(st.CurrentSeason, 91);
  EXPECT_EQ(st.CurrentWeek, 21);
  EXPECT_EQ(st.TotalGames, 84);
  EXPECT_EQ(st.WeekResults[21].GAMES, 2);  // week 21 of 91 is not added
  EXPECT_EQ(st.WeekResults[2].GAMES, 4);
  EXPECT_EQ(st.WeekResults[2].WINS, 4);
  EXPECT_EQ(st.WeekResults[1].WINS, 2);  // season 90 opens without history
  EXPECT_EQ(st.weeks.size(), 42u);
  for (int k = 1; k <= 21; ++k) EXPECT_TRUE(f.Standings(store::kSidesDb, k).empty()) << k;
}

TEST(MultiSeasonRun, FirstGameOfSeason92UpdatesTheStandingsAndEndsTheRun) {
  DataFolder f;
  AddSeason(f, 90, 21);
  AddSeason(f, 91, 21);
  f.Add(EdgeGame(92, 1, "Hawks", "Owls"));
  AddEdgeGroup(f);
  f.AddStanding(store::kSidesDb, 1, Padded("Edge"), 70, 40, 'N');  // no longer significant
  f.Preferences(99);
  f.Handoff("90", "91", "1", "21", Padded("Edge"), "ALL");
  const RunState st = testing::Run(f);
  ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
  EXPECT_EQ(st.CurrentSeason, 92);
  EXPECT_EQ(st.CurrentWeek, 22);
  EXPECT_EQ(st.TotalGames, 84);
  EXPECT_EQ(st.WeekResults[21].GAMES, 4);
  EXPECT_EQ(st.TotalWins, 2 + 20 * 4);
  // Season by season: 90 has no pick in week 1 (no earlier game), then two a week.
  ASSERT_EQ(st.seasons.size(), 2u);
  EXPECT_EQ(st.seasons[0].season, 90);
  EXPECT_EQ(st.seasons[0].picks, 40);
  EXPECT_EQ(st.seasons[0].wins, 40);
  EXPECT_EQ(st.seasons[1].season, 91);
  EXPECT_EQ(st.seasons[1].wins, 42);
  EXPECT_EQ(st.seasons[0].wins + st.seasons[1].wins, st.TotalWins);
  // Week 1: 2-0 is not significant (z 1.414 < t 3.078): the old record goes.
  EXPECT_TRUE(f.Standings(store::kSidesDb, 1).empty());
  for (int k = 2; k <= 21; ++k) {
    const auto records = f.Standings(store::kSidesDb, k);
    ASSERT_EQ(records.size(), 1u) << k;
    EXPECT_EQ(records[0].GROUPNAME.view(), Padded("Edge"));
    EXPECT_EQ(records[0].WINPERCENTAGE, 100);
    EXPECT_EQ(records[0].NUMBEROFGAMES, 4);
    EXPECT_EQ(records[0].REVERSE.view(), "N");
  }
  // The automatic run over the same data never rewrites them.
  f.Handoff("90", "91", "1", "21", "AUTOMATIC", "WEEK");
  const RunState automatic = testing::Run(f);
  ASSERT_EQ(automatic.ended, RunEnd::Report) << automatic.error;
  EXPECT_EQ(f.Standings(store::kSidesDb, 5).size(), 1u);
  EXPECT_EQ(f.Standings(store::kSidesDb, 5)[0].NUMBEROFGAMES, 4);
}

TEST(MultiSeasonRun, SeasonsMissingFromTheTableEndTheRunInsteadOfGoingRoundForEver) {
  // Seasons 86 to 89 hold no game: the run starts on 90's games under season 86, and
  // finding its place again by the counters brings it back to the same games.
  DataFolder f;
  AddSeason(f, 90, 3);
  const RunState st = RunEdgeGroup(f, Variant::Sides, "86", "91", "1", "21", Padded("Edge"));
  ASSERT_EQ(st.ended, RunEnd::Error);
  EXPECT_NE(st.error.find("does not move on from season 86, week"), std::string::npos) << st.error;
}

// Today's seasons: the data folder's settings say which seasons a multi-season run
// covers (2013-2014 here); it ends after the last of them, writing the standings. A
// batch run may give the seasons itself, whatever the settings say.
TEST(MultiSeasonRun, CoversTheSeasonsOfTheSettingsOrOfTheRequest) {
  DataFolder f;
  AddSeason(f, 113, 21);
  AddSeason(f, 114, 21);
  f.Add(EdgeGame(115, 1, "Hawks", "Owls"));
  AddEdgeGroup(f);
  f.Preferences(99);
  f.Handoff("113", "114", "1", "21", Padded("Edge"), "ALL");
  std::ofstream(f.path() / "settings.toml") << "[seasons]\nruns = [2013, 2014]\n";
  RunState st = testing::Run(f);
  ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
  EXPECT_EQ(st.CurrentSeason, 115);
  EXPECT_EQ(st.TotalGames, 2 * 21 * 2);
  EXPECT_EQ(f.Standings(store::kSidesDb, 5).at(0).NUMBEROFGAMES, 4);

  std::filesystem::remove(f.path() / "settings.toml");  // the default: 1986-1991
  st = RunHandicapper(
      {.variant = Variant::Sides, .dataDir = f.path(), .runSeasons = domain::SeasonSpan{113, 114}});
  ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
  EXPECT_EQ(st.CurrentSeason, 115);
  EXPECT_EQ(st.TotalGames, 2 * 21 * 2);
}

TEST(MultiSeasonRun, ASeasonWithoutWeek21HandlesTheNextSeasonsFirstGameTwice) {
  DataFolder f;
  AddSeason(f, 90, 20);
  AddSeason(f, 91, 21);
  const RunState st = RunEdgeGroup(f, Variant::Sides, "90", "91", "1", "21", Padded("Edge"));
  ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
  EXPECT_EQ(st.TotalGames, 40 + 1 + 42);
  EXPECT_EQ(st.WeekResults[21].GAMES, 1);  // the first game of 91, under week 21 of 90
  bool rankedWeek21Of90 = false;
  for (const RankedWeek& w : st.weeks) rankedWeek21Of90 |= w.season == 90 && w.week == 21;
  EXPECT_TRUE(rankedWeek21Of90);
}

TEST(SeasonRun, StoresWeek21OnlyWhenALaterWeekExists) {
  struct Case {
    const char* what;
    int extraYear, extraWeek;  // 0: no extra game
    double week21Games;
  };
  const Case cases[] = {
      {"nothing later", 0, 0, 0},
      {"a later season", 92, 1, 0},
      {"week 22 of the season", 91, 22, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataFolder f;
    AddSeason(f, 91, 21);
    if (c.extraYear) f.Add(EdgeGame(c.extraYear, c.extraWeek, "Hawks", "Owls"));
    const RunState st = RunEdgeGroup(f, Variant::Sides, "91", "91", "1", "21", Padded("Edge"));
    ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
    EXPECT_FALSE(st.SingleWeek());
    EXPECT_EQ(st.WeekResults[20].GAMES, 2);  // stored, not added
    EXPECT_EQ(st.WeekResults[21].GAMES, c.week21Games);
    EXPECT_EQ(st.TotalGames, 42);
  }
}

TEST(SeasonRun, WeeksComparedAsTextMakeASeasonRun) {
  DataFolder f;
  AddSeason(f, 90, 6);
  const RunState st = RunEdgeGroup(f, Variant::Sides, "90", "90", "5", "05", Padded("Edge"));
  ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
  EXPECT_FALSE(st.SingleWeek());
  EXPECT_EQ(st.WeekResults[5].GAMES, 2);
  EXPECT_EQ(st.TotalGames, 2);
}

TEST(TotalsRun, PicksOverAndUnderWithDirection) {
  DataFolder f;
  // Totals: offence only, 10 points per unit: projections 10 x (1 + 1.5) = 25.
  for (int w = 1; w <= 3; ++w) {
    f.Add(EdgeGame(90, w, "Hawks", "Owls", /*total=*/40, 20, 10));  // under 40: wins
    f.Add(EdgeGame(90, w, "Bears", "Cats", /*total=*/20, 20, 10));  // over 20: wins
  }
  const RunState st = RunEdgeGroup(f, Variant::Totals, "90", "90", "3", "3", Padded("Edge"));
  ASSERT_EQ(st.ended, RunEnd::Report) << st.error;
  ASSERT_EQ(st.PickCount, 2);
  // DIFFERENCE 15 (under) before 5 (over).
  EXPECT_EQ(Trimmed(st.GameSlots[1].VISITOR), "Owls");
  EXPECT_EQ(st.GameSlots[1].DIRECTION, kDirectionUnder);
  EXPECT_EQ(st.GameSlots[2].DIRECTION, kDirectionOver);
  EXPECT_EQ(st.GameSlots[1].HOMECOLOR, 2);
  EXPECT_EQ(st.GameSlots[2].HOMECOLOR, 2);
  EXPECT_EQ(st.WeekWins, 2);
}

TEST(RunEnds, NoGameAtTheStartKeyOrAZeroDefence) {
  DataFolder f;
  AddSeason(f, 90, 3);
  RunState st = RunEdgeGroup(f, Variant::Sides, "91", "91", "1", "1", Padded("Edge"));
  EXPECT_EQ(st.ended, RunEnd::NoGame);
  EXPECT_TRUE(st.weeks.empty());

  auto zero = EdgeGame(90, 4, "Hawks", "Lions");
  zero.HDEFFPWR = 0;
  f.Add(zero);
  f.Add(EdgeGame(90, 5, "Hawks", "Owls"));
  f.Handoff("90", "90", "5", "5", Padded("Edge"));
  st = testing::Run(f);
  EXPECT_EQ(st.ended, RunEnd::ZeroDefence);
}

TEST(RunEnds, AMissingGamesIndexIsAnErrorOnTheSidesAndNoGameOnTheTotals) {
  DataFolder f;
  AddSeason(f, 90, 4);
  AddEdgeGroup(f);
  AddEdgeGroup(f, store::kTotalsDb);
  f.Preferences(99);
  f.Handoff("90", "90", "3", "3", Padded("Edge"));
  f.ExecuteSql(store::kGamesDb, "DROP INDEX \"Complete.RecordByDateAndVisitor\"");
  const RunState sides = testing::Run(f, Variant::Sides);
  EXPECT_EQ(sides.ended, RunEnd::Error);
  EXPECT_NE(sides.error.find("nfl.db1 has no table Complete with the index RecordByDateAndVisitor"),
            std::string::npos)
      << sides.error;
  // The totals' start-up trap covers selecting that index.
  const RunState totals = testing::Run(f, Variant::Totals);
  EXPECT_EQ(totals.ended, RunEnd::NoGame);
  EXPECT_NE(totals.error.find("RecordByDateAndVisitor"), std::string::npos);
}

TEST(RunEnds, ErrorsSayWhatIsMissing) {
  struct Case {
    const char* what;
    std::function<void(DataFolder&)> spoil;
    const char* message;  // a part of the error
  };
  const Case cases[] = {
      {"no hand-off", [](DataFolder& f) { std::filesystem::remove(f.path() / "Handicap.chn"); },
       "Handicap.chn"},
      {"no preferences", [](DataFolder& f) { std::filesystem::remove(f.path() / "PREFRNCE.nfl"); },
       "PREFRNCE.nfl"},
      {"a group that is not there",
       [](DataFolder& f) { f.Handoff("90", "90", "3", "3", Padded("Nobody")); },
       "The group \"Nobody\" named by the hand-off (Handicap.chn, item 7) is not in Group of "
       "nfl.db2"},
      {"automatic in lower case is a group name",
       [](DataFolder& f) { f.Handoff("90", "90", "3", "3", "automatic"); },
       "The group \"automatic\""},
      {"a week without a standings table",
       [](DataFolder& f) {
         f.Add(EdgeGame(90, 22, "Hawks", "Owls"));
         f.Handoff("90", "90", "22", "22", "AUTOMATIC");
       },
       "week 22 has none. Run that week with a group"},
      {"a dropped WEEK3",
       [](DataFolder& f) {
         f.ExecuteSql(store::kSidesDb, "DROP TABLE WEEK3");
         f.Handoff("90", "90", "3", "3", "AUTOMATIC");
       },
       "nfl.db2 has no table WEEK3 with the index GroupByPercentageAndNumber"},
      {"two games of a week with one visitor",
       [](DataFolder& f) { f.Add(EdgeGame(90, 3, "Lions", "Owls")); },
       "two games of season 90, week 3 with the visiting team Owls"},
      {"no games file", [](DataFolder& f) { std::filesystem::remove(f.path() / "nfl.db1"); },
       "nfl.db1 (the games) is not in the data folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataFolder f;
    AddSeason(f, 90, 4);
    AddEdgeGroup(f);
    f.Preferences(99);
    f.Handoff("90", "90", "3", "3", Padded("Edge"));
    f.Close();
    c.spoil(f);
    const RunState st = testing::Run(f);
    EXPECT_EQ(st.ended, RunEnd::Error);
    EXPECT_NE(st.error.find(c.message), std::string::npos) << st.error;
    // A failed run creates nothing.
    if (std::string_view(c.what) == "no games file") {
      EXPECT_FALSE(std::filesystem::exists(f.path() / "nfl.db1"));
    }
    EXPECT_FALSE(f.HasTable("nfl.db2", "WEEK22"));
    EXPECT_EQ(f.HasTable("nfl.db2", "WEEK3"), std::string_view(c.what) != "a dropped WEEK3");
  }
}

}  // namespace
}  // namespace tallyhawk::handicap
