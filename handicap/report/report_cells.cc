/*
 * Turns run figures and hand-off texts into the values the report cells print, leaving a
 * percentage empty when its whole is zero and reading the number at the start of a text without
 * failing on what follows it.
 */
#include "report_cells.h"

#include <cctype>
#include <cstdlib>

#include "domain/calendar.h"
#include "screen/format.h"

namespace tallyhawk::handicap {

// An empty result lets each caller choose what a failed cell shows (value_or(0) prints 0.0); 3 of
// 5 gives 60.
std::optional<double> Percentage(double part, double whole) {
  if (whole == 0) return std::nullopt;
  return part / whole * 100;
}

double NetUnits(double wins, double losses) { return wins - losses * kLossMultiplier; }

// Skips leading spaces, keeps one sign, then digits and the first point, stopping at any other
// character: " 91x" gives 91, "1.2.3" gives 1.2, and a text with no digit, such as "-" or ".",
// gives 0.
double NumericValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += c;
  }
  return digits ? std::strtod(number.c_str(), nullptr) : 0.0;
}

// Removes one leading space from the SignedForm text, so a count starts where it is printed, as
// after a record's dash.
std::string WholeNumber(double value) {
  std::string s = screen::SignedForm(value);
  if (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

// Seasons before kFirstFourDigitSeason print as they stand in three columns; later ones print
// SeasonNumberShown's value in five.
SeasonHeading SeasonHeadingOf(std::string_view handoffSeason) {
  const double season = NumericValue(handoffSeason);
  if (season < domain::kFirstFourDigitSeason) return {"###", season};
  return {"#####", double(domain::SeasonNumberShown(static_cast<int>(season)))};
}

}  // namespace tallyhawk::handicap
