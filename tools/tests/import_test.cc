// The importer end to end through the tool: small files written by the tests into a
// data folder made by 'tallyhawk init'.
#include <gtest/gtest.h>

#include "data_folder.h"
#include "store/record_store.h"
#include "store/tables.h"
#include "tool_fixture.h"

namespace tallyhawk::testing {
namespace {

using store::GameRecord;

const std::string kPlainHeader = "season,week,visitor,home,visitor_score,home_score,spread,total\n";
// Lines 2 and 3.
const std::string kPlainGames = kPlainHeader +
                                "1986,1,Jets,Bills,28,24,6,40\n"
                                "1986,1,Cleveland Browns,Bears,31,41,-10.5,38\n";

std::vector<std::string> TeamList(const std::filesystem::path& dir) {
  store::RecordStore store(dir);
  return tools::ReadTeamList(store);
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(ImportPlain, StoresEveryFieldAndComputesTheRatings) {
  DataFolder data;
  const ToolRun run = data.Import(kPlainGames +
                                  "1986,2,Bills,Jets,,,-3.5,99\n"   // not played; no total line
                                  "1986,8,Bills,Bears,10,20,,\n");  // no line at all
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "Imported 4 games")) << run.out;

  const auto games = ReadGames(data.path());
  ASSERT_EQ(games.size(), 4u);
  const GameRecord& first = Find(games, 86, 1, "Bills");
  EXPECT_EQ(first.VISITOR.trimmed(), "Jets");
  EXPECT_EQ(first.HSCORE, 24);
  EXPECT_EQ(first.VSCORE, 28);
  EXPECT_EQ(first.SPREAD, 6);
  EXPECT_EQ(first.PROJECTION, 40);
  EXPECT_NE(first.HADJOFFENSE, 0) << "seeded";
  EXPECT_EQ(Find(games, 86, 1, "Bears").VISITOR.trimmed(), "Browns");  // a full name, mapped
  const GameRecord& unplayed = Find(games, 86, 2, "Jets");
  EXPECT_EQ(unplayed.HSCORE + unplayed.VSCORE, 0);
  EXPECT_EQ(unplayed.SPREAD, -3.5);
  EXPECT_EQ(unplayed.PROJECTION, 99);
  const GameRecord& noLine = Find(games, 86, 8, "Bears");
  EXPECT_EQ(noLine.SPREAD, 99);
  EXPECT_EQ(noLine.PROJECTION, 99);
  EXPECT_EQ(noLine.HADJOFFENSE, 20 * Find(games, 86, 2, "Jets").VDEFFPWR)
      << "recomputed from the seeds";
}

TEST(ImportPlain, ImportingAgainAddsNothing) {
  DataFolder data;
  ASSERT_EQ(data.Import(kPlainGames).exitCode, 0);
  const auto before = DumpAll(ReadGames(data.path()));
  const ToolRun again = data.Import(kPlainGames + "1986,2,Bills,Jets,,,,\n");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_TRUE(Contains(again.out, "Imported 1 game ")) << again.out;
  EXPECT_TRUE(Contains(again.out, "2 games were in the database already")) << again.out;
  const auto after = ReadGames(data.path());
  EXPECT_EQ(after.size(), 3u);
  // The stored games of week 1 are the same records (the ratings are recomputed, to
  // the same values: week 1 precedes the new game).
  EXPECT_EQ(DumpAll({after[0], after[1]}), before);
}

struct BadRow {
  const char* what;
  std::string row;     // line 4 of the file, after the two good games of kPlainGames
  std::string reason;  // part of the message for line 4
};

TEST(ImportPlain, ABadRowRefusesTheWholeFileAndChangesNothing) {
  const BadRow kCases[] = {
      {"unknown team", "1986,2,Jets,Sharks,10,7,,", "home 'Sharks' is not a team"},
      {"not a number", "1986,2,Bills,Jets,ten,7,,", "visitor score 'ten' is not a whole number"},
      {"missing field", "1986,2,Bills,Jets,10,7,", "has 7 fields"},
      {"negative score", "1986,2,Bills,Jets,10,-7,,", "home score '-7'"},
      {"absurd score", "1986,2,Bills,Jets,150,7,,", "visitor score '150'"},
      {"one score only", "1986,2,Bills,Jets,,7,,", "only one of the two scores"},
      {"absurd total", "1986,2,Bills,Jets,10,7,,450", "total '450'"},
      {"absurd spread", "1986,2,Bills,Jets,10,7,-75,", "spread -75 is more than 40"},
      {"week out of range", "1986,23,Bills,Jets,10,7,,", "week '23'"},
      {"bad season", "86x,2,Bills,Jets,10,7,,", "season '86x'"},
      {"a team against itself", "1986,2,Jets,Jets,10,7,,", "cannot play themselves"},
      {"a team twice in one week", "1986,1,Jets,Dolphins,10,7,,",
       "Jets play twice in season 1986, week 1 (lines 2, 4)"},
  };
  DataFolder data;
  ASSERT_EQ(data.Import(kPlainGames).exitCode, 0);
  const auto games = DumpAll(ReadGames(data.path()));
  const auto teams = TeamList(data.path());
  for (const BadRow& c : kCases) {
    SCOPED_TRACE(c.what);
    // The good rows are stored already: the file would add only its bad row.
    const ToolRun run =
        data.Import(kPlainGames + c.row + "\n" + "1986,2,Dolphins,Patriots,3,10,,\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Contains(run.err, "games.csv was refused; nothing was imported")) << run.err;
    EXPECT_TRUE(Contains(run.err, "line 4: ")) << run.err;
    EXPECT_TRUE(Contains(run.err, c.reason)) << run.err;
    EXPECT_EQ(DumpAll(ReadGames(data.path())), games);
    EXPECT_EQ(TeamList(data.path()), teams);
  }
}

TEST(ImportPlain, AGameClashingWithStoredGamesIsRefused) {
  DataFolder data;
  ASSERT_EQ(data.Import(kPlainGames).exitCode, 0);
  const auto games = DumpAll(ReadGames(data.path()));
  // The Jets visit someone else in week 1, and the Bears get a second week-1 game.
  const ToolRun run =
      data.Import(kPlainHeader + "1986,1,Jets,Dolphins,10,7,,\n1986,1,Bears,Lions,3,6,,\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(
      Contains(run.err, "line 2: the database already has Jets at Bills in season 1986, week 1"))
      << run.err;
  EXPECT_TRUE(Contains(run.err, "line 3: the Bears already have a game in season 1986, week 1"))
      << run.err;
  EXPECT_EQ(DumpAll(ReadGames(data.path())), games);
}

TEST(ImportPlain, LaterFranchisesNeedAddTeams) {
  DataFolder data;
  const std::string file = kPlainGames + "1995,1,Panthers,Falcons,20,23,-3,38\n";
  const ToolRun refused = data.Import(file);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(Contains(refused.err, "line 4: the Panthers are not in the team list"))
      << refused.err;
  EXPECT_TRUE(ReadGames(data.path()).empty());

  const ToolRun added = data.Import(file, {"--add-teams"});
  ASSERT_EQ(added.exitCode, 0) << added.err;
  EXPECT_TRUE(Contains(added.out, "Added to the team list: Panthers.")) << added.out;
  const auto teams = TeamList(data.path());
  EXPECT_EQ(std::count(teams.begin(), teams.end(), "Panthers"), 1);
  EXPECT_EQ(ReadGames(data.path()).size(), 3u);
}

const std::string kHistoryHeader =
    // Columns are found by name: this header starts in another order than the file's.
    "schedule_season,schedule_date,schedule_week,schedule_playoff,team_home,score_home,score_away,"
    "team_away,team_favorite_id,spread_favorite,over_under_line,stadium\n";

TEST(ImportHistory, TurnsLinesToTheHomeSideNumbersPlayoffsAndTakesWeeksFromDates) {
  DataFolder data;
  const ToolRun run = data.Import(kHistoryHeader +
                                  "1986,9/7/1986,1,FALSE,Buffalo Bills,17,20,New York "
                                  "Jets,NYJ,-6,40,Rich Stadium\n"  // 2
                                  "1986,9/7/1986,1,FALSE,Chicago Bears,30,21,Cleveland "
                                  "Browns,CHI,-10.5,38,Soldier Field\n"  // 3
                                  "1986,9/14/1986,2,FALSE,New York Jets,20,17,Buffalo "
                                  "Bills,PICK,0, ,Giants Stadium\n"  // 4
                                  "1986,9/14/1986,2,FALSE,Cleveland Browns,10,3,Chicago "
                                  "Bears,,,,\"Stadium, Cleveland\"\n"  // 5
                                  "1986,9/21/1986,2,FALSE,Buffalo Bills,14,10,Chicago "
                                  "Bears,LVR,0,37,Rich Stadium\n"  // 6
                                  "1986,9/21/1986,3,FALSE,Cleveland Browns,13,13,New York "
                                  "Jets,CLE,-1,35.5,Stadium\n"  // 7
                                  "1986,1/4/1987,Wildcard,TRUE,New York Jets,35,15,Cleveland "
                                  "Browns,NYJ,-3,41,Giants Stadium\n"  // 8
                                  "1986,1/25/1987,Superbowl,TRUE,Chicago Bears,39,20,Buffalo "
                                  "Bills,BUF,-1.5,40,Rose Bowl\n"  // 9
                                  "1985,9/8/1985,1,FALSE,Buffalo Bills,0,0,New York Jets,,,,\n"
                                  "1994,9/4/1994,1,FALSE,Carolina Panthers,3,7,Nowhere Town,,,,\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "Imported 8 games of seasons 1986-1993")) << run.out;
  EXPECT_TRUE(Contains(run.out, "2 rows of other seasons were left out")) << run.out;
  EXPECT_TRUE(
      Contains(run.out, "line 6: week 2 of season 1986 taken as week 3 from the date 9/21/1986"))
      << run.out;

  const auto games = ReadGames(data.path());
  ASSERT_EQ(games.size(), 8u);
  struct Expected {
    int week;
    const char* home;
    double spread, projection;
  };
  const Expected kExpected[] = {
      {1, "Bills", 6, 40},                           // the visitor was favoured by 6
      {1, "Bears", -10.5, 38},                       // the home team was favoured
      {2, "Jets", 0, 99},                            // PICK; a blank total is no line
      {2, "Browns", 99, 99},                         // no line
      {3, "Bills", 0, 37},                           // a 0 spread is 0 whoever the favourite
      {3, "Browns", -1, 35.5}, {4, "Jets", -3, 41},  // Wildcard after the last numbered week 3
      {5, "Bears", 1.5, 40},                         // Superbowl: the next round present
  };
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(std::string(e.home) + " week " + std::to_string(e.week));
    const GameRecord& g = Find(games, 86, e.week, e.home);
    EXPECT_EQ(g.SPREAD, e.spread);
    EXPECT_EQ(g.PROJECTION, e.projection);
  }
}

TEST(ImportHistory, RowsItCannotReadAreRefusedWithTheirLines) {
  const BadRow kCases[] = {
      {"favourite is neither team",
       "1986,9/14/1986,2,FALSE,Miami Dolphins,7,3,New York Jets,DAL,-3,40,X",
       "team_favorite_id 'DAL' is neither the Dolphins nor the Jets"},
      {"positive favourite spread",
       "1986,9/14/1986,2,FALSE,Miami Dolphins,7,3,New York Jets,MIA,3,40,X",
       "spread_favorite '3' is not the favourite's spread"},
      {"bad date", "1986,14/9/1986,2,FALSE,Miami Dolphins,7,3,New York Jets,,,,X",
       "schedule_date '14/9/1986'"},
      {"unknown round", "1986,1/4/1987,Playoff,TRUE,Miami Dolphins,7,3,New York Jets,,,,X",
       "schedule_week 'Playoff'"},
      {"unknown team", "1986,9/14/1986,2,FALSE,New York,7,3,Miami Dolphins,,,,X",
       "team_home 'New York'"},
  };
  DataFolder data;
  for (const BadRow& c : kCases) {
    SCOPED_TRACE(c.what);
    const ToolRun run = data.Import(
        kHistoryHeader + "1986,9/7/1986,1,FALSE,Buffalo Bills,17,20,New York Jets,NYJ,-6,40,X\n" +
        c.row + "\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Contains(run.err, "line 3: " + c.reason)) << run.err;
    EXPECT_TRUE(ReadGames(data.path()).empty());
  }
}

// nflverse's games file: its own column order and more columns than we read, its
// abbreviations by season, spread_line positive for a home favourite, NA for nothing.
TEST(ImportNflverse, TurnsTheLineToTheHomeHandicapAndReadsItsAbbreviations) {
  DataFolder data;
  const std::string header =
      "game_id,season,game_type,week,gameday,weekday,gametime,away_team,away_score,home_team,"
      "home_score,location,result,total,overtime,old_game_id,gsis,nfl_detail_id,pfr,pff,espn,"
      "ftn,away_rest,home_rest,away_moneyline,home_moneyline,spread_line,away_spread_odds,"
      "home_spread_odds,total_line\n";
  const ToolRun run = data.Import(
      header +
          // 2: the Chiefs at home, favoured by 3 (spread_line 3): SPREAD -3.
          "2024_01_BAL_KC,2024,REG,1,2024-09-05,Thursday,20:20,BAL,20,KC,27,Home,7,47,0,"
          "a,b,c,d,e,f,g,7,7,124,-148,3,-110,-110,46.5\n"
          // 3: the Raiders (LV) away and favoured by 2.5 (spread_line -2.5): SPREAD 2.5.
          "2024_02_LV_BAL,2024,REG,2,2024-09-15,Sunday,13:00,LV,26,BAL,23,Home,-3,49,0,"
          "a,b,c,d,e,f,g,7,7,124,-148,-2.5,-110,-110,41\n"
          // 4: the Rams as STL in 2015, the Chargers as SD; not played, no line.
          "2015_03_STL_SD,2015,REG,3,2015-09-27,Sunday,16:05,STL,NA,SD,NA,Home,NA,NA,NA,"
          "a,b,c,d,e,f,g,7,7,NA,NA,NA,NA,NA,NA\n"
          // 5: the Super Bowl, numbered on by the file (week 22).
          "2024_22_KC_PHI,2024,SB,22,2025-02-09,Sunday,18:30,KC,22,PHI,40,Neutral,18,62,0,"
          "a,b,c,d,e,f,g,14,14,NA,NA,-1.5,NA,NA,48.5\n",
      {"--add-teams"});  // the Ravens
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "Imported 4 games")) << run.out;
  EXPECT_TRUE(Contains(run.out, "(nflverse games format)")) << run.out;
  const auto games = ReadGames(data.path());
  ASSERT_EQ(games.size(), 4u);
  const GameRecord& opener = Find(games, 124, 1, "Chiefs");
  EXPECT_EQ(opener.VISITOR.trimmed(), "Ravens");
  EXPECT_EQ(opener.HSCORE, 27);
  EXPECT_EQ(opener.VSCORE, 20);
  EXPECT_EQ(opener.SPREAD, -3);
  EXPECT_EQ(opener.PROJECTION, 46.5);
  EXPECT_EQ(Find(games, 124, 2, "Ravens").VISITOR.trimmed(), "Raiders");
  EXPECT_EQ(Find(games, 124, 2, "Ravens").SPREAD, 2.5);
  const GameRecord& unplayed = Find(games, 115, 3, "Chargers");
  EXPECT_EQ(unplayed.VISITOR.trimmed(), "Rams");
  EXPECT_EQ(unplayed.HSCORE + unplayed.VSCORE, 0);
  EXPECT_EQ(unplayed.SPREAD, 99);
  EXPECT_EQ(unplayed.PROJECTION, 99);
  EXPECT_EQ(Find(games, 124, 22, "Eagles").SPREAD, 1.5);

  const ToolRun bad = data.Import(
      header +
      "x,2024,REG,3,2024-09-22,Sunday,13:00,NYG,NA,LA,NA,Home,NA,NA,NA,a,b,c,d,e,f,g,7,7,NA,NA,"
      "75,NA,NA,NA\n"
      "x,2024,REG,3,2024-9-22x,Sunday,13:00,NYG,NA,LV,NA,Home,NA,NA,NA,a,b,c,d,e,f,g,7,7,NA,NA,"
      "1,NA,NA,NA\n");
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_TRUE(Contains(bad.err, "line 2: spread_line -75 is more than 40")) << bad.err;
  EXPECT_TRUE(Contains(bad.err, "line 3: gameday '2024-9-22x'")) << bad.err;
  EXPECT_EQ(ReadGames(data.path()).size(), 4u);
}

// The 2025 rows of the historical file name some teams cut short: "Las Vegas",
// "Tampa Bay" and "New England" are the one franchise of that place, but "New York"
// is two and "New York Jets (1p, " is a broken row. With --skip-bad-rows the good rows
// are imported and those two listed with their lines.
TEST(ImportHistory, SkipBadRowsImportsTheGoodRowsOf2025AndListsTheOthers) {
  DataFolder data;
  const std::string file = std::string(TALLYHAWK_SHARED_DATA) + "/spreadspoke_scores.csv";
  ASSERT_EQ(data.Run({"import", file}).exitCode, 0);
  const size_t before = ReadGames(data.path()).size();

  const ToolRun refused = data.Run({"import", file, "--seasons", "2025", "--add-teams"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(Contains(refused.err, "add --skip-bad-rows")) << refused.err;
  EXPECT_EQ(ReadGames(data.path()).size(), before);

  const ToolRun run =
      data.Run({"import", file, "--seasons", "2025", "--add-teams", "--skip-bad-rows"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "Imported 76 games of seasons 2025")) << run.out;
  EXPECT_TRUE(Contains(run.out,
                       "Rows left out (--skip-bad-rows):\n"
                       "  line 14154: team_away 'New York' could be the Giants or the Jets in "
                       "2025; write the full name\n"
                       "  line 14155: team_home 'New York Jets (1p, ' is not a team the importer "
                       "knows in 2025"))
      << run.out;
  const auto games = ReadGames(data.path());
  EXPECT_EQ(games.size(), before + 76);
  EXPECT_EQ(Find(games, 125, 1, "Chargers").VISITOR.trimmed(), "Chiefs");
}

TEST(ImportFile, UnknownHeaderEmptyFileAndBrokenQuotesAreRefused) {
  DataFolder data;
  EXPECT_TRUE(Contains(data.Import("a,b,c\n1,2,3\n").err,
                       "line 1: the header is not one the importer knows"));
  EXPECT_TRUE(Contains(data.Import("").err, "the file is empty"));
  const ToolRun broken = data.Import(kPlainGames + "1986,2,\"Bills,Jets,1,2,,\n");
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_TRUE(Contains(broken.err, "line 4")) << broken.err;
  EXPECT_TRUE(ReadGames(data.path()).empty());
}

// The whole history, 1966 to 2024, with the four franchises that began after 1986:
// a recompute gives the same numbers as the import and as the recompute before it.
TEST(ImportHistory, EveryRecomputeOfTheWholeHistoryGivesTheSameDatabase) {
  DataFolder data;
  const ToolRun run =
      data.Run({"import", std::string(TALLYHAWK_SHARED_DATA) + "/spreadspoke_scores.csv",
                "--seasons", "1966-2024", "--add-teams"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* later : {"Panthers", "Jaguars", "Ravens", "Texans"}) {
    const auto teams = TeamList(data.path());
    EXPECT_EQ(std::count(teams.begin(), teams.end(), later), 1) << later;
  }
  std::vector<std::vector<std::string>> dumps{DumpAll(ReadGames(data.path()))};
  for (int i = 0; i < 2; ++i) {
    const ToolRun recompute = data.Run({"recompute"});
    ASSERT_EQ(recompute.exitCode, 0) << recompute.err;
    dumps.push_back(DumpAll(ReadGames(data.path())));
  }
  EXPECT_GT(dumps[0].size(), 13000u);
  EXPECT_EQ(dumps[1], dumps[0]);
  EXPECT_EQ(dumps[2], dumps[1]);
}

// The historical games of 1986-1993: what the import stores from season 86, week 8 on
// is exactly what a recompute stores, field for field.
TEST(ImportHistory, RealSeasonsMatchARecomputeFieldForField) {
  DataFolder data;
  const ToolRun run =
      data.Run({"import", std::string(TALLYHAWK_SHARED_DATA) + "/spreadspoke_scores.csv"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto imported = ReadGames(data.path());
  ASSERT_GT(imported.size(), 1800u);

  const ToolRun recompute = data.Run({"recompute"});
  ASSERT_EQ(recompute.exitCode, 0) << recompute.err;
  EXPECT_TRUE(Contains(recompute.out, "Recomputed the ratings of")) << recompute.out;
  const auto recomputed = ReadGames(data.path());
  EXPECT_EQ(DumpAll(recomputed), DumpAll(imported));

  // Seeds end before season 86, week 8; every game has non-neutral ratings.
  for (const GameRecord& g : recomputed) {
    ASSERT_TRUE(g.HOFFPWR != 1.0 || g.VOFFPWR != 1.0) << Dump(g);
  }
}

}  // namespace
}  // namespace tallyhawk::testing
