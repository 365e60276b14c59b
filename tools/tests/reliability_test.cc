// The tool under failure: a full disk or an I/O error at each write of an import, an
// empty data folder name, and a bad averaging count. Whatever fails, the data stays as
// it was (or the import is whole), and the message says what happened.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "store/shared_files.h"
#include "test_support/fault_vfs.h"
#include "test_support/sql_probe.h"
#include "tool_fixture.h"
#include "printable.h"

namespace tallyhawk::testing {
namespace {

namespace fs = std::filesystem;


bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(InitReliability, AnEmptyFolderNameIsAUsageErrorAndChangesNothing) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"init", ""}, std::vector<std::string>{"init", "", "--force"}}) {
    DataFolder data;  // the current directory is a data folder with a game
    ASSERT_EQ(data.Import("season,week,visitor,home,visitor_score,home_score,spread,total\n"
                          "1986,1,Jets,Bills,28,24,,\n")
                  .exitCode,
              0);
    const ToolRun run = RunTallyhawk(data.path(), args);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_TRUE(Contains(run.err, "DIR is empty")) << run.err;
    EXPECT_EQ(ReadGames(data.path()).size(), 1u) << "the folder was left alone";
    EXPECT_TRUE(fs::exists(data.path() / "games.csv"));
  }
}

TEST(ImportReliability, ABadAveragingCountIsRefusedBeforeAnythingIsStored) {
  DataFolder data;
  store::WritePreferences({99, 52, 5, 0}, data.path());
  const ToolRun run = data.Import(
      "season,week,visitor,home,visitor_score,home_score,spread,total\n1986,1,Jets,Bills,28,24,,"
      "\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Contains(run.err, "it must be at least 1")) << run.err;
  EXPECT_TRUE(ReadGames(data.path()).empty());
}

// Every write of an import with --add-teams meets a full disk, then an I/O error.
// The program never aborts (this test would die with it), the message says why, the
// databases pass SQLite's integrity check, and the games and the team list are each
// old or new, never new games beside an old team list.
TEST(ImportReliability, AFullDiskOrAnIoErrorAtAnyWriteLeavesTheDataWholeAndSaysWhy) {
  InstallFaultVfs();
  const std::string csv =
      "season,week,visitor,home,visitor_score,home_score,spread,total\n"
      "1986,1,Jets,Bills,28,24,-3,40\n"
      "1986,1,Dolphins,Patriots,17,20,-2,41\n"
      "1986,2,Jaguars,Jets,10,13,-1,39\n"
      "1986,2,Bills,Dolphins,21,24,4,44\n";
  auto count = [](const fs::path& db, const std::string& sql) { return Sql(db).Rows(sql).front(); };
  int64_t writes = 0;
  {
    DataFolder data;
    ArmFault({});
    ASSERT_EQ(data.Import(csv, {"--add-teams"}).exitCode, 0);
    writes = WritesCounted();
  }
  ASSERT_GT(writes, 4);
  int points = 0, teamsLeft = 0;
  for (int error : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
    for (int64_t k = 1; k <= writes; ++k) {
      SCOPED_TRACE("error " + std::to_string(error) + " at write " + std::to_string(k));
      DataFolder data;
      const std::string teamsBefore =
          count(data.path() / "nfl.db2", "SELECT count(*) FROM Initialrating");
      ArmFault({FaultAction::Fail, k, error, /*sticky=*/true});
      const ToolRun run = data.Import(csv, {"--add-teams"});
      DisarmFault();
      ++points;
      EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
      EXPECT_TRUE(Contains(run.err, error == SQLITE_FULL ? "the disk is full" : "I/O error"))
          << run.err;
      for (const char* db : {"nfl.db1", "nfl.db2"})
        EXPECT_EQ(Sql(data.path() / db).Rows("PRAGMA integrity_check"), Rows{"ok"}) << db;
      const std::string games = count(data.path() / "nfl.db1", "SELECT count(*) FROM Complete");
      const std::string teams =
          count(data.path() / "nfl.db2", "SELECT count(*) FROM Initialrating");
      EXPECT_TRUE(games == "0" || games == "4") << games;
      // Only a disk that fails the games' last commit page and then every write after
      // it can leave the teams, and the message says so.
      EXPECT_TRUE(teams == teamsBefore || games == "4" ||
                  Contains(run.err, "stay in the team list"))
          << "teams " << teams << ", games " << games << ": " << run.err;
      if (games == "4") {
        EXPECT_NE(teams, teamsBefore) << "new games need their new team";
      }
      teamsLeft += games == "0" && teams != teamsBefore;
      const ToolRun again = data.Import(csv, {"--add-teams"});
      EXPECT_EQ(again.exitCode, 0) << again.err;  // a second try after the fault works
    }
  }
  RecordProperty("points", points);
  RecordProperty("teams left", teamsLeft);
  // Without the flush before the commits, every page of the games could leave them.
  EXPECT_LE(teamsLeft, 6) << "the teams are left only by the games' commit itself (a few writes)";
}

TEST(Printable, ControlCharactersAreEscapedAndTextStays) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"Bears", "Bears"},
      {"line\nbreak", "line\nbreak"},
      {"\x1b]52;c;aGk=\x07", "\\x1b]52;c;aGk=\\x07"},  // a clipboard write
      {"\x1b[2J\r", "\\x1b[2J\\x0d"},                  // a screen clear, a carriage return
      {"caf\xC3\xA9 \xE2\x80\x94", "caf\xC3\xA9 \xE2\x80\x94"},  // UTF-8 stays
      {"\xC2\x9B"
       "31m",
       "\\xc2\\x9b"
       "31m"},  // C1 CSI in UTF-8
      {"\x9B"
       "31m\xFF",
       "\\x9b"
       "31m\\xff"},  // bytes that are not UTF-8
      {std::string("nul\0byte", 8), "nul\\x00byte"},
  };
  for (const Case& c : cases) EXPECT_EQ(tools::Printable(c.in), c.out) << c.in;
}

// Text from a CSV file or a database reaches the terminal escaped, in messages and in
// lists alike.
TEST(Printable, TheToolNeverEchoesAControlSequence) {
  DataFolder data;
  const ToolRun import = data.Import(
      "season,week,visitor,home,visitor_score,home_score,spread,total\n"
      "1986,1,\"Jets\x1b]0;owned\x07\",Bills,28,24,,\n");
  EXPECT_EQ(import.exitCode, 1);
  EXPECT_EQ(import.err.find('\x1b'), std::string::npos) << import.err;
  EXPECT_TRUE(Contains(import.err, "Jets\\x1b]0;owned\\x07")) << import.err;

  ASSERT_EQ(data.Run({"method", "add", "sides", "score", "Plain"}).exitCode, 0);
  Sql(data.path() / "nfl.db2")
      .Exec("UPDATE ScoreDesign SET METHODNAME = 'Evil' || char(27) || '[2J'");
  const ToolRun list = data.Run({"method", "list", "sides"});
  EXPECT_EQ(list.out.find('\x1b'), std::string::npos) << list.out;
  EXPECT_TRUE(Contains(list.out, "Evil\\x1b[2J")) << list.out;
}

TEST(MethodGroupNames, NamesThatCouldNeverRunAreRefusedWhereTheyAreMade) {
  DataFolder data;
  for (const char* kind : {"score", "power"}) {
    const ToolRun method = data.Run({"method", "add", "sides", kind, "NOT IN USE"});
    EXPECT_EQ(method.exitCode, 1);
    EXPECT_TRUE(Contains(method.err, "marks an empty member slot")) << method.err;
  }
  ASSERT_EQ(data.Run({"method", "add", "sides", "score", "Plain"}).exitCode, 0);
  const ToolRun group = data.Run({"group", "add", "sides", "Say \"hi\"", "score:Plain"});
  EXPECT_EQ(group.exitCode, 1);
  EXPECT_TRUE(Contains(group.err, "cannot hold a double quote")) << group.err;
  Sql db2(data.path() / "nfl.db2");
  EXPECT_EQ(db2.Rows("SELECT count(*) FROM \"Group\""), Rows{"0"});
  EXPECT_EQ(db2.Rows("SELECT count(*) FROM ScoreDesign"), Rows{"1"});
  EXPECT_EQ(db2.Rows("SELECT count(*) FROM PowerDesign"), Rows{"0"});
}

// A data folder that lacks a table or an index is said to be incomplete, and nothing
// is created in it; an empty team list is said once, not blamed on every row.
TEST(ImportReliability, AnIncompleteFolderOrAnEmptyTeamListIsSaidAndNothingMade) {
  const std::string csv =
      "season,week,visitor,home,visitor_score,home_score,spread,total\n1986,1,Jets,Bills,28,24,,\n";
  {
    DataFolder data;
    Sql(data.path() / "nfl.db1").Exec("DROP INDEX \"Complete.RecordByWeek\"");
    const ToolRun run = data.Import(csv);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        Contains(run.err, "is incomplete (nfl.db1: table Complete has no index RecordByWeek)"))
        << run.err;
    Sql(data.path() / "nfl.db2").Exec("DROP TABLE Initialrating");
    EXPECT_TRUE(Contains(data.Run({"recompute"}).err, "nfl.db2 has no table Initialrating"));
    EXPECT_EQ(Sql(data.path() / "nfl.db2")
                  .Rows("SELECT count(*) FROM sqlite_master WHERE name = 'Initialrating'"),
              Rows{"0"})
        << "nothing was created";
  }
  DataFolder data;
  Sql(data.path() / "nfl.db2").Exec("DELETE FROM Initialrating");
  const ToolRun run = data.Import(csv);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Contains(run.err, "the team list (Initialrating in nfl.db2) is empty")) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

}  // namespace
}  // namespace tallyhawk::testing
