// FixedText<N>: a blank-padded text of exactly N characters, the way every text
// field of a record is kept. Assigning a longer text cuts it to N; a shorter one is
// padded with blanks. The bytes live inside the record, so records stay plain data
// that the store can copy with memcpy.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace tallyhawk::store {

// Text without its trailing blanks.
inline std::string_view TrimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// Equal apart from trailing blanks (the store's text comparison).
inline bool TextEqual(std::string_view a, std::string_view b) { return TrimRight(a) == TrimRight(b); }

// Cut or pad with blanks to exactly n characters.
inline std::string PadTo(std::string_view s, size_t n) {
  std::string out(s.substr(0, std::min(s.size(), n)));
  out.resize(n, ' ');
  return out;
}

template <size_t N>
struct FixedText {
  char bytes[N];

  FixedText() { std::memset(bytes, ' ', N); }
  FixedText(std::string_view s) { assign(s); }  // NOLINT: implicit on purpose
  FixedText& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  void assign(std::string_view s) {
    size_t n = std::min(s.size(), N);
    std::memcpy(bytes, s.data(), n);
    std::memset(bytes + n, ' ', N - n);
  }
  static constexpr size_t size() { return N; }
  // All N characters, trailing blanks included.
  std::string_view view() const { return {bytes, N}; }
  std::string str() const { return std::string(bytes, N); }
  // Without trailing blanks.
  std::string_view trimmed() const { return TrimRight(view()); }
  bool operator==(const FixedText& o) const { return std::memcmp(bytes, o.bytes, N) == 0; }
};

}  // namespace tallyhawk::store
