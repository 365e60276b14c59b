/*
 * Holds a table's records in memory, each as one heap block of a Row header followed by the record
 * bytes. Index 0 lists the rows in insertion order with no key. Every further index lists the same
 * rows sorted by its KeyOrder, with ties broken by rowid. Add, Replace and Remove keep every order
 * sorted and bump version_, which cursors check to know they must find their place again.
 */
#include "mem_table.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "ignore_case.h"

namespace tallyhawk::store {

bool MemIndex::Before(const Row* a, const Row* b) const {
  int c = order.CompareRecords(a->data(), b->data());
  // The rowid tie-break gives every row a unique place, so PlaceOf finds an existing row exactly
  // even among rows with equal keys.
  return c < 0 || (c == 0 && a->rowid < b->rowid);
}

size_t MemIndex::PlaceOf(const Row* row) const {
  auto it = std::lower_bound(rows.begin(), rows.end(), row,
                             [this](const Row* a, const Row* b) { return Before(a, b); });
  return static_cast<size_t>(it - rows.begin());
}

// Works on rows sorted by key. It returns the first row whose leading n key fields are not below
// values. FirstAfter returns the first row above them, so together the two bound the rows equal to
// the key.
size_t MemIndex::FirstAtLeast(const KeyValue* values, size_t n) const {
  auto it = std::partition_point(rows.begin(), rows.end(), [&](const Row* r) {
    return order.CompareToKey(r->data(), values, n) < 0;
  });
  return static_cast<size_t>(it - rows.begin());
}

size_t MemIndex::FirstAfter(const KeyValue* values, size_t n) const {
  auto it = std::partition_point(rows.begin(), rows.end(), [&](const Row* r) {
    return order.CompareToKey(r->data(), values, n) <= 0;
  });
  return static_cast<size_t>(it - rows.begin());
}

MemTable::MemTable(const Layout& layout) : layout_(&layout) {
  indexes_.push_back(std::make_unique<MemIndex>());
}

MemIndex* MemTable::FindIndex(std::string_view name) {
  if (name.empty()) return indexes_[0].get();
  for (size_t i = 1; i < indexes_.size(); ++i)
    if (EqualIgnoringCase(indexes_[i]->name, name)) return indexes_[i].get();
  return nullptr;
}

MemIndex& MemTable::AddIndex(std::string name, std::vector<const FieldDef*> fields, bool unique) {
  auto index = std::make_unique<MemIndex>();
  index->name = std::move(name);
  index->order = KeyOrder(fields);
  index->fields = std::move(fields);
  index->unique = unique;
  // The copy starts in insertion order, so the stable sort keeps equal keys in that order. This
  // matches Before's rowid tie-break only when rows were loaded by ascending rowid.
  index->rows = indexes_[0]->rows;  // insertion order: a stable sort keeps it for ties
  MemIndex& ref = *index;
  std::stable_sort(ref.rows.begin(), ref.rows.end(), [&ref](const Row* a, const Row* b) {
    return ref.order.CompareRecords(a->data(), b->data()) < 0;
  });
  indexes_.push_back(std::move(index));
  return ref;
}

Row* MemTable::Allocate(int64_t rowid, const void* record) {
  void* memory = ::operator new(sizeof(Row) + layout_->size);
  Row* row = new (memory) Row{rowid, false};
  std::memcpy(row->data(), record, layout_->size);
  storage_.emplace_back(row);
  return row;
}

// Appends to the insertion order only and leaves the version unchanged, so all loading must come
// before AddIndex builds the other orders.
void MemTable::Load(int64_t rowid, const void* record) {
  indexes_[0]->rows.push_back(Allocate(rowid, record));
}

Row* MemTable::Add(int64_t rowid, const void* record) {
  Row* row = Allocate(rowid, record);
  for (auto& index : indexes_) {
    auto& rows = index->rows;
    rows.insert(rows.begin() + static_cast<ptrdiff_t>(index->PlaceOf(row)), row);
  }
  ++version_;
  return row;
}

void MemTable::Replace(Row* row, const void* record) {
  // Take the row out of every order whose key changes, then put it back at its new place.
  std::vector<MemIndex*> moved;
  // Index 0 has no key, so a row never moves in it.
  for (size_t i = 1; i < indexes_.size(); ++i) {
    MemIndex& index = *indexes_[i];
    if (index.order.CompareRecords(row->data(), static_cast<const unsigned char*>(record)) == 0)
      continue;
    index.rows.erase(index.rows.begin() + static_cast<ptrdiff_t>(index.PlaceOf(row)));
    moved.push_back(&index);
  }
  // Erasing had to come first, because PlaceOf finds the row by its old bytes. Reinserting comes
  // after, so PlaceOf finds the place of the new bytes.
  std::memcpy(row->data(), record, layout_->size);
  for (MemIndex* index : moved)
    index->rows.insert(index->rows.begin() + static_cast<ptrdiff_t>(index->PlaceOf(row)), row);
  ++version_;
}

void MemTable::Remove(Row* row) {
  for (auto& index : indexes_)
    index->rows.erase(index->rows.begin() + static_cast<ptrdiff_t>(index->PlaceOf(row)));
  // The Row stays in storage_, only flagged, so pointers to it remain valid.
  row->deleted = true;
  ++version_;
}

void MemTable::RemoveAll() {
  for (auto& index : indexes_) index->rows.clear();
  for (RowHolder& row : storage_) row->deleted = true;
  ++version_;
}

}  // namespace tallyhawk::store
