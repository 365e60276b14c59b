// The run options that `handicap` and `chart units` share: which seasons and weeks,
// and which group, turned into the hand-off hcmain would write for that run.
//
//   (--seasons A-B | --season S [--week W]) (--group NAME | --best) [--held-out]
//
// Seasons are years (1986). --seasons over more than one season is a multi-season
// run (weeks 1-21, seasons within the span multi-season runs cover); --season alone a
// season run (weeks 1-21); --week a single-week run. --best is automatic selection.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "arguments.h"
#include "domain/calendar.h"
#include "store/shared_files.h"

namespace tallyhawk::tools {

// A command that takes them lists the flags --best and --held-out and the valued
// options --seasons, --season, --week and --group in its Arguments.
struct RunOptions {
  store::Handoff handoff;
  bool heldOut = false;
  // --seasons A-B over several seasons: the seasons the multi-season run covers, in
  // place of the data folder's setting.
  std::optional<domain::SeasonSpan> runSeasons;
};

// Seasons as --seasons writes them, "FIRST-LAST" or one "YEAR" (years 1920-2100), as
// stored seasons. UsageError, naming `option`, when they are not.
domain::SeasonSpan ParseSeasonSpan(const std::string& text, std::string_view option = "--seasons");

// The run the options describe, or nothing when none of them is given (the run of the
// Handicap.chn already in the folder). UsageError when they are incomplete, clash or
// name a season or week that no run covers.
std::optional<RunOptions> ParseRunOptions(const Arguments& args);

}  // namespace tallyhawk::tools
