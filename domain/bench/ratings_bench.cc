// The rating computation's recompute of seasons 86-93 with its writes, on an invented
// league of the real seasons' size (28 teams, 17 weeks a season).
// Target: under 100 ms.
#include <benchmark/benchmark.h>

#include "domain/ratings.h"
#include "store/record_store.h"
#include "test_support/invented_league.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::domain {
namespace {

// Recompute mode over seasons 86-93: opens the table, rewrites every game from season
// 86, week 8 (committed one by one, synchronous=NORMAL), syncs, closes.
void BM_RecomputeFirstSeasons(benchmark::State& state) {
  const testing::TempFolder folder;
  testing::MakeInventedFolder(folder.path(), 86, 93);
  store::RecordStore store(folder.path());
  int games = 0;
  for (auto _ : state) {
    const RatingOutcome out =
        ComputeRatings(store, RatingMode::Recompute, 6, kRecomputeFirstSeason, kRecomputeFirstWeek);
    if (!out.ok()) state.SkipWithError(out.message.c_str());
    games = out.gamesUpdated;
  }
  state.counters["games"] = games;
}
BENCHMARK(BM_RecomputeFirstSeasons)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallyhawk::domain

BENCHMARK_MAIN();
