// Keys of the weekly routine's dialogs, as a user types them, for the scripted tests.
#pragma once

#include <string>

#include "screen/scripted_backend.h"

namespace tallyhawk::hcmain::testing {

// The season picker (93 first), then the week picker (1 first).
inline void ChooseSeasonAndWeek(screen::ScriptedBackend& b, int season, int week) {
  for (int s = 93; s > season; --s) b.PushKey(screen::Key::Down);
  b.PushKey(screen::Key::Enter);
  for (int w = 1; w < week; ++w) b.PushKey(screen::Key::Down);
  b.PushKey(screen::Key::Enter);
}

// The team picker: the letter, then the `nth` name of that letter (1 first).
inline void ChooseTeam(screen::ScriptedBackend& b, char letter, int nth = 1) {
  for (char c = 'A'; c < letter; ++c) b.PushKey(screen::Key::Right);
  b.PushKey(screen::Key::Enter);
  for (int i = 1; i < nth; ++i) b.PushKey(screen::Key::Right);
  b.PushKey(screen::Key::Enter);
}

// Types `value` into the current field (replacing it) and moves on with Tab.
inline void TypeField(screen::ScriptedBackend& b, const std::string& value) {
  b.PushText(value);
  b.PushKey(screen::Key::Tab);
}

// Presses the button `tabs` Tab presses further on.
inline void PressButton(screen::ScriptedBackend& b, int tabs = 0) {
  for (int i = 0; i < tabs; ++i) b.PushKey(screen::Key::Tab);
  b.PushKey(screen::Key::Enter);
}

}  // namespace tallyhawk::hcmain::testing
