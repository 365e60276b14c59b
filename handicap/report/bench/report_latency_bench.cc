// From hcmain's choice to the report on the screen, as a user's terminal sees it:
// hcmain runs on an 80x25 pseudo-terminal in a data folder with seasons 1986-1993 of
// an invented league the size of the real seasons, rated, and a group of three methods; the keys of
// the menu choice are typed, and the clock runs from the last key (the week picked, or the group
// picked) until the report's own text has arrived on the terminal. Whole processes: hcmain writes
// the hand-off and execs the handicapper, which runs the engine and draws its report.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "domain/methods.h"
#include "handicap/engine.h"
#include "rated_league.h"
#include "store/record_store.h"
#include "store/shared_files.h"
#include "store/tables.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kAltS = "\x1bs";
constexpr const char* kEnter = "\r";
constexpr const char* kDown = "\x1bOB";  // keypad mode, as ncurses sets the terminal

// The methods and the group "Trio" in the sides method file, as 'tallyhawk method add'
// and 'group add' would store them with their defaults.
void AddTrio(const fs::path& data) {
  using namespace tallyhawk;
  store::RecordStore db(data);
  const auto power = [](const char* name, int offVsDeff) {
    store::PowerMethodRecord m;
    m.METHODNAME = name;
    m.OFFVSDEFF = static_cast<int16_t>(offVsDeff);
    m.POINTSPERUNIT = 10;
    m.MAXIMUMLINE = 99;
    m.MINIMUMLINE = -99;
    return m;
  };
  store::ScoreMethodRecord score;
  score.METHODNAME = "Score Recent";
  score.OFFVSDEFF = 1;
  score.GAMESTOCONSIDER = 3;
  score.MAXIMUMLINE = 99;
  score.MINIMUMLINE = -99;
  db.OpenTable(store::kSidesDb, store::kPowerDesignTable, 1, store::PowerMethodRecord::kLayout);
  db.Insert(1, power("Power Both", 1));
  db.Insert(1, power("Power Offence", 2));
  db.OpenTable(store::kSidesDb, store::kScoreDesignTable, 2, store::ScoreMethodRecord::kLayout);
  db.Insert(2, score);
  store::GroupRecord trio;
  trio.DESCRIPTION = "Trio";
  trio.BEGINNINGYEAR = domain::kGroupBeginningYear;
  trio.BEGINNINGWEEK = domain::kGroupBeginningWeek;
  trio.ENDINGWEEK = domain::kGroupEndingWeek;
  trio.AVGVSCONSNS = 1;
  trio.DEVIATIONS = 10;
  for (int slot = 1; slot < store::GroupRecord::kSlots; ++slot) {
    trio.METHODUSED[slot] = domain::kNotInUse;
  }
  const std::pair<std::string_view, const char*> members[] = {
      {domain::kPowerMethod, "Power Both"},
      {domain::kScoreMethod, "Score Recent"},
      {domain::kPowerMethod, "Power Offence"}};
  for (int slot = 1; const auto& [kind, name] : members) {
    trio.METHODTYPE[slot] = kind;
    trio.METHODUSED[slot++] = name;
  }
  db.OpenTable(store::kSidesDb, store::kGroupTable, 3, store::GroupRecord::kLayout);
  db.Insert(3, trio);
  db.CloseAll();
}

// A data folder with seasons 86-93, the group "Trio" in the sides method file, and
// its week standings (a manual run over all seasons, as choice 600 makes).
fs::path MakeDataFolder() {
  static const tallyhawk::testing::TempFolder folder;
  const fs::path& data = folder.path();
  tallyhawk::handicap::MakeRatedLeague(data, 86, 93);
  AddTrio(data);
  tallyhawk::store::WriteHandoff(
      {{"86", "91", "1", "21", "", "", "Trio                 ", "", "", "ALL"}}, data);
  tallyhawk::handicap::RunRequest request;
  request.dataDir = data;
  if (tallyhawk::handicap::RunHandicapper(request).ended != tallyhawk::handicap::RunEnd::Report) {
    std::abort();
  }
  return data;
}

// hcmain on a pseudo-terminal of its own.
class Terminal {
 public:
  Terminal(const fs::path& program, const fs::path& dir) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LANG", "C.UTF-8", 1);
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Terminal() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    ::close(master_);
  }
  void Type(const std::string& keys) {
    if (::write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
      std::abort();
  }
  // Reads until `text` arrives (after what earlier waits consumed); false after 10 s.
  bool WaitFor(const std::string& text) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    for (;;) {
      const size_t at = seen_.find(text, consumed_);
      if (at != std::string::npos) {
        consumed_ = at + text.size();
        return true;
      }
      const int left = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
      pollfd p{master_, POLLIN, 0};
      if (left <= 0 || ::poll(&p, 1, left) <= 0) return false;
      char buf[16384];
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) return false;
      seen_.append(buf, static_cast<size_t>(n));
    }
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  std::string seen_;
  size_t consumed_ = 0;
};

const fs::path& DataFolder() {
  static const fs::path data = MakeDataFolder();
  return data;
}

// One scripted visit: keys typed, texts awaited; the first text that never came is
// kept for the error message.
struct Visit {
  Terminal terminal;
  std::string missing;
  Visit() : terminal(fs::path(TALLYHAWK_BIN_DIR) / "hcmain", DataFolder()) {}
  void Await(const std::string& text) {
    if (missing.empty() && !terminal.WaitFor(text)) missing = text;
  }
  void Type(const std::string& keys) { terminal.Type(keys); }
};

// Menu item texts are awaited without their first letter, which is drawn in the
// highlight colour.

// Choice 301, Sides, Best Selections, season 92, week 2: the clock starts with the keys
// that pick the week.
void BM_BestSelectionsChoiceToReport(benchmark::State& state) {
  for (auto _ : state) {
    Visit v;
    v.Await("<F1>=HELP");
    v.Type(kAltS);
    v.Await("ne week");
    v.Type("o");
    v.Await("Totals");
    v.Type(kEnter);
    v.Await("Manual Selections");
    v.Type(kEnter);
    v.Await(" Season ");
    v.Type(std::string(kDown) + kEnter);
    v.Await(" Week ");
    const auto start = Clock::now();
    v.Type(std::string(kDown) + kEnter);
    v.Await("Net units");
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (!v.missing.empty()) {
      state.SkipWithError(("never saw \"" + v.missing + "\"").c_str());
      break;
    }
    state.SetIterationTime(elapsed);
  }
}
BENCHMARK(BM_BestSelectionsChoiceToReport)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Choice 600, Sides, the group Trio: a manual run over seasons 86-91 that rewrites the
// week standings, then the evaluation report. The clock starts with the key that
// picks the group.
void BM_EvaluationChoiceToReport(benchmark::State& state) {
  for (auto _ : state) {
    Visit v;
    v.Await("<F1>=HELP");
    v.Type(kAltS);
    v.Await("valuate a group");
    v.Type("e");
    v.Await("Totals");
    v.Type(kEnter);
    v.Await("Trio");
    const auto start = Clock::now();
    v.Type(kEnter);
    v.Await("% Picked");
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (!v.missing.empty()) {
      state.SkipWithError(("never saw \"" + v.missing + "\"").c_str());
      break;
    }
    state.SetIterationTime(elapsed);
  }
}
BENCHMARK(BM_EvaluationChoiceToReport)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
