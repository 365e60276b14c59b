// The screen model's cells and the code-page-437 tables.
#include "screen/screen_model.h"

#include <algorithm>
#include <array>

#include "cp437.h"

namespace tallyhawk::screen {
namespace {

// Indexed by code-page-437 byte, each entry being the Unicode code point drawn for it;
// Cp437ToUnicode reads it directly and UnicodeToCp437 searches it.
constexpr std::array<char32_t, 256> kCp437 = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

char32_t Cp437ToUnicode(uint8_t ch) { return kCp437[ch]; }

// Printable ASCII 32 to 126 passes through unchanged; the listed bytes map to their case's
// character, any other from 179 to 218 becomes '+', byte 0 a space and the rest '?'. For example
// 65 gives 'A', 200 gives '+', 130 gives '?'.
char Cp437ToAscii(uint8_t ch) {
  if (ch >= 32 && ch < 127) return static_cast<char>(ch);
  switch (ch) {
    case 179:
    case 186:
    case 180:
    case 181:
    case 182:
    case 185:
    case 195:
    case 198:
    case 199:
    case 204:
      return '|';
    case 196:
    case 205:
      return '-';
    case 176:
    case 177:
    case 178:
    case 219:
    case 220:
    case 223:
    case 221:
    case 222:
      return '#';
    case 24:
    case 30:
      return '^';
    case 25:
    case 31:
      return 'v';
    case 16:
    case 26:
      return '>';
    case 17:
    case 27:
      return '<';
    case 7:
    case 249:
    case 250:
      return '.';
    default:
      break;
  }
  // Corners and crossings of both frame styles.
  if (ch >= 179 && ch <= 218) return '+';
  // Anything else (accented letters, symbols) has no faithful ASCII form.
  return ch == 0 ? ' ' : '?';
}

// Printable ASCII maps to itself without a search and 0 becomes a space; otherwise the lowest
// table index holding u wins, and a character found nowhere gives nullopt.
std::optional<uint8_t> UnicodeToCp437(char32_t u) {
  if (u >= 32 && u < 127) return static_cast<uint8_t>(u);
  if (u == 0) return static_cast<uint8_t>(' ');
  for (int i = 0; i < 256; ++i)
    if (kCp437[i] == u) return static_cast<uint8_t>(i);
  return std::nullopt;
}

// Encodes one code point in 1 to 4 bytes by its size; for example 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// Decodes UTF-8 and converts each character through UnicodeToCp437; a stray continuation byte, a
// truncated sequence or an unmappable character returns nullopt and, when badAt is given, stores
// the offset of that character's first byte.
std::optional<std::string> Utf8ToCp437(std::string_view s, size_t* badAt) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  auto fail = [&](size_t at) -> std::optional<std::string> {
    if (badAt) *badAt = at;
    return std::nullopt;
  };
  while (i < s.size()) {
    const auto b = static_cast<uint8_t>(s[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return fail(i);
    // The lead byte keeps 5, 4 or 3 payload bits for 1, 2 or 3 continuation bytes: C3 A9 gives
    // 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t u = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= s.size()) return fail(i);
      const auto c = static_cast<uint8_t>(s[i + k]);
      if ((c & 0xC0) != 0x80) return fail(i);
      u = (u << 6) | (c & 0x3F);
    }
    auto cp = UnicodeToCp437(u);
    if (!cp) return fail(i);
    out += static_cast<char>(*cp);
    i += extra + 1;
  }
  return out;
}

// A row outside 1 to 25 is dropped whole; columns before 1 are skipped and one past 80 ends the
// loop, so "abc" at col -1 writes only 'c' at column 1. Each new Cell clears mark and hot.
void ScreenModel::Print(int row, int col, uint8_t attr, std::string_view text) {
  if (row < 1 || row > kRows) return;
  for (size_t i = 0; i < text.size(); ++i) {
    const int c = col + static_cast<int>(i);
    if (c < 1) continue;
    if (c > kCols) break;
    at(row, c) = Cell{static_cast<uint8_t>(text[i]), attr};
  }
}

// Clamps the rectangle to the screen, so an empty or inverted one writes nothing; like Print it
// clears mark and hot.
void ScreenModel::Fill(int top, int left, int bottom, int right, uint8_t ch, uint8_t attr) {
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, kRows);
  right = std::min(right, kCols);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) at(r, c) = Cell{ch, attr};
}

// Changes only mark, leaving character and attribute: col 0 with length 3 marks columns 1 and 2.
void ScreenModel::Mark(int row, int col, int length, bool on) {
  if (row < 1 || row > kRows) return;
  for (int c = std::max(col, 1); c < col + length && c <= kCols; ++c) at(row, c).mark = on;
}

// Always 80 characters, trailing spaces included.
std::string ScreenModel::RowText(int row) const {
  std::string out;
  for (int c = 1; c <= kCols; ++c) AppendUtf8(out, Cp437ToUnicode(at(row, c).ch));
  return out;
}

// Each of the 25 rows ends in '\n'.
std::string ScreenModel::Text() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    out += RowText(r);
    out += '\n';
  }
  return out;
}

}  // namespace tallyhawk::screen
