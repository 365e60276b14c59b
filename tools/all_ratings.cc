/*
 * Runs the rating computations on a store and gathers their results into an AllRatingsRun, whose
 * Summary reports them in one line.
 */
#include "all_ratings.h"

namespace tallyhawk::tools {

AllRatingsRun ComputeAllRatings(store::RecordStore& store, int gamesToAverage) {
  AllRatingsRun run;
  run.seeding = domain::SeedRatings(store, gamesToAverage);
  // The recompute runs only after seeding succeeds; otherwise recompute stays empty and Summary
  // reports the seeding failure.
  if (run.seeding.ok()) {
    run.recompute =
        domain::ComputeRatings(store, domain::RatingMode::Recompute, gamesToAverage,
                               domain::kRecomputeFirstSeason, domain::kRecomputeFirstWeek);
  }
  return run;
}

AllRatingsRun RecomputeKeepingSeeds(store::RecordStore& store, int gamesToAverage) {
  AllRatingsRun run;
  // With seeded false, Summary leaves out the count of seeded games.
  run.seeded = false;
  run.recompute =
      domain::ComputeRatings(store, domain::RatingMode::Recompute, gamesToAverage,
                             domain::kRecomputeFirstSeason, domain::kRecomputeFirstWeek);
  return run;
}

std::string AllRatingsRun::Summary() const {
  const std::string start = "season " + std::to_string(domain::kRecomputeFirstSeason) + ", week " +
                            std::to_string(domain::kRecomputeFirstWeek);
  // This check comes first, so recompute is never read when ComputeAllRatings left it empty.
  if (!seeding.ok()) return "seeding the ratings before " + start + " stopped: " + seeding.message;
  std::string out =
      seeded ? "seeded " + std::to_string(seeding.gamesUpdated) + " games before " + start + "; "
             : std::string();
  if (!recompute->ok()) {
    return out + "the recompute stopped after " + std::to_string(recompute->gamesUpdated) +
           " games: " + recompute->message;
  }
  return out + "recomputed " + std::to_string(recompute->gamesUpdated) + " games from " + start;
}

}  // namespace tallyhawk::tools
