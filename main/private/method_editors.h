// The method editors: the new-method dialog (choice 506), the score method editor and
// the power method editor (choice 505, on a method the method picker returned). Each
// is one modal window that saves at most one method by the save rule of
// domain/methods.h: a score method is named from its values, so changed values add a
// second method; a power method saved under a new name is a copy.
#pragma once

#include <string_view>

#include "session.h"

namespace tallyhawk::hcmain {

// "Adjusted Scores" or "Power Ratings", then that editor on a new method.
void RunNewMethodDialog(Session& session, std::string_view handicapType);

// `name` is "Default" (a new method, with the defaults) or a METHODNAME of the
// editor's table in the handicap type's method file; a name that is not there is a
// store error for the menu's trap. Esc, Enter or Save saves; Cancel leaves unsaved.
void RunScoreMethodEditor(Session& session, std::string_view name, std::string_view handicapType);
void RunPowerMethodEditor(Session& session, std::string_view name, std::string_view handicapType);

}  // namespace tallyhawk::hcmain
