// The ratings of a whole games table: seeds for the games before season 86, week 8
// (which nothing else computes), then the recompute from there to the end, exactly as
// menu choice 509 and 'tallyhawk recompute' store them.
#pragma once

#include <optional>
#include <string>

#include "domain/ratings.h"
#include "store/record_store.h"

namespace tallyhawk::tools {

struct AllRatingsRun {
  bool seeded = true;  // false: the stored seeds were kept (RecomputeKeepingSeeds)
  domain::RatingOutcome seeding;
  std::optional<domain::RatingOutcome> recompute;  // empty when the seeding failed
  bool ok() const { return seeding.ok() && recompute && recompute->ok(); }
  // "seeded 130 games before season 86, week 8; recomputed 1686 games", or the failure.
  std::string Summary() const;
};

AllRatingsRun ComputeAllRatings(store::RecordStore& store, int gamesToAverage);

// The recompute alone, as 'tallyhawk recompute' and menu choice 509 do it: the seeds
// before season 86, week 8 stay as stored (a data folder may hold seeds that did not
// come from an import).
AllRatingsRun RecomputeKeepingSeeds(store::RecordStore& store, int gamesToAverage);

}  // namespace tallyhawk::tools
