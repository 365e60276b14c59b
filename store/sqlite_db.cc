#include "sqlite_db.h"

namespace tallyhawk::store {

namespace {

constexpr int kBusyTimeoutMs = 5000;

[[noreturn]] void Throw(sqlite3* db, int rc) {
  // The extended code says which step failed (SQLITE_IOERR_WRITE, _FSYNC ...).
  if (db && (sqlite3_extended_errcode(db) & 0xff) == (rc & 0xff)) rc = sqlite3_extended_errcode(db);
  throw SqlError(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

}  // namespace

std::string QuoteName(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

Statement::Statement(sqlite3* db, const std::string& sql) : db_(db) {
  int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) Throw(db, rc);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::Check(int rc) {
  if (rc != SQLITE_OK) Throw(db_, rc);
}

void Statement::BindInt(int i, int64_t v) { Check(sqlite3_bind_int64(stmt_, i, v)); }
void Statement::BindDouble(int i, double v) { Check(sqlite3_bind_double(stmt_, i, v)); }
void Statement::BindText(int i, std::string_view v) {
  Check(sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
}
void Statement::BindBlob(int i, const void* data, size_t n) {
  Check(sqlite3_bind_blob(stmt_, i, data, static_cast<int>(n), SQLITE_TRANSIENT));
}

bool Statement::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  sqlite3_reset(stmt_);
  Throw(db_, rc);
}

void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

sqlite3* SqliteDb::Open(const std::filesystem::path& path) {
  sqlite3* db = nullptr;
  // The unix VFS opens its files with O_CLOEXEC, so no exec'd program inherits them.
  // One connection is only ever used by one thread: no mutex on every call.
  int rc = sqlite3_open_v2(
      path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    throw SqlError(rc, message);
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // The first statement reads the header: a file that is not a database fails here.
  rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    SqlError error(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
    sqlite3_close(db);
    throw error;
  }
  return db;
}

SqliteDb::SqliteDb(const std::filesystem::path& path, Durability durability)
    : path_(path),
      connection_{Open(path)},
      begin_(handle(), "BEGIN IMMEDIATE"),
      commit_(handle(), "COMMIT"),
      savepoint_(handle(), "SAVEPOINT write"),
      release_(handle(), "RELEASE write"),
      dataVersion_(handle(), "PRAGMA data_version") {
  SetDurability(durability);
}

void SqliteDb::Execute(const std::string& sql) {
  char* message = nullptr;
  int rc = sqlite3_exec(handle(), sql.c_str(), nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    throw SqlError(sqlite3_extended_errcode(handle()), text);
  }
}

int64_t SqliteDb::DataVersion() {
  dataVersion_.Step();
  int64_t version = sqlite3_column_int64(dataVersion_.get(), 0);
  dataVersion_.Reset();
  return version;
}

void SqliteDb::BeginBatch() {
  if (inBatch_) return;
  begin_.Step();
  begin_.Reset();
  inBatch_ = true;
}

void SqliteDb::CommitBatch() {
  if (!inBatch_) return;
  try {
    commit_.Step();
    commit_.Reset();
  } catch (const SqlError&) {
    commit_.Reset();
    RollbackBatch();  // SQLite may keep the transaction open after a failed COMMIT
    throw;
  }
  inBatch_ = false;
}

void SqliteDb::FlushBatch() {
  if (!inBatch_) return;
  const int rc = sqlite3_db_cacheflush(handle());
  if (rc != SQLITE_OK) {
    SqlError error(rc, sqlite3_errstr(rc));  // cacheflush sets no message of its own
    RollbackBatch();
    throw error;
  }
}

void SqliteDb::RollbackBatch() noexcept {
  if (!sqlite3_get_autocommit(handle()))
    sqlite3_exec(handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  inBatch_ = false;
}

void SqliteDb::SetDurability(Durability d) {
  Execute(d == Durability::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
}

void SqliteDb::Sync() {
  CommitBatch();
  // A checkpoint first syncs the WAL (which NORMAL does not do at each commit), then
  // copies it into the database file and syncs that.
  Execute("PRAGMA wal_checkpoint(FULL)");
}

}  // namespace tallyhawk::store
