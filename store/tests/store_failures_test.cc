// The store under failure: a full disk or an I/O error at a write or a commit, and a
// second program changing the file under a loaded table. Memory always ends up
// holding what the file holds, the error says what happened, and nothing throws from
// a destructor.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "store/batch.h"
#include "store/record_store.h"
#include "store/tables.h"
#include "test_support/fault_vfs.h"
#include "test_support/sql_probe.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::store {
namespace {

using tallyhawk::testing::Rows;
using tallyhawk::testing::Sql;
using tallyhawk::testing::TempFolder;

GameRecord Game(int week, std::string_view home) {
  GameRecord g;
  g.YEAR = 91;
  g.WEEK = static_cast<int16_t>(week);
  g.HOME = home;
  g.VISITOR = "Bears";
  return g;
}

std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const StoreError& e) {
    return e.what();
  }
  return "no error";
}

class StoreFailures : public ::testing::Test {
 protected:
  void SetUp() override { tallyhawk::testing::InstallFaultVfs(); }
  void TearDown() override { tallyhawk::testing::DisarmFault(); }
  TempFolder folder;
};

// The commit of a batch meets a full disk or an I/O error: the batch is undone in the
// file and in memory, the error names the cause, and the store goes on working.
TEST_F(StoreFailures, AFailedCommitUndoesTheBatchAndSaysWhy) {
  struct Case {
    int error;
    const char* says;
  };
  for (const Case& c : {Case{SQLITE_FULL, "the disk is full"},
                        Case{SQLITE_IOERR_WRITE, "I/O error while writing"}}) {
    TempFolder dir;
    {
      RecordStore store(dir.path());
      store.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout);
      store.Insert(1, Game(1, "Packers"));
      store.BeginBatch(kGamesDb);
      for (int week = 2; week <= 9; ++week) store.Insert(1, Game(week, "Lions"));
      tallyhawk::testing::ArmFault(
          {tallyhawk::testing::FaultAction::Fail, 1, c.error, /*sticky=*/true});
      std::string message = ErrorOf([&] { store.CommitBatch(kGamesDb); });
      tallyhawk::testing::DisarmFault();
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
      EXPECT_NE(message.find("nfl.db1"), std::string::npos) << message;
      EXPECT_EQ(store.RecordCount(1), 1u) << "memory holds what the file holds";
      EXPECT_EQ(store.AtEnd(1), 0) << "the cursor stands on the first record";
      store.Insert(1, Game(10, "Vikings"));  // the store goes on
      store.CommitBatch(kGamesDb);           // no batch: nothing to do
    }                                        // the store's end throws nothing
    Sql sql(dir.path() / "nfl.db1");
    EXPECT_EQ(sql.Rows("PRAGMA integrity_check"), Rows{"ok"});
    EXPECT_EQ(sql.Rows("SELECT WEEK FROM Complete ORDER BY rowid"), (Rows{"1", "10"}));
  }
}

// The disk fills inside a batch (a database that may not grow): the failed write is
// undone, the error says the disk is full, and whatever SQLite had to undo is undone
// in memory too.
TEST_F(StoreFailures, AFullDiskInsideABatchIsReportedAndMemoryFollowsTheFile) {
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(+[](sqlite3* db, char**, const void*) {
    sqlite3_exec(db, "PRAGMA max_page_count = 8", nullptr, nullptr, nullptr);
    return SQLITE_OK;
  }));
  std::string message;
  size_t inMemory = 0;
  {
    RecordStore store(folder.path());
    store.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout);
    store.BeginBatch(kGamesDb);
    for (int week = 1; week < 2000 && message.empty(); ++week) {
      try {
        store.Insert(1, Game(week % 100, "Lions"));
      } catch (const StoreError& e) {
        message = e.what();
      }
    }
    inMemory = store.RecordCount(1);
    EXPECT_NO_THROW(store.CloseAll());
  }
  sqlite3_reset_auto_extension();
  EXPECT_NE(message.find("the disk is full"), std::string::npos) << message;
  Sql sql(folder.path() / "nfl.db1");
  EXPECT_EQ(sql.Rows("PRAGMA integrity_check"), Rows{"ok"});
  EXPECT_EQ(sql.Rows("SELECT count(*) FROM Complete"), Rows{std::to_string(inMemory)})
      << "what memory held is what the file holds";
}

TEST_F(StoreFailures, ABatchEndingOnAnErrorIsUndoneWholeAndCommittedOtherwise) {
  {
    RecordStore store(folder.path());
    store.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout);
    store.Insert(1, Game(1, "Packers"));
    try {
      Batch batch(store, kGamesDb);
      store.Insert(1, Game(2, "Lions"));
      throw std::runtime_error("the operation fails");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store.RecordCount(1), 1u) << "memory follows the undone batch";
    Batch batch(store, kGamesDb);
    store.Insert(1, Game(3, "Vikings"));
    batch.Commit();
    try {
      store.BeginBatch(kGamesDb);
      store.Insert(1, Game(4, "Bucs"));
      throw std::runtime_error("caught before the store ends");
    } catch (const std::runtime_error&) {
    }
  }  // a batch still open when the store ends normally is committed
  Sql sql(folder.path() / "nfl.db1");
  EXPECT_EQ(sql.Rows("SELECT WEEK FROM Complete ORDER BY rowid"), (Rows{"1", "3", "4"}));
  try {
    RecordStore store(folder.path());
    store.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout);
    store.BeginBatch(kGamesDb);
    store.Insert(1, Game(5, "Rams"));
    throw std::runtime_error("the store ends while this unwinds");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(sql.Rows("SELECT WEEK FROM Complete ORDER BY rowid"), (Rows{"1", "3", "4"}))
      << "a batch open when the store ends in an unwinding is undone";
}

// Two programs at once: a write from a copy that another program has made stale is
// refused and the table read again; a change elsewhere in the file refuses nothing.
TEST_F(StoreFailures, AWriteFromAStaleCopyIsRefusedAndTheTableReadAgain) {
  RecordStore mine(folder.path()), other(folder.path());
  mine.OpenTable(kGamesDb, kCompleteTable, 1, GameRecord::kLayout);
  mine.Insert(1, Game(1, "Packers"));
  mine.OpenTable(kSidesDb, kInitialratingTable, 2, TeamRecord::kLayout);
  other.OpenTable(kSidesDb, kScoreDesignTable, 1, ScoreMethodRecord::kLayout);
  ScoreMethodRecord method;
  method.METHODNAME = "Elsewhere";
  other.Insert(1, method);
  TeamRecord team;
  team.TEAMNAME = "Bears";
  EXPECT_NO_THROW(mine.Insert(2, team)) << "another table of the file changed: not stale";

  other.OpenTable(kGamesDb, kCompleteTable, 2, GameRecord::kLayout);
  other.MoveFirst(2);
  GameRecord g;
  other.Retrieve(2, g);
  g.HSCORE = 21;
  other.Update(2, g);
  mine.MoveFirst(1);
  mine.Retrieve(1, g);
  g.VSCORE = 3;
  std::string message = ErrorOf([&] { mine.Update(1, g); });
  EXPECT_NE(message.find("another program changed nfl.db1"), std::string::npos) << message;
  mine.Retrieve(1, g);
  EXPECT_EQ(g.HSCORE, 21) << "the table was read again";
  EXPECT_EQ(g.VSCORE, 0);
  g.VSCORE = 3;
  mine.Update(1, g);  // from the fresh copy: allowed
  Sql sql(folder.path() / "nfl.db1");
  EXPECT_EQ(sql.Rows("SELECT HSCORE, VSCORE FROM Complete"), Rows{"21|3"});
}

}  // namespace
}  // namespace tallyhawk::store
