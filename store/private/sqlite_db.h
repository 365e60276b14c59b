// SqliteDb and Statement: one SQLite connection and its prepared statements
// (internal to store/). Failures throw SqlError with SQLite's code and message; the
// record store turns them into StoreErrors that name the file, table and operation.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "store/record_store.h"

namespace tallyhawk::store {

class SqlError : public std::runtime_error {
 public:
  // `code` may be an extended result code (SQLITE_IOERR_WRITE ...).
  SqlError(int code, const std::string& message)
      : std::runtime_error(message), code_(code & 0xff), extendedCode_(code) {}
  int code() const { return code_; }  // primary result code (SQLITE_NOTADB, SQLITE_BUSY ...)
  int extendedCode() const { return extendedCode_; }

 private:
  int code_, extendedCode_;
};

// "name" with embedded quotes doubled: the only way a table, index or column name
// reaches SQL text.
std::string QuoteName(std::string_view name);

class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters are numbered from 1.
  void BindInt(int i, int64_t v);
  void BindDouble(int i, double v);
  void BindText(int i, std::string_view v);
  void BindBlob(int i, const void* data, size_t n);
  // true while there is a row; false when done. Throws on failure.
  bool Step();
  // Ready to run again with new bindings.
  void Reset();
  sqlite3_stmt* get() { return stmt_; }

 private:
  void Check(int rc);
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

class SqliteDb {
 public:
  // Opens (creating when missing) the database file at `path`, in WAL mode with a
  // busy timeout. A file that is not an SQLite database throws SqlError(SQLITE_NOTADB).
  SqliteDb(const std::filesystem::path& path, Durability durability);
  // An unfinished batch is rolled back (the record store commits or rolls back its
  // batches itself before it closes a connection).
  ~SqliteDb() = default;
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  sqlite3* handle() { return connection_.db; }
  const std::filesystem::path& path() const { return path_; }

  void Execute(const std::string& sql);
  // Changes whenever another connection commits to the file (PRAGMA data_version).
  int64_t DataVersion();
  // A batch: the writes until CommitBatch share one transaction (see RecordStore).
  void BeginBatch();
  // After a failed commit the batch is over and rolled back (then it throws).
  void CommitBatch();
  // Undoes the batch's writes; never throws.
  void RollbackBatch() noexcept;
  // Writes the batch's changed pages to the log without committing them (a full disk
  // shows here, while the batch can still be undone whole).
  void FlushBatch();
  bool InBatch() const { return inBatch_; }
  void SetDurability(Durability d);
  // Every committed write is on the disk after this (WAL synced and checkpointed).
  void Sync();

  // Runs `write` inside BEGIN IMMEDIATE ... COMMIT; rolls back when it throws.
  // Inside a batch it runs inside a savepoint of the batch's transaction instead, so
  // a failed write is undone alone and the batch goes on.
  template <class F>
  void Write(F&& write) {
    Statement& open = inBatch_ ? savepoint_ : begin_;
    Statement& close = inBatch_ ? release_ : commit_;
    open.Step();
    open.Reset();
    try {
      write();
      close.Step();
      close.Reset();
    } catch (...) {
      close.Reset();
      if (!sqlite3_get_autocommit(handle()))
        sqlite3_exec(handle(), inBatch_ ? "ROLLBACK TO write; RELEASE write" : "ROLLBACK", nullptr,
                     nullptr, nullptr);
      else
        inBatch_ = false;  // SQLite ended the whole transaction (I/O error, disk full)
      throw;
    }
  }

 private:
  // Closed last, after every statement member (members die in reverse order).
  struct Connection {
    sqlite3* db;
    ~Connection() { sqlite3_close_v2(db); }
  };
  static sqlite3* Open(const std::filesystem::path& path);

  std::filesystem::path path_;
  Connection connection_;
  Statement begin_, commit_, savepoint_, release_, dataVersion_;
  bool inBatch_ = false;
};

}  // namespace tallyhawk::store
