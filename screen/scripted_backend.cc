/*
 * Keeps a queue of steps, each either an input or an action: the Push methods append to it and
 * Read consumes it from the front, running actions until it reaches an input. Present keeps a copy
 * of the model it is given and counts the call, so a test reads back what was drawn last.
 */
#include "screen/scripted_backend.h"

namespace tallyhawk::screen {

void ScriptedBackend::PushKey(Key k) { script_.push_back({Input{k}, {}}); }

void ScriptedBackend::PushChar(char c) {
  script_.push_back({Input{Key::Char, static_cast<int>(static_cast<uint8_t>(c))}, {}});
}

void ScriptedBackend::PushText(std::string_view text) {
  for (char c : text) PushChar(c);
}

void ScriptedBackend::PushAlt(char letter) {
  script_.push_back({Input{Key::Alt, static_cast<int>(static_cast<uint8_t>(letter))}, {}});
}

void ScriptedBackend::PushClick(int row, int col) {
  script_.push_back({Input{Key::Click, 0, row, col}, {}});
}

void ScriptedBackend::PushWheel(bool up) {
  script_.push_back({Input{up ? Key::WheelUp : Key::WheelDown}, {}});
}

void ScriptedBackend::PushResize() { script_.push_back({Input{Key::Resize}, {}}); }

void ScriptedBackend::PushAction(std::function<void()> action) {
  script_.push_back({std::nullopt, std::move(action)});
}

// The cursor position is not recorded.
void ScriptedBackend::Present(const ScreenModel& model, int, int) {
  shown_ = model;
  ++presents_;
}

std::optional<Input> ScriptedBackend::Read(int timeoutMs) {
  // Actions run in order until the next input; a script that ends while the program
  // waits for ever ends the program's loop.
  while (!script_.empty()) {
    Step step = std::move(script_.front());
    script_.pop_front();
    if (step.action) {
      step.action();
      continue;
    }
    return step.input;
  }
  // With a timeout, an empty script reads as the time running out, so timed pauses end instead of
  // throwing.
  if (timeoutMs < 0) throw ScriptExhausted();
  return std::nullopt;
}

}  // namespace tallyhawk::screen
