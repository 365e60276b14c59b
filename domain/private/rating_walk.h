// The walk over the games in date order that both the rating computation and the
// seeding use (internal to the ratings library).
#pragma once

#include <functional>

#include "domain/ratings.h"
#include "store/tables.h"

namespace tallyhawk::domain::detail {

// Where a game's prior ratings for a role come from.
enum class PriorSource {
  // The record before the game in the role's index, whichever team it belongs to,
  // when that record is of an earlier week; another team's record of the same week or
  // later, or none at all, gives neutral ratings (the rating computation).
  PreviousRecord,
  // The team's own previous game in the role, else neutral ratings (the seeding).
  OwnChainOrNeutral,
};

struct WalkRules {
  PriorSource priors = PriorSource::PreviousRecord;
  // True for the first game that lies beyond the range: the walk ends before it.
  std::function<bool(const store::GameRecord&)> beyondRange;
  RatingProgress progress;  // may be empty
};

// REQUIRES: the games table is open on kGamesFileNumber with index
// RecordByDateAndHome current and the cursor on the first game to process (or AtEnd).
// REQUIRES: gamesToAverage >= 1.
RatingOutcome WalkGames(store::RecordStore& store, int gamesToAverage, const WalkRules& rules);

}  // namespace tallyhawk::domain::detail
