// Number formats of the reports.
#pragma once

#include <string>
#include <string_view>

namespace tallyhawk::screen {

// BASIC's PRINT USING for patterns of "#" and one optional ".": rounds half away
// from zero, right-aligns in the pattern's width, keeps the sign of a negative value
// that rounds to zero ("-0.0"), and puts "%" before a number too wide for the pattern.
std::string FormatUsing(std::string_view pattern, double value);

// The usual signed form of a number (BASIC's STR$): a leading blank when the number
// is not negative, a minus sign otherwise; whole numbers without a decimal point.
std::string SignedForm(double value);

}  // namespace tallyhawk::screen
