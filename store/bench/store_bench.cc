// The record store's cursor on the real games table (about 14,000 games), and the
// rating computation's recompute of seasons 86-93 with its writes.
// Targets: MoveNext and MovePrevious under 50 ns a step, SeekAtLeast under 1 us,
// Retrieve of a game under 100 ns, the recompute under 100 ms.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "games_folder.h"
#include "domain/ratings.h"
#include "store/record_store.h"
#include "store/tables.h"

namespace tallyhawk::bench {
namespace {

using store::GameRecord;
using store::RecordStore;

constexpr int kFile = 1;

// The games table of all seasons, open on kFile in date order.
struct OpenGames {
  RecordStore store{AllSeasonsFolder()};
  OpenGames() {
    store.OpenTable(store::kGamesDb, store::kCompleteTable, kFile, GameRecord::kLayout);
    store.SetIndex(kFile, store::kRecordByDateAndHome);
  }
};

void BM_MoveNext(benchmark::State& state) {
  OpenGames games;
  games.store.MoveFirst(kFile);
  for (auto _ : state) {
    games.store.MoveNext(kFile);
    if (games.store.AtEnd(kFile)) games.store.MoveFirst(kFile);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["games"] = double(games.store.RecordCount(kFile));
}
BENCHMARK(BM_MoveNext);

void BM_MovePrevious(benchmark::State& state) {
  OpenGames games;
  games.store.MoveLast(kFile);
  for (auto _ : state) {
    games.store.MovePrevious(kFile);
    if (games.store.AtBeginning(kFile)) games.store.MoveLast(kFile);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MovePrevious);

// What the handicappers and the ratings do most: a team's game at or after a date.
void BM_SeekAtLeast(benchmark::State& state) {
  OpenGames games;
  struct Key {
    std::string team;
    int season, week;
  };
  std::vector<Key> keys;
  GameRecord g;
  for (games.store.MoveFirst(kFile); !games.store.AtEnd(kFile); games.store.MoveNext(kFile)) {
    games.store.Retrieve(kFile, g);
    keys.push_back({std::string(g.VISITOR.trimmed()), g.YEAR, g.WEEK});
  }
  std::shuffle(keys.begin(), keys.end(), std::mt19937(42));
  games.store.SetIndex(kFile, store::kRecordByVisitorAndDate);
  size_t i = 0;
  for (auto _ : state) {
    const Key& k = keys[i];
    games.store.SeekAtLeast(kFile, {k.team, k.season, k.week});
    benchmark::DoNotOptimize(games.store.AtEnd(kFile));
    if (++i == keys.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeekAtLeast);

void BM_Retrieve(benchmark::State& state) {
  OpenGames games;
  games.store.MoveFirst(kFile);
  GameRecord g;
  for (auto _ : state) {
    games.store.Retrieve(kFile, g);
    benchmark::DoNotOptimize(g);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Retrieve);

// Recompute mode over seasons 86-93: opens the table, rewrites every game from season
// 86, week 8 (committed one by one, synchronous=NORMAL), syncs, closes.
void BM_RecomputeFirstSeasons(benchmark::State& state) {
  RecordStore store(FirstSeasonsFolder());
  int games = 0;
  for (auto _ : state) {
    const domain::RatingOutcome out =
        domain::ComputeRatings(store, domain::RatingMode::Recompute, 6,
                               domain::kRecomputeFirstSeason, domain::kRecomputeFirstWeek);
    if (!out.ok()) state.SkipWithError(out.message.c_str());
    games = out.gamesUpdated;
  }
  state.counters["games"] = games;
}
BENCHMARK(BM_RecomputeFirstSeasons)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallyhawk::bench

BENCHMARK_MAIN();
