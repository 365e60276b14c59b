// The group picker: one group of the handicap type's method file, by name. The
// selection flow uses it for manual selections and the evaluation of a group.
//
// This is the picking half only: the list of every group's DESCRIPTION in a pick
// list. Editing (mode "NO") and deleting (mode "DELETE") plug in here with the
// group editor.
#pragma once

#include <string>
#include <string_view>

#include "session.h"

namespace tallyhawk::hcmain {

// Returns the picked group's DESCRIPTION with its 21 characters (trailing blanks
// kept), or empty when the user cancelled, the method file holds no group (a message
// says so) or the handicap type is empty.
std::string PickGroup(Session& session, std::string_view mode, std::string_view handicapType);

}  // namespace tallyhawk::hcmain
