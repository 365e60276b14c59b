// Speed and memory of the group search on the real games of 1986-1991: the whole
// `tallyhawk search` process over 40 methods in groups of 3 (9,880 groups), one
// ordinary run of a ten-member score group as a whole process beside it, how the
// search's cost grows with the seasons and the groups, and the bootstrap p-values.
//
//   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTALLYHAWK_BENCHMARKS=ON
//   -DTALLYHAWK_TESTS=OFF cmake --build build/release --target search_bench tallyhawk &&
//   build/release/bin/search_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "domain/methods.h"
#include "handicap/engine.h"
#include "handicap/group_search.h"
#include "handicap/reality_check.h"
#include "handicap/search_summary.h"
#include "store/shared_files.h"
#include "test_support/temp_folder.h"

namespace tallyhawk {
namespace {

namespace fs = std::filesystem;

const std::string kTool = TALLYHAWK_TOOL;

// What a run of the tool cost: its peak memory (max RSS) and its processor time.
struct ChildCost {
  double peakMB = 0, cpuSeconds = 0;
};

// Runs the tool in `dir` with its output thrown away. Throws when it fails.
ChildCost RunTool(const fs::path& dir, const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    std::vector<char*> argv{const_cast<char*>(kTool.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
    execv(kTool.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string line = kTool;
    for (const std::string& a : args) line += " " + a;
    throw std::runtime_error("failed: " + line);
  }
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return {static_cast<double>(usage.ru_maxrss) / 1024,
          seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

// A data folder of the real games 1986-1992 (a run over 86-91 ends at the first game of
// 92), rated as an import rates them, with 20 score and 20 power methods and a group of
// ten score methods for the ordinary run.
class RealSeasons {
 public:
  RealSeasons() {
    const fs::path dir = folder_.path();
    RunTool(dir, {"init", dir.string()});
    RunTool(dir, {"import", std::string(TALLYHAWK_SHARED_DATA) + "/spreadspoke_scores.csv",
                  "--seasons", "1986-1992"});
    const int weights[] = {1, 2, 3, 60};
    for (int games = 1; games <= 5; ++games)
      for (int w : weights) {
        const std::string name = "S" + std::to_string(games) + "-" + std::to_string(w);
        RunTool(dir, {"method", "add", "sides", "score", name, "--games", std::to_string(games),
                      "--offvsdeff", std::to_string(w)});
        methods.push_back({std::string(domain::kScoreMethod), name});
      }
    for (int unit = 5; methods.size() < 40; unit += 3)
      for (int w = 1; w <= 3 && methods.size() < 40; ++w) {
        const std::string name = "P" + std::to_string(unit) + "-" + std::to_string(w);
        RunTool(dir, {"method", "add", "sides", "power", name, "--points-per-unit",
                      std::to_string(unit), "--offvsdeff", std::to_string(w)});
        methods.push_back({std::string(domain::kPowerMethod), name});
      }
    std::vector<std::string> group{"group", "add", "sides", "Ten score"};
    for (int i = 0; i < 10; ++i) group.push_back("score:" + methods[i].name);
    RunTool(dir, group);
    store::Handoff h;
    h[store::HandoffItem::FirstSeason] = "86";
    h[store::HandoffItem::LastSeason] = "91";
    h[store::HandoffItem::FirstWeek] = "1";
    h[store::HandoffItem::LastWeek] = "21";
    h[store::HandoffItem::SelectionMode] = store::PadTo("Ten score", 21);
    h[store::HandoffItem::Scope] = store::kScopeWeek;
    store::WriteHandoff(h, dir);
  }
  const fs::path& path() const { return folder_.path(); }

  handicap::ProjectionTable Project(int seasons) const {
    handicap::SearchRequest request;
    request.dataDir = path();
    request.methods = methods;
    request.firstSeason = 86;
    request.lastSeason = 86 + seasons - 1;
    return handicap::ProjectGames(request);
  }

  std::vector<handicap::SearchMethod> methods;

 private:
  testing::TempFolder folder_;
};

RealSeasons& Folder() {
  static RealSeasons folder;
  return folder;
}

// The child's peak memory and its processor time per run (the wall time counts what
// other programs on the machine take from it; the processor time does not).
void ReportChild(benchmark::State& state, const ChildCost& total, double peakMB) {
  state.counters["peak_MB"] = peakMB;
  state.counters["cpu_s"] = total.cpuSeconds / static_cast<double>(state.iterations());
}

void BM_SearchWholeProcess(benchmark::State& state) {
  ChildCost total;
  double peak = 0;
  for (auto _ : state) {
    const ChildCost run =
        RunTool(Folder().path(), {"search", "sides", "--all-methods", "--size", "3", "--json"});
    total.cpuSeconds += run.cpuSeconds;
    peak = std::max(peak, run.peakMB);
  }
  ReportChild(state, total, peak);
}
BENCHMARK(BM_SearchWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The ordinary run of the ten-member score group over 86-91, as a whole process.
void BM_OrdinaryRunWholeProcess(benchmark::State& state) {
  ChildCost total;
  double peak = 0;
  for (auto _ : state) {
    const ChildCost run = RunTool(Folder().path(), {"handicap", "sides"});
    total.cpuSeconds += run.cpuSeconds;
    peak = std::max(peak, run.peakMB);
  }
  ReportChild(state, total, peak);
}
BENCHMARK(BM_OrdinaryRunWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The same run inside this process: the engine's evaluation of the group alone.
void BM_OrdinaryRun(benchmark::State& state) {
  const handicap::RunRequest request{handicap::Variant::Sides, Folder().path()};
  for (auto _ : state) {
    const handicap::RunState run = handicap::RunHandicapper(request);
    if (run.ended != handicap::RunEnd::Report) state.SkipWithError(run.error.c_str());
    benchmark::DoNotOptimize(run.TotalWins);
  }
}
BENCHMARK(BM_OrdinaryRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// Projection pass and every group of 3 over the first `seasons` seasons, two threads.
void BM_SearchSeasons(benchmark::State& state) {
  const auto groups = handicap::AllGroups(40, 3);
  for (auto _ : state) {
    const auto table = Folder().Project(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(handicap::EvaluateGroups(table, groups, 2));
  }
}
BENCHMARK(BM_SearchSeasons)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Only the groups' evaluation, over 86-91, for the first N groups of 4, two threads.
void BM_EvaluateGroups(benchmark::State& state) {
  static const handicap::ProjectionTable table = Folder().Project(6);
  auto groups = handicap::AllGroups(40, 4);
  groups.resize(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(handicap::EvaluateGroups(table, groups, 2));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EvaluateGroups)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Reality Check and SPA of the 9,880 groups over 86-91: B = 1000, two threads.
void BM_BootstrapPValues(benchmark::State& state) {
  const auto table = Folder().Project(6);
  const auto results = handicap::EvaluateGroups(table, handicap::AllGroups(40, 3), 2);
  const auto units = handicap::WeeklyUnits(results);
  for (auto _ : state) benchmark::DoNotOptimize(handicap::BootstrapPValues(units, {.threads = 2}));
  state.counters["weeks"] = static_cast<double>(units.front().size());
}
BENCHMARK(BM_BootstrapPValues)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tallyhawk

BENCHMARK_MAIN();
