/*
 * Builds a benchmark data folder: invented seasons are written, their ratings are seeded and then
 * recomputed from a fixed first season and week, averaging six games, and the preferences are
 * written last. Any rating failure throws.
 */
#include "rated_league.h"

#include <stdexcept>

#include "domain/ratings.h"
#include "store/record_store.h"
#include "store/shared_files.h"
#include "test_support/invented_league.h"

namespace tallyhawk::handicap {

void MakeRatedLeague(const std::filesystem::path& dir, int firstSeason, int lastSeason) {
  constexpr int kGamesToAverage = 6;
  testing::MakeInventedFolder(dir, firstSeason, lastSeason);
  store::RecordStore store(dir);
  domain::RatingOutcome out = domain::SeedRatings(store, kGamesToAverage);
  if (out.ok()) {
    out = domain::ComputeRatings(store, domain::RatingMode::Recompute, kGamesToAverage,
                                 domain::kRecomputeFirstSeason, domain::kRecomputeFirstWeek);
  }
  // A failed seed skips the recompute, so `out` then carries the seed's message.
  if (!out.ok()) throw std::runtime_error("the invented league's ratings: " + out.message);
  store.CloseAll();
  // The last preference repeats the number of games the ratings averaged.
  store::WritePreferences({99, 52, 5, kGamesToAverage}, dir);
}

}  // namespace tallyhawk::handicap
