// The settings of a data folder beyond PREFRNCE.nfl, kept in a second file beside it,
// settings.toml, so that PREFRNCE.nfl stays as every program reads it. A missing file,
// or a missing item, means the defaults: the system as it always was.
//
//   [seasons]
//   offered = [1986, 1993]   # the seasons the pickers offer (years), newest first
//   runs = [1986, 1991]      # the seasons multi-season runs and their week standings cover
//   [teams]
//   names = "season"         # "season": a team's name of the season shown; "today"
//   [automatic]
//   max_adjusted_p = 0.05    # automatic selection tries only standings records whose
//                            # Holm-adjusted p is at most this (absent: every record)
//   held_out = true          # an automatic run over several seasons also picks each
//                            # season from the other seasons' standings (absent: false)
//
// Writing keeps every other table and key of the file (other settings live there too).
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "domain/calendar.h"
#include "domain/franchises.h"

namespace tallyhawk::domain {

inline constexpr const char* kSettingsFile = "settings.toml";

// The seasons a setting may name, as stored (1920 to 2100).
inline constexpr SeasonSpan kSeasonsPossible{20, 200};

struct Settings {
  Calendar calendar;
  TeamNaming teamNaming = TeamNaming::OfTheSeason;
  // Automatic selection: the largest adjusted p (the week standings' significance) a
  // standings record may show to be tried. Nothing: every record is tried, as always.
  std::optional<double> maxAdjustedP;
  // The handicappers follow an automatic run over several seasons with its held-out
  // pass, and the table of seasons shows the held-out results beside the in-sample ones.
  bool heldOut = false;
  bool operator==(const Settings&) const = default;
};

// The file is there but cannot be read or is not as above: says which file, which line
// and what to write instead.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why a span cannot be a setting ("the first season is after the last"), or empty.
std::string SpanProblem(SeasonSpan span);

Settings ReadSettings(const std::filesystem::path& dataDir);
// Throws SettingsError (an existing file that cannot be read) or store::SharedFileError.
void WriteSettings(const Settings& settings, const std::filesystem::path& dataDir);

}  // namespace tallyhawk::domain
