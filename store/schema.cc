#include "store/schema.h"

#include "ignore_case.h"
#include "store/tables.h"

namespace tallyhawk::store {

void CreateDatabaseFile(RecordStore& store, std::string_view dbFile) {
  int free = kMaxFileNumber;
  while (free >= kMinFileNumber && store.IsOpen(free)) --free;
  if (free < kMinFileNumber)
    throw StoreError(std::string(dbFile), "", "CreateDatabaseFile",
                     "every file number is open; close one first");
  for (const TableDef& t : Schema()) {
    if (!EqualIgnoringCase(t.db, dbFile)) continue;
    store.OpenTable(dbFile, t.table, free, *t.layout);
    try {
      for (const IndexDef& index : t.indexes)
        store.CreateIndex(free, index.name, index.unique, index.fields);
    } catch (...) {
      store.CloseTable(free);
      throw;
    }
    store.CloseTable(free);
  }
}

}  // namespace tallyhawk::store
