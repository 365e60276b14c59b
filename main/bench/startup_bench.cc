// hcmain from exec to the drawn desktop, as a user's terminal sees it: the program
// runs on a pseudo-terminal of 80x25 in a fresh data folder, and the clock stops when
// the desktop's "<F1>=HELP" hint has arrived on the terminal.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path MakeDataDir() {
  std::string tmpl = (fs::temp_directory_path() / "hcmain-bench-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) std::abort();
  std::ofstream(fs::path(tmpl) / "PREFRNCE.nfl", std::ios::binary) << "10,55,3,7\r\n";
  return tmpl;
}

// Starts hcmain on a new pty; returns the time until the hint was read, or a negative
// time when it never came.
double TimeToDesktop(const fs::path& program, const fs::path& dataDir) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    if (::chdir(dataDir.c_str()) != 0) ::_exit(126);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const std::string hint = "<F1>=HELP";
  std::string seen;
  double elapsed = -1;
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) break;
    char buf[8192];
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<size_t>(n));
    if (seen.find(hint) != std::string::npos) {
      elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      break;
    }
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(master);
  return elapsed;
}

void BM_ExecToDesktop(benchmark::State& state) {
  const fs::path program = fs::path(TALLYHAWK_BIN_DIR) / "hcmain";
  const fs::path data = MakeDataDir();
  for (auto _ : state) {
    const double t = TimeToDesktop(program, data);
    if (t < 0) {
      state.SkipWithError("hcmain did not draw its desktop");
      break;
    }
    state.SetIterationTime(t);
  }
  fs::remove_all(data);
}
BENCHMARK(BM_ExecToDesktop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
