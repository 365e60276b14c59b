/*
 * Holds the dialogs that the method and group screens share. PickName shows names in the pick-list
 * form and returns the chosen zero-based index. MarkNames toggles marks with Space or A and hands
 * them back only when the form is kept. RunEditorLoop drives a form that is already loaded until a
 * save succeeds or the form is cancelled. ShowMethodMessage prints a text into the slot of a
 * message screen for the standard pause.
 */
#include "name_list.h"

#include <algorithm>

#include "ui/form_dialog.h"
#include "ui/messages.h"
#include "ui/screens.h"
#include "ui/shared_list.h"

namespace tallyhawk::hcmain {

namespace {

constexpr int kHeadingAttr = 30;  // yellow on blue
constexpr int kHintAttr = 23;     // the keys of a list, as the editors' screens show them
// Where screens 67 to 69 leave room for the text.
constexpr ui::MessageSlot kMessageSlot{2, 3, 54, 4, 79, true};

}  // namespace

std::optional<size_t> PickName(screen::Toolkit& tk, const std::vector<std::string>& names,
                               std::string_view heading) {
  ui::FillSharedList(tk, names);
  tk.ShowScreen(ui::kScreenPickList);
  tk.PrintAt(1, 2, kHeadingAttr, heading);
  int choice = 1;
  int state = screen::kFormWorking;
  tk.LoadForm(ui::kFormPickList, {{"choice", &choice}}, &state);
  tk.FormDraw();
  const bool accepted = ui::RunFormLoop(tk, state, [&tk] { tk.FormActivate(screen::kHelpItem); });
  tk.CloseWindow();
  // choice is one-based, so choice 3 gives index 2. A refused form or an out-of-range choice gives
  // no index.
  if (!accepted || choice < 1 || static_cast<size_t>(choice) > names.size()) return std::nullopt;
  return static_cast<size_t>(choice) - 1;
}

bool MarkNames(screen::Toolkit& tk, const std::vector<std::string>& names, std::string_view heading,
               std::vector<bool>& marked) {
  // Works on a copy, so a refused form leaves the caller's marks untouched. The resize makes a
  // short or empty vector start with every name unmarked.
  std::vector<bool> marks = marked;
  marks.resize(names.size());
  auto fill = [&] {
    std::vector<std::string> lines;
    for (size_t i = 0; i < names.size(); ++i) lines.push_back((marks[i] ? "* " : "  ") + names[i]);
    ui::FillSharedList(tk, lines);
  };
  fill();
  tk.ShowScreen(ui::kScreenPickList);
  tk.PrintAt(1, 2, kHeadingAttr, heading);
  tk.PrintAt(2, 2, kHintAttr, "Space: mark   A: all   F1");
  int choice = 1;
  int state = screen::kFormWorking;
  tk.LoadForm(ui::kFormMarkList, {{"choice", &choice}}, &state);
  tk.FormDraw();
  auto markKey = [&] {
    const int key = tk.LastCharacter();
    if (key == ' ' && choice >= 1 && static_cast<size_t>(choice) <= names.size()) {
      marks[static_cast<size_t>(choice) - 1] = !marks[static_cast<size_t>(choice) - 1];
    } else if (key == 'a' || key == 'A') {
      // A clears every mark when all names are marked; otherwise it marks them all.
      const bool all = std::ranges::all_of(marks, [](bool m) { return m; });
      marks.assign(marks.size(), !all);
    } else {
      return;
    }
    // Refilling the list and redrawing shows the changed marks at once; other keys return early
    // and change nothing.
    fill();
    tk.FormDraw();
  };
  const bool kept = ui::RunFormLoop(
      tk, state, [&tk] { tk.FormActivate(screen::kHelpItem); }, {},
      ui::RefusedAccept::StaysAccepted, {}, markKey);
  tk.CloseWindow();
  if (!kept) return false;
  marked = marks;
  return true;
}

void RunEditorLoop(screen::Toolkit& tk, int& state, const std::function<void()>& showHelp,
                   const std::function<bool()>& save, const std::function<void()>& action,
                   const std::function<void()>& eachTurn) {
  for (;;) {
    if (eachTurn) eachTurn();
    // Esc, like Enter, sets the state to accept, so leaving with Esc also runs save.
    switch (tk.WaitEvent()) {
      case screen::Event::Esc:
      case screen::Event::Enter:
        state = screen::kFormAccept;
        break;
      case screen::Event::Help:
        showHelp();
        break;
      default:
        break;
    }
    // The form may set the state itself; while it stays working, the loop just waits for the next
    // event.
    if (state == screen::kFormWorking) continue;
    if (state == screen::kFormCancel) return;
    if (state == screen::kFormAccept) {
      // A failed save returns the form to working, so the user can correct the values and accept
      // again.
      if (save()) return;
      state = screen::kFormWorking;
    } else {
      // Any state other than working, cancel or accept runs the optional action, and the form then
      // returns to working.
      if (action) action();
      state = screen::kFormWorking;
    }
    tk.FormDraw();
  }
}

void ShowMethodMessage(screen::Toolkit& tk, int screen, std::string_view text) {
  ui::ShowTimedMessage(tk, screen, ui::kMessagePauseMs, kMessageSlot, text);
}

}  // namespace tallyhawk::hcmain
