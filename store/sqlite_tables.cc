/*
 * Maps fixed-layout records, described by a Layout of fields with a kind, offset and width, onto
 * the columns of an existing SQLite table. SqlTable matches each layout field to a stored column
 * ignoring case and keeps that column's quoted stored name in columns_, at the same index as the
 * field, so binding and reading walk fields and columns in step. Insert, Update and Delete bind
 * record bytes as statement parameters, and ReadRecord copies a result row back into a record
 * buffer. Statements are prepared on first use and cached per table: one insert, one delete, one
 * delete-all, and one update for each distinct set of changed fields. Store indexes are named
 * "table.index" in SQL, which lets ReadIndexes recover the store's own names by that prefix.
 */
#include "sqlite_tables.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "ignore_case.h"
#include "store/fixed_text.h"

namespace tallyhawk::store {

namespace {

// Every kind maps to a NOT NULL column with a zero or empty default. Int16 and Int32 share
// INTEGER; the narrower range is enforced only when a row is read back, in StoreInt. An unlisted
// kind gets an empty string, so the column gets no type.
const char* ColumnType(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int16:
    case FieldKind::Int32:
      return "INTEGER NOT NULL DEFAULT 0";
    case FieldKind::Float64:
      return "REAL NOT NULL DEFAULT 0";
    case FieldKind::Text:
      return "TEXT NOT NULL DEFAULT ''";
    case FieldKind::Bytes:
      return "BLOB NOT NULL DEFAULT x''";
  }
  return "";
}

std::vector<std::string> ColumnNames(SqliteDb& db, const std::string& table) {
  Statement info(db.handle(), "SELECT name FROM pragma_table_info(?)");
  info.BindText(1, table);
  std::vector<std::string> names;
  while (info.Step())
    names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0)));
  return names;
}

// Narrows a column value to the field's integer type instead of truncating it. For example, 40000
// read for an Int16 field throws SQLITE_MISMATCH naming the row and the field. The memcpy writes
// into the record at the field's offset, which need not be aligned for Int.
template <class Int>
void StoreInt(unsigned char* at, int64_t v, const FieldDef& f, int64_t rowid) {
  if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max())
    throw SqlError(SQLITE_MISMATCH, "row " + std::to_string(rowid) + ": " + f.name + " holds " +
                                        std::to_string(v) + ", outside the field's range");
  Int n = static_cast<Int>(v);
  std::memcpy(at, &n, sizeof n);
}

}  // namespace

// Matches the name ignoring case and returns the spelling stored in the file, so "complete" yields
// "Complete". Only tables are matched, not indexes or views, and nullopt means no such table
// exists.
std::optional<std::string> SqlTable::FindTable(SqliteDb& db, std::string_view name) {
  Statement find(db.handle(),
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
  find.BindText(1, name);
  if (!find.Step()) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(sqlite3_column_text(find.get(), 0)));
}

void SqlTable::CreateTable(SqliteDb& db, std::string_view name, const Layout& layout) {
  // IF NOT EXISTS makes this a no-op on an existing table, whose columns stay as they were even if
  // the layout has since changed.
  std::string sql = "CREATE TABLE IF NOT EXISTS " + QuoteName(name) + " (";
  for (size_t i = 0; i < layout.fields.size(); ++i)
    sql += (i ? ", " : "") + QuoteName(layout.fields[i].name) + " " +
           ColumnType(layout.fields[i].kind);
  sql += ")";
  db.Execute(sql);
}

void SqlTable::DropTable(SqliteDb& db, std::string_view name) {
  db.Execute("DROP TABLE IF EXISTS " + QuoteName(name));  // its indexes go with it
}

// For example, table "Complete" with index "RecordByWeek" gives "Complete.RecordByWeek". This
// keeps the indexes of different tables in one file apart, and ReadIndexes uses the "Complete."
// prefix to find them again.
std::string SqlTable::SqlIndexName(std::string_view table, std::string_view index) {
  return std::string(table) + "." + std::string(index);
}

// After construction, columns_[i] is the quoted stored spelling of layout.fields[i]. Stored
// columns that no field names are ignored, and a field without a column throws SQLITE_SCHEMA.
SqlTable::SqlTable(SqliteDb& db, std::string name, const Layout& layout)
    : db_(db), name_(std::move(name)), layout_(layout) {
  if (layout.fields.size() > 64)  // Update marks changed fields in a 64-bit mask
    throw SqlError(SQLITE_TOOBIG, std::string(layout.name) + " has more than 64 fields");
  std::vector<std::string> stored = ColumnNames(db, name_);
  for (const FieldDef& f : layout.fields) {
    const std::string* match = nullptr;
    for (const std::string& c : stored)
      if (EqualIgnoringCase(c, f.name)) match = &c;
    if (!match)
      throw SqlError(SQLITE_SCHEMA, std::string("the table has no column ") + f.name +
                                        " (field of the " + layout.name + ")");
    columns_.push_back(QuoteName(*match));
  }
}

SqlTable::~SqlTable() = default;

std::vector<SqlIndex> SqlTable::ReadIndexes() {
  std::vector<SqlIndex> out;
  // An empty index name gives just the prefix, e.g. "Complete.".
  std::string prefix = SqlIndexName(name_, "");
  Statement list(db_.handle(), "SELECT name, \"unique\" FROM pragma_index_list(?) ORDER BY name");
  list.BindText(1, name_);
  while (list.Step()) {
    std::string sqlName = reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0));
    // Drops any index whose name does not start with the prefix, ignoring case, or is nothing but
    // the prefix. This leaves out SQLite's automatic sqlite_autoindex_ indexes and any index made
    // outside the store.
    if (sqlName.size() <= prefix.size() ||
        !EqualIgnoringCase(sqlName.substr(0, prefix.size()), prefix))
      continue;
    SqlIndex index{sqlName.substr(prefix.size()), {}, sqlite3_column_int(list.get(), 1) != 0};
    Statement columns(db_.handle(), "SELECT name FROM pragma_index_info(?) ORDER BY seqno");
    columns.BindText(1, sqlName);
    bool usable = true;
    while (columns.Step()) {
      const unsigned char* column = sqlite3_column_text(columns.get(), 0);
      const FieldDef* f = column ? layout_.find(reinterpret_cast<const char*>(column)) : nullptr;
      if (!f) usable = false;  // on a column no field names: not an index the store can use
      index.fields.push_back(f);
    }
    // An index is returned only whole. Its field pointers point into layout_.fields, in the
    // index's column order.
    if (usable && !index.fields.empty()) out.push_back(std::move(index));
  }
  return out;
}

// The bytes a field takes in the record.
static size_t FieldBytes(const FieldDef& f) {
  // Text and Bytes fields span their full declared width, so Update compares their padding bytes
  // too.
  switch (f.kind) {
    case FieldKind::Int16: return sizeof(int16_t);
    case FieldKind::Int32: return sizeof(int32_t);
    case FieldKind::Float64: return sizeof(double);
    case FieldKind::Text:
    case FieldKind::Bytes: return f.width;
  }
  return 0;
}

// Reads the field at its offset with memcpy, since the record bytes need not be aligned for the
// type, then binds it as parameter i. Text is bound with trailing blanks trimmed, so "Bears"
// padded to 17 is stored as "Bears". Bytes is bound as a blob of the full width. Both are bound
// SQLITE_TRANSIENT, so the record may change right after the call.
void SqlTable::BindField(Statement& s, int i, const FieldDef& f, const unsigned char* bytes) {
  const unsigned char* at = bytes + f.offset;
  switch (f.kind) {
    case FieldKind::Int16: {
      int16_t v;
      std::memcpy(&v, at, sizeof v);
      s.BindInt(i, v);
      break;
    }
    case FieldKind::Int32: {
      int32_t v;
      std::memcpy(&v, at, sizeof v);
      s.BindInt(i, v);
      break;
    }
    case FieldKind::Float64: {
      double v;
      std::memcpy(&v, at, sizeof v);
      s.BindDouble(i, v);
      break;
    }
    case FieldKind::Text:
      s.BindText(i, TrimRight(std::string_view(reinterpret_cast<const char*>(at), f.width)));
      break;
    case FieldKind::Bytes:
      s.BindBlob(i, at, f.width);
      break;
  }
}

// Binds parameters 1 to N in field order, which is the column order of the INSERT that Insert
// builds.
void SqlTable::BindRecord(Statement& s, const void* record) {
  const auto* bytes = static_cast<const unsigned char*>(record);
  int i = 1;
  for (const FieldDef& f : layout_.fields) BindField(s, i++, f, bytes);
}

// The statement must select the rowid first and then the columns in field order. out must already
// hold at least the record's size, because fields are written at their offsets without resizing.
void SqlTable::ReadRecord(Statement& s, int64_t rowid, std::vector<unsigned char>& out) {
  sqlite3_stmt* st = s.get();
  int column = 1;  // column 0 is the rowid
  for (const FieldDef& f : layout_.fields) {
    unsigned char* at = out.data() + f.offset;
    int type = sqlite3_column_type(st, column);
    if (f.kind == FieldKind::Text || f.kind == FieldKind::Bytes) {
      const void* data =
          type == SQLITE_BLOB ? sqlite3_column_blob(st, column) : sqlite3_column_text(st, column);
      // Copies at most width bytes, so a longer stored value is cut. The rest is filled with
      // blanks for Text and zeros for Bytes: "Bears" read into a 17-wide text becomes "Bears" plus
      // 12 blanks. A NULL leaves the field all padding.
      size_t n = std::min<size_t>(static_cast<size_t>(sqlite3_column_bytes(st, column)), f.width);
      std::memset(at, f.kind == FieldKind::Text ? ' ' : 0, f.width);
      if (type != SQLITE_NULL && n) std::memcpy(at, data, n);
    } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
      throw SqlError(SQLITE_MISMATCH, "row " + std::to_string(rowid) + ": " + f.name +
                                          " holds a text, not a number");
    } else if (f.kind == FieldKind::Float64) {
      double v = sqlite3_column_double(st, column);
      std::memcpy(at, &v, sizeof v);
    } else {
      int64_t v = sqlite3_column_int64(st, column);
      // An integer field accepts a REAL only if it is whole: 3.0 is stored as 3, while 2.5 throws.
      // A NULL reads as 0.
      if (type == SQLITE_FLOAT && static_cast<double>(v) != sqlite3_column_double(st, column))
        throw SqlError(SQLITE_MISMATCH,
                       "row " + std::to_string(rowid) + ": " + f.name + " holds a fraction");
      if (f.kind == FieldKind::Int16)
        StoreInt<int16_t>(at, v, f, rowid);
      else
        StoreInt<int32_t>(at, v, f, rowid);
    }
    ++column;
  }
}

// sql is used only when the slot is still empty. Callers may therefore pass an empty string once
// the statement exists, and the statement lives as long as the SqlTable.
Statement& SqlTable::Prepared(std::unique_ptr<Statement>& slot, const std::string& sql) {
  if (!slot) slot = std::make_unique<Statement>(db_.handle(), sql);
  return *slot;
}

int64_t SqlTable::Insert(const void* record) {
  std::string sql;
  // The SQL is built only before the first insert, because Prepared ignores it after that.
  if (!insert_) {
    sql = "INSERT INTO " + QuoteName(name_) + " (";
    std::string values;
    for (size_t i = 0; i < columns_.size(); ++i) {
      sql += (i ? ", " : "") + columns_[i];
      values += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + values + ")";
  }
  Statement& s = Prepared(insert_, sql);
  BindRecord(s, record);
  s.Step();
  s.Reset();
  // Returns the rowid of the new row.
  return sqlite3_last_insert_rowid(db_.handle());
}

void SqlTable::Update(int64_t rowid, const void* old, const void* record) {
  // Only the columns that changed are written: a rating update then leaves the
  // index entries of the key columns alone, which is most of the cost of a write.
  const auto* before = static_cast<const unsigned char*>(old);
  const auto* after = static_cast<const unsigned char*>(record);
  // Bit i is set when field i's raw bytes differ, padding included, so at most 64 fields fit; the
  // constructor enforces that limit.
  uint64_t changed = 0;
  for (size_t i = 0; i < layout_.fields.size(); ++i) {
    const FieldDef& f = layout_.fields[i];
    if (std::memcmp(before + f.offset, after + f.offset, FieldBytes(f)) != 0)
      changed |= uint64_t{1} << i;
  }
  // With nothing changed no SQL runs, so this return also skips the check that the row still
  // exists.
  if (changed == 0) return;
  // One UPDATE is cached per distinct mask, found by a linear search. For example, mask 0b101
  // yields "SET <col0> = ?, <col2> = ? WHERE rowid = ?".
  auto slot = std::find_if(updates_.begin(), updates_.end(),
                           [&](const auto& u) { return u.first == changed; });
  if (slot == updates_.end()) {
    std::string sql = "UPDATE " + QuoteName(name_) + " SET ";
    bool first = true;
    // columns_ is indexed like layout_.fields, so the same bit selects both the column and the
    // field.
    for (size_t i = 0; i < columns_.size(); ++i)
      if (changed & (uint64_t{1} << i)) {
        sql += (first ? "" : ", ") + columns_[i] + " = ?";
        first = false;
      }
    sql += " WHERE rowid = ?";
    updates_.emplace_back(changed, std::make_unique<Statement>(db_.handle(), sql));
    slot = updates_.end() - 1;
  }
  Statement& s = *slot->second;
  // Parameters are bound in ascending bit order, the order of the SET list, and the rowid takes
  // the last one.
  int parameter = 1;
  for (size_t i = 0; i < layout_.fields.size(); ++i)
    if (changed & (uint64_t{1} << i)) BindField(s, parameter++, layout_.fields[i], after);
  s.BindInt(parameter, rowid);
  s.Step();
  s.Reset();
  // Zero changed rows means the rowid no longer exists, which is reported as SQLITE_NOTFOUND.
  if (sqlite3_changes(db_.handle()) != 1)
    throw SqlError(SQLITE_NOTFOUND, "row " + std::to_string(rowid) + " is no longer in the file");
}

void SqlTable::Delete(int64_t rowid) {
  // Deleting a rowid that is not in the table raises no error here.
  Statement& s = Prepared(delete_, "DELETE FROM " + QuoteName(name_) + " WHERE rowid = ?");
  s.BindInt(1, rowid);
  s.Step();
  s.Reset();
}

void SqlTable::DeleteAll() {
  Statement& s = Prepared(deleteAll_, "DELETE FROM " + QuoteName(name_));
  s.Step();
  s.Reset();
}

// Each pointer in fields must point into layout_.fields, since the column is found by pointer
// subtraction. Because of IF NOT EXISTS, an index already in the file under this name is kept as
// it is, even if it covers other columns.
void SqlTable::CreateIndex(std::string_view index, const std::vector<const FieldDef*>& fields,
                           bool unique) {
  std::string sql = std::string(unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                    "IF NOT EXISTS " + QuoteName(SqlIndexName(name_, index)) + " ON " +
                    QuoteName(name_) + " (";
  for (size_t i = 0; i < fields.size(); ++i) {
    // A pointer to the third field of the layout gives column 2.
    size_t column = static_cast<size_t>(fields[i] - layout_.fields.data());
    sql += (i ? ", " : "") + columns_[column];
  }
  db_.Execute(sql + ")");
}

}  // namespace tallyhawk::store
