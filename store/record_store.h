// RecordStore: the indexed record store every program uses.
//
// A program keeps one RecordStore. It opens tables on file numbers 1 to 7, picks an
// index, positions a cursor with seeks and moves, and reads and writes whole records
// through its own record buffers. Storage is one SQLite file per database file name
// in the data folder; each table is loaded into memory when it is opened (rows plus
// one sorted vector per index), and every Insert, Update and Delete is written
// through to SQLite and committed before the call returns.
//
// Cursor contract (per open file number):
//  - The cursor is in exactly one of three states: on a record, AtEnd (past the last
//    record), AtBeginning (before the first record). On an empty table every
//    positioning leaves both AtEnd() and AtBeginning() true.
//  - Running off either end is state, not an error. Retrieve, Update and Delete
//    without a current record throw StoreError.
//  - Records with equal keys keep insertion order in every index.
//  - Text keys compare byte by byte, ignoring trailing blanks. Names of tables,
//    indexes and fields match without regard to case.
//  - After Insert the inserted record is current (in the current index order).
//  - After Delete the record that followed the deleted one in the current index is
//    current; AtEnd if the deleted record was the last.
//  - After Update the updated record stays current, at its new place in the order.
//  - The same table open on two file numbers is one table in memory: each number sees
//    the other's changes. A number whose current record another number deleted stands
//    on the record that followed it; one whose record was updated follows it.
//  - Every change is written to SQLite first, in its own transaction, and reaches
//    memory only when that write succeeded: a failed Insert, Update or Delete
//    (StoreError) leaves the table and the cursor as they were.
//  - No write is made from a stale copy: when another program has changed the table
//    in the file since it was loaded, a write is refused (StoreError saying so) and
//    the table is read afresh; cursors open on it stand on its first record.
//  - Seek values are matched to the key fields in order: a number for a numeric field,
//    a text for a text field (else StoreError).
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "store/layout.h"

namespace tallyhawk::store {

// A failure of the store: names the database file, the table and the operation.
// The text says what is wrong; what to do about it is the catching program's to say
// (it knows its own commands), helped by cause().
class StoreError : public std::runtime_error {
 public:
  enum class Cause {
    Other,
    NotADatabase,  // the file is something else than a database
    Damaged,       // the database file is corrupt
  };
  StoreError(std::string dbFile, std::string table, std::string operation, std::string detail,
             Cause cause = Cause::Other);
  const std::string& dbFile() const { return dbFile_; }
  const std::string& table() const { return table_; }
  const std::string& operation() const { return operation_; }
  Cause cause() const { return cause_; }

 private:
  std::string dbFile_, table_, operation_;
  Cause cause_;
};

// One key value of a seek: a number or a text.
struct KeyValue {
  enum class Kind { Number, Text } kind;
  double number = 0;
  std::string_view text;
  KeyValue(int v) : kind(Kind::Number), number(v) {}             // NOLINT
  KeyValue(double v) : kind(Kind::Number), number(v) {}          // NOLINT
  KeyValue(std::string_view v) : kind(Kind::Text), text(v) {}    // NOLINT
  KeyValue(const char* v) : kind(Kind::Text), text(v) {}         // NOLINT
  KeyValue(const std::string& v) : kind(Kind::Text), text(v) {}  // NOLINT
};
using Key = std::initializer_list<KeyValue>;

// How hard a write is pushed to the disk before it returns.
enum class Durability {
  Full,    // survives a power cut: what the user typed (the default)
  Normal,  // survives a crash of the program; long computations, then Sync()
};

inline constexpr int kMinFileNumber = 1;
inline constexpr int kMaxFileNumber = 7;

class RecordStore {
 public:
  // dataDir holds nfl.db1, nfl.db2, nfl.db3. A file whose name differs only in case
  // from the name asked for is found too.
  explicit RecordStore(std::filesystem::path dataDir = ".");
  // Never throws. Open batches are committed, or rolled back when the store ends
  // while an exception unwinds the stack; to learn whether the commit worked, call
  // CommitBatch, Sync or CloseAll first.
  ~RecordStore();
  RecordStore(const RecordStore&) = delete;
  RecordStore& operator=(const RecordStore&) = delete;

  // Opens table `table` of database file `dbFile` on `fileNumber`. A missing file or
  // table is created empty with the layout's columns. No index is current; the first
  // record (insertion order) is current. REQUIRES: fileNumber is free (else throws).
  void OpenTable(std::string_view dbFile, std::string_view table, int fileNumber,
                 const Layout& layout);
  // Frees the number. Closing a free number does nothing.
  void CloseTable(int fileNumber);
  bool IsOpen(int fileNumber) const;

  // Empty name = insertion order. The first record in the new order is current.
  // A missing index throws.
  void SetIndex(int fileNumber, std::string_view indexName);

  // One to three values for the leading key fields of the current index. The first
  // record whose leading fields are equal to / at least / greater than the values is
  // current; if there is none, AtEnd is true. (SeekEqual with no match: AtEnd.)
  void SeekEqual(int fileNumber, Key key);
  void SeekAtLeast(int fileNumber, Key key);
  void SeekAfter(int fileNumber, Key key);

  void MoveFirst(int fileNumber);
  void MoveLast(int fileNumber);
  // From AtBeginning, MoveNext reaches the first record; past the last: AtEnd.
  void MoveNext(int fileNumber);
  // From AtEnd, MovePrevious reaches the last record; before the first: AtBeginning.
  void MovePrevious(int fileNumber);

  // -1 when true, else 0.
  int AtEnd(int fileNumber) const;
  int AtBeginning(int fileNumber) const;

  // Whole records through the caller's buffer. The record type must be the layout
  // the table was opened with.
  template <class Record>
  void Retrieve(int fileNumber, Record& record) {
    retrieve(fileNumber, Record::kLayout, &record);
  }
  template <class Record>
  void Insert(int fileNumber, const Record& record) {
    insert(fileNumber, Record::kLayout, &record);
  }
  template <class Record>
  void Update(int fileNumber, const Record& record) {
    update(fileNumber, Record::kLayout, &record);
  }
  void Delete(int fileNumber);
  // Removes every record of the table; its indexes stay. Afterwards the table is
  // empty (AtEnd and AtBeginning). One write, however many records there were.
  void DeleteAll(int fileNumber);

  // Creates (or keeps, when it already exists with these fields) a named index.
  void CreateIndex(int fileNumber, std::string_view indexName, bool unique,
                   std::initializer_list<std::string_view> fieldNames) {
    CreateIndex(fileNumber, indexName, unique,
                std::span<const std::string_view>(fieldNames.begin(), fieldNames.size()));
  }
  // The same for a list of field names held elsewhere (IndexDef::fields of the schema).
  void CreateIndex(int fileNumber, std::string_view indexName, bool unique,
                   std::span<const std::string_view> fieldNames);
  // The table and its indexes are gone. A missing table is not an error.
  void DeleteTable(std::string_view dbFile, std::string_view table);

  // Durability of the writes that follow (all open database files).
  void SetDurability(Durability d);
  // Pushes everything written so far to the disk (after a run with Durability::Normal).
  // Commits an open batch first.
  void Sync();

  // A batch groups the writes to one database file into one transaction, for long
  // computations that write a great deal (a handicapper run commits once per week):
  // from BeginBatch on, Insert, Update, Delete, DeleteTable and CreateIndex on that
  // file are committed together by CommitBatch (or by Sync, CloseAll or the store's
  // end). Reads see every write at once. A crash before the commit loses the
  // batch's writes and nothing else: the file keeps its state from before the batch.
  // A write that fails inside a batch is undone alone and throws as usual, unless
  // SQLite had to undo the whole batch (a full disk, an I/O error): then the batch is
  // over, and the tables of the file in memory are read again from the file.
  void BeginBatch(std::string_view dbFile);
  // A failed commit (StoreError: "the disk is full" or the I/O error) leaves the
  // file as it was before the batch, and memory read again to match it.
  void CommitBatch(std::string_view dbFile);
  // Writes the batch's changes to the disk without committing them, so that a full
  // disk shows before anything is committed. A failure undoes the batch (as a failed
  // CommitBatch does) and throws; after success, only the commit's last page is left
  // to write.
  void FlushBatch(std::string_view dbFile);
  // Undoes the batch's writes in the file and in memory (tables of the file open on
  // a file number stand on their first record). No batch: nothing happens.
  void RollbackBatch(std::string_view dbFile) noexcept;
  // Closes every table and database connection (before an exec or a shell escape).
  // Every connection is closed, even when a batch's commit fails (then it throws).
  void CloseAll();

  // Number of records of the open table (for reports and tests).
  size_t RecordCount(int fileNumber) const;

 private:
  void retrieve(int fileNumber, const Layout& layout, void* out);
  void insert(int fileNumber, const Layout& layout, const void* in);
  void update(int fileNumber, const Layout& layout, const void* in);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tallyhawk::store
