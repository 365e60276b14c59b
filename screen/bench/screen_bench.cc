// Speed of the toolkit on a real terminal (a pty):
//  - a full screen of windows drawn into the model and rendered by the terminal
//    back-end, every cell changed (the worst case) and a few cells changed (typing);
//  - loading the resource libraries;
//  - hcintro from start to its first frame on the terminal (a whole process).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include "screen/terminal_backend.h"
#include "screen/toolkit.h"

namespace {

using namespace tallyhawk::screen;

// A pty whose output a thread drains, as a terminal would read it.
struct Pty {
  int master = -1, slave = -1;
  FILE* in = nullptr;
  FILE* out = nullptr;
  std::thread drain;
  Pty() {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) std::abort();
    in = fdopen(dup(slave), "r");
    out = fdopen(dup(slave), "w");
    drain = std::thread([m = master] {
      char buf[65536];
      while (read(m, buf, sizeof buf) > 0) {
      }
    });
  }
  ~Pty() {
    fclose(in);
    fclose(out);
    close(slave);
    close(master);
    drain.join();
  }
};

void DrawDesktopAndWindows(Toolkit& tk, int round) {
  tk.Initialise();
  const uint8_t shade = static_cast<uint8_t>(round % 2 ? 177 : 176);
  tk.FillArea(1, 1, 25, 80, shade, 19 + (round % 2));
  tk.ShowMenuBar();
  tk.ShowScreen(49);  // the main help: 23 x 76 of text
  tk.ShowScreen(42);
  tk.ShowScreen(47);
  tk.OpenWindow(20, 2, 5, 76);
  for (int r = 1; r <= 5; ++r)
    tk.PrintAt(r, 1, 31 + round % 2, "0123456789 report line of a window");
}

void BM_FullScreenOfWindowsRendered(benchmark::State& state) {
  Pty pty;
  setenv("TERM", "xterm-256color", 1);
  TerminalBackend terminal(pty.in, pty.out);
  Toolkit tk(terminal, TALLYHAWK_BIN_DIR);
  tk.LoadMenus();
  int round = 0;
  for (auto _ : state) {
    DrawDesktopAndWindows(tk, round++);  // every cell differs from the last frame
    tk.Flush();
  }
  terminal.Suspend();
}
BENCHMARK(BM_FullScreenOfWindowsRendered)->Unit(benchmark::kMicrosecond);

// The toolkit's own share: the same screen drawn and composed, shown to nothing.
class NullBackend : public Backend {
 public:
  void Present(const ScreenModel& m, int, int) override { benchmark::DoNotOptimize(m.at(1, 1)); }
  std::optional<Input> Read(int) override { return std::nullopt; }
  void Beep() override {}
  void Suspend() override {}
  void Resume() override {}
};

void BM_FullScreenOfWindowsInModel(benchmark::State& state) {
  NullBackend none;
  Toolkit tk(none, TALLYHAWK_BIN_DIR);
  tk.LoadMenus();
  int round = 0;
  for (auto _ : state) {
    DrawDesktopAndWindows(tk, round++);
    tk.Flush();
  }
}
BENCHMARK(BM_FullScreenOfWindowsInModel)->Unit(benchmark::kMicrosecond);

void BM_TypingInAFormRendered(benchmark::State& state) {
  Pty pty;
  setenv("TERM", "xterm-256color", 1);
  TerminalBackend terminal(pty.in, pty.out);
  Toolkit tk(terminal, TALLYHAWK_BIN_DIR);
  tk.LoadMenus();
  DrawDesktopAndWindows(tk, 0);
  tk.Flush();
  int n = 0;
  for (auto _ : state) {
    tk.PrintAt(2, 10, 47, std::to_string(n++ % 1000));  // a few cells change
    tk.Flush();
  }
  terminal.Suspend();
}
BENCHMARK(BM_TypingInAFormRendered)->Unit(benchmark::kMicrosecond);

// Loading both shipped libraries, as every program does at start.
void BM_LoadResourceLibraries(benchmark::State& state) {
  NullBackend none;
  for (auto _ : state) {
    Toolkit tk(none, TALLYHAWK_BIN_DIR);
    benchmark::DoNotOptimize(&tk);
  }
}
BENCHMARK(BM_LoadResourceLibraries)->Unit(benchmark::kMillisecond);

// From fork to the disclaimer's last line on the terminal.
void BM_HcintroFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    int master = -1;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      execl(HCINTRO_PATH, "hcintro", nullptr);
      _exit(127);
    }
    std::string seen;
    char buf[65536];
    bool done = false;
    while (!done) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0) break;
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      seen.append(buf, static_cast<size_t>(n));
      // The bottom-right corner is the last cell of the frame.
      done = seen.find("\xE2\x95\x9D") != std::string::npos &&
             seen.find("to continue") != std::string::npos;
    }
    const auto end = std::chrono::steady_clock::now();
    if (!done) state.SkipWithError("hcintro showed no disclaimer");
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    kill(pid, SIGTERM);
    while (read(master, buf, sizeof buf) > 0) {
    }
    waitpid(pid, nullptr, 0);
    close(master);
  }
}
BENCHMARK(BM_HcintroFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
