// 'tallyhawk import --update': the weekly routine from files (schedule, lines, scores).
#include <gtest/gtest.h>

#include "tool_fixture.h"

namespace tallyhawk::testing {
namespace {

using store::GameRecord;

// Every file in these tests starts with this header of the plain format; the first test cuts it
// off `kScores` by its length so the score rows can follow `kSeasonSoFar` in one file.
const std::string kHeader = "season,week,visitor,home,visitor_score,home_score,spread,total\n";
// Played games before and after season 86, week 8 (where the recompute starts). Every
// team has a home and a road game before week 8, so that each later game continues
// the team's own chains and a recompute gives the same ratings every time.
const std::string kSeasonSoFar = kHeader +
                                 "1986,1,Jets,Bills,28,24,6,40\n"
                                 "1986,1,Bears,Browns,41,31,10.5,38\n"
                                 "1986,2,Bills,Jets,10,13,-1,41\n"
                                 "1986,2,Browns,Bears,7,27,-7,36\n"
                                 "1986,8,Bills,Jets,14,21,-3,42\n"
                                 "1986,8,Bears,Browns,20,10,2,37\n";
// Week 9 with blank scores, spread and total: the games are stored as not played, with 99 for the
// missing spread and total, as the lines update below reports ("spread 99 -> -3.5").
const std::string kSchedule = kHeader +
                              "1986,9,Bears,Jets,,,,\n"
                              "1986,9,Browns,Bills,,,,\n";
// The same two games with lines added and scores still blank, so the update changes only the
// spread and total.
const std::string kLines = kHeader +
                           "1986,9,Bears,Jets,,,-3.5,41\n"
                           "1986,9,Browns,Bills,,,1,39.5\n";
// The lines are those of `kLines`, so this update changes only the scores, and its output must not
// mention a spread.
const std::string kScores = kHeader +
                            "1986,9,Bears,Jets,17,24,-3.5,41\n"
                            "1986,9,Browns,Bills,20,20,1,39.5\n";

// Substring search, so tool output and error text are checked by a telling part and not as a
// whole.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Three `--update` runs that fill in week 9 must end in the same records, ratings included, as one
// import of the final rows and as a recompute of the weekly folder.
TEST(ImportUpdate, ScheduleThenLinesThenScoresGiveTheDatabaseOfOneImportAndOfARecompute) {
  DataFolder weekly;
  ASSERT_EQ(weekly.Import(kSeasonSoFar).exitCode, 0);
  // Neither week 9 game is stored yet, so both are imported and none is counted as updated.
  const ToolRun schedule = weekly.Import(kSchedule, {"--update"});
  ASSERT_EQ(schedule.exitCode, 0) << schedule.err;
  EXPECT_TRUE(Contains(schedule.out, "Imported 2 games")) << schedule.out;
  EXPECT_TRUE(Contains(schedule.out, "Updated 0 games")) << schedule.out;
  const auto scheduled = ReadGames(weekly.path());
  // A scheduled game is stored with both scores 0.
  EXPECT_EQ(Find(scheduled, 86, 9, "Jets").HSCORE + Find(scheduled, 86, 9, "Jets").VSCORE, 0);

  // The rows match the stored games by season, week and teams, so nothing is imported and each
  // changed field is reported as old -> new.
  const ToolRun lines = weekly.Import(kLines, {"--update"});
  ASSERT_EQ(lines.exitCode, 0) << lines.err;
  EXPECT_TRUE(Contains(lines.out, "Imported 0 games")) << lines.out;
  EXPECT_TRUE(Contains(lines.out, "Updated 2 games")) << lines.out;
  EXPECT_TRUE(Contains(lines.out,
                       "season 1986, week 9, Bears at Jets: spread 99 -> -3.5, total "
                       "99 -> 41"))
      << lines.out;

  const ToolRun scores = weekly.Import(kScores, {"--update"});
  ASSERT_EQ(scores.exitCode, 0) << scores.err;
  EXPECT_TRUE(Contains(scores.out, "Bears at Jets: scores (visitor-home) 0-0 -> 17-24"))
      << scores.out;
  EXPECT_FALSE(Contains(scores.out, "spread")) << "the lines did not change: " << scores.out;
  const auto after = DumpAll(ReadGames(weekly.path()));

  DataFolder atOnce;
  // `substr(kHeader.size())` drops the second header, so the file has one header and eight rows.
  ASSERT_EQ(atOnce.Import(kSeasonSoFar + kScores.substr(kHeader.size())).exitCode, 0);
  EXPECT_EQ(DumpAll(ReadGames(atOnce.path())), after);
  ASSERT_EQ(weekly.Run({"recompute"}).exitCode, 0);
  EXPECT_EQ(DumpAll(ReadGames(weekly.path())), after);
}

TEST(ImportUpdate, BlankScoresMakeAPlayedGameNotPlayedAndAnUnchangedFileChangesNothing) {
  DataFolder data;
  ASSERT_EQ(data.Import(kSeasonSoFar).exitCode, 0);
  const auto before = DumpAll(ReadGames(data.path()));
  const ToolRun same = data.Import(kSeasonSoFar, {"--update"});
  ASSERT_EQ(same.exitCode, 0) << same.err;
  // 6 is the number of rows in `kSeasonSoFar`; each is matched to a stored game and found equal.
  EXPECT_TRUE(Contains(same.out, "Updated 0 games; 6 stored games of the file were already"))
      << same.out;
  EXPECT_EQ(DumpAll(ReadGames(data.path())), before);

  // The spread and total equal the stored ones, so blank scores are the only change, and they make
  // the game not played (0 and 0).
  const ToolRun unplayed = data.Import(kHeader + "1986,8,Bears,Browns,,,2,37\n", {"--update"});
  ASSERT_EQ(unplayed.exitCode, 0) << unplayed.err;
  const auto games = ReadGames(data.path());
  const GameRecord& g = Find(games, 86, 8, "Browns");
  EXPECT_EQ(g.HSCORE + g.VSCORE, 0);
}

TEST(ImportUpdate, ABadRowOrOtherTeamsRefuseTheWholeFile) {
  DataFolder data;
  ASSERT_EQ(data.Import(kSeasonSoFar).exitCode, 0);
  const auto before = DumpAll(ReadGames(data.path()));
  struct Case {
    const char* what;
    std::string row;  // line 3, after a good update on line 2
    std::string reason;
  };
  const Case cases[] = {
      {"a score no game has", "1986,8,Bears,Browns,200,10,2,37\n", "line 3: "},
      {"another home team for a stored visitor", "1986,1,Jets,Dolphins,10,7,,\n",
       "the database already has Jets at Bills in season 1986, week 1, not Jets at Dolphins; an "
       "import never changes a stored game's teams: delete that game in hcmain (Data, Edit "
       "games)"},
      {"the home team's other game", "1986,1,Dolphins,Bears,10,7,,\n",
       "the Bears already have a game in season 1986, week 1 in the database (Bears at Browns)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one folder, so a case that stored anything would also make the comparison
    // fail for every later case.
    const ToolRun run =
        data.Import(kHeader + "1986,8,Bills,Jets,14,28,-3,42\n" + c.row, {"--update"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Contains(run.err, "was refused; nothing was imported")) << run.err;
    EXPECT_TRUE(Contains(run.err, c.reason)) << run.err;
    EXPECT_EQ(DumpAll(ReadGames(data.path())), before);
  }
}

// Without `--update`, a row for a stored game is counted and skipped even though its scores and
// lines differ.
TEST(ImportUpdate, WithoutUpdateStoredGamesStayAsTheyAre) {
  DataFolder data;
  ASSERT_EQ(data.Import(kSeasonSoFar).exitCode, 0);
  const auto before = DumpAll(ReadGames(data.path()));
  const ToolRun run = data.Import(kHeader + "1986,8,Bills,Jets,0,0,-7,50\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "1 games were in the database already and were left as they are"))
      << run.out;
  EXPECT_EQ(DumpAll(ReadGames(data.path())), before);
}

}  // namespace
}  // namespace tallyhawk::testing
