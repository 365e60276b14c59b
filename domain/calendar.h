// The calendar of the league as the programs use it: the seasons the pickers offer,
// the weeks of a season, and the span that multi-season runs and the week standings
// cover. Seasons are stored as the year less 1900 (1986 is 86, 2000 is 100).
#pragma once

#include <string>

#include "store/tables.h"

namespace tallyhawk::domain {

// A span of seasons as stored (1986 is 86, 2024 is 124), both ends included.
struct SeasonSpan {
  int first = 0, last = 0;
  constexpr bool Contains(int season) const { return season >= first && season <= last; }
  constexpr bool operator==(const SeasonSpan&) const = default;
};

// The seasons a data folder works with; its settings may change both spans (the
// defaults are the seasons the system always had).
//  - offered: the seasons the season picker offers, newest first;
//  - runs: the seasons multi-season runs (all seasons, the evaluation of a group) and
//    the week standings they build cover, weeks 1 to kStandingsWeeks of each.
inline constexpr SeasonSpan kDefaultSeasonsOffered{86, 93};
inline constexpr SeasonSpan kDefaultRunSeasons{86, 91};
struct Calendar {
  SeasonSpan offered = kDefaultSeasonsOffered;
  SeasonSpan runs = kDefaultRunSeasons;
  constexpr bool operator==(const Calendar&) const = default;
};

// The seasons the games table can hold: the years 1920 to 2100.
inline constexpr int kFirstStoredSeason = 20;
inline constexpr int kLastStoredSeason = 200;

// Weeks of a season: the week picker offers 1 to kWeeksInSeason.
inline constexpr int kFirstWeek = 1;
inline constexpr int kWeeksInSeason = 22;

// Every week number of a multi-season run has its standings table WEEK1 .. WEEK21.
inline constexpr int kStandingsWeeks = store::kWeekTableCount;

// The recompute of all ratings starts here: the ratings stored before season 86,
// week 8 are the seeds of every chain.
inline constexpr int kRecomputeFirstSeason = 86;
inline constexpr int kRecomputeFirstWeek = 8;

// Seasons as the command line writes them, four-digit years: 1986 is season 86.
inline constexpr int kSeasonYearBase = 1900;
constexpr int SeasonOfYear(int year) { return year - kSeasonYearBase; }
constexpr int YearOfSeason(int season) { return season + kSeasonYearBase; }

// A season or a week as the dialogs and the hand-off file write it: "91", "124", "5".
inline std::string SeasonText(int season) { return std::to_string(season); }
// A season as a person reads it: "91" as always, and from 2000 on the year ("2024"),
// since "124" reads as nothing. The stored value stays as it is.
inline constexpr int kFirstFourDigitSeason = 100;
constexpr int SeasonNumberShown(int season) {
  return season >= kFirstFourDigitSeason ? season + 1900 : season;
}
inline std::string SeasonShown(int season) { return std::to_string(SeasonNumberShown(season)); }
// The season a person typed or picked in either form (91, 2024), as stored.
constexpr int SeasonFromShown(int shown) {
  return shown >= 1900 + kFirstFourDigitSeason ? shown - 1900 : shown;
}
inline std::string WeekText(int week) { return std::to_string(week); }

}  // namespace tallyhawk::domain
