/*
 * Builds database files from the schema list and checks existing files against it.
 * CreateDatabaseFile goes through RecordStore: it borrows one free file number, opens each of the
 * file's tables on it (the store creates missing ones), adds the indexes and closes the table
 * again. SchemaGaps skips the store and reads the SQLite catalogue directly, read-only, comparing
 * its names with the schema.
 */
#include "store/schema.h"

#include <sqlite3.h>

#include <set>

#include "ignore_case.h"
#include "store/shared_files.h"
#include "store/tables.h"

namespace tallyhawk::store {

void CreateDatabaseFile(RecordStore& store, std::string_view dbFile) {
  // Searching down from the highest number, so 7 is used whenever it is free.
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

std::vector<std::string> SchemaGaps(const std::filesystem::path& dir, std::string_view dbFile) {
  std::vector<std::string> gaps;
  sqlite3* db = nullptr;
  const std::filesystem::path path = FindFileIgnoringCase(dir, dbFile);
  // A failed open still hands back a handle that sqlite3_close must release.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return gaps;
  }
  // Names are lower-cased on both sides so that the comparison ignores case, as the store does.
  std::set<std::string> tables, indexes;  // lower case
  sqlite3_stmt* st = nullptr;
  bool readable =
      sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_master", -1, &st, nullptr) == SQLITE_OK;
  int rc = SQLITE_DONE;
  while (readable && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const std::string name = LowerCase(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    (type == "table" ? tables : indexes).insert(name);
  }
  // A step that ends in anything but SQLITE_DONE, such as a damaged page, counts as unreadable
  // too.
  readable = readable && rc == SQLITE_DONE;
  sqlite3_finalize(st);
  sqlite3_close(db);
  if (!readable) return gaps;  // the store will say why
  const std::string name(dbFile);
  for (const TableDef& t : Schema()) {
    if (!EqualIgnoringCase(t.db, dbFile)) continue;
    if (!tables.count(LowerCase(t.table))) {
      gaps.push_back(name + " has no table " + t.table);
      continue;
    }
    for (const IndexDef& index : t.indexes)
      if (!indexes.count(LowerCase(t.table + "." + std::string(index.name))))
        gaps.push_back(name + ": table " + t.table + " has no index " + std::string(index.name));
  }
  return gaps;
}

}  // namespace tallyhawk::store
