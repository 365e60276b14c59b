// What the method and group screens share: the list of names of both pickers (screen
// 14 with form 5), the event loop of the three editors, and the message that says why
// a delete or a save was refused.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/toolkit.h"

namespace tallyhawk::hcmain {

// Shows `names` (at most the shared list's 90) in screen 14 with form 5, `heading` on
// its first row, entry 1 chosen. Enter or OK takes the entry chosen, Esc or Cancel
// takes nothing; F1 shows the list's help. Returns the entry's index in `names`, or
// nothing when the user cancelled. REQUIRES: names is not empty.
std::optional<size_t> PickName(screen::Toolkit& toolkit, const std::vector<std::string>& names,
                               std::string_view heading);

// The same list marking several names, with form 43 (its help says how): Space marks
// or unmarks the entry chosen, A marks every entry (every one marked: none), Enter or
// OK keeps the marks in `marked` (one flag a name), Esc or Cancel drops this visit's
// changes. True when kept. REQUIRES: names is not empty.
bool MarkNames(screen::Toolkit& toolkit, const std::vector<std::string>& names,
               std::string_view heading, std::vector<bool>& marked);

// The editors' loop on the loaded form, until it is saved or cancelled: Esc and Enter
// save (as do the form's Save button), its Cancel button leaves, F1 calls `showHelp`.
// `save` returns false when it refused (the editor stays open). Any other form state,
// a button of the editor's own, goes to `action`. `eachTurn` runs before every wait.
void RunEditorLoop(screen::Toolkit& toolkit, int& state, const std::function<void()>& showHelp,
                   const std::function<bool()>& save, const std::function<void()>& action = {},
                   const std::function<void()>& eachTurn = {});

// Message screen `screen` (67 not deleted, 68 not saved, 69 no method) with `text`.
void ShowMethodMessage(screen::Toolkit& toolkit, int screen, std::string_view text);

}  // namespace tallyhawk::hcmain
