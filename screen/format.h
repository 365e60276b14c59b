// Number formats of the reports, and texts wrapped into lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk::screen {

// BASIC's PRINT USING for patterns of "#" and one optional ".": rounds half away
// from zero, right-aligns in the pattern's width, keeps the sign of a negative value
// that rounds to zero ("-0.0"), and puts "%" before a number too wide for the pattern.
std::string FormatUsing(std::string_view pattern, double value);

// The usual signed form of a number (BASIC's STR$): a leading blank when the number
// is not negative, a minus sign otherwise; whole numbers without a decimal point.
std::string SignedForm(double value);

// `text` in lines of at most `width` characters, broken at blanks where a word
// fits, at line ends always.
std::vector<std::string> WrapLines(std::string_view text, size_t width);

}  // namespace tallyhawk::screen
