// KeyOrder: how the rows of one index are ordered (internal to store/).
//
// Rows compare field by field over the index's key fields; texts compare byte by
// byte as if both were padded with blanks (so trailing blanks never matter), numbers
// by value. Ties are broken by the caller with the rowid (insertion order). Field
// offsets are resolved when the index is made, so a comparison only reads bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "store/layout.h"
#include "store/record_store.h"

namespace tallyhawk::store {

struct KeyPart {
  FieldKind kind;
  size_t offset;
  size_t width;
};

class KeyOrder {
 public:
  KeyOrder() = default;  // no key fields: every row ties (insertion order)
  explicit KeyOrder(const std::vector<const FieldDef*>& fields);

  size_t size() const { return parts_.size(); }
  const KeyPart& part(size_t i) const { return parts_[i]; }

  // <0, 0, >0 as the key of record a sorts before, with, after that of record b.
  int CompareRecords(const unsigned char* a, const unsigned char* b) const;
  // The same for the leading `n` key fields of `record` against `values`.
  // REQUIRES: n <= size(), and each value's kind fits its field (CheckKey).
  int CompareToKey(const unsigned char* record, const KeyValue* values, size_t n) const;

 private:
  std::vector<KeyPart> parts_;
};

// Blank-padded comparison of two texts.
int ComparePadded(const char* a, size_t na, const char* b, size_t nb);

}  // namespace tallyhawk::store
