// MemTable: the in-memory copy of one open table (internal to store/).
//
// Rows are kept whole, as the record struct's bytes, each with its SQLite rowid
// (the insertion order). Every index, and the insertion order itself, is one vector
// of row pointers sorted by (key, rowid), so equal keys keep insertion order and a
// row's place in any order is found by binary search. A deleted row is taken out of
// every order but stays allocated until the table is closed: a cursor that stood on
// it can still find the place where it was.
//
// MemTable changes only memory; the caller writes to SQLite first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "key_order.h"
#include "store/layout.h"

namespace tallyhawk::store {

struct Row {
  int64_t rowid;
  bool deleted;
  unsigned char* data() { return reinterpret_cast<unsigned char*>(this + 1); }
  const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(this + 1); }
};
static_assert(sizeof(Row) % alignof(double) == 0, "record bytes follow the header, aligned");

struct RowDeleter {
  void operator()(Row* r) const { ::operator delete(r); }
};
using RowHolder = std::unique_ptr<Row, RowDeleter>;

// One order of the rows: a named index, or the insertion order (no name, no fields).
struct MemIndex {
  std::string name;
  std::vector<const FieldDef*> fields;
  bool unique = false;
  KeyOrder order;
  std::vector<Row*> rows;  // sorted by (key, rowid)

  // The first position whose row sorts at or after `row` (its own place if it is in).
  size_t PlaceOf(const Row* row) const;
  // The first position whose leading key fields are >= values (SeekAtLeast), or > values.
  size_t FirstAtLeast(const KeyValue* values, size_t n) const;
  size_t FirstAfter(const KeyValue* values, size_t n) const;
  bool Before(const Row* a, const Row* b) const;
};

class MemTable {
 public:
  explicit MemTable(const Layout& layout);
  const Layout& layout() const { return *layout_; }

  MemIndex& insertionOrder() { return *indexes_[0]; }
  // The index of that name (any case), the insertion order for "", else nullptr.
  MemIndex* FindIndex(std::string_view name);
  MemIndex& AddIndex(std::string name, std::vector<const FieldDef*> fields, bool unique);
  const std::vector<std::unique_ptr<MemIndex>>& indexes() const { return indexes_; }

  // A row read from SQLite, before any named index is added; rows come in rowid order.
  void Load(int64_t rowid, const void* record);
  // A new row; its rowid is above every other.
  Row* Add(int64_t rowid, const void* record);
  void Replace(Row* row, const void* record);
  void Remove(Row* row);
  // Every row out of every order (kept allocated, like a removed row, for cursors).
  void RemoveAll();

  // Counts changes that may move rows; cursors compare it to know when to re-find
  // their place.
  uint64_t version() const { return version_; }
  size_t size() const { return indexes_[0]->rows.size(); }

 private:
  const Layout* layout_;
  Row* Allocate(int64_t rowid, const void* record);

  std::vector<RowHolder> storage_;
  std::vector<std::unique_ptr<MemIndex>> indexes_;
  uint64_t version_ = 0;
};

}  // namespace tallyhawk::store
