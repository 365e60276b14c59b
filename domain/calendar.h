// The calendar of the league as the programs use it: the seasons the pickers offer,
// the weeks of a season, and the span that multi-season runs and the week standings
// cover. Seasons are stored as the year less 1900 (1986 is 86, 2000 is 100).
#pragma once

#include <string>

#include "store/tables.h"

namespace tallyhawk::domain {

// The season picker offers these, newest first.
inline constexpr int kOldestSeasonOffered = 86;
inline constexpr int kNewestSeasonOffered = 93;

// Weeks of a season: the week picker offers 1 to kWeeksInSeason.
inline constexpr int kFirstWeek = 1;
inline constexpr int kWeeksInSeason = 22;

// Multi-season runs (all seasons, the evaluation of a group) and the week standings
// they build: weeks 1 to kStandingsWeeks of seasons kFirstRunSeason to kLastRunSeason.
// Every week number has its standings table WEEK1 .. WEEK21.
inline constexpr int kFirstRunSeason = 86;
inline constexpr int kLastRunSeason = 91;
inline constexpr int kStandingsWeeks = store::kWeekTableCount;

// The recompute of all ratings starts here: the ratings stored before season 86,
// week 8 are the seeds of every chain.
inline constexpr int kRecomputeFirstSeason = 86;
inline constexpr int kRecomputeFirstWeek = 8;

// Seasons as the command line writes them, four-digit years: 1986 is season 86.
inline constexpr int kSeasonYearBase = 1900;
constexpr int SeasonOfYear(int year) { return year - kSeasonYearBase; }
constexpr int YearOfSeason(int season) { return season + kSeasonYearBase; }

// A season or a week as the dialogs and the hand-off file write it: "91", "5".
inline std::string SeasonText(int season) { return std::to_string(season); }
inline std::string WeekText(int week) { return std::to_string(week); }

}  // namespace tallyhawk::domain
