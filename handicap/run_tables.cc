/*
 * Opens the tables a run needs and keeps its temporary sort table. OpenWithIndex opens a table and
 * selects an index; when the index is missing, it closes the table, deletes it if it is empty, and
 * raises a RunFailure. RebuildTempSort recreates the sort table from scratch with an index on Z
 * then Difference. EmptyTempSort removes its records but leaves the table open.
 */
#include <string>

#include "run_context.h"
#include "run_failure.h"

namespace tallyhawk::handicap {

void OpenWithIndex(RunContext& run, std::string_view db, std::string_view table, int fileNumber,
                   const store::Layout& layout, std::string_view index) {
  run.store.OpenTable(db, table, fileNumber, layout);
  try {
    run.store.SetIndex(fileNumber, index);
  } catch (const store::StoreError&) {
    // OpenTable creates a missing table empty; take such a table away again.
    const bool empty = run.store.RecordCount(fileNumber) == 0;
    run.store.CloseTable(fileNumber);
    // Only an empty table is deleted, so a table that holds records but lacks the index stays on
    // disk.
    if (empty) run.store.DeleteTable(db, table);
    throw RunFailure(std::string(db) + " has no table " + std::string(table) + " with the index " +
                     std::string(index) +
                     ": the data folder is incomplete. Make a complete one with `tallyhawk init` "
                     "(and `tallyhawk import`), or restore this one from a backup.");
  }
}

void RebuildTempSort(RunContext& run) {
  const std::string_view db = run.policy.methodDb;
  run.store.CloseTable(kTempSortFile);
  run.store.DeleteTable(db, store::kTempSortTable);
  // The table is deleted and reopened, so the rebuilt sort table starts with no records, and the
  // index on Z then Difference is then created and made current.
  run.store.OpenTable(db, store::kTempSortTable, kTempSortFile, store::TempSortRecord::kLayout);
  run.store.CreateIndex(kTempSortFile, store::kSortByZandDifference, false, {"Z", "Difference"});
  run.store.SetIndex(kTempSortFile, store::kSortByZandDifference);
}

void EmptyTempSort(RunContext& run) {
  run.store.DeleteAll(kTempSortFile);
}

}  // namespace tallyhawk::handicap
