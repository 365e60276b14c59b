// The held-out pass against the automatic run it follows, on the real games of
// 1986-1992: three groups of the sides evaluated over 1986-1991 (their manual runs
// fill the week standings, as hcmain's evaluations do), then best selections over
// 1986-1991 with and without the held-out pass. The pass runs each group again and
// the automatic run again on standings that leave each season out; with each group's
// verdict on each game kept from its run and one store for all the runs, it should
// stay within three times the plain automatic run.
//
//   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTALLYHAWK_BENCHMARKS=ON
//   cmake --build build/release --target held_out_bench && build/release/bin/held_out_bench
#include <benchmark/benchmark.h>

#include "handicap/engine.h"
#include "real_games.h"
#include "store/shared_files.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::handicap {
namespace {

class RealSeasons {
 public:
  RealSeasons() {
    Tool(folder_.path(), {"init", "data"});
    Tool(dir_, {"import", TALLYHAWK_SHARED_DATA "/spreadspoke_scores.csv", "--seasons", "1986-1992",
                "--add-teams"});
    AddFourSidesMethods(dir_);
    Tool(dir_, {"group", "add", "sides", "Scores", "score:Score Recent", "score:Score Season"});
    Tool(dir_, {"group", "add", "sides", "Powers", "power:Power Both", "power:Power Offence"});
    for (const char* group : {kFourMethods, "Scores", "Powers"})
      Tool(dir_, {"handicap", "sides", "--seasons", "1986-1991", "--group", group});
  }

  // Best selections over 1986-1991, handed off as hcmain hands them off.
  RunState Best(bool heldOut) {
    store::Handoff h;
    h[store::HandoffItem::FirstSeason] = "86";
    h[store::HandoffItem::LastSeason] = "91";
    h[store::HandoffItem::FirstWeek] = "1";
    h[store::HandoffItem::LastWeek] = "21";
    h[store::HandoffItem::SelectionMode] = store::kAutomatic;
    h[store::HandoffItem::Scope] = store::kScopeWeek;
    store::WriteHandoff(h, dir_);
    return RunHandicapper({.variant = Variant::Sides, .dataDir = dir_, .heldOut = heldOut});
  }

 private:
  testing::TempFolder folder_;
  const std::filesystem::path dir_ = folder_.path() / "data";
};

RealSeasons& Data() {
  static RealSeasons data;
  return data;
}

void Measure(benchmark::State& bench, bool heldOut) {
  RealSeasons& data = Data();
  double picks = 0, heldOutPicks = 0;
  for (auto _ : bench) {
    const RunState st = data.Best(heldOut);
    if (st.ended != RunEnd::Report) {
      bench.SkipWithError(("the run did not reach its report: " + st.error).c_str());
      return;
    }
    picks = st.TotalWins + st.TotalLosses;
    if (st.heldOut) heldOutPicks = st.heldOut->TotalWins + st.heldOut->TotalLosses;
  }
  bench.counters["graded_picks"] = picks;
  if (heldOut) bench.counters["held_out_graded_picks"] = heldOutPicks;
}

void BM_BestSelections1986To1991(benchmark::State& bench) { Measure(bench, false); }
void BM_BestSelections1986To1991HeldOut(benchmark::State& bench) { Measure(bench, true); }

BENCHMARK(BM_BestSelections1986To1991)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BestSelections1986To1991HeldOut)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallyhawk::handicap

BENCHMARK_MAIN();
