// The values that live for one run of hcmain: empty at start, never reset between
// menu choices. A handicapper run starts hcmain afresh, so they start empty again.
#pragma once

#include <string>

namespace tallyhawk::hcmain {

struct RunValues {
  std::string currentSeason;  // "86" .. "93"
  std::string currentWeek;    // "1" .. "22"
  std::string endSeason;
  std::string endWeek;
  std::string matchupVisitor;  // 17 characters with their blanks, or empty
  std::string matchupHome;
  std::string handicapType;    // domain::kSides, domain::kTotals or empty
  std::string selectionMode;   // store::kAutomatic or a group's DESCRIPTION (21 characters)
  std::string lastMethodType;  // "SCORE", "POWER" or empty
  std::string lastMethodDescription;
};

}  // namespace tallyhawk::hcmain
