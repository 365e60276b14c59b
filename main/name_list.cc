#include "name_list.h"

#include "ui/form_dialog.h"
#include "ui/messages.h"
#include "ui/screens.h"
#include "ui/shared_list.h"

namespace tallyhawk::hcmain {

namespace {

constexpr int kHeadingAttr = 30;  // yellow on blue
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
  if (!accepted || choice < 1 || static_cast<size_t>(choice) > names.size()) return std::nullopt;
  return static_cast<size_t>(choice) - 1;
}

void RunEditorLoop(screen::Toolkit& tk, int& state, const std::function<void()>& showHelp,
                   const std::function<bool()>& save, const std::function<void()>& action,
                   const std::function<void()>& eachTurn) {
  for (;;) {
    if (eachTurn) eachTurn();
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
    if (state == screen::kFormWorking) continue;
    if (state == screen::kFormCancel) return;
    if (state == screen::kFormAccept) {
      if (save()) return;
      state = screen::kFormWorking;
    } else {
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
