// The values that live for one run of hcmain: empty at start, never reset between
// menu choices. A handicapper run starts hcmain afresh, so they start empty again.
#pragma once

#include <string>

namespace tallyhawk::hcmain {

inline constexpr const char* kSides = "SIDES";
inline constexpr const char* kTotals = "TOTALS";
inline constexpr const char* kAutomatic = "AUTOMATIC";

struct RunValues {
  std::string currentSeason;  // "86" .. "93"
  std::string currentWeek;    // "1" .. "22"
  std::string endSeason;
  std::string endWeek;
  std::string matchupVisitor;  // 17 characters with their blanks, or empty
  std::string matchupHome;
  std::string handicapType;    // kSides, kTotals or empty
  std::string selectionMode;   // kAutomatic or a group's DESCRIPTION (21 characters)
  std::string lastMethodType;  // "SCORE", "POWER" or empty
  std::string lastMethodDescription;
};

}  // namespace tallyhawk::hcmain

#include <string_view>

#include "store/tables.h"

namespace tallyhawk::hcmain {

// The method file of a handicap type: nfl.db2 for sides, nfl.db3 for totals; empty
// for any other type.
inline std::string_view MethodFile(std::string_view handicapType) {
  if (handicapType == kSides) return store::kSidesDb;
  if (handicapType == kTotals) return store::kTotalsDb;
  return {};
}

}  // namespace tallyhawk::hcmain
