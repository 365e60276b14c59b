// The computed cells of the two reports. A cell whose divisor is zero has no value
// (a failed computation): the caller decides what the report shows then,
// 0 in a week row or the selections summary, an empty cell in the totals line.
// Formulas are evaluated in the order written, left to right, in double precision.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "domain/betting.h"

namespace tallyhawk::handicap {

// The loss multiplier of the net units: the price of -110 held in single precision and
// widened to double, as the reports always computed it.
inline constexpr double kLossMultiplier =
    static_cast<double>(static_cast<float>(domain::kRiskPerWin));

// part / whole × 100; nothing when whole is 0 (the computation fails).
std::optional<double> Percentage(double part, double whole);

// Net units: a win counts +1, a loss −1.1.
double NetUnits(double wins, double losses);

// The numeric value of a text as BASIC's VAL reads it: leading blanks skipped, an
// optional sign, digits with one optional decimal point; 0 when no number starts it.
double NumericValue(std::string_view text);

// The run's season as a report's heading prints it: "###" as always, a season from
// 2000 on as its year after a blank ("#####": " 2024"; the hand-off keeps 124).
struct SeasonHeading {
  std::string_view pattern;
  double value;
};
SeasonHeading SeasonHeadingOf(std::string_view handoffSeason);

// A count as a whole number without blanks ("2", "-3"): the loss counts after the dash.
std::string WholeNumber(double value);

}  // namespace tallyhawk::handicap
