// The record store's cursor on a games table the size of every season 1966-2024
// (about 14,000 games, an invented league of 28 teams).
// Targets: MoveNext and MovePrevious under 50 ns a step, SeekAtLeast under 1 us,
// Retrieve of a game under 100 ns.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "store/record_store.h"
#include "store/tables.h"
#include "test_support/invented_league.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::store {
namespace {


constexpr int kFile = 1;

// 59 seasons of 238 games, the size of 1966-2024, made once per run.
struct AllSeasons {
  testing::TempFolder folder;
  AllSeasons() { testing::MakeInventedFolder(folder.path(), 66, 124); }
};
const std::filesystem::path& AllSeasonsFolder() {
  static const AllSeasons all;
  return all.folder.path();
}

// The games table of all seasons, open on kFile in date order.
struct OpenGames {
  RecordStore store{AllSeasonsFolder()};
  OpenGames() {
    store.OpenTable(kGamesDb, kCompleteTable, kFile, GameRecord::kLayout);
    store.SetIndex(kFile, kRecordByDateAndHome);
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
  state.counters["games"] = static_cast<double>(games.store.RecordCount(kFile));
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
  games.store.SetIndex(kFile, kRecordByVisitorAndDate);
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

}  // namespace
}  // namespace tallyhawk::store

BENCHMARK_MAIN();
