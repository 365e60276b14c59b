// The tool's command line, init and recompute.
#include <gtest/gtest.h>

#include "data_folder.h"
#include "store/record_store.h"
#include "store/shared_files.h"
#include "store/tables.h"
#include "tool_fixture.h"

namespace tallyhawk::testing {
namespace {

namespace fs = std::filesystem;

// True when part occurs anywhere in text.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Each case runs the tool in an empty folder. Commands that need a database fail with exit code 1,
// usage errors return 2, and help or version return 0.
TEST(Dispatcher, ExitCodesAndUsage) {
  TempFolder dir;
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* says;  // in the output or the errors
  };
  const Case kCases[] = {
      {{}, 2, "usage: tallyhawk COMMAND"},
      {{"frobnicate"}, 2, "no command 'frobnicate'"},
      {{"help"}, 0, "recompute"},
      {{"version"}, 0, "tallyhawk 1."},
      {{"--version"}, 0, "tallyhawk 1."},
      {{"help", "import"}, 0, "--add-teams"},
      {{"import", "--help"}, 0, "usage: tallyhawk import FILE"},
      {{"import"}, 2, "missing the file to import"},
      {{"import", "a.csv", "--bogus"}, 2, "unknown option --bogus"},
      {{"import", "a.csv", "--seasons", "1993-1986"}, 2, "--seasons '1993-1986'"},
      {{"init"}, 2, "missing the data folder"},
      {{"recompute", "now"}, 2, "unexpected argument 'now'"},
      {{"recompute"}, 1, "no nfl.db1 in"},
      {{"import", "a.csv"}, 1, "tallyhawk init DIR"},
  };
  for (const Case& c : kCases) {
    std::string line;
    // Joins the arguments, trailing space included, only to label a failing case in the trace.
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const ToolRun run = RunTallyhawk(dir.path(), c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    // The expected text may appear on either stream, so both are searched together.
    EXPECT_TRUE(Contains(run.out + run.err, c.says)) << run.out << run.err;
  }
}

// The store says what is wrong with a database file; the tool adds what to do in its
// own terms.
TEST(Dispatcher, AFileThatIsNoDatabaseIsAnErrorThatNamesInit) {
  DataFolder data;
  // 4096 bytes of 'x' sit under the database's file name, so the failure comes from the store
  // reading a bad file, not from a missing one.
  WriteFile(data.path() / "nfl.db1", std::string(4096, 'x'));
  const ToolRun run = data.Run({"recompute"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Contains(run.err, "nfl.db1 is not a Tallyhawk database")) << run.err;
  EXPECT_TRUE(Contains(run.err, "make one with 'tallyhawk init DIR'")) << run.err;
}

TEST(Init, MakesEveryTableIndexTeamAndThePreferences) {
  DataFolder data;
  store::RecordStore store(data.path());
  // Opening each schema table and selecting each of its indexes throws if init left any of them
  // out.
  for (const store::TableDef& def : store::Schema()) {
    SCOPED_TRACE(def.table);
    store.OpenTable(def.db, def.table, 1, *def.layout);
    for (const store::IndexDef& index : def.indexes)
      EXPECT_NO_THROW(store.SetIndex(1, index.name)) << index.name;
    store.CloseTable(1);
  }
  EXPECT_EQ(tools::ReadTeamList(store).size(), 28u);
  const store::Preferences p = store::ReadPreferences(data.path());
  // These four values are init's defaults; the forced init below must bring gamesToAverage back to
  // 6.
  EXPECT_EQ(p.maxSelections, 99);
  EXPECT_EQ(p.minWinPercentage, 52);
  EXPECT_EQ(p.minGames, 5);
  EXPECT_EQ(p.gamesToAverage, 6);
}

TEST(Init, KeepsAnExistingFolderUnlessForced) {
  DataFolder data;
  ASSERT_EQ(data.Import("season,week,visitor,home,visitor_score,home_score,spread,total\n"
                        "1986,1,Jets,Bills,28,24,6,40\n")
                .exitCode,
            0);
  // Nondefault preferences, so a kept folder (gamesToAverage 4) can be told apart from a freshly
  // made one (6).
  store::WritePreferences({10, 55, 8, 4}, data.path());

  const fs::path parent = data.path().parent_path();
  // Runs from the parent folder with the relative name. Without --force, init must leave both the
  // stored game and the preferences untouched.
  const ToolRun refused = RunTallyhawk(parent, {"init", "data"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(Contains(refused.err, "already holds nfl.db1; nothing was changed")) << refused.err;
  EXPECT_EQ(ReadGames(data.path()).size(), 1u);
  EXPECT_EQ(store::ReadPreferences(data.path()).gamesToAverage, 4);

  const ToolRun forced = RunTallyhawk(parent, {"init", "data", "--force"});
  ASSERT_EQ(forced.exitCode, 0) << forced.err;
  EXPECT_TRUE(ReadGames(data.path()).empty());
  EXPECT_EQ(store::ReadPreferences(data.path()).gamesToAverage, 6);
}

TEST(Recompute, ReportsTheGameItStoppedAtAndFails) {
  DataFolder data;
  // N = 1 and a home shutout in week 8: the Bills' next home game divides by 0.
  ASSERT_EQ(data.Import("season,week,visitor,home,visitor_score,home_score,spread,total\n"
                        "1986,1,Jets,Bills,28,24,,\n"
                        "1986,8,Jets,Bills,17,0,,\n"
                        "1986,9,Patriots,Bills,10,14,,\n")
                .exitCode,
            0);
  // A gamesToAverage of 1 is the N = 1 of the comment above.
  store::WritePreferences({99, 52, 5, 1}, data.path());
  const ToolRun run = data.Run({"recompute"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Contains(run.err, "stopped after 1 games: season 86, week 9: Patriots at Bills"))
      << run.err;

  // A zero average count and a missing preferences file each make the recompute fail with a
  // message naming the cause.
  store::WritePreferences({99, 52, 5, 0}, data.path());
  EXPECT_TRUE(Contains(data.Run({"recompute"}).err, "it must be at least 1"));
  fs::remove(data.path() / "PREFRNCE.nfl");
  EXPECT_TRUE(Contains(data.Run({"recompute"}).err, "PREFRNCE.nfl"));
}

}  // namespace
}  // namespace tallyhawk::testing
