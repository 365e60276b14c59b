/*
 * Turns text into something safe to show on a terminal: line breaks, printable ASCII and
 * well-formed UTF-8 pass through unchanged, and every other byte becomes \xNN. PrintableBuf
 * collects stream output in pending_ and passes it through Printable only up to the last line
 * break. The rest waits for a later line, or for sync, which the destructor also calls.
 */
#include "printable.h"

#include <cstdio>

namespace tallyhawk::tools {
namespace {

void Escape(std::string& out, unsigned char c) {
  char buf[5];
  // Five bytes fit "\x", two hex digits and the terminator.
  std::snprintf(buf, sizeof buf, "\\x%02x", c);
  out += buf;
}

// The length of the valid UTF-8 sequence at the start of `s` (2 to 4), or 0.
size_t Utf8Length(std::string_view s) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  // The lead byte fixes the length. Lead bytes 0xC0 and 0xC1 only begin overlong two-byte forms,
  // so they get 0. For example, 0xC3 0xA9 gives n=2 and cp=(3<<6)|0x29=0xE9.
  size_t n = b(0) >= 0xF0 && b(0) <= 0xF4 ? 4 : b(0) >= 0xE0 ? 3 : b(0) >= 0xC2 ? 2 : 0;
  if (n == 0 || s.size() < n) return 0;
  for (size_t i = 1; i < n; ++i)
    if ((b(i) & 0xC0) != 0x80) return 0;
  const unsigned long cp = n == 2 ? ((b(0) & 0x1Ful) << 6) | (b(1) & 0x3F)
                           : n == 3
                               ? ((b(0) & 0x0Ful) << 12) | ((b(1) & 0x3Ful) << 6) | (b(2) & 0x3F)
                               : ((b(0) & 0x07ul) << 18) | ((b(1) & 0x3Ful) << 12) |
                                     ((b(2) & 0x3Ful) << 6) | (b(3) & 0x3F);
  // Two-byte overlongs are already excluded by the lead-byte test.
  const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  const bool invalid = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
  const bool c1 = cp >= 0x80 && cp <= 0x9F;  // C1 controls: CSI, OSC ... in one character
  return overlong || invalid || c1 ? 0 : n;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || (c >= 0x20 && c < 0x7F)) {
      out += static_cast<char>(c);
      ++i;
    } else if (size_t n = c >= 0x80 ? Utf8Length(text.substr(i)) : 0) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      Escape(out, c);
      ++i;
    }
  }
  return out;
}

PrintableBuf::int_type PrintableBuf::overflow(int_type c) {
  // On EOF it writes nothing but still reports success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  pending_ += traits_type::to_char_type(c);
  if (c == '\n') WriteLines();
  return c;
}

std::streamsize PrintableBuf::xsputn(const char* s, std::streamsize n) {
  pending_.append(s, static_cast<size_t>(n));
  WriteLines();
  return n;
}

int PrintableBuf::sync() {
  target_ << Printable(pending_);
  pending_.clear();
  target_.flush();
  return 0;
}

// Whole lines only: a UTF-8 character is never cut between two writes.
void PrintableBuf::WriteLines() {
  const size_t end = pending_.rfind('\n');
  if (end == std::string::npos) return;
  target_ << Printable(std::string_view(pending_).substr(0, end + 1));
  pending_.erase(0, end + 1);
}

}  // namespace tallyhawk::tools
