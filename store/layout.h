// Layout: how the store sees a record type. Each table's record is a plain struct;
// its Layout lists the fields in stored order with their names, kinds, offsets and
// widths. The store maps fields to SQL columns from this table alone, so there is
// one place per record type that names its fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tallyhawk::store {

enum class FieldKind { Int16, Int32, Float64, Text, Bytes };

struct FieldDef {
  const char* name;   // the column name; array elements are NAME0 ... NAME10
  FieldKind kind;
  size_t offset;      // byte offset in the record struct
  size_t width;       // characters of a Text, bytes of a Bytes field; 0 for numbers
};

struct Layout {
  const char* name;                 // for messages only ("Complete record")
  size_t size;                      // sizeof the record struct
  std::span<const FieldDef> fields;

  // The field whose name matches without regard to case, or nullptr.
  const FieldDef* find(std::string_view fieldName) const;
};

}  // namespace tallyhawk::store
