// The record store: cursors over in-memory tables, every change written through to
// SQLite first (see sqlite_tables.h for the file format, mem_table.h for memory).
#include "store/record_store.h"

#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <map>

#include "cursor.h"
#include "ignore_case.h"
#include "store/shared_files.h"
#include "store/tables.h"

namespace tallyhawk::store {

namespace {

// Builds "<db>, table <table>, <op>: <detail>", leaving out an empty db or table part; for example
// "nfl.db1", "WEEK7", "Insert" and "the disk is full" give "nfl.db1, table WEEK7, Insert: the disk
// is full".
std::string ErrorText(const std::string& db, const std::string& table, const std::string& op,
                      const std::string& detail) {
  std::string where;
  if (!db.empty()) where += db + ", ";
  if (!table.empty()) where += "table " + table + ", ";
  return where + op + ": " + detail;
}

// The step of an I/O error, from SQLite's extended code.
std::string IoStep(int extendedCode) {
  // Only the extended codes listed here name a step; every other I/O error reads "on <path>", so
  // the sentence Explain builds reads correctly either way.
  switch (extendedCode) {
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
      return "while reading ";
    case SQLITE_IOERR_WRITE:
      return "while writing ";
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC:
      return "while syncing ";
    case SQLITE_IOERR_TRUNCATE:
      return "while truncating ";
    default:
      return "on ";
  }
}

// A table in memory that no longer matches the file: another program changed it.
struct StaleCopy {};

// What the user should read for an SQLite failure.
std::string Explain(const SqlError& e, const std::string& db, const std::filesystem::path& path) {
  // Switches on the primary code that SqlError keeps, so every extended variant of SQLITE_IOERR
  // lands in one case and the extended code only words the step; a code not listed passes SQLite's
  // own message through.
  switch (e.code()) {
    case SQLITE_NOTADB:
      return path.string() + " is not a Tallyhawk database";
    case SQLITE_CORRUPT:
      return path.string() + " is damaged (" + e.what() + "); restore it from a copy";
    case SQLITE_CANTOPEN:
      return "cannot open " + path.string() + " (" + e.what() +
             "); check that the data folder exists and is writable";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return db + " is in use by another program (" + e.what() + "); close it and try again";
    case SQLITE_FULL:
      return "the disk is full (" + std::string(e.what()) + "); free some space and try again";
    case SQLITE_IOERR:
      return "the disk reported an I/O error " + IoStep(e.extendedCode()) + path.string() + " (" +
             e.what() + ", code " + std::to_string(e.extendedCode()) + ")";
    case SQLITE_READONLY:
      return path.string() + " cannot be written (" + e.what() +
             "); check that the data folder and its files are writable";
    default:
      return e.what();
  }
}

// The spelling the program's schema gives a table name, whatever case it was asked in.
std::string CanonicalTableName(std::string_view table) {
  // A case-insensitive linear search of the schema; a table the schema does not know keeps the
  // caller's spelling and can still be opened.
  for (const TableDef& t : Schema())
    if (EqualIgnoringCase(t.table, table)) return t.table;
  return std::string(table);
}

// Only a file that is not a database and a damaged file get their own cause, so a caller can tell
// them from every other failure.
StoreError::Cause CauseOf(const SqlError& e) {
  if (e.code() == SQLITE_NOTADB) return StoreError::Cause::NotADatabase;
  if (e.code() == SQLITE_CORRUPT) return StoreError::Cause::Damaged;
  return StoreError::Cause::Other;
}

}  // namespace

// The base is initialized first, so ErrorText reads dbFile, table and operation before they are
// moved into the members; `detail` is kept only inside the message.
StoreError::StoreError(std::string dbFile, std::string table, std::string operation,
                       std::string detail, Cause cause)
    : std::runtime_error(ErrorText(dbFile, table, operation, detail)),
      dbFile_(std::move(dbFile)),
      table_(std::move(table)),
      operation_(std::move(operation)),
      cause_(cause) {}

// One connection per file, one LoadedTable per table that is open or kept loaded, and one cursor
// per file number; table keys are "<db>/<table>" in lower case, so one table asked for in two
// spellings is shared.
struct RecordStore::Impl {
  std::filesystem::path dataDir;
  Durability durability = Durability::Full;
  std::map<std::string, std::unique_ptr<SqliteDb>> dbs;  // by lower-case file name
  std::map<std::string, std::unique_ptr<LoadedTable>> tables;
  // Indexed directly by file number; every path here checks the number against kMinFileNumber and
  // kMaxFileNumber before indexing.
  std::array<Cursor, kMaxFileNumber + 1> cursors;  // [1..7]

  // Names the cursor's table only when one is open; otherwise both parts are empty and ErrorText
  // leaves them out.
  [[noreturn]] static void Fail(const Cursor& c, const char* op, const std::string& detail) {
    throw StoreError(c.open() ? c.table().dbName : "", c.open() ? c.table().tableName : "", op,
                     detail);
  }

  // The optional db and table let OpenTable name them in the error before any cursor is open.
  static void CheckNumber(int fileNumber, const char* op, const std::string& db = "",
                          const std::string& table = "") {
    if (fileNumber < kMinFileNumber || fileNumber > kMaxFileNumber)
      throw StoreError(db, table, op,
                       "file number " + std::to_string(fileNumber) + " is outside 1 to 7");
  }

  // The open cursor of a file number, standing at its right place.
  Cursor& Use(int fileNumber, const char* op) {
    CheckNumber(fileNumber, op);
    Cursor& c = cursors[static_cast<size_t>(fileNumber)];
    if (!c.open()) [[unlikely]]
      throw StoreError("", "", op, "no table is open on file number " + std::to_string(fileNumber));
    // Every cursor operation comes through here, so a cursor catches up with changes made through
    // other file numbers on the shared table before it is used.
    c.Sync();
    return c;
  }

  // Retrieve, Update and Delete need a row: a cursor with none gives a StoreError naming the table
  // instead of a null row.
  static Row* Current(const Cursor& c, const char* op) {
    Row* row = c.current();
    if (!row) Fail(c, op, "there is no current record");
    return row;
  }

  // Layouts are compared by address, not by contents: two Layout objects with the same fields
  // still count as different record types.
  static void CheckLayout(const Cursor& c, const Layout& layout, const char* op) {
    const Layout& opened = c.table().mem.layout();
    if (&layout != &opened)
      Fail(
          c, op,
          std::string("the table was opened with the ") + opened.name + ", not the " + layout.name);
  }

  std::filesystem::path PathOf(const std::string& dbFile) const {
    return FindFileIgnoringCase(dataDir, dbFile);
  }

  // Connections open on first use and stay open until CloseAll or destruction; the SqliteDb
  // constructor throws SqlError, so callers reach this inside Guard.
  SqliteDb& Database(const std::string& dbFile) {
    std::string key = LowerCase(dbFile);
    auto it = dbs.find(key);
    if (it != dbs.end()) return *it->second;
    auto db = std::make_unique<SqliteDb>(PathOf(dbFile), durability);
    return *dbs.emplace(key, std::move(db)).first->second;
  }

  // Runs a step that touches SQLite, turning its failures into StoreErrors.
  template <class F>
  decltype(auto) Guard(const std::string& db, const std::string& table, const char* op, F&& step) {
    // Only SqlError is translated; a StoreError or any other exception passes through as it is.
    // decltype(auto) lets a step return a reference, as Load and DeleteTable need.
    try {
      return step();
    } catch (const SqlError& e) {
      throw StoreError(db, table, op, Explain(e, db, PathOf(db)), CauseOf(e));
    }
  }

  // The loaded table, loading it (and creating it when missing) on first use.
  LoadedTable& Load(const std::string& dbFile, const std::string& table, const Layout& layout) {
    std::string key = LowerCase(dbFile) + "/" + LowerCase(table);
    if (auto it = tables.find(key); it != tables.end()) {
      LoadedTable& loaded = *it->second;
      const Layout& opened = loaded.mem.layout();
      // A table some file number has open is always current, since every change goes through it. A
      // closed one is stale when asked for with another layout or when the file's data version
      // moved: loaded at 5, another program commits, now 6, so it is read again. The || asks
      // SQLite only when the layout matches.
      bool stale =
          loaded.users == 0 && (&opened != &layout || Guard(dbFile, table, "OpenTable", [&] {
            return loaded.db->DataVersion() != loaded.dataVersion;
          }));
      if (!stale) {
        // File numbers on one table share one MemTable in the first layout, so a second layout is
        // refused while the table is open.
        if (&opened != &layout)
          throw StoreError(dbFile, table, "OpenTable",
                           std::string("the table is open with the ") + opened.name +
                               " on another file number, not the " + layout.name);
        return loaded;
      }
      // No cursor refers to it, since users is 0, so the copy can be dropped and read again below.
      tables.erase(it);  // closed, and changed by another program (or another layout)
    }
    return Guard(dbFile, table, "OpenTable", [&]() -> LoadedTable& {
      SqliteDb& db = Database(dbFile);
      std::optional<std::string> stored = SqlTable::FindTable(db, table);
      if (!stored) {
        // A missing table is created in its own write transaction, or in a savepoint when a batch
        // is open, and then goes by the asked name.
        db.Write([&] { SqlTable::CreateTable(db, table, layout); });
        stored = table;
      }
      auto loaded = std::make_unique<LoadedTable>(key, dbFile, db, *stored, layout);
      // The version is read before the rows, so a commit by another connection in between shows
      // later as a changed version, and WriteThrough then compares the rows instead of trusting
      // this copy.
      loaded->dataVersion = db.DataVersion();
      loaded->sql.ReadRows(
          [&](int64_t rowid, const unsigned char* record) { loaded->mem.Load(rowid, record); });
      // Named indexes are added only after every row is loaded, as MemTable::Load requires.
      for (SqlIndex& index : loaded->sql.ReadIndexes())
        loaded->mem.AddIndex(std::move(index.name), std::move(index.fields), index.unique);
      // The table enters `tables` only after it was read whole; any failure before leaves no
      // half-loaded entry.
      return *tables.emplace(key, std::move(loaded)).first->second;
    });
  }

  // Only a cursor that had a table open gives back its count, so closing a number twice never
  // takes users below zero.
  void Release(Cursor& c) {
    // The rows stay loaded for the next OpenTable of the table (see Load).
    if (c.open()) --c.table().users;
    c.Close();
  }

  // Reads the table afresh from the file. Cursors open on it keep their order and
  // stand on its first record. A table that cannot be read is closed on every number.
  void Reload(LoadedTable& t) noexcept {
    // Each cursor's index is kept by name, because the old MemIndex objects die when the fresh
    // MemTable replaces t.mem.
    std::vector<std::pair<Cursor*, std::string>> users;
    for (Cursor& c : cursors)
      if (c.open() && &c.table() == &t) users.emplace_back(&c, c.order().name);
    try {
      // Rows are read into a separate MemTable, and t.mem is replaced only after the rows, the
      // indexes and the version were all read.
      MemTable fresh(t.mem.layout());
      t.sql.ReadRows(
          [&](int64_t rowid, const unsigned char* record) { fresh.Load(rowid, record); });
      for (SqlIndex& index : t.sql.ReadIndexes())
        fresh.AddIndex(std::move(index.name), std::move(index.fields), index.unique);
      t.dataVersion = t.db->DataVersion();
      t.mem = std::move(fresh);
      for (auto& [c, order] : users) {
        MemIndex* index = t.mem.FindIndex(order);
        // An index that is no longer in the file sends its cursor back to the insertion order.
        c->UseOrder(index ? *index : t.mem.insertionOrder());
      }
    } catch (...) {
      // Every cursor on t is closed before t is erased, so none keeps a reference into the erased
      // table.
      for (auto& user : users) user.first->Close();
      // The key is copied because erasing destroys t, and with it t.key.
      const std::string key = t.key;
      tables.erase(key);
    }
  }

  // After SQLite undid a batch of `db`: memory must not keep what the file lost.
  void ReloadTables(const SqliteDb& db) noexcept {
    for (auto it = tables.begin(); it != tables.end();) {
      // The iterator moves on before Reload or erase, either of which may remove the entry it
      // stands on.
      LoadedTable& t = *(it++)->second;  // Reload may erase t
      if (t.db != &db) continue;
      // A closed table is simply dropped; the next OpenTable reads it from the file.
      if (t.users == 0)
        tables.erase(t.key);
      else
        Reload(t);
    }
  }

  // True when the file holds exactly the rows memory holds.
  static bool MatchesStored(LoadedTable& t) {
    // Walks the file's rows in rowid order beside memory's insertion order, which is also sorted
    // by rowid. Memory 1, 2, 4 against file 1, 2, 3, 4 fails at the third row (4 against 3); a
    // file with fewer rows fails the final count check.
    const std::vector<Row*>& rows = t.mem.insertionOrder().rows;
    const Layout& layout = t.mem.layout();
    size_t i = 0;
    bool same = true;
    // ReadRows reads to the end even after a mismatch; `same` stays false from then on.
    t.sql.ReadRows([&](int64_t rowid, const unsigned char* record) {
      same = same && i < rows.size() && rows[i]->rowid == rowid &&
             SameFields(layout, rows[i]->data(), record);
      ++i;
    });
    return same && i == rows.size();
  }

  // Field by field rather than one memcmp of the record, so bytes between fields never count and
  // doubles compare by value.
  static bool SameFields(const Layout& layout, const unsigned char* a, const unsigned char* b) {
    for (const FieldDef& f : layout.fields) {
      const unsigned char *x = a + f.offset, *y = b + f.offset;
      switch (f.kind) {
        case FieldKind::Int16:
          if (std::memcmp(x, y, sizeof(int16_t))) return false;
          break;
        case FieldKind::Int32:
          if (std::memcmp(x, y, sizeof(int32_t))) return false;
          break;
        case FieldKind::Float64: {
          double u, v;  // 0.0 and -0.0 are one value to SQLite
          std::memcpy(&u, x, sizeof u);
          std::memcpy(&v, y, sizeof v);
          if (u != v) return false;
          break;
        }
        case FieldKind::Text:
        case FieldKind::Bytes:
          if (std::memcmp(x, y, f.width)) return false;
          break;
      }
    }
    return true;
  }

  // One write transaction on `db` (a savepoint inside a batch), its failures turned
  // into StoreErrors. When SQLite undid the whole batch (a full disk, an I/O error),
  // the tables of the file are read again so that memory holds what the file holds.
  template <class F>
  void Write(SqliteDb& db, const std::string& dbName, const std::string& table, const char* op,
             F&& write) {
    // Batch state is taken before the write: if a batch was open and SqliteDb::Write ended it,
    // SQLite undid the whole transaction. With three inserts done and the fourth hitting a full
    // disk, all three vanish from the file, so every table of the file is read again.
    const bool inBatch = db.InBatch();
    try {
      db.Write(write);
    } catch (const SqlError& e) {
      const bool lost = inBatch && !db.InBatch();
      if (lost) ReloadTables(db);
      throw StoreError(dbName, table, op,
                       Explain(e, dbName, PathOf(dbName)) +
                           (lost ? "; every write since the batch began was undone" : ""));
    }
  }

  // Commits the open batch of `db`, if any. A failed commit undoes the batch, in the
  // file and in memory, and throws.
  void Commit(SqliteDb& db, const std::string& dbName, const char* op) {
    try {
      // After a failed commit SqliteDb has already rolled the batch back, so memory still holds
      // writes the file lost.
      db.CommitBatch();
    } catch (const SqlError& e) {
      // Reading the tables again drops from memory the batch's writes that the file no longer has.
      ReloadTables(db);
      throw StoreError(
          dbName, "", op,
          Explain(e, dbName, PathOf(dbName)) + "; the writes of the batch were not stored");
    }
  }

  // A write: SQLite first, in its own transaction; memory only when that succeeded.
  // A table whose file another program has changed since it was read is never
  // written from: it is read again, and the write refused.
  template <class F>
  void WriteThrough(Cursor& c, const char* op, F&& write) {
    // SQLite is written inside the transaction and memory only after it commits, so a failed write
    // leaves memory as it was.
    LoadedTable& t = c.table();
    SqliteDb& db = *t.db;
    try {
      Write(db, t.dbName, t.tableName, op, [&] {
        // Inside the write transaction: nobody else can commit until it ends.
        if (int64_t now = db.DataVersion(); now != t.dataVersion) {
          // StaleCopy is not an SqlError: SqliteDb::Write rolls back and rethrows it, and
          // Impl::Write lets it through to the catch below.
          if (!MatchesStored(t)) throw StaleCopy{};
          t.dataVersion = now;
        }
        write();
      });
    } catch (const StaleCopy&) {
      // The names are copied first because Reload may erase t when the file cannot be read.
      const std::string dbName = t.dbName, table = t.tableName;
      Reload(t);
      throw StoreError(dbName, table, op,
                       "another program changed " + dbName +
                           " since this program read the table; nothing was written. The "
                           "table has been read again: do it once more");
    }
  }

  // A seek: checks the key against the current index, then places the cursor.
  template <class Find>
  void Seek(int fileNumber, Key key, const char* op, Find find) {
    // A key holds 1 to n values for the current index's first fields. With an index on (Week
    // Int16, Team Text), {7} and {7, "Dallas"} are accepted, while {"Dallas"} fails because value
    // 1 is a text for a number field.
    Cursor& c = Use(fileNumber, op);
    const MemIndex& index = c.order();
    if (index.fields.empty()) Fail(c, op, "no index is current (choose one with SetIndex first)");
    if (key.size() == 0 || key.size() > index.fields.size())
      Fail(c, op,
           "index " + index.name + " takes 1 to " + std::to_string(index.fields.size()) +
               " key values, not " + std::to_string(key.size()));
    size_t i = 0;
    for (const KeyValue& v : key) {
      FieldKind kind = index.fields[i]->kind;
      bool textField = kind == FieldKind::Text || kind == FieldKind::Bytes;
      // Text and Bytes fields take text key values; Int16, Int32 and Float64 fields take numbers.
      if (textField != (v.kind == KeyValue::Kind::Text))
        Fail(c, op,
             "key value " + std::to_string(i + 1) + " is a " + (textField ? "number" : "text") +
                 " but field " + index.fields[i]->name + " is a " +
                 (textField ? "text" : "number"));
      ++i;
    }
    // `find` gives a position in index.rows; rows.size() means there is no current record.
    c.PlaceAt(find(index, key.begin(), key.size()));
  }
};

RecordStore::RecordStore(std::filesystem::path dataDir) : impl_(std::make_unique<Impl>()) {
  impl_->dataDir = std::move(dataDir);
}

RecordStore::~RecordStore() {
  // Nothing may throw from here. Unwinding from an error, an open batch is undone
  // (all or nothing); otherwise it is committed, and a caller that must know whether
  // that worked commits it first (CommitBatch, Sync or CloseAll).
  const bool unwinding = std::uncaught_exceptions() > 0;
  for (auto& entry : impl_->dbs) {
    SqliteDb& db = *entry.second;
    if (unwinding) {
      db.RollbackBatch();
    } else {
      try {
        // A failed commit has already rolled back; memory is not read again because it is about to
        // be freed.
        db.CommitBatch();
      } catch (const SqlError&) {
        // rolled back; the store is going away
      }
    }
  }
  // Cursors go first, then the tables with their prepared statements, then the connections, so
  // each statement is finalized while its connection is still open.
  for (Cursor& c : impl_->cursors) c.Close();
  impl_->tables.clear();
  impl_->dbs.clear();
}

void RecordStore::OpenTable(std::string_view dbFile, std::string_view table, int fileNumber,
                            const Layout& layout) {
  // The schema's spelling names the table in errors and in any table created.
  std::string db(dbFile), name = CanonicalTableName(table);
  Impl::CheckNumber(fileNumber, "OpenTable", db, name);
  Cursor& c = impl_->cursors[static_cast<size_t>(fileNumber)];
  if (c.open())
    throw StoreError(db, name, "OpenTable",
                     "file number " + std::to_string(fileNumber) + " is already open on table " +
                         c.table().tableName + " of " + c.table().dbName + " (close it first)");
  // Load may throw; users is raised only after it returns, so a failed open leaves every count as
  // it was.
  LoadedTable& loaded = impl_->Load(db, name, layout);
  ++loaded.users;
  c.Open(loaded);
}

void RecordStore::CloseTable(int fileNumber) {
  // An out-of-range number is ignored here, unlike the operations that use Use.
  if (fileNumber < kMinFileNumber || fileNumber > kMaxFileNumber) return;
  impl_->Release(impl_->cursors[static_cast<size_t>(fileNumber)]);
}

bool RecordStore::IsOpen(int fileNumber) const {
  return fileNumber >= kMinFileNumber && fileNumber <= kMaxFileNumber &&
         impl_->cursors[static_cast<size_t>(fileNumber)].open();
}

void RecordStore::SetIndex(int fileNumber, std::string_view indexName) {
  Cursor& c = impl_->Use(fileNumber, "SetIndex");
  // FindIndex("") returns the insertion order, so an empty name goes back to insertion order.
  MemIndex* index = c.table().mem.FindIndex(indexName);
  if (!index) {
    std::string known;
    // Lists only named indexes; the insertion order has no name and is skipped.
    for (const auto& i : c.table().mem.indexes())
      if (!i->name.empty()) known += (known.empty() ? "" : ", ") + i->name;
    Impl::Fail(c, "SetIndex",
               "there is no index " + std::string(indexName) + " (the table has " +
                   (known.empty() ? std::string("none") : known) + ")");
  }
  c.UseOrder(*index);
}

void RecordStore::SeekEqual(int fileNumber, Key key) {
  impl_->Seek(fileNumber, key, "SeekEqual", [](const MemIndex& index, const KeyValue* v, size_t n) {
    // With keys 6, 7, 7, 9, seeking {7} gives position 1, whose key equals it; seeking {8} gives
    // position 3, whose key 9 differs, so the result is rows.size() and there is no current
    // record.
    size_t pos = index.FirstAtLeast(v, n);
    bool found =
        pos < index.rows.size() && index.order.CompareToKey(index.rows[pos]->data(), v, n) == 0;
    return found ? pos : index.rows.size();
  });
}

void RecordStore::SeekAtLeast(int fileNumber, Key key) {
  impl_->Seek(
      fileNumber, key, "SeekAtLeast",
      [](const MemIndex& index, const KeyValue* v, size_t n) { return index.FirstAtLeast(v, n); });
}

void RecordStore::SeekAfter(int fileNumber, Key key) {
  impl_->Seek(fileNumber, key, "SeekAfter", [](const MemIndex& index, const KeyValue* v, size_t n) {
    // Skips every row equal to the key: on keys 6, 7, 7, 9, seeking {7} gives position 3, the 9.
    return index.FirstAfter(v, n);
  });
}

void RecordStore::MoveFirst(int fileNumber) { impl_->Use(fileNumber, "MoveFirst").MoveFirst(); }
void RecordStore::MoveLast(int fileNumber) { impl_->Use(fileNumber, "MoveLast").MoveLast(); }
void RecordStore::MoveNext(int fileNumber) { impl_->Use(fileNumber, "MoveNext").MoveNext(); }
void RecordStore::MovePrevious(int fileNumber) {
  impl_->Use(fileNumber, "MovePrevious").MovePrevious();
}

// True is returned as -1 and false as 0, not as 1 and 0.
int RecordStore::AtEnd(int fileNumber) const {
  return impl_->Use(fileNumber, "AtEnd").AtEnd() ? -1 : 0;
}
int RecordStore::AtBeginning(int fileNumber) const {
  return impl_->Use(fileNumber, "AtBeginning").AtBeginning() ? -1 : 0;
}

void RecordStore::retrieve(int fileNumber, const Layout& layout, void* out) {
  Cursor& c = impl_->Use(fileNumber, "Retrieve");
  Impl::CheckLayout(c, layout, "Retrieve");
  // The layout check makes layout.size the stored record's size.
  std::memcpy(out, Impl::Current(c, "Retrieve")->data(), layout.size);
}

void RecordStore::insert(int fileNumber, const Layout& layout, const void* in) {
  Cursor& c = impl_->Use(fileNumber, "Insert");
  Impl::CheckLayout(c, layout, "Insert");
  // The rowid is set inside the write; the row is added to memory only after SQLite took it, so a
  // failed insert adds nothing.
  int64_t rowid = 0;
  impl_->WriteThrough(c, "Insert", [&] { rowid = c.table().sql.Insert(in); });
  c.PlaceOn(c.table().mem.Add(rowid, in));
}

void RecordStore::update(int fileNumber, const Layout& layout, const void* in) {
  Cursor& c = impl_->Use(fileNumber, "Update");
  Impl::CheckLayout(c, layout, "Update");
  Row* row = Impl::Current(c, "Update");
  // The old bytes let SqlTable::Update write only the columns that changed.
  impl_->WriteThrough(c, "Update", [&] { c.table().sql.Update(row->rowid, row->data(), in); });
  c.table().mem.Replace(row, in);
  // The new values may give the row another place in the current order; the cursor follows it
  // there.
  c.PlaceOn(row);
}

void RecordStore::Delete(int fileNumber) {
  Cursor& c = impl_->Use(fileNumber, "Delete");
  Row* row = Impl::Current(c, "Delete");
  impl_->WriteThrough(c, "Delete", [&] { c.table().sql.Delete(row->rowid); });
  // A removed row stays allocated, so the cursor can still find its place from its bytes.
  c.table().mem.Remove(row);
  c.PlaceOn(row);  // the row that followed it
}

void RecordStore::DeleteAll(int fileNumber) {
  Cursor& c = impl_->Use(fileNumber, "DeleteAll");
  impl_->WriteThrough(c, "DeleteAll", [&] { c.table().sql.DeleteAll(); });
  c.table().mem.RemoveAll();
  // Every row is gone from every order, so the cursor has no current record afterwards.
  c.MoveFirst();
}

void RecordStore::CreateIndex(int fileNumber, std::string_view indexName, bool unique,
                              std::span<const std::string_view> fieldNames) {
  Cursor& c = impl_->Use(fileNumber, "CreateIndex");
  MemTable& mem = c.table().mem;
  // All checks run before anything is written to the file.
  if (indexName.empty()) Impl::Fail(c, "CreateIndex", "an index needs a name");
  if (fieldNames.empty())
    Impl::Fail(c, "CreateIndex", "index " + std::string(indexName) + " needs key fields");
  std::vector<const FieldDef*> fields;
  for (std::string_view name : fieldNames) {
    const FieldDef* f = mem.layout().find(name);
    if (!f)
      Impl::Fail(c, "CreateIndex",
                 "the " + std::string(mem.layout().name) + " has no field " + std::string(name));
    fields.push_back(f);
  }
  // FindIndex ignores case; an index of that name on the same fields in the same order is kept,
  // and its unique flag is not compared.
  if (MemIndex* existing = mem.FindIndex(indexName)) {
    if (existing->fields != fields)
      Impl::Fail(c, "CreateIndex", "index " + existing->name + " exists already on other fields");
    return;  // the same index is there: keep it
  }
  // The SQL index is created first and the in-memory order is built only after it succeeded.
  impl_->WriteThrough(c, "CreateIndex",
                      [&] { c.table().sql.CreateIndex(indexName, fields, unique); });
  mem.AddIndex(std::string(indexName), std::move(fields), unique);
}

void RecordStore::DeleteTable(std::string_view dbFile, std::string_view table) {
  std::string db(dbFile), name = CanonicalTableName(table);
  // Dropping a table that a file number has open is refused, so no cursor is left on a dropped
  // table.
  for (int n = kMinFileNumber; n <= kMaxFileNumber; ++n) {
    const Cursor& c = impl_->cursors[static_cast<size_t>(n)];
    if (c.open() && EqualIgnoringCase(c.table().dbName, db) &&
        EqualIgnoringCase(c.table().tableName, name))
      throw StoreError(
          db, name, "DeleteTable",
          "the table is open on file number " + std::to_string(n) + " (close it first)");
  }
  std::error_code ec;
  // Opening a connection would create the file, so a file that is neither open nor on disk has
  // nothing to drop; the error_code form counts a failing check as missing instead of throwing.
  bool fileExists =
      impl_->dbs.count(LowerCase(db)) || std::filesystem::exists(impl_->PathOf(db), ec);
  // A kept copy is dropped even when the file is missing, so a later OpenTable reads the file
  // afresh.
  impl_->tables.erase(LowerCase(db) + "/" + LowerCase(name));  // closed, maybe still loaded
  if (!fileExists) return;  // nothing to drop, and no empty file to make
  SqliteDb& sqlite =
      impl_->Guard(db, name, "DeleteTable", [&]() -> SqliteDb& { return impl_->Database(db); });
  // The drop runs in its own write transaction, or in a savepoint of an open batch.
  impl_->Write(sqlite, db, name, "DeleteTable", [&] { SqlTable::DropTable(sqlite, name); });
}

void RecordStore::BeginBatch(std::string_view dbFile) {
  std::string db(dbFile);
  // A batch may begin on a file that is not yet open; its connection is opened here.
  impl_->Guard(db, "", "BeginBatch", [&] { impl_->Database(db).BeginBatch(); });
}

void RecordStore::CommitBatch(std::string_view dbFile) {
  std::string db(dbFile);
  auto it = impl_->dbs.find(LowerCase(db));
  // A file never opened has no batch, so there is nothing to commit.
  if (it == impl_->dbs.end()) return;
  impl_->Commit(*it->second, db, "CommitBatch");
}

void RecordStore::FlushBatch(std::string_view dbFile) {
  std::string db(dbFile);
  auto it = impl_->dbs.find(LowerCase(db));
  if (it == impl_->dbs.end()) return;
  try {
    it->second->FlushBatch();
  } catch (const SqlError& e) {
    // After a failed flush memory is read again so that it holds what the file still holds.
    impl_->ReloadTables(*it->second);
    throw StoreError(
        db, "", "FlushBatch",
        Explain(e, db, impl_->PathOf(db)) + "; the writes of the batch were not stored");
  }
}

void RecordStore::RollbackBatch(std::string_view dbFile) noexcept {
  auto it = impl_->dbs.find(LowerCase(std::string(dbFile)));
  // Nothing happens without an open batch; after a rollback the tables are read again so that
  // memory loses the undone writes too.
  if (it == impl_->dbs.end() || !it->second->InBatch()) return;
  it->second->RollbackBatch();
  impl_->ReloadTables(*it->second);
}

void RecordStore::SetDurability(Durability d) {
  // Kept for connections opened later as well as applied to each one already open.
  impl_->durability = d;
  for (auto& entry : impl_->dbs) {
    SqliteDb& db = *entry.second;
    impl_->Guard(entry.first, "", "SetDurability", [&] { db.SetDurability(d); });
  }
}

void RecordStore::Sync() {
  for (auto& entry : impl_->dbs) {
    SqliteDb& db = *entry.second;
    // Each open batch is committed first, so the sync covers its writes.
    impl_->Commit(db, entry.first, "Sync");
    impl_->Guard(entry.first, "", "Sync", [&] { db.Sync(); });
  }
}

void RecordStore::CloseAll() {
  // Every file is closed even when a commit fails; the first failure is reported.
  std::exception_ptr failure;
  for (auto& entry : impl_->dbs) {
    try {
      // Commit reports its failures as StoreError, so only those are caught and the remaining
      // files still get their commit.
      impl_->Commit(*entry.second, entry.first, "CloseAll");
    } catch (const StoreError&) {
      if (!failure) failure = std::current_exception();
    }
  }
  for (Cursor& c : impl_->cursors) c.Close();
  impl_->tables.clear();  // their statements go before the connections
  impl_->dbs.clear();
  // Rethrown only after every cursor, table and connection is closed.
  if (failure) std::rethrow_exception(failure);
}

size_t RecordStore::RecordCount(int fileNumber) const {
  // Counts the insertion order, so removed rows, though still allocated, are not counted.
  return impl_->Use(fileNumber, "RecordCount").table().mem.size();
}

}  // namespace tallyhawk::store
