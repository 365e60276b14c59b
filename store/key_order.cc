/*
 * Compares records under an index's key: text and byte fields by their bytes, numbers by the value
 * read at their offset. CompareRecords orders two stored records over every key part. CompareToKey
 * orders one record against only the leading n sought values, which is what prefix seeks need.
 */
#include "key_order.h"

#include <cmath>
#include <cstring>

namespace tallyhawk::store {

namespace {

// memcpy reads the value without assuming the record bytes are aligned; every kind other than the
// two integer ones is read as a double.
double NumberAt(const unsigned char* record, const KeyPart& p) {
  switch (p.kind) {
    case FieldKind::Int16: {
      int16_t v;
      std::memcpy(&v, record + p.offset, sizeof v);
      return v;
    }
    case FieldKind::Int32: {
      int32_t v;
      std::memcpy(&v, record + p.offset, sizeof v);
      return v;
    }
    default: {
      double v;
      std::memcpy(&v, record + p.offset, sizeof v);
      return v;
    }
  }
}

// A total order on doubles, so that sorting stays sound: NaN sorts after everything.
int CompareNumbers(double a, double b) {
  if (a < b) return -1;
  if (a > b) return 1;
  if (a == b) return 0;
  // Reached only when a or b is NaN: two NaNs tie, and a single NaN sorts after the number.
  bool na = std::isnan(a), nb = std::isnan(b);
  return na == nb ? 0 : (na ? 1 : -1);
}

int Sign(int c) { return (c > 0) - (c < 0); }

}  // namespace

// Texts of different lengths compare as if the shorter were padded with blanks. "AB" against "AB!"
// gives -1, since '!' sorts after a blank, while "BEARS   " against "BEARS" gives 0.
int ComparePadded(const char* a, size_t na, const char* b, size_t nb) {
  size_t n = na < nb ? na : nb;
  if (int c = std::memcmp(a, b, n)) return Sign(c);
  for (size_t i = n; i < na; ++i)
    if (a[i] != ' ') return static_cast<unsigned char>(a[i]) < ' ' ? -1 : 1;
  for (size_t i = n; i < nb; ++i)
    if (b[i] != ' ') return ' ' < static_cast<unsigned char>(b[i]) ? -1 : 1;
  return 0;
}

KeyOrder::KeyOrder(const std::vector<const FieldDef*>& fields) {
  for (const FieldDef* f : fields) parts_.push_back({f->kind, f->offset, f->width});
}

int KeyOrder::CompareRecords(const unsigned char* a, const unsigned char* b) const {
  for (const KeyPart& p : parts_) {
    int c;
    // Both records have the same field width here, so plain memcmp already agrees with the
    // blank-padded order.
    if (p.kind == FieldKind::Text || p.kind == FieldKind::Bytes)
      c = Sign(std::memcmp(a + p.offset, b + p.offset, p.width));  // same width: padding agrees
    else
      c = CompareNumbers(NumberAt(a, p), NumberAt(b, p));
    if (c) return c;
  }
  return 0;
}

// Only the first n key parts are checked, so a shorter key matches every record that shares that
// prefix.
int KeyOrder::CompareToKey(const unsigned char* record, const KeyValue* values, size_t n) const {
  for (size_t i = 0; i < n; ++i) {
    const KeyPart& p = parts_[i];
    int c;
    if (p.kind == FieldKind::Text || p.kind == FieldKind::Bytes)
      c = ComparePadded(reinterpret_cast<const char*>(record + p.offset), p.width,
                        values[i].text.data(), values[i].text.size());
    else
      c = CompareNumbers(NumberAt(record, p), values[i].number);
    if (c) return c;
  }
  return 0;
}

}  // namespace tallyhawk::store
