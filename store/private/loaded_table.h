// LoadedTable: one table open on one or more file numbers (internal to store/): its
// SQL binding and its rows in memory. File numbers open on the same table share it,
// so each sees the others' changes. A table closed on every file number stays loaded:
// opening it again costs nothing while no other connection has changed the file.
#pragma once

#include <string>

#include "mem_table.h"
#include "sqlite_tables.h"

namespace tallyhawk::store {

struct LoadedTable {
  std::string key;        // "<db>/<table>" in lower case
  std::string dbName;     // as the program names it, for messages
  std::string tableName;  // as stored
  SqliteDb* db;
  SqlTable sql;
  MemTable mem;
  int users = 0;  // file numbers open on it; 0: closed, kept loaded for a reopening
  int64_t dataVersion = 0;  // the file's data version when loaded (see SqliteDb)

  LoadedTable(std::string key, std::string dbName, SqliteDb& db, const std::string& table,
              const Layout& layout)
      : key(std::move(key)),
        dbName(std::move(dbName)),
        tableName(table),
        db(&db),
        sql(db, table, layout),
        mem(layout) {}
};

}  // namespace tallyhawk::store
