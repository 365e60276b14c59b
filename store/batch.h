// Batch: the writes of one operation to one database file as one transaction (see
// RecordStore::BeginBatch), for operations that must be all or nothing. Commit()
// stores them together; a Batch that ends without Commit() (an error thrown through
// it) undoes them, in the file and in memory.
#pragma once

#include <string>
#include <string_view>

#include "store/record_store.h"

namespace tallyhawk::store {

class Batch {
 public:
  Batch(RecordStore& store, std::string_view dbFile) : store_(store), dbFile_(dbFile) {
    store_.BeginBatch(dbFile_);
  }
  ~Batch() {
    if (!committed_) store_.RollbackBatch(dbFile_);
  }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  // Writes the batch to the disk uncommitted (RecordStore::FlushBatch); throws
  // StoreError, the writes undone, when that fails.
  void Flush() { store_.FlushBatch(dbFile_); }
  // Throws StoreError when the commit fails; the writes are undone then.
  void Commit() {
    committed_ = true;  // a failed commit has undone the batch already
    store_.CommitBatch(dbFile_);
  }

 private:
  RecordStore& store_;
  std::string dbFile_;
  bool committed_ = false;
};

}  // namespace tallyhawk::store
