// Cursor: where one file number stands in one order of a loaded table (internal to
// store/).
//
// The position is one explicit state; AtEnd and AtBeginning are derived from it:
//   AtBeginning  before the first record
//   OnRecord     on rows[pos] of its order; row is that record
//   AtEnd        past the last record
// On an empty order both AtEnd() and AtBeginning() hold, whatever the state.
//
// The cursor remembers the table's version at its last move. When another file
// number has changed the table since, Sync() finds the current record again at its
// (possibly new) place; a record deleted meanwhile gives way to the one that followed
// it. Everything here is inline: these are the store's hot paths.
#pragma once

#include <cstddef>
#include <cstdint>

#include "loaded_table.h"

namespace tallyhawk::store {

class Cursor {
 public:
  enum class Position { AtBeginning, OnRecord, AtEnd };

  bool open() const { return table_ != nullptr; }
  LoadedTable& table() const { return *table_; }
  MemIndex& order() const { return *order_; }
  // The current record, or nullptr when there is none.
  Row* current() const { return position_ == Position::OnRecord ? row_ : nullptr; }

  void Open(LoadedTable& table) {
    table_ = &table;
    UseOrder(table.mem.insertionOrder());
  }
  void Close() { *this = Cursor{}; }
  // Another order; its first record is current.
  void UseOrder(MemIndex& order) {
    order_ = &order;
    PlaceAt(0);
  }

  void Sync() {
    if (seenVersion_ != table_->mem.version()) [[unlikely]] {
      if (position_ == Position::OnRecord) PlaceAt(order_->PlaceOf(row_));
      seenVersion_ = table_->mem.version();
    }
  }

  // rows[pos] of the order is current; past the last row, AtEnd.
  void PlaceAt(size_t pos) {
    const auto& rows = order_->rows;
    if (pos < rows.size()) {
      position_ = Position::OnRecord;
      pos_ = pos;
      row_ = rows[pos];
    } else {
      position_ = Position::AtEnd;
    }
    seenVersion_ = table_->mem.version();
  }
  // `row` (just inserted or updated, or just deleted: then its successor) is current.
  void PlaceOn(const Row* row) { PlaceAt(order_->PlaceOf(row)); }

  void MoveFirst() { PlaceAt(0); }
  void MoveLast() {
    size_t n = order_->rows.size();
    PlaceAt(n ? n - 1 : 0);
  }
  void MoveNext() {
    if (position_ == Position::AtBeginning)
      PlaceAt(0);
    else if (position_ == Position::OnRecord)
      PlaceAt(pos_ + 1);
  }
  void MovePrevious() {
    size_t from = position_ == Position::OnRecord ? pos_
                  : position_ == Position::AtEnd  ? order_->rows.size()
                                                  : 0;
    if (from == 0)
      position_ = Position::AtBeginning;
    else
      PlaceAt(from - 1);
  }

  bool AtEnd() const {
    return position_ == Position::AtEnd ||
           (position_ == Position::AtBeginning && order_->rows.empty());
  }
  bool AtBeginning() const {
    return position_ == Position::AtBeginning ||
           (position_ == Position::AtEnd && order_->rows.empty());
  }

 private:
  LoadedTable* table_ = nullptr;  // nullptr: the file number is free
  MemIndex* order_ = nullptr;
  Position position_ = Position::AtBeginning;
  size_t pos_ = 0;
  Row* row_ = nullptr;        // the current row when OnRecord
  uint64_t seenVersion_ = 0;  // the table's version when pos_ was last right
};

}  // namespace tallyhawk::store
