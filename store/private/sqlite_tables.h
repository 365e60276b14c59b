// SqlTable: how the store's tables are kept in SQLite (internal to store/; nothing
// outside store/ includes this header).
//
// File      One SQLite database per database file name ("nfl.db1", "nfl.db2",
//           "nfl.db3") in the data folder; an existing file whose name differs only in
//           case is used. WAL journal, 5 s busy timeout, synchronous FULL (NORMAL
//           under Durability::Normal).
// Table     One SQL table per table, named as the program names it: "Complete",
//           "Initialrating", "ScoreDesign", "PowerDesign", "Group", "WEEK1" ...
//           "WEEK21", "TempSort". An existing table is found without regard to case.
//           Names are always quoted ("Group" is an SQL keyword) and come only from
//           the program's own constants.
// Row       The rowid is the insertion order: an insert gets a rowid above every
//           existing one, an update keeps it. Rows are read in rowid order.
// Column    One per field, named as the field (any case matches an existing
//           column); an array field has one column per element, METHODTYPE0 ...
//           METHODTYPE10 and METHODUSED0 ... METHODUSED10. Columns of an existing table
//           that no field names are left alone (inserts give them their default).
//             Int16, Int32  INTEGER NOT NULL DEFAULT 0. A stored value outside the
//                           field's range, or a text, is an error when the table is
//                           loaded (never silently changed).
//             Float64       REAL NOT NULL DEFAULT 0.
//             Text n        TEXT NOT NULL DEFAULT ''. Stored without its trailing
//                           blanks, so the sqlite3 shell shows and matches 'Dallas';
//                           padded with blanks to n characters when loaded, which
//                           gives back the record's bytes exactly. A longer stored
//                           text (written by another tool) is cut to n.
//             Bytes n       BLOB NOT NULL DEFAULT x'': all n bytes (WIN). A shorter
//                           stored blob is filled up with zero bytes.
//           NULL reads as 0, blanks or zero bytes.
// Index     One SQLite index per named index, named "<table>.<index>" because SQLite
//           index names are global in a file and WEEK1 ... WEEK21 share theirs:
//           "Complete.RecordByWeek", "WEEK7.GroupByPercentageAndNumber". Its
//           columns are the key fields in order; UNIQUE only when created unique. An
//           SQLite index named otherwise is not the store's and is ignored. The store
//           orders rows in memory (blank-padded texts, numbers by value, ties by rowid);
//           the SQL indexes serve other tools and keep the schema whole.
// Writes    Bound parameters only; the record store runs each Insert, Update and
//           Delete in its own BEGIN IMMEDIATE ... COMMIT.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sqlite_db.h"
#include "store/layout.h"

namespace tallyhawk::store {

// A named index as found in the file.
struct SqlIndex {
  std::string name;  // the store's name: the part after "<table>."
  std::vector<const FieldDef*> fields;
  bool unique = false;
};

class SqlTable {
 public:
  // The table's name as stored when it exists (found without regard to case).
  static std::optional<std::string> FindTable(SqliteDb& db, std::string_view name);
  static void CreateTable(SqliteDb& db, std::string_view name, const Layout& layout);
  static void DropTable(SqliteDb& db, std::string_view name);
  static std::string SqlIndexName(std::string_view table, std::string_view index);

  // Binds an existing table to a layout: every field must have its column, else
  // SqlError naming the missing column.
  SqlTable(SqliteDb& db, std::string name, const Layout& layout);
  ~SqlTable();

  // Calls load(rowid, record bytes) for each row in rowid order.
  template <class F>
  void ReadRows(F&& load);
  std::vector<SqlIndex> ReadIndexes();

  int64_t Insert(const void* record);
  // Writes the fields of `record` that differ from `old` (the row as stored).
  void Update(int64_t rowid, const void* old, const void* record);
  void Delete(int64_t rowid);
  void DeleteAll();
  void CreateIndex(std::string_view index, const std::vector<const FieldDef*>& fields, bool unique);

 private:
  void BindRecord(Statement& s, const void* record);
  static void BindField(Statement& s, int parameter, const FieldDef& f, const unsigned char* bytes);
  void ReadRecord(Statement& s, int64_t rowid, std::vector<unsigned char>& out);
  Statement& Prepared(std::unique_ptr<Statement>& slot, const std::string& sql);

  SqliteDb& db_;
  std::string name_;
  const Layout& layout_;
  std::vector<std::string> columns_;  // quoted column name of each field, as stored
  std::unique_ptr<Statement> insert_, delete_, deleteAll_;
  // One UPDATE per set of changed columns (a bit per field), prepared when first used.
  std::vector<std::pair<uint64_t, std::unique_ptr<Statement>>> updates_;
};

template <class F>
void SqlTable::ReadRows(F&& load) {
  std::string sql = "SELECT rowid";
  for (const std::string& c : columns_) sql += ", " + c;
  sql += " FROM " + QuoteName(name_) + " ORDER BY rowid";
  Statement select(db_.handle(), sql);
  std::vector<unsigned char> record(layout_.size);
  while (select.Step()) {
    int64_t rowid = sqlite3_column_int64(select.get(), 0);
    ReadRecord(select, rowid, record);
    load(rowid, record.data());
  }
}

}  // namespace tallyhawk::store
