// Today's seasons: an evaluation of a group over ten recent seasons (2015-2024, 32
// franchises) against one over the six seasons the system always ran (1986-1991), on
// the real games of 1986-2024 imported as `tallyhawk import --add-teams` imports them.
// The figure to compare is the time per game read ("per_game"): a longer span must
// cost no more per game.
//
//   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTALLYHAWK_BENCHMARKS=ON
//   cmake --build build/release --target seasons_bench && build/release/bin/seasons_bench
#include <benchmark/benchmark.h>

#include "domain/calendar.h"
#include "handicap/engine.h"
#include "real_games.h"
#include "store/shared_files.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::handicap {
namespace {

// A data folder with the games of 1986-2024, two score and two power methods of the
// sides and a group of the four.
class TodaysSeasons {
 public:
  TodaysSeasons() {
    Tool(folder_.path(), {"init", "data"});
    Tool(dir_, {"import", TALLYHAWK_SHARED_DATA "/spreadspoke_scores.csv", "--seasons", "1986-2024",
                "--add-teams"});
    AddFourSidesMethods(dir_);
  }

  // A manual multi-season run of the group over `seasons`, as hcmain hands it off.
  RunState Evaluate(domain::SeasonSpan seasons) {
    store::Handoff h;
    h[store::HandoffItem::FirstSeason] = domain::SeasonText(seasons.first);
    h[store::HandoffItem::LastSeason] = domain::SeasonText(seasons.last);
    h[store::HandoffItem::FirstWeek] = "1";
    h[store::HandoffItem::LastWeek] = "21";
    h[store::HandoffItem::SelectionMode] = store::PadTo(kFourMethods, 21);
    h[store::HandoffItem::Scope] = store::kScopeAll;
    store::WriteHandoff(h, dir_);
    return RunHandicapper({.variant = Variant::Sides, .dataDir = dir_, .runSeasons = seasons});
  }

 private:
  testing::TempFolder folder_;
  const std::filesystem::path dir_ = folder_.path() / "data";
};

TodaysSeasons& Data() {
  static TodaysSeasons data;
  return data;
}

void Evaluate(benchmark::State& bench, domain::SeasonSpan seasons) {
  TodaysSeasons& data = Data();
  double games = 0;
  for (auto _ : bench) {
    const RunState st = data.Evaluate(seasons);
    if (st.ended != RunEnd::Report) {
      bench.SkipWithError(("the run did not reach its report: " + st.error).c_str());
      return;
    }
    games = st.TotalGames;
  }
  bench.counters["games"] = games;
  bench.counters["per_game"] = benchmark::Counter(
      games, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EvaluationSixSeasons1986To1991(benchmark::State& bench) { Evaluate(bench, {86, 91}); }
void BM_EvaluationTenSeasons2015To2024(benchmark::State& bench) { Evaluate(bench, {115, 124}); }

BENCHMARK(BM_EvaluationSixSeasons1986To1991)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluationTenSeasons2015To2024)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallyhawk::handicap

BENCHMARK_MAIN();
