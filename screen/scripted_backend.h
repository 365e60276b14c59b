// ScriptedBackend: a back-end for tests. Feed it keys, text and mouse clicks; read
// back the cells, colours and the screen as text after the program has drawn.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "screen/backend.h"

namespace tallyhawk::screen {

// Thrown by Read when the script is used up and the program waits for ever: ends
// the program's loop in a test.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("scripted input used up") {}
};

class ScriptedBackend : public Backend {
 public:
  // ---- the script ----
  void PushKey(Key k);
  void PushChar(char c);
  void PushText(std::string_view text);  // one Key::Char per character
  void PushAlt(char letter);
  void PushClick(int row, int col);
  void PushWheel(bool up);
  void PushResize();
  // Runs `action` when the script reaches this point (e.g. to inspect the screen
  // between two keys).
  void PushAction(std::function<void()> action);
  size_t Pending() const { return script_.size(); }
  // A screen without colours, as NO_COLOR makes the terminal.
  void SetShowsColour(bool on) { showsColour_ = on; }

  // ---- what the program showed ----
  const ScreenModel& Shown() const { return shown_; }
  Cell At(int row, int col) const { return shown_.at(row, col); }
  std::string Text() const { return shown_.Text(); }
  std::string RowText(int row) const { return shown_.RowText(row); }
  int Beeps() const { return beeps_; }
  int Presents() const { return presents_; }
  bool Suspended() const { return suspended_; }
  int Suspends() const { return suspends_; }

  // ---- Backend ----
  void Present(const ScreenModel& model, int cursorRow, int cursorCol) override;
  std::optional<Input> Read(int timeoutMs) override;
  void Beep() override { ++beeps_; }
  bool ShowsColour() const override { return showsColour_; }
  void Suspend() override {
    suspended_ = true;
    ++suspends_;
  }
  void Resume() override { suspended_ = false; }

 private:
  struct Step {
    std::optional<Input> input;
    std::function<void()> action;
  };
  std::deque<Step> script_;
  ScreenModel shown_;
  int beeps_ = 0, presents_ = 0, suspends_ = 0;
  bool suspended_ = false;
  bool showsColour_ = true;
};

}  // namespace tallyhawk::screen
