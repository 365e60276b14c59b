// Builds a record type's field table from the struct itself: each field's kind and
// width come from its C++ type and its offset from offsetof, so a record's fields are
// named once (in tables.cc) and nowhere else. Everything here is constexpr, so the
// layouts are constant-initialised and usable from any static initialiser.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "store/fixed_text.h"
#include "store/layout.h"

namespace tallyhawk::store::fields {

template <class T>
struct Traits;
template <>
struct Traits<int16_t> {
  static constexpr FieldKind kind = FieldKind::Int16;
  static constexpr size_t width = 0;
};
template <>
struct Traits<int32_t> {
  static constexpr FieldKind kind = FieldKind::Int32;
  static constexpr size_t width = 0;
};
template <>
struct Traits<double> {
  static constexpr FieldKind kind = FieldKind::Float64;
  static constexpr size_t width = 0;
};
template <size_t N>
struct Traits<FixedText<N>> {
  static constexpr FieldKind kind = FieldKind::Text;
  static constexpr size_t width = N;
};
template <size_t N>
struct Traits<std::array<uint8_t, N>> {
  static constexpr FieldKind kind = FieldKind::Bytes;
  static constexpr size_t width = N;
};

template <class T>
constexpr std::array<FieldDef, 1> Scalar(const char* name, size_t offset) {
  return {FieldDef{name, Traits<T>::kind, offset, Traits<T>::width}};
}

// The column names NAME0 ... NAME<Count-1> of an array field's elements.
template <size_t Count>
struct ElementNames {
  char names[Count][32]{};
  constexpr explicit ElementNames(std::string_view base) {
    for (size_t i = 0; i < Count; ++i) {
      size_t n = 0;
      for (char c : base) names[i][n++] = c;
      if (i >= 10) names[i][n++] = static_cast<char>('0' + i / 10);
      names[i][n++] = static_cast<char>('0' + i % 10);
    }
  }
};

// One field per element of an array member T[Count].
template <class T, size_t Count>
constexpr std::array<FieldDef, Count> Elements(const ElementNames<Count>& names, size_t offset) {
  std::array<FieldDef, Count> out{};
  for (size_t i = 0; i < Count; ++i)
    out[i] = FieldDef{names.names[i], Traits<T>::kind, offset + i * sizeof(T), Traits<T>::width};
  return out;
}

template <size_t... N>
constexpr auto Concat(const std::array<FieldDef, N>&... parts) {
  std::array<FieldDef, (N + ...)> out{};
  size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), out.begin() + at), at += parts.size()), ...);
  return out;
}

}  // namespace tallyhawk::store::fields

// A scalar member: its name is the column name.
#define TALLYHAWK_FIELD(Record, member) \
  ::tallyhawk::store::fields::Scalar<decltype(Record::member)>(#member, offsetof(Record, member))
// An array member: one column per element, named by `names`.
#define TALLYHAWK_ELEMENTS(Record, member, names)                                      \
  ::tallyhawk::store::fields::Elements<std::remove_extent_t<decltype(Record::member)>, \
                                       std::extent_v<decltype(Record::member)>>(       \
      names, offsetof(Record, member))
