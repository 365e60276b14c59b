// The weekly adjusted scores and power ratings: for every played game, the adjusted
// offence and defence of both teams in that game and both teams' offensive and
// defensive power after it (the formula is in rating_formula.h).
//
// Games are processed in date order (index RecordByDateAndHome). For each game the
// visitor's ratings come from the record before it in RecordByVisitorAndDate and the
// home team's from the record before it in RecordByHomeAndDate. That record is the
// team's previous game in the role, except for a team's first game in a role, which
// takes the record of the team before it in the index (another team's chain): this
// is how the stored ratings have always been made, and the ratings of existing data
// folders depend on it. When that record is of the same week or later (the four
// franchises that began after 1986: their neighbours in the index have games up to
// today, not rated yet at that point of the walk), or there is none (a table that
// starts after season 86, week 8, such as nflverse's from 1999), the team starts from
// the neutral prior 1.0 and 1.0, the league's average on the scoring norm, as every
// chain starts in the seeding; so a recompute of all ratings gives the same numbers
// every time, and a table of recent seasons alone gets its ratings.
//
// Each game's record is updated as soon as it is computed, so a run that stops (a
// failure below, or a crash) leaves the games before it with their new values and
// the rest as they were.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "domain/calendar.h"
#include "store/record_store.h"

namespace tallyhawk::domain {

// The games table is used on this file number.
inline constexpr int kGamesFileNumber = 1;

enum class RatingMode {
  // The games of one week, at the end of score entry: processes the games from
  // (season, week) on and stops at the first game whose WEEK differs from `week`
  // (WEEK only: a later season's game of the same week number that follows directly
  // is processed too). REQUIRES: the caller has opened the games table "Complete" of
  // nfl.db1 on file kGamesFileNumber. Writes with the caller's durability.
  Week,
  // Every game from (season, week) to the end of the table (the menu passes 86, 8).
  // Opens the games table itself on file kGamesFileNumber (REQUIRES: that number is
  // free), writes with store::Durability::Normal in one batch (the write lock held
  // from the first write to the end) and calls Sync() at the end, then sets
  // Durability::Full again.
  Recompute,
};

enum class RatingStatus {
  Completed,            // every game of the range was updated
  InvalidCount,         // N below 1: nothing was touched
  ZeroOffensivePower,   // a previous offensive power of exactly 0 would be a divisor
  HomeTeamTwiceInWeek,  // two games of one home team in one week: the return to the
                        // game being rewritten (season, week, home) is ambiguous
};

// A game as the messages name it (team names without trailing blanks).
struct GameId {
  int season = 0;
  int week = 0;
  std::string home;
  std::string visitor;
};
// "season 90, week 4: Lions at Vikings": seasons from 2000 on as years, the teams under
// their names of the season ("season 2024, week 4: Titans at Commanders").
std::string Describe(const GameId& game);

struct RatingOutcome {
  RatingStatus status = RatingStatus::Completed;
  int gamesUpdated = 0;             // games written before the run ended
  std::optional<GameId> stoppedAt;  // the game the run stopped at (not updated)
  std::optional<GameId> otherGame;  // HomeTeamTwiceInWeek: the other game of that team
  std::string message;              // one line for the user: which game and why
  bool ok() const { return status == RatingStatus::Completed; }
};

// Called after each game in recompute mode with that game's season and week (the
// main program shows them in its progress window). May be empty. Must not throw.
using RatingProgress = std::function<void(int season, int week)>;

// Runs the computation of `mode` with the averaging count N = gamesToAverage
// (preference 4) from the first game at or after (season, week).
// Whatever the outcome, file kGamesFileNumber is closed when this returns (in both
// modes, as score entry expects). A failure of the store itself (StoreError) is
// thrown, with the games before it updated.
RatingOutcome ComputeRatings(store::RecordStore& store, RatingMode mode, int gamesToAverage,
                             int season, int week, const RatingProgress& progress = {});

// Gives the games before (untilSeason, untilWeek) seed ratings, for a data folder made
// from imported games that has none: the first game of a team in a role starts from
// neutral ratings 1.0 (offence) and 1.0 (defence); every later game grows from the
// team's own previous game in the role by the same formula. Walks from the first game
// of the table in date order. Opens, syncs and closes the games table like recompute
// mode; the outcome reports failures (N below 1, a zero divisor, a home team twice in
// a week) the same way.
RatingOutcome SeedRatings(store::RecordStore& store, int gamesToAverage,
                          int untilSeason = kRecomputeFirstSeason,
                          int untilWeek = kRecomputeFirstWeek);

}  // namespace tallyhawk::domain
