// What the store leaves on disk: SQLite files a user can read with other tools, found
// and matched by name without regard to case, and the errors bad files give.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>

#include "store/record_store.h"
#include "store/schema.h"
#include "store/tables.h"
#include "test_support/games.h"
#include "test_support/sql_probe.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::store {
namespace {

using tallyhawk::testing::Game;
using tallyhawk::testing::TempFolder;

using tallyhawk::testing::Rows;
using tallyhawk::testing::Sql;

// Returns the message of the StoreError the call throws, or "no error" when it returns normally;
// exceptions of any other type are not caught here and reach the test framework.
std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const StoreError& e) {
    return e.what();
  }
  return "no error";
}

// Texts go to SQLite with their trailing blanks trimmed, so an SQL equality on 'Two  words'
// matches. Inner and leading blanks are kept, as " lead" shows. Read back through the store, a
// text is padded out to its field width again. The shorts at both ends of the 16-bit range must
// come back unchanged.
TEST(StoreFiles, TextsAreStoredWithoutTrailingBlanksAndReadBackExactly) {
  TempFolder folder;
  GroupRecord group;
  group.DESCRIPTION = "Two  words ";
  group.BEGINNINGYEAR = -32768;
  group.ENDINGWEEK = 32767;
  group.METHODTYPE[1] = "SCORE";
  group.METHODUSED[1] = "1234567890123456789";  // full width
  group.METHODUSED[2] = "NOT IN USE";
  group.METHODUSED[10] = " lead";
  // i * 37 wraps in the uint8_t cast, so the bytes include 0 and values above 127; the SQL check
  // expects WIN as a blob of 30 bytes, not as text.
  for (size_t i = 0; i < group.WIN.size(); ++i)
    group.WIN[i] = static_cast<uint8_t>(i * 37);  // 0 and high bytes
  {
    // The block ends this store before the file is read through another connection and reopened
    // below.
    RecordStore store(folder.path());
    store.OpenTable(kSidesDb, kGroupTable, 1, GroupRecord::kLayout);
    store.Insert(1, group);
  }
  Sql sql(folder.path() / "nfl.db2");
  // METHODTYPE0 was never set and reads as empty; the loop below compares every slot, whether it
  // was set or not.
  EXPECT_EQ(
      sql.Rows(
          "SELECT DESCRIPTION, METHODTYPE1, METHODUSED2, METHODUSED10, METHODTYPE0, length(WIN), "
          "typeof(WIN) FROM \"Group\""),
      Rows{"Two  words|SCORE|NOT IN USE| lead||30|blob"});
  EXPECT_EQ(sql.Rows("SELECT count(*) FROM \"Group\" WHERE DESCRIPTION = 'Two  words'"), Rows{"1"});

  RecordStore store(folder.path());
  store.OpenTable(kSidesDb, kGroupTable, 1, GroupRecord::kLayout);
  GroupRecord back;
  store.Retrieve(1, back);
  // The field width shows up as trailing blanks that the stored text does not have.
  EXPECT_EQ(back.DESCRIPTION.view(), "Two  words           ");
  EXPECT_EQ(back.BEGINNINGYEAR, -32768);
  EXPECT_EQ(back.ENDINGWEEK, 32767);
  for (int i = 0; i < GroupRecord::kSlots; ++i) {
    EXPECT_EQ(back.METHODTYPE[i], group.METHODTYPE[i]) << i;
    EXPECT_EQ(back.METHODUSED[i], group.METHODUSED[i]) << i;
  }
  EXPECT_EQ(back.WIN, group.WIN);
}

// 0.1 + 0.2 (which is not 0.3), a value as small as 1e-300 and a float widened to double must all
// compare exactly equal after a round trip, so any pass through short decimal text or through
// float would fail here.
TEST(StoreFiles, RealsRoundTripBitForBit) {
  TempFolder folder;
  GameRecord g = Game({.season = 91, .week = 1, .home = "Bears", .visitor = "Packers"});
  g.SPREAD = -3.5;
  g.PROJECTION = 0.1 + 0.2;
  g.HOFFPWR = 1e-300;
  g.VDEFFPWR = static_cast<double>(20.38f);
  {
    RecordStore store(folder.path());
    store.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout);
    store.Insert(1, g);
  }
  RecordStore store(folder.path());
  store.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout);
  GameRecord back;
  store.Retrieve(1, back);
  EXPECT_EQ(back.SPREAD, g.SPREAD);
  EXPECT_EQ(back.PROJECTION, g.PROJECTION);
  EXPECT_EQ(back.HOFFPWR, g.HOFFPWR);
  EXPECT_EQ(back.VDEFFPWR, g.VDEFFPWR);
}

// Two week tables in one file each get an index of the same given name. In the file, each index
// name is prefixed with its table name and a dot, because SQLite index names must be unique across
// the whole database. The key columns keep the order given to CreateIndex.
TEST(StoreFiles, SchemaIsPlainSqlWithOneIndexPerNamedIndex) {
  TempFolder folder;
  {
    RecordStore store(folder.path());
    store.OpenTable(kSidesDb, WeekTableName(1), 1, StandingRecord::kLayout);
    store.OpenTable(kSidesDb, WeekTableName(21), 2, StandingRecord::kLayout);
    for (int n : {1, 2})
      store.CreateIndex(n, kGroupByPercentageAndNumber, false, {"WINPERCENTAGE", "NUMBEROFGAMES"});
    StandingRecord s;
    s.GROUPNAME = "Late";
    store.Insert(1, s);
    s.GROUPNAME = "Early";
    store.Insert(1, s);
    // Committed when Insert returns: another connection sees both rows.
    Sql other(folder.path() / "nfl.db2");
    EXPECT_EQ(other.Rows("SELECT rowid, GROUPNAME FROM WEEK1 ORDER BY rowid"),
              (Rows{"1|Late", "2|Early"}));
  }
  Sql sql(folder.path() / "nfl.db2");
  EXPECT_EQ(
      sql.Rows("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' ORDER BY name"),
      (Rows{"WEEK1.GroupByPercentageAndNumber|WEEK1", "WEEK21.GroupByPercentageAndNumber|WEEK21"}));
  EXPECT_EQ(
      sql.Rows(
          "SELECT name FROM pragma_index_info('WEEK21.GroupByPercentageAndNumber') ORDER BY seqno"),
      (Rows{"WINPERCENTAGE", "NUMBEROFGAMES"}));
  EXPECT_EQ(
      sql.Rows("SELECT group_concat(name || ' ' || type, ', ') FROM pragma_table_info('WEEK1')"),
      Rows{"GROUPNAME TEXT, WINPERCENTAGE INTEGER, NUMBEROFGAMES INTEGER, REVERSE TEXT"});
  // The file uses write-ahead logging, which keeps its -wal and -shm files beside it.
  EXPECT_EQ(sql.Rows("PRAGMA journal_mode"), Rows{"wal"});
}

// This table is made by another tool, with its columns in another order and case and with an extra
// NOTE column. The store reads and writes it by column name, and an Insert through the store
// leaves NOTE at its SQL default of 'x'.
TEST(StoreFiles, ExistingTableColumnsAreMatchedByName) {
  TempFolder folder;
  {
    Sql sql(folder.path() / "nfl.db2");
    // Other order, other case, one extra column.
    sql.Exec(
        "CREATE TABLE initialrating (NOTE TEXT DEFAULT 'x', deffpwr REAL, TeamName TEXT, OffPwr "
        "REAL)");
    sql.Exec("INSERT INTO initialrating (deffpwr, TeamName, OffPwr) VALUES (2.5, 'Bears', 1.5)");
    // The index name differs in case from both the table and kInitialPowerByName; SetIndex below
    // still has to find it.
    sql.Exec("CREATE INDEX \"Initialrating.InitialPowerByName\" ON initialrating (TeamName)");
  }
  RecordStore store(folder.path());
  store.OpenTable(kSidesDb, kInitialratingTable, 1, TeamRecord::kLayout);
  store.SetIndex(1, kInitialPowerByName);  // the index found in the file
  TeamRecord team;
  // The only row is Bears, so Retrieve right after SetIndex has just that row to read.
  store.Retrieve(1, team);
  EXPECT_EQ(team.TEAMNAME, FixedText<17>("Bears"));
  EXPECT_EQ(team.OFFPWR, 1.5);
  EXPECT_EQ(team.DEFFPWR, 2.5);
  team.TEAMNAME = "Colts";
  store.Insert(1, team);
  Sql sql(folder.path() / "nfl.db2");
  EXPECT_EQ(sql.Rows("SELECT NOTE, TeamName FROM initialrating ORDER BY rowid"),
            (Rows{"x|Bears", "x|Colts"}));
}

// Every case opens into file number 1 on the same store, so each failed open must leave number 1
// free for the next case. Each message must name the file and table where it can, and say what is
// wrong.
TEST(StoreFiles, BadTablesAndFilesAreErrorsThatSayWhatIsWrong) {
  TempFolder folder;
  {
    Sql sql(folder.path() / "nfl.db3");
    // ScoreDesign lacks a GAMESTOCONSIDER column, and the expected message names that column.
    sql.Exec("CREATE TABLE ScoreDesign (METHODNAME TEXT, OFFVSDEFF INTEGER)");
    sql.Exec(
        "CREATE TABLE WEEK3 (GROUPNAME TEXT, WINPERCENTAGE INTEGER, NUMBEROFGAMES INTEGER, REVERSE "
        "TEXT)");
    // The expected message for this row quotes 70000 as the value of WINPERCENTAGE that the store
    // rejects.
    sql.Exec("INSERT INTO WEEK3 VALUES ('A', 70000, 1, 'N')");
    sql.Exec(
        "CREATE TABLE WEEK4 (GROUPNAME TEXT, WINPERCENTAGE INTEGER, NUMBEROFGAMES INTEGER, REVERSE "
        "TEXT)");
    // With SQLite's type affinity, 'many' stays TEXT in an INTEGER column, so the store finds a
    // text where it expects a number.
    sql.Exec("INSERT INTO WEEK4 VALUES ('A', 'many', 1, 'N')");
  }
  // 4096 'x' bytes lack the SQLite file header; the check after the loop shows the store leaves
  // the file untouched rather than replacing it.
  folder.Write("nfl.db1", std::string(4096, 'x'));
  RecordStore store(folder.path());
  struct Bad {
    // The call that must throw.
    std::function<void()> open;
    // Words the thrown message must contain.
    std::vector<std::string> mentions;
  } cases[] = {
      {[&] { store.OpenTable(kTotalsDb, kScoreDesignTable, 1, ScoreMethodRecord::kLayout); },
       {"nfl.db3", "ScoreDesign", "OpenTable", "no column GAMESTOCONSIDER"}},
      {[&] { store.OpenTable(kTotalsDb, WeekTableName(3), 1, StandingRecord::kLayout); },
       {"nfl.db3", "WEEK3", "WINPERCENTAGE", "70000"}},
      {[&] { store.OpenTable(kTotalsDb, WeekTableName(4), 1, StandingRecord::kLayout); },
       {"WEEK4", "WINPERCENTAGE", "not a number"}},
      {[&] { store.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout); },
       {"nfl.db1", "Complete", "OpenTable", "is not a Tallyhawk database"}},
  };
  for (const Bad& bad : cases) {
    std::string message = ErrorOf(bad.open);
    for (const std::string& word : bad.mentions)
      EXPECT_NE(message.find(word), std::string::npos) << message;
    // OpenTable must release the number whichever way it fails.
    EXPECT_FALSE(store.IsOpen(1)) << "a failed OpenTable leaves the number free";
  }
  EXPECT_EQ(folder.Read("nfl.db1"), std::string(4096, 'x')) << "the foreign file is left alone";
  // What to do is the catching program's to say: the store names no command.
  try {
    store.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout);
    ADD_FAILURE() << "a foreign file opened as a database";
  } catch (const StoreError& e) {
    // The cause lets the catching program choose its own advice, and the message text must not
    // contain a command name.
    EXPECT_EQ(e.cause(), StoreError::Cause::NotADatabase);
    EXPECT_EQ(std::string(e.what()).find("tallyhawk init"), std::string::npos) << e.what();
  }
}

// The file is made as NFL.DB1 and then reopened through kGamesDb with the table spelled COMPLETE.
// The row is found and no lower-case nfl.db1 appears, so the store matched the existing file
// instead of creating a second one beside it.
TEST(StoreFiles, DatabaseFileIsFoundWhateverTheCaseOfItsName) {
  TempFolder folder;
  {
    RecordStore store(folder.path());
    store.OpenTable("NFL.DB1", kCompleteTable, 1, GameRecord::kLayout);
    store.Insert(1, Game({.season = 91, .week = 1, .home = "Bears", .visitor = "Packers"}));
  }
  RecordStore store(folder.path());
  store.OpenTable(kGamesDb, "COMPLETE", 1, GameRecord::kLayout);
  EXPECT_EQ(store.RecordCount(1), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "nfl.db1"));
}

// Closing number 1 first means DeleteTable removes a table that no file number has open.
// DeleteTable is then called twice, and once more on a file that does not exist.
TEST(StoreFiles, DeleteTableDropsTheTableAndItsIndexes) {
  TempFolder folder;
  RecordStore store(folder.path());
  store.OpenTable(kSidesDb, kTempSortTable, 1, TempSortRecord::kLayout);
  store.CreateIndex(1, kSortByZandDifference, false, {"Z", "Difference"});
  store.Insert(1, TempSortRecord{});
  store.CloseTable(1);
  // The lower-case name still matches the TempSort table.
  store.DeleteTable(kSidesDb, "tempsort");
  store.DeleteTable(kSidesDb, "tempsort");                           // a missing table is fine
  store.DeleteTable(kTotalsDb, kTempSortTable);                      // so is a missing file...
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "nfl.db3"));  // ...which is not made
  {
    Sql sql(folder.path() / "nfl.db2");
    // An empty sqlite_master shows the index went with the table.
    EXPECT_EQ(sql.Rows("SELECT name FROM sqlite_master"), Rows{});
  }
  // Opened again it is empty and has no index until the index is made again.
  store.OpenTable(kSidesDb, kTempSortTable, 1, TempSortRecord::kLayout);
  EXPECT_EQ(store.RecordCount(1), 0u);
  // SetIndex throws for an index name the table does not have.
  EXPECT_THROW(store.SetIndex(1, kSortByZandDifference), StoreError);
}

// The index is made with upper-case column names and then asked for again in lower case. The store
// must keep the existing index instead of adding one, both on the same open table and after a
// reopen. Reading in index order gives Z as 1, 2, 3, though the rows went in as 2, 1, 3.
TEST(StoreFiles, CreateIndexKeepsAnExistingIndexAndItsOrder) {
  TempFolder folder;
  RecordStore store(folder.path());
  store.OpenTable(kSidesDb, kTempSortTable, 1, TempSortRecord::kLayout);
  store.CreateIndex(1, kSortByZandDifference, false, {"Z", "DIFFERENCE"});
  TempSortRecord r;
  for (double z : {2.0, 1.0, 3.0}) {
    r.Z = z;
    store.Insert(1, r);
  }
  store.CreateIndex(1, "SORTBYZANDDIFFERENCE", false, {"z", "difference"});  // kept
  store.CloseAll();
  store.OpenTable(kSidesDb, kTempSortTable, 2, TempSortRecord::kLayout);
  store.CreateIndex(2, kSortByZandDifference, false,
                    {"Z", "DIFFERENCE"});  // found in the file: kept
  store.SetIndex(2, kSortByZandDifference);
  std::vector<double> order;
  // AtEnd returns nonzero once the walk has passed the last record.
  for (; !store.AtEnd(2); store.MoveNext(2)) {
    store.Retrieve(2, r);
    order.push_back(r.Z);
  }
  EXPECT_EQ(order, (std::vector<double>{1, 2, 3}));
  Sql sql(folder.path() / "nfl.db2");
  // A single index after three CreateIndex calls shows that none of them made a duplicate.
  EXPECT_EQ(sql.Rows("SELECT count(*) FROM sqlite_master WHERE type = 'index'"), Rows{"1"});
}

// A unique index on METHODNAME makes the third Insert fail. After the failed Insert and the failed
// Update, the count, the cursor and the stored rows must be as they were before each call.
TEST(StoreFiles, AFailedWriteChangesNothingInMemory) {
  TempFolder folder;
  RecordStore store(folder.path());
  store.OpenTable(kSidesDb, kScoreDesignTable, 1, ScoreMethodRecord::kLayout);
  store.CreateIndex(1, "UniqueName", true, {"METHODNAME"});
  ScoreMethodRecord m;
  m.METHODNAME = "Alpha";
  store.Insert(1, m);
  m.METHODNAME = "Beta";
  store.Insert(1, m);
  m.METHODNAME = "Alpha  ";  // the same key: trailing blanks do not count
  std::string message = ErrorOf([&] { store.Insert(1, m); });
  // The message names the operation that failed.
  EXPECT_NE(message.find("Insert"), std::string::npos) << message;
  EXPECT_EQ(store.RecordCount(1), 2u);
  store.Retrieve(1, m);  // the cursor still stands on the last record written
  EXPECT_EQ(m.METHODNAME, FixedText<19>("Beta"));
  m.METHODNAME = "Alpha";
  // Changing Beta to Alpha hits the unique key.
  EXPECT_THROW(store.Update(1, m), StoreError);
  store.SetIndex(1, "UniqueName");
  store.SeekEqual(1, {"Beta"});
  // AtEnd gives 0 when the seek found a record, as against -1 for an empty table in the DeleteAll
  // test.
  EXPECT_EQ(store.AtEnd(1), 0) << "the failed Update left Beta where it was";
}

// Every descriptor in /proc/self/fd (Linux) that points into the data folder must carry
// FD_CLOEXEC, so a program started by exec does not inherit the database or its WAL files. After
// CloseAll, none may point there.
TEST(StoreFiles, DatabaseFilesAreClosedOnExec) {
  TempFolder folder;
  RecordStore store(folder.path());
  store.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout);
  store.Insert(1, Game({.season = 91,
                        .week = 1,
                        .home = "Bears",
                        .visitor = "Packers"}));  // the WAL and its index are open too
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    std::filesystem::path target = std::filesystem::read_symlink(entry.path(), ec);
    // Entries that cannot be resolved, or that point outside the folder, are skipped.
    if (ec || target.parent_path() != folder.path()) continue;
    int fd = std::stoi(entry.path().filename().string());
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << target;
    ++seen;
  }
  // Requiring at least one match keeps the loop from passing without checking anything.
  EXPECT_GE(seen, 1);
  store.CloseAll();
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    EXPECT_NE(std::filesystem::read_symlink(entry.path(), ec).parent_path(), folder.path())
        << "CloseAll leaves no file open";
  }
}

// With Normal durability, Sync makes the writes last. All 20 rows are in the file, and their weeks
// sum to 1 + 2 + ... + 20 = 210.
TEST(StoreFiles, NormalDurabilityThenSyncKeepsEverything) {
  TempFolder folder;
  {
    RecordStore store(folder.path());
    store.SetDurability(Durability::Normal);
    store.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout);
    for (int week = 1; week <= 20; ++week)
      store.Insert(1, Game({.season = 91, .week = week, .home = "Bears", .visitor = "Packers"}));
    store.Sync();
  }
  Sql sql(folder.path() / "nfl.db1");
  EXPECT_EQ(sql.Rows("SELECT count(*), sum(WEEK) FROM Complete"), Rows{"20|210"});
}

// CreateDatabaseFile runs twice for each file. The table and index counts after the second round
// must equal those of a single round, so nothing is duplicated. No file number is left open
// afterwards.
TEST(StoreFiles, ANewDataFolderGetsEveryTableAndIndexOfTheSchema) {
  TempFolder folder;
  RecordStore store(folder.path());
  for (int round = 0; round < 2; ++round)  // the second round keeps what the first made
    for (std::string_view db : {kGamesDb, kSidesDb, kTotalsDb}) CreateDatabaseFile(store, db);
  Sql games(folder.path() / "nfl.db1"), sides(folder.path() / "nfl.db2"),
      totals(folder.path() / "nfl.db3");
  const std::string count = "SELECT sum(type = 'table'), sum(type = 'index') FROM sqlite_master";
  EXPECT_EQ(games.Rows(count), Rows{"1|5"});
  EXPECT_EQ(sides.Rows(count), Rows{"26|26"});
  EXPECT_EQ(totals.Rows(count), Rows{"25|25"});
  EXPECT_EQ(totals.Rows("SELECT name FROM sqlite_master WHERE tbl_name = 'WEEK17'"),
            (Rows{"WEEK17", "WEEK17.GroupByPercentageAndNumber"}));
  for (int n = kMinFileNumber; n <= kMaxFileNumber; ++n) EXPECT_FALSE(store.IsOpen(n));
}

// The message names the full path it could not open and tells the user what to check.
TEST(StoreFiles, AMissingDataFolderIsAnErrorThatSaysSo) {
  TempFolder folder;
  RecordStore store(folder.path() / "nowhere");
  std::string message =
      ErrorOf([&] { store.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout); });
  EXPECT_NE(message.find("cannot open " + (folder.path() / "nowhere" / "nfl.db1").string()),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("check that the data folder exists"), std::string::npos) << message;
}

}  // namespace
}  // namespace tallyhawk::store

namespace tallyhawk::store {
namespace {

// Inside a batch, the store's own reads see the new rows at once (a count of 3). Another
// connection still sees only the row committed before BeginBatch, until CommitBatch.
TEST(StoreBatch, WritesOfABatchReachTheFileTogetherAtTheCommit) {
  TempFolder folder;
  RecordStore store(folder.path());
  store.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout);
  store.Insert(1, Game({.season = 91, .week = 1, .home = "Bears", .visitor = "Packers"}));
  store.BeginBatch(kGamesDb);
  store.Insert(1, Game({.season = 91, .week = 2, .home = "Bears", .visitor = "Lions"}));
  store.Insert(1, Game({.season = 91, .week = 3, .home = "Bears", .visitor = "Vikings"}));
  EXPECT_EQ(store.RecordCount(1), 3u) << "reads see the batch's writes at once";
  {
    Sql other(folder.path() / "nfl.db1");
    EXPECT_EQ(other.Rows("SELECT count(*) FROM Complete"), Rows{"1"})
        << "another connection sees nothing of an uncommitted batch";
  }
  store.CommitBatch(kGamesDb);
  Sql other(folder.path() / "nfl.db1");
  EXPECT_EQ(other.Rows("SELECT count(*) FROM Complete"), Rows{"3"});
}

// The duplicate Alpha fails on the unique index, and only that one Insert is undone. The batch
// carries on, and CloseAll commits Alpha and Beta.
TEST(StoreBatch, AFailedWriteInsideABatchIsUndoneAloneAndTheBatchGoesOn) {
  TempFolder folder;
  RecordStore store(folder.path());
  store.OpenTable(kSidesDb, kScoreDesignTable, 1, ScoreMethodRecord::kLayout);
  store.CreateIndex(1, "UniqueName", true, {"METHODNAME"});
  ScoreMethodRecord m;
  store.BeginBatch(kSidesDb);
  m.METHODNAME = "Alpha";
  store.Insert(1, m);
  EXPECT_THROW(store.Insert(1, m), StoreError);
  m.METHODNAME = "Beta";
  store.Insert(1, m);
  store.CloseAll();  // ends the batch by committing it
  Sql sql(folder.path() / "nfl.db2");
  EXPECT_EQ(sql.Rows("SELECT METHODNAME FROM ScoreDesign ORDER BY rowid"), (Rows{"Alpha", "Beta"}));
}

// Sync commits the first batch. The second is still open when the store is destroyed at the end of
// the block, and it is committed then; both rows reach the file.
TEST(StoreBatch, SyncAndTheStoresEndCommitAnOpenBatch) {
  TempFolder folder;
  {
    RecordStore store(folder.path());
    store.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout);
    store.BeginBatch(kGamesDb);
    store.Insert(1, Game({.season = 91, .week = 1, .home = "Bears", .visitor = "Packers"}));
    store.Sync();
    store.BeginBatch(kGamesDb);
    store.Insert(1, Game({.season = 91, .week = 2, .home = "Bears", .visitor = "Lions"}));
  }
  Sql sql(folder.path() / "nfl.db1");
  EXPECT_EQ(sql.Rows("SELECT count(*) FROM Complete"), Rows{"2"});
}

// Reopening a table reads it from the file again. This picks up a row inserted through another
// connection and shows an empty table after DeleteTable, instead of a count kept from before.
TEST(StoreFiles, AReopenedTableShowsItsOwnWritesAndThoseOfOtherPrograms) {
  TempFolder folder;
  RecordStore store(folder.path());
  store.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout);
  store.Insert(1, Game({.season = 91, .week = 1, .home = "Bears", .visitor = "Packers"}));
  store.CloseTable(1);
  store.OpenTable(kGamesDb, kCompleteTable, 2, GameRecord::kLayout);
  EXPECT_EQ(store.RecordCount(2), 1u);
  store.CloseTable(2);
  Sql other(folder.path() / "nfl.db1");
  other.Exec("INSERT INTO Complete (YEAR, WEEK, HOME, VISITOR) VALUES (91, 2, 'Lions', 'Bears')");
  store.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout);
  EXPECT_EQ(store.RecordCount(1), 2u) << "a change by another connection is loaded afresh";
  store.CloseTable(1);
  store.DeleteTable(kGamesDb, kCompleteTable);
  store.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout);
  EXPECT_EQ(store.RecordCount(1), 0u) << "a deleted table is not served from memory";
}

TEST(StoreFiles, UpdateWritesTheChangedFieldsAndLeavesTheOthersAsStored) {
  TempFolder folder;
  RecordStore store(folder.path());
  store.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout);
  store.Insert(1, Game({.season = 91, .week = 1, .home = "Bears", .visitor = "Packers"}));
  store.Insert(1, Game({.season = 91, .week = 1, .home = "Lions", .visitor = "Vikings"}));
  store.MoveLast(1);  // the Lions' game, in insertion order
  GameRecord g;
  store.Retrieve(1, g);
  g.HOFFPWR = 1.25;
  g.VDEFFPWR = 0.5;
  store.Update(1, g);
  store.Update(1, g);  // nothing changed: nothing to write, and no error
  g.HOME = "Bears";    // a key field, then a rating again
  g.HOFFPWR = 2;
  store.Update(1, g);
  Sql sql(folder.path() / "nfl.db1");
  // The first row was never the current record and is as inserted.
  EXPECT_EQ(sql.Rows("SELECT HOME, VISITOR, HOFFPWR, VDEFFPWR FROM Complete ORDER BY rowid"),
            (Rows{"Bears|Packers|0.0|0.0", "Bears|Vikings|2.0|0.5"}));
}

}  // namespace
}  // namespace tallyhawk::store

namespace tallyhawk::store {
namespace {

// Numbers 1 and 2 have the same table open. DeleteAll through number 1 must leave number 2 seeing
// an empty table. The index made before must still work for SetIndex and for new rows.
TEST(StoreFiles, DeleteAllEmptiesTheTableAndKeepsItsIndexes) {
  TempFolder folder;
  RecordStore store(folder.path());
  store.OpenTable(kSidesDb, kTempSortTable, 1, TempSortRecord::kLayout);
  store.CreateIndex(1, kSortByZandDifference, false, {"Z", "DIFFERENCE"});
  store.OpenTable(kSidesDb, kTempSortTable, 2, TempSortRecord::kLayout);
  TempSortRecord pick;
  for (int i = 0; i < 3; ++i) {
    pick.Z = i;
    store.Insert(1, pick);
  }
  store.MoveLast(2);  // the other file number stands on a record that goes
  store.DeleteAll(1);
  // -1 from AtEnd and AtBeginning marks an empty table, as against 0 when a record stands under
  // the cursor.
  EXPECT_EQ(store.AtEnd(1), -1);
  EXPECT_EQ(store.AtBeginning(1), -1);
  EXPECT_EQ(store.AtEnd(2), -1) << "the other file number sees the table empty";
  store.SetIndex(1, kSortByZandDifference);
  pick.Z = 7;
  store.Insert(1, pick);
  // Number 2 finds the row inserted through number 1, since both share the one table.
  store.MoveFirst(2);
  store.Retrieve(2, pick);
  EXPECT_EQ(pick.Z, 7);
  Sql sql(folder.path() / "nfl.db2");
  EXPECT_EQ(sql.Rows("SELECT Z FROM TempSort"), Rows{"7.0"});
}

}  // namespace
}  // namespace tallyhawk::store
