// TableGuard: a table opened for one operation and closed however the operation
// ends (a return, or an error thrown through it).
#pragma once

#include <string_view>

#include "store/record_store.h"

namespace tallyhawk::store {

class TableGuard {
 public:
  // Closes `fileNumber` if it is open, then opens `table` of `dbFile` on it.
  TableGuard(RecordStore& store, int fileNumber, std::string_view dbFile, std::string_view table,
             const Layout& layout)
      : store_(store), fileNumber_(fileNumber) {
    store_.CloseTable(fileNumber_);
    store_.OpenTable(dbFile, table, fileNumber_, layout);
  }
  ~TableGuard() { store_.CloseTable(fileNumber_); }
  TableGuard(const TableGuard&) = delete;
  TableGuard& operator=(const TableGuard&) = delete;

  int fileNumber() const { return fileNumber_; }

 private:
  RecordStore& store_;
  int fileNumber_;
};

}  // namespace tallyhawk::store
