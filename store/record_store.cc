// The record store: cursors over in-memory tables, every change written through to
// SQLite first (see sqlite_tables.h for the file format, mem_table.h for memory).
#include "store/record_store.h"

#include <array>
#include <cstring>
#include <map>

#include "store/ignore_case.h"
#include "store/mem_table.h"
#include "store/shared_files.h"
#include "store/sqlite_tables.h"
#include "store/tables.h"

namespace tallyhawk::store {

namespace {

std::string ErrorText(const std::string& db, const std::string& table, const std::string& op,
                      const std::string& detail) {
  std::string where;
  if (!db.empty()) where += db + ", ";
  if (!table.empty()) where += "table " + table + ", ";
  return where + op + ": " + detail;
}

// What the user should read for an SQLite failure.
std::string Explain(const SqlError& e, const std::string& db, const std::filesystem::path& path) {
  switch (e.code()) {
    case SQLITE_NOTADB:
      return path.string() + " is not a Tallyhawk database; create a data folder with: tallyhawk init DIR";
    case SQLITE_CORRUPT:
      return path.string() + " is damaged (" + e.what() + "); restore it from a copy, or rebuild it with: tallyhawk init DIR";
    case SQLITE_CANTOPEN:
      return "cannot open " + path.string() + " (" + e.what() + "); check that the data folder exists and is writable";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return db + " is in use by another program (" + e.what() + "); close it and try again";
    case SQLITE_FULL: return "the disk is full (" + std::string(e.what()) + ")";
    case SQLITE_READONLY: return path.string() + " cannot be written (" + e.what() + ")";
    default: return e.what();
  }
}

// The spelling the program's schema gives a table name, whatever case it was asked in.
std::string CanonicalTableName(std::string_view table) {
  for (const TableDef& t : Schema())
    if (EqualIgnoringCase(t.table, table)) return t.table;
  return std::string(table);
}

}  // namespace

StoreError::StoreError(std::string dbFile, std::string table, std::string operation, std::string detail)
    : std::runtime_error(ErrorText(dbFile, table, operation, detail)),
      dbFile_(std::move(dbFile)),
      table_(std::move(table)),
      operation_(std::move(operation)) {}

// One table open on one or more file numbers: its SQL binding and its rows in memory.
struct SharedTable {
  std::string key;        // "<db>/<table>" in lower case
  std::string dbName;     // as the program names it, for messages
  std::string tableName;  // as stored
  SqliteDb* db;
  SqlTable sql;
  MemTable mem;
  int users = 0;

  SharedTable(std::string key, std::string dbName, SqliteDb& db, const std::string& table, const Layout& layout)
      : key(std::move(key)), dbName(std::move(dbName)), tableName(table), db(&db), sql(db, table, layout),
        mem(layout) {}
};

// Where a cursor stands. One state, from which AtEnd and AtBeginning are derived.
enum class Position {
  AtBeginning,  // before the first record
  OnRecord,     // on rows[pos] of its index
  AtEnd,        // past the last record
};

struct Cursor {
  SharedTable* table = nullptr;  // nullptr: the file number is free
  MemIndex* index = nullptr;
  Position position = Position::AtBeginning;
  size_t pos = 0;
  Row* row = nullptr;        // the current row when OnRecord
  uint64_t seenVersion = 0;  // the table's version when pos was last right
};

struct RecordStore::Impl {
  std::filesystem::path dataDir;
  Durability durability = Durability::Full;
  std::map<std::string, std::unique_ptr<SqliteDb>> dbs;  // by lower-case file name
  std::map<std::string, std::unique_ptr<SharedTable>> tables;
  std::array<Cursor, kMaxFileNumber + 1> cursors;  // [1..7]

  [[noreturn]] static void Fail(const Cursor& c, const char* op, const std::string& detail) {
    throw StoreError(c.table ? c.table->dbName : "", c.table ? c.table->tableName : "", op, detail);
  }

  static void CheckNumber(int fileNumber, const char* op, const std::string& db = "", const std::string& table = "") {
    if (fileNumber < kMinFileNumber || fileNumber > kMaxFileNumber)
      throw StoreError(db, table, op, "file number " + std::to_string(fileNumber) + " is outside 1 to 7");
  }

  // The open cursor of a file number, standing at its right place.
  Cursor& Use(int fileNumber, const char* op) {
    CheckNumber(fileNumber, op);
    Cursor& c = cursors[static_cast<size_t>(fileNumber)];
    if (!c.table) [[unlikely]]
      throw StoreError("", "", op, "no table is open on file number " + std::to_string(fileNumber));
    if (c.seenVersion != c.table->mem.version()) [[unlikely]]
      Refind(c);
    return c;
  }

  // Another file number on the same table changed it: find the current row again (or,
  // when it was deleted, the row that followed it).
  static void Refind(Cursor& c) {
    if (c.position == Position::OnRecord) Place(c, c.index->PlaceOf(c.row));
    c.seenVersion = c.table->mem.version();
  }

  // Makes rows[pos] of the cursor's index current, or AtEnd past the last.
  static void Place(Cursor& c, size_t pos) {
    const auto& rows = c.index->rows;
    if (pos < rows.size()) {
      c.position = Position::OnRecord;
      c.pos = pos;
      c.row = rows[pos];
    } else {
      c.position = Position::AtEnd;
      c.row = nullptr;
    }
    c.seenVersion = c.table->mem.version();
  }

  static Row* Current(Cursor& c, const char* op) {
    if (c.position != Position::OnRecord) Fail(c, op, "there is no current record");
    return c.row;
  }

  static void CheckLayout(const Cursor& c, const Layout& layout, const char* op) {
    if (&layout != &c.table->mem.layout())
      Fail(c, op, std::string("the table was opened with the ") + c.table->mem.layout().name + ", not the " +
                      layout.name);
  }

  SqliteDb& Database(const std::string& dbFile) {
    std::string key = LowerCase(dbFile);
    auto it = dbs.find(key);
    if (it != dbs.end()) return *it->second;
    auto db = std::make_unique<SqliteDb>(FindFileIgnoringCase(dataDir, dbFile), durability);
    return *dbs.emplace(key, std::move(db)).first->second;
  }

  std::filesystem::path PathOf(const std::string& dbFile) const { return FindFileIgnoringCase(dataDir, dbFile); }

  // Runs a step that touches SQLite, turning its failures into StoreErrors.
  template <class F>
  decltype(auto) Guard(const std::string& db, const std::string& table, const char* op, F&& step) {
    try {
      return step();
    } catch (const SqlError& e) {
      throw StoreError(db, table, op, Explain(e, db, PathOf(db)));
    }
  }

  SharedTable& Share(const std::string& dbFile, const std::string& table, const Layout& layout) {
    std::string key = LowerCase(dbFile) + "/" + LowerCase(table);
    if (auto it = tables.find(key); it != tables.end()) {
      if (&it->second->mem.layout() != &layout)
        throw StoreError(dbFile, table, "OpenTable",
                         std::string("the table is open with the ") + it->second->mem.layout().name +
                             " on another file number, not the " + layout.name);
      return *it->second;
    }
    return Guard(dbFile, table, "OpenTable", [&]() -> SharedTable& {
      SqliteDb& db = Database(dbFile);
      std::optional<std::string> stored = SqlTable::FindTable(db, table);
      if (!stored) {
        db.Write([&] { SqlTable::CreateTable(db, table, layout); });
        stored = table;
      }
      auto shared = std::make_unique<SharedTable>(key, dbFile, db, *stored, layout);
      shared->sql.ReadRows([&](int64_t rowid, const unsigned char* record) { shared->mem.Load(rowid, record); });
      for (SqlIndex& index : shared->sql.ReadIndexes())
        shared->mem.AddIndex(std::move(index.name), std::move(index.fields), index.unique);
      return *tables.emplace(key, std::move(shared)).first->second;
    });
  }

  void Release(Cursor& c) {
    if (c.table && --c.table->users == 0) tables.erase(c.table->key);
    c = Cursor{};
  }

  // A seek: checks the key against the current index, then places the cursor.
  template <class Find>
  void Seek(int fileNumber, Key key, const char* op, Find find) {
    Cursor& c = Use(fileNumber, op);
    const MemIndex& index = *c.index;
    if (index.fields.empty()) Fail(c, op, "no index is current (choose one with SetIndex first)");
    if (key.size() == 0 || key.size() > index.fields.size())
      Fail(c, op, "index " + index.name + " takes 1 to " + std::to_string(index.fields.size()) + " key values, not " +
                      std::to_string(key.size()));
    size_t i = 0;
    for (const KeyValue& v : key) {
      bool textField = index.fields[i]->kind == FieldKind::Text || index.fields[i]->kind == FieldKind::Bytes;
      if (textField != (v.kind == KeyValue::Kind::Text))
        Fail(c, op, "key value " + std::to_string(i + 1) + " is a " + (textField ? "number" : "text") + " but field " +
                        index.fields[i]->name + " is a " + (textField ? "text" : "number"));
      ++i;
    }
    find(c, index, key.begin(), key.size());
  }
};

RecordStore::RecordStore(std::filesystem::path dataDir) : impl_(std::make_unique<Impl>()) {
  impl_->dataDir = std::move(dataDir);
}

RecordStore::~RecordStore() { CloseAll(); }

void RecordStore::OpenTable(std::string_view dbFile, std::string_view table, int fileNumber, const Layout& layout) {
  std::string db(dbFile), name = CanonicalTableName(table);
  Impl::CheckNumber(fileNumber, "OpenTable", db, name);
  Cursor& c = impl_->cursors[static_cast<size_t>(fileNumber)];
  if (c.table)
    throw StoreError(db, name, "OpenTable",
                     "file number " + std::to_string(fileNumber) + " is already open on table " + c.table->tableName +
                         " of " + c.table->dbName + " (close it first)");
  SharedTable& shared = impl_->Share(db, name, layout);
  ++shared.users;
  c.table = &shared;
  c.index = &shared.mem.insertionOrder();
  Impl::Place(c, 0);
}

void RecordStore::CloseTable(int fileNumber) {
  if (fileNumber < kMinFileNumber || fileNumber > kMaxFileNumber) return;
  impl_->Release(impl_->cursors[static_cast<size_t>(fileNumber)]);
}

bool RecordStore::IsOpen(int fileNumber) const {
  return fileNumber >= kMinFileNumber && fileNumber <= kMaxFileNumber &&
         impl_->cursors[static_cast<size_t>(fileNumber)].table != nullptr;
}

void RecordStore::SetIndex(int fileNumber, std::string_view indexName) {
  Cursor& c = impl_->Use(fileNumber, "SetIndex");
  MemIndex* index = c.table->mem.FindIndex(indexName);
  if (!index) {
    std::string known;
    for (const auto& i : c.table->mem.indexes())
      if (!i->name.empty()) known += (known.empty() ? "" : ", ") + i->name;
    Impl::Fail(c, "SetIndex",
               "there is no index " + std::string(indexName) + " (the table has " +
                   (known.empty() ? std::string("none") : known) + ")");
  }
  c.index = index;
  Impl::Place(c, 0);
}

void RecordStore::SeekEqual(int fileNumber, Key key) {
  impl_->Seek(fileNumber, key, "SeekEqual", [](Cursor& c, const MemIndex& index, const KeyValue* v, size_t n) {
    size_t pos = index.FirstAtLeast(v, n);
    bool found = pos < index.rows.size() && index.order.CompareToKey(index.rows[pos]->data(), v, n) == 0;
    Impl::Place(c, found ? pos : index.rows.size());
  });
}

void RecordStore::SeekAtLeast(int fileNumber, Key key) {
  impl_->Seek(fileNumber, key, "SeekAtLeast", [](Cursor& c, const MemIndex& index, const KeyValue* v, size_t n) {
    Impl::Place(c, index.FirstAtLeast(v, n));
  });
}

void RecordStore::SeekAfter(int fileNumber, Key key) {
  impl_->Seek(fileNumber, key, "SeekAfter", [](Cursor& c, const MemIndex& index, const KeyValue* v, size_t n) {
    Impl::Place(c, index.FirstAfter(v, n));
  });
}

void RecordStore::MoveFirst(int fileNumber) { Impl::Place(impl_->Use(fileNumber, "MoveFirst"), 0); }

void RecordStore::MoveLast(int fileNumber) {
  Cursor& c = impl_->Use(fileNumber, "MoveLast");
  size_t n = c.index->rows.size();
  if (n == 0) {
    Impl::Place(c, 0);  // empty: AtEnd and AtBeginning both hold
    return;
  }
  Impl::Place(c, n - 1);
}

void RecordStore::MoveNext(int fileNumber) {
  Cursor& c = impl_->Use(fileNumber, "MoveNext");
  switch (c.position) {
    case Position::AtBeginning: Impl::Place(c, 0); break;
    case Position::OnRecord: Impl::Place(c, c.pos + 1); break;
    case Position::AtEnd: break;
  }
}

void RecordStore::MovePrevious(int fileNumber) {
  Cursor& c = impl_->Use(fileNumber, "MovePrevious");
  size_t n = c.index->rows.size();
  size_t from = c.position == Position::OnRecord ? c.pos : (c.position == Position::AtEnd ? n : 0);
  if (from == 0) {
    c.position = Position::AtBeginning;
    c.row = nullptr;
    return;
  }
  Impl::Place(c, from - 1);
}

int RecordStore::AtEnd(int fileNumber) const {
  Cursor& c = impl_->Use(fileNumber, "AtEnd");
  bool atEnd = c.position == Position::AtEnd || (c.position != Position::OnRecord && c.index->rows.empty());
  return atEnd ? -1 : 0;
}

int RecordStore::AtBeginning(int fileNumber) const {
  Cursor& c = impl_->Use(fileNumber, "AtBeginning");
  bool atBeginning =
      c.position == Position::AtBeginning || (c.position != Position::OnRecord && c.index->rows.empty());
  return atBeginning ? -1 : 0;
}

void RecordStore::retrieve(int fileNumber, const Layout& layout, void* out) {
  Cursor& c = impl_->Use(fileNumber, "Retrieve");
  Impl::CheckLayout(c, layout, "Retrieve");
  std::memcpy(out, Impl::Current(c, "Retrieve")->data(), layout.size);
}

void RecordStore::insert(int fileNumber, const Layout& layout, const void* in) {
  Cursor& c = impl_->Use(fileNumber, "Insert");
  Impl::CheckLayout(c, layout, "Insert");
  SharedTable& t = *c.table;
  int64_t rowid = 0;
  impl_->Guard(t.dbName, t.tableName, "Insert", [&] { t.db->Write([&] { rowid = t.sql.Insert(in); }); });
  Row* row = t.mem.Add(rowid, in);
  Impl::Place(c, c.index->PlaceOf(row));
}

void RecordStore::update(int fileNumber, const Layout& layout, const void* in) {
  Cursor& c = impl_->Use(fileNumber, "Update");
  Impl::CheckLayout(c, layout, "Update");
  Row* row = Impl::Current(c, "Update");
  SharedTable& t = *c.table;
  impl_->Guard(t.dbName, t.tableName, "Update", [&] { t.db->Write([&] { t.sql.Update(row->rowid, in); }); });
  t.mem.Replace(row, in);
  Impl::Place(c, c.index->PlaceOf(row));
}

void RecordStore::Delete(int fileNumber) {
  Cursor& c = impl_->Use(fileNumber, "Delete");
  Row* row = Impl::Current(c, "Delete");
  SharedTable& t = *c.table;
  impl_->Guard(t.dbName, t.tableName, "Delete", [&] { t.db->Write([&] { t.sql.Delete(row->rowid); }); });
  t.mem.Remove(row);
  Impl::Place(c, c.index->PlaceOf(row));  // the row that followed it
}

void RecordStore::CreateIndex(int fileNumber, std::string_view indexName, bool unique,
                              std::span<const std::string_view> fieldNames) {
  Cursor& c = impl_->Use(fileNumber, "CreateIndex");
  SharedTable& t = *c.table;
  if (indexName.empty()) Impl::Fail(c, "CreateIndex", "an index needs a name");
  if (fieldNames.size() == 0) Impl::Fail(c, "CreateIndex", "index " + std::string(indexName) + " needs key fields");
  std::vector<const FieldDef*> fields;
  for (std::string_view name : fieldNames) {
    const FieldDef* f = t.mem.layout().find(name);
    if (!f) Impl::Fail(c, "CreateIndex", "the " + std::string(t.mem.layout().name) + " has no field " + std::string(name));
    fields.push_back(f);
  }
  if (MemIndex* existing = t.mem.FindIndex(indexName)) {
    if (existing->fields != fields)
      Impl::Fail(c, "CreateIndex", "index " + existing->name + " exists already on other fields");
    return;  // the same index is there: keep it
  }
  impl_->Guard(t.dbName, t.tableName, "CreateIndex",
               [&] { t.db->Write([&] { t.sql.CreateIndex(indexName, fields, unique); }); });
  t.mem.AddIndex(std::string(indexName), std::move(fields), unique);
}

void RecordStore::DeleteTable(std::string_view dbFile, std::string_view table) {
  std::string db(dbFile), name = CanonicalTableName(table);
  for (int n = kMinFileNumber; n <= kMaxFileNumber; ++n) {
    const Cursor& c = impl_->cursors[static_cast<size_t>(n)];
    if (c.table && EqualIgnoringCase(c.table->dbName, db) && EqualIgnoringCase(c.table->tableName, name))
      throw StoreError(db, name, "DeleteTable",
                       "the table is open on file number " + std::to_string(n) + " (close it first)");
  }
  std::error_code ec;
  if (!impl_->dbs.count(LowerCase(db)) && !std::filesystem::exists(impl_->PathOf(db), ec)) return;  // nothing to drop
  impl_->Guard(db, name, "DeleteTable", [&] {
    SqliteDb& sqlite = impl_->Database(db);
    sqlite.Write([&] { SqlTable::DropTable(sqlite, name); });
  });
}

void RecordStore::SetDurability(Durability d) {
  impl_->durability = d;
  for (auto& [name, db] : impl_->dbs) impl_->Guard(name, "", "SetDurability", [&] { db->SetDurability(d); });
}

void RecordStore::Sync() {
  for (auto& [name, db] : impl_->dbs) impl_->Guard(name, "", "Sync", [&] { db->Sync(); });
}

void RecordStore::CloseAll() {
  for (Cursor& c : impl_->cursors) c = Cursor{};
  impl_->tables.clear();  // statements go before their connections
  impl_->dbs.clear();
}

size_t RecordStore::RecordCount(int fileNumber) const { return impl_->Use(fileNumber, "RecordCount").table->mem.size(); }

}  // namespace tallyhawk::store
