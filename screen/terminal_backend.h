// TerminalBackend: the toolkit's screen on a real terminal, through ncursesw. The
// 80x25 model is drawn at the top left in Unicode (ASCII stand-ins outside UTF-8
// locales), DOS colours mapped explicitly, only changed cells redrawn. The terminal
// is restored on every way out: destruction, Suspend, SIGINT/SIGTERM/SIGHUP/SIGQUIT,
// and SIGSEGV/SIGABRT (restored, then the signal is raised again). When the input
// is gone (end of file, hang-up), Read throws InputClosed instead of waiting for ever.
//
// Only one TerminalBackend exists at a time.
#pragma once

#include <cstdio>
#include <memory>

#include "screen/backend.h"

namespace tallyhawk::screen {

class TerminalBackend : public Backend {
 public:
  // Takes the terminal on stdin/stdout, or on the given streams (a pty in tests and
  // benchmarks). Asks the terminal to become 80x25.
  TerminalBackend();
  TerminalBackend(FILE* in, FILE* out);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Present(const ScreenModel& model, int cursorRow = 0, int cursorCol = 0) override;
  std::optional<Input> Read(int timeoutMs) override;
  void Beep() override;
  bool ShowsColour() const override;
  void Suspend() override;
  void Resume() override;  // also done by Present and Read after a Suspend

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tallyhawk::screen
