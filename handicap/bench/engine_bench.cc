// Speed of whole handicapper runs on seasons 86-91 of an invented league the size of
// the real seasons, rated as an import rates them.
//
//   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTALLYHAWK_BENCHMARKS=ON
//   cmake --build build/release --target handicap_bench && build/release/bin/handicap_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "handicap/engine.h"
#include "rated_league.h"
#include "store/record_store.h"
#include "store/shared_files.h"
#include "store/tables.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::handicap {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScoreGroup = "Ten score methods";
constexpr const char* kPowerGroup = "Ten power methods";

// The data folder with seasons 86-92 (runs end at the first game of 92), ten score and ten power
// methods and a group of each, and week standings made by a manual multi-season run of both groups.
class Season86To91 {
 public:
  Season86To91() {
    // Season 92 too: its first game is where a multi-season run rewrites the week
    // standings and ends.
    MakeRatedLeague(dir_, 86, 92);
    AddMethodsAndGroups();
    for (const char* group : {kScoreGroup, kPowerGroup}) Run(Variant::Sides, "86", "91", group);
  }

  // One run; the hand-off is written first, as hcmain does.
  RunState Run(Variant variant, std::string first, std::string last, std::string selection,
               bool heldOut = false) {
    store::Handoff h;
    h[store::HandoffItem::FirstSeason] = std::move(first);
    h[store::HandoffItem::LastSeason] = std::move(last);
    h[store::HandoffItem::FirstWeek] = "1";
    h[store::HandoffItem::LastWeek] = "21";
    h[store::HandoffItem::SelectionMode] = selection == store::kAutomatic ? selection : store::PadTo(selection, 21);
    h[store::HandoffItem::Scope] = store::kScopeWeek;
    store::WriteHandoff(h, dir_);
    return RunHandicapper({variant, dir_, {}, heldOut});
  }

 private:
  void AddMethodsAndGroups() {
    store::RecordStore db(dir_);
    db.SetDurability(store::Durability::Normal);
    store::GroupRecord score, power;
    score.DESCRIPTION = kScoreGroup;
    power.DESCRIPTION = kPowerGroup;
    for (store::GroupRecord* g : {&score, &power}) {
      g->BEGINNINGYEAR = 86;
      g->BEGINNINGWEEK = 1;
      g->ENDINGWEEK = 22;
      g->AVGVSCONSNS = 2;
      g->DEVIATIONS = 3;
    }
    db.OpenTable(store::kSidesDb, store::kScoreDesignTable, 1, store::ScoreMethodRecord::kLayout);
    db.OpenTable(store::kSidesDb, store::kPowerDesignTable, 2, store::PowerMethodRecord::kLayout);
    const int weights[] = {1, 2, 3, 50, 0, 100, 25, 75, 40, 60};
    for (int m = 1; m <= 10; ++m) {
      store::ScoreMethodRecord s;
      s.METHODNAME = "Score " + std::to_string(m);
      s.OFFVSDEFF = static_cast<int16_t>(weights[m - 1]);
      s.GAMESTOCONSIDER = 99;
      s.MAXIMUMLINE = 30;
      s.MINIMUMLINE = -30;
      db.Insert(1, s);
      store::PowerMethodRecord p;
      p.METHODNAME = "Power " + std::to_string(m);
      p.OFFVSDEFF = static_cast<int16_t>(1 + m % 3);
      p.POINTSPERUNIT = static_cast<int16_t>(4 + m);
      p.NEUTRALIZEPOWER = static_cast<int16_t>(m % 2);
      p.MAXIMUMLINE = 30;
      p.MINIMUMLINE = -30;
      db.Insert(2, p);
      score.METHODTYPE[m] = "SCORE";
      score.METHODUSED[m] = s.METHODNAME.view();
      power.METHODTYPE[m] = "POWER";
      power.METHODUSED[m] = p.METHODNAME.view();
    }
    db.OpenTable(store::kSidesDb, store::kGroupTable, 3, store::GroupRecord::kLayout);
    db.Insert(3, score);
    db.Insert(3, power);
    db.Sync();
  }

  testing::TempFolder folder_;
  const fs::path& dir_ = folder_.path();
};

Season86To91& Data() {
  static Season86To91 data;
  return data;
}

void Measure(benchmark::State& bench, Variant variant, const char* first, const char* last,
             const char* selection, bool heldOut = false) {
  Season86To91& data = Data();
  double games = 0, picks = 0;
  for (auto _ : bench) {
    const RunState st = data.Run(variant, first, last, selection, heldOut);
    if (st.ended != RunEnd::Report) {
      bench.SkipWithError(("the run did not reach its report: " + st.error).c_str());
      return;
    }
    games = st.TotalGames;
    picks = st.TotalWins + st.TotalLosses;
  }
  bench.counters["games"] = games;
  bench.counters["graded_picks"] = picks;
}

void BM_ManualMultiSeasonTenScoreMethods(benchmark::State& bench) {
  Measure(bench, Variant::Sides, "86", "91", kScoreGroup);
}
void BM_ManualMultiSeasonTenPowerMethods(benchmark::State& bench) {
  Measure(bench, Variant::Sides, "86", "91", kPowerGroup);
}
void BM_AutomaticSeason(benchmark::State& bench) {
  Measure(bench, Variant::Sides, "91", "91", "AUTOMATIC");
}

// Automatic selection over seasons 86-91, and the same with its held-out pass (a
// manual run of each group, then the automatic run again on standings that leave each
// season out): the held-out run should stay within three times the plain one.
void BM_AutomaticMultiSeason(benchmark::State& bench) {
  Measure(bench, Variant::Sides, "86", "91", "AUTOMATIC");
}
void BM_AutomaticMultiSeasonHeldOut(benchmark::State& bench) {
  Measure(bench, Variant::Sides, "86", "91", "AUTOMATIC", /*heldOut=*/true);
}

BENCHMARK(BM_ManualMultiSeasonTenScoreMethods)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManualMultiSeasonTenPowerMethods)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomaticSeason)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomaticMultiSeason)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomaticMultiSeasonHeldOut)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallyhawk::handicap

BENCHMARK_MAIN();
