// The team report (401) and the matchup statistics (402).
#include <gtest/gtest.h>

#include "dispatch.h"
#include "main/tests/harness.h"
#include "main/tests/weekly_script.h"
#include "matchup_counts.h"
#include "team_report_lines.h"
#include "test_support/games.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::hcmain {
namespace {

using screen::Key;
using tallyhawk::testing::Game;
using tallyhawk::testing::MakeGamesTable;
using testing::ChooseSeasonAndWeek;
using testing::ChooseTeam;
using testing::ScriptedSession;

// Returns a copy of the game with its SPREAD set, so shared game values stay untouched.
store::GameRecord Lined(store::GameRecord g, double spread) {
  g.SPREAD = spread;
  return g;
}

// The spread is right-aligned in seven characters with one decimal, and the sign is kept as given.
// For example, -10.5 gives "  -10.5" and 3 gives "    3.0".
TEST(TeamReport, TheLineFromTheTeamsSideInSevenCharacters) {
  struct Case {
    double spread;
    const char* shown;
  };
  for (Case c : {Case{-3, "   -3.0"}, Case{3, "    3.0"}, Case{2.5, "    2.5"},
                 Case{-10, "  -10.0"}, Case{-10.5, "  -10.5"}, Case{0, "    0.0"}}) {
    EXPECT_EQ(LineFromTeamsSide(c.spread), c.shown) << c.spread;
  }
}

// At home, 21 + (-3) = 18 beats 17, so the home side gets "$$$" and the road side gets blanks.
// From the road side the line flips to 3.0. In the push, 20 - 3 = 17 equals 17, so neither side
// gets a mark.
TEST(TeamReport, CoverMarksFromEachSideAndNoneForAPush) {
  const store::GameRecord covered = Lined(Game({.season = 88,
                                                .week = 3,
                                                .home = "Lions",
                                                .visitor = "Bears",
                                                .homeScore = 21,
                                                .visitorScore = 17}),
                                          -3);
  EXPECT_EQ(LineOfGame(covered, Venue::Home).covered, "$$$");
  EXPECT_EQ(LineOfGame(covered, Venue::Road).covered, "   ");
  EXPECT_EQ(LineOfGame(covered, Venue::Road).line, "    3.0");
  const store::GameRecord push = Lined(Game({.season = 88,
                                             .week = 4,
                                             .home = "Lions",
                                             .visitor = "Bears",
                                             .homeScore = 20,
                                             .visitorScore = 17}),
                                       -3);
  EXPECT_EQ(LineOfGame(push, Venue::Home).covered, "   ");
  EXPECT_EQ(LineOfGame(push, Venue::Road).covered, "   ");
  // The road line pads the opponent to 17 characters, each score to four and the season and week
  // to three, and marks the venue "A".
  const TeamReportLine road = LineOfGame(covered, Venue::Road);
  EXPECT_EQ(road.venue, "A");
  EXPECT_EQ(road.opponent, "Lions            ");
  EXPECT_EQ(road.opponentScore, "  21");
  EXPECT_EQ(road.ownScore, "  17");
  EXPECT_EQ(road.season, " 88");
  EXPECT_EQ(road.week, "  3");
}

// Window rows 6 to 19 lie on screen rows 8 to 21 (the window's frame is on row 2).
constexpr int kFirstReportRow = 8;

// The Bears are picked as the visitor. Only their 15 games of season 87 are expected in the
// report, with week 1 on the top row. The report window has 14 rows, so week 14 starts on the
// bottom row. One Down scrolls to week 2 at the top. A second Down changes nothing, because week
// 15 is already on screen.
TEST(TeamReport, RoadGamesFromSeason87ScrolledOneLineAtATime) {
  ScriptedSession t;
  testing::AddTeams(t.data.path(), {"Bears", "Lions"});
  std::vector<store::GameRecord> games{Game({.season = 86,
                                             .week = 1,
                                             .home = "Lions",
                                             .visitor = "Bears",
                                             .homeScore = 0,
                                             .visitorScore = 3})};  // season 86
  for (int w = 1; w <= 15; ++w)
    games.push_back(Lined(Game({.season = 87,
                                .week = w,
                                .home = "Lions",
                                .visitor = "Bears",
                                .homeScore = 10,
                                .visitorScore = 20}),
                          2.5));
  MakeGamesTable(t.data.path(), games);
  ChooseTeam(t.backend, 'B');
  t.backend.PushKey(Key::Down);  // Visitor
  t.backend.PushKey(Key::Enter);
  std::string top, bottom, topAfterDown, topAfterTwoDowns;
  t.backend.PushAction([&] {
    top = t.backend.RowText(kFirstReportRow);
    bottom = t.backend.RowText(kFirstReportRow + 13);
  });
  t.backend.PushKey(Key::Down);
  t.backend.PushAction([&] { topAfterDown = t.backend.RowText(kFirstReportRow); });
  t.backend.PushKey(Key::Down);  // the last line is shown: nothing moves
  t.backend.PushAction([&] { topAfterTwoDowns = t.backend.RowText(kFirstReportRow); });
  t.backend.PushKey(Key::Esc);
  EXPECT_EQ(Dispatch(*t.session, 401), After::MenuRedraw);

  EXPECT_NE(top.find(" 87     1    A     Lions"), std::string::npos) << top;
  EXPECT_NE(top.find("   -2.5"), std::string::npos) << top;  // from the Bears' side
  EXPECT_NE(top.find("$$$"), std::string::npos) << top;      // 10 + 2.5 < 20
  EXPECT_NE(bottom.find(" 14 "), std::string::npos) << bottom;
  EXPECT_NE(topAfterDown.find("  2 "), std::string::npos) << topAfterDown;
  EXPECT_EQ(topAfterTwoDowns, topAfterDown);
  EXPECT_EQ(t.toolkit->OpenWindowCount(), 0);
  // File number 1, which the report uses for the games table, must be closed again afterwards.
  EXPECT_FALSE(t.store->IsOpen(1));
}

// A record of 0-0 gives 0. The other cases round to even: 1-7 is 12.5%, giving 12; 3-5 is 37.5%,
// giving 38; 7-1 is 87.5%, giving 88. 2-1 is 66.7%, which rounds plainly to 67.
TEST(MatchupStatistics, PercentagesRoundHalfToEven) {
  struct Case {
    int wins, losses, percentage;
  };
  for (Case c : {Case{0, 0, 0}, Case{1, 1, 50}, Case{1, 7, 12}, Case{3, 5, 38}, Case{7, 1, 88},
                 Case{2, 1, 67}}) {
    EXPECT_EQ(Percentage(c.wins, c.losses), c.percentage) << c.wins << "-" << c.losses;
  }
}

// The Lions at home and the Bears on the road in seasons 86 and 87.
const std::vector<store::GameRecord> kTwoSeasons{Lined(Game({.season = 86,
                                                             .week = 1,
                                                             .home = "Lions",
                                                             .visitor = "Colts",
                                                             .homeScore = 20,
                                                             .visitorScore = 10}),
                                                       -3),  // Lions win and cover
                                                 Lined(Game({.season = 86,
                                                             .week = 2,
                                                             .home = "Colts",
                                                             .visitor = "Bears",
                                                             .homeScore = 14,
                                                             .visitorScore = 17}),
                                                       3),  // Bears win, push
                                                 Lined(Game({.season = 86,
                                                             .week = 3,
                                                             .home = "Lions",
                                                             .visitor = "Bears",
                                                             .homeScore = 24,
                                                             .visitorScore = 21}),
                                                       -7),  // Lions win, Bears cover
                                                 Lined(Game({.season = 87,
                                                             .week = 1,
                                                             .home = "Lions",
                                                             .visitor = "Dolphins",
                                                             .homeScore = 3,
                                                             .visitorScore = 30}),
                                                       0),  // Lions lose
                                                 Lined(Game({.season = 87,
                                                             .week = 2,
                                                             .home = "Lions",
                                                             .visitor = "Bears",
                                                             .homeScore = 0,
                                                             .visitorScore = 0}),
                                                       -4)};  // the chosen game

// Each chosen game gets its own BeforeFlag, and that flag is shared between its home count and its
// road count. For the game of season 86, week 3, the Lions' home counts hold only week 1, a win
// and a cover. The Bears' road counts hold only week 2, a win and a push, so they show neither a
// cover nor a failure.
TEST(MatchupStatistics, TheFirstSeasonCountsOnlyTheFirstGameLaterSeasonsAllBefore) {
  tallyhawk::testing::TempFolder dir;
  MakeGamesTable(dir.path(), kTwoSeasons);
  store::RecordStore db(dir.path());
  db.OpenTable(store::kGamesDb, store::kCompleteTable, 1, store::GameRecord::kLayout);

  BeforeFlag first;  // the game of season 86, week 3: the first season of both teams
  const TeamCounts home86 = CountHomeGames(db, 1, "Lions", 86, 3, first);
  const TeamCounts road86 = CountRoadGames(db, 1, "Bears", 86, 3, first);
  EXPECT_EQ(home86.wins + home86.losses, 1);
  EXPECT_EQ(home86.covers, 1);
  EXPECT_EQ(road86.wins, 1) << "the Bears' first road game";
  EXPECT_EQ(road86.covers + road86.failures, 0) << "a push";

  BeforeFlag later;  // the game of season 87, week 2
  // Before season 87, week 2, the Lions' home games are 86/1 (win, cover), 86/3 (win, failure) and
  // 87/1 (loss, failure). That gives 2-1 overall and 0-1 in the season. The Bears' road games are
  // 86/2, a win and a push, and 86/3, a loss that covers because 21 + 7 = 28 beats 24.
  const TeamCounts home = CountHomeGames(db, 1, "Lions", 87, 2, later);
  const TeamCounts road = CountRoadGames(db, 1, "Bears", 87, 2, later);
  EXPECT_EQ(home.wins, 2);
  EXPECT_EQ(home.losses, 1);
  EXPECT_EQ(home.seasonWins + home.seasonLosses, 1);
  EXPECT_EQ(home.seasonLosses, 1);
  EXPECT_EQ(home.covers, 1);
  EXPECT_EQ(home.failures, 2);  // 24 - 7 < 21, and 3 + 0 < 30
  EXPECT_EQ(road.wins, 1);
  EXPECT_EQ(road.losses, 1);
  EXPECT_EQ(road.covers, 1);
}

// Game 3 (87/1) is the Lions' last home game before the chosen game, and game 2 (86/3) is the
// Bears' last road game before it. Their ratings are set so that the shown powers can be checked.
// Picking the game stores both names, padded to 17 characters, as the session's matchup.
TEST(MatchupStatistics, ThePickedGameBecomesTheMatchupAndItsCellsAreShown) {
  ScriptedSession t;
  std::vector<store::GameRecord> games = kTwoSeasons;
  games[3].HOFFPWR = 1.25;  // the Lions' home ratings before the chosen game
  games[3].HDEFFPWR = 0.75;
  games[2].VOFFPWR = 1.5;  // the Bears' road ratings
  games[2].VDEFFPWR = 0.5;
  MakeGamesTable(t.data.path(), games);
  ChooseSeasonAndWeek(t.backend, 87, 2);
  t.backend.PushKey(Key::Enter);  // the one game of the week
  std::string shown;
  t.backend.PushAction([&] { shown = t.backend.Text(); });
  t.backend.PushKey(Key::Esc);
  EXPECT_EQ(Dispatch(*t.session, 402), After::MenuRedraw);

  EXPECT_EQ(t.session->values.matchupVisitor, "Bears            ");
  EXPECT_EQ(t.session->values.matchupHome, "Lions            ");
  // The Lions at home are 2-1, and Percentage(2, 1) is 67.
  EXPECT_NE(shown.find(" 2  1   67"), std::string::npos) << shown;  // Lions at home
  EXPECT_NE(shown.find("1.500"), std::string::npos);                // the Bears as stored
  EXPECT_NE(shown.find("1.471"), std::string::npos);                // 1.25 x 22.03643 / 18.72936
  EXPECT_NE(shown.find("1.177"), std::string::npos);                // 2.0 x 22.03643 / 37.45872
  EXPECT_NE(shown.find("1.000"), std::string::npos);                // (1.5 + 0.5) / 2
  EXPECT_EQ(t.toolkit->OpenWindowCount(), 0);
  EXPECT_FALSE(t.store->IsOpen(1));
}

// After Esc on the game list, the home team is emptied and the visitor stored earlier is kept.
TEST(MatchupStatistics, CancellingThePickEmptiesTheHomeOnly) {
  ScriptedSession t;
  MakeGamesTable(t.data.path(), kTwoSeasons);
  t.session->values.matchupVisitor = "Colts            ";
  t.session->values.matchupHome = "Lions            ";
  ChooseSeasonAndWeek(t.backend, 87, 2);
  t.backend.PushKey(Key::Esc);
  EXPECT_EQ(Dispatch(*t.session, 402), After::MenuRedraw);
  EXPECT_EQ(t.session->values.matchupVisitor, "Colts            ");
  EXPECT_EQ(t.session->values.matchupHome, "");
}

// Every season since 1966 gives counts of three digits: each stays whole and apart
// from its neighbours.
TEST(MatchupStatistics, CountsOfThreeDigitsKeepTheirColumns) {
  ScriptedSession t;
  std::vector<store::GameRecord> games;
  // Eight seasons of 16 weeks each give 128 games. Choosing season 93, week 16 leaves 127 earlier
  // ones, so each count reaches three digits.
  for (int season = 86; season <= 93; ++season)
    for (int week = 1; week <= 16; ++week)
      games.push_back(Game({.season = season,
                            .week = week,
                            .home = "Lions",
                            .visitor = "Bears",
                            .homeScore = 20,
                            .visitorScore = 10}));
  MakeGamesTable(t.data.path(), games);
  ChooseSeasonAndWeek(t.backend, 93, 16);
  t.backend.PushKey(Key::Enter);  // the one game of the week
  std::string allSeasons;
  t.backend.PushAction([&] { allSeasons = t.backend.RowText(13); });
  t.backend.PushKey(Key::Esc);
  EXPECT_EQ(Dispatch(*t.session, 402), After::MenuRedraw);
  // The Bears on the road: 0-127 straight and against the spread; the Lions at home
  // 127-0 twice.
  EXPECT_NE(allSeasons.find("All seasons            0  127  0   0  127  0 127 0  100   127 0  100"),
            std::string::npos)
      << allSeasons;
}

// In a season after the renames, the game list, the matchup statistics and the team
// report show the teams under the names of that season; the matchup keeps the names
// stored.
TEST(MatchupStatistics, TheGamesAndTheMatchupShowTheNamesOfTheSeasonShown) {
  // The offered seasons are 115 to 124, so the first Enter takes 124, the newest. The games are
  // stored under the old names Redskins and Oilers.
  ScriptedSession t;
  t.session->settings.calendar.offered = {115, 124};
  testing::AddTeams(t.data.path(), {"Oilers", "Redskins"});
  MakeGamesTable(t.data.path(), {Game({.season = 124,
                                       .week = 1,
                                       .home = "Redskins",
                                       .visitor = "Oilers",
                                       .homeScore = 20,
                                       .visitorScore = 17})});
  t.backend.PushKey(Key::Enter);  // 2024, the newest season offered
  t.backend.PushKey(Key::Enter);  // week 1
  std::string list, statistics, report;
  t.backend.PushAction([&] { list = t.backend.Text(); });
  t.backend.PushKey(Key::Enter);
  t.backend.PushAction([&] { statistics = t.backend.Text(); });
  t.backend.PushKey(Key::Esc);
  EXPECT_EQ(Dispatch(*t.session, 402), After::MenuRedraw);
  // The matchup keeps the stored names, padded to 17 characters, even though the screens show the
  // names of season 124.
  EXPECT_EQ(t.session->values.matchupVisitor, "Oilers           ");
  EXPECT_EQ(t.session->values.matchupHome, "Redskins         ");

  // Under C, the Redskins are listed as Commanders for the newest offered season. Enter picks
  // them, and the second Enter chooses their home games.
  ChooseTeam(t.backend, 'C');     // the Commanders, of the newest season offered
  t.backend.PushKey(Key::Enter);  // at home
  t.backend.PushAction([&] { report = t.backend.Text(); });
  t.backend.PushKey(Key::Esc);
  EXPECT_EQ(Dispatch(*t.session, 401), After::MenuRedraw);

  // The game list, the statistics and the report must all show the season's names, and none may
  // show a stored name.
  for (const std::string* screen : {&list, &statistics, &report}) {
    EXPECT_NE(screen->find("Titans"), std::string::npos) << *screen;
    EXPECT_NE(screen->find("Commanders"), std::string::npos) << *screen;
    EXPECT_EQ(screen->find("Oilers"), std::string::npos) << *screen;
    EXPECT_EQ(screen->find("Redskins"), std::string::npos) << *screen;
  }
  EXPECT_NE(report.find("Commanders at home"), std::string::npos) << report;
}

}  // namespace
}  // namespace tallyhawk::hcmain
