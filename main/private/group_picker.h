// The group picker: one group of the handicap type's method file, from the list of
// the groups' names in the order they were added (screen 14 with form 5). The
// selection flow (choices 301-303, 600) and the group editor (choice 501) pick with it;
// choice 503 deletes with it (mode "DELETE"): the group "Default" and a group above 51
// percent in a week's standings are kept, and a message says why.
#pragma once

#include <string>
#include <string_view>

#include "session.h"

namespace tallyhawk::hcmain {

// Returns the picked group's DESCRIPTION with its 21 characters (trailing blanks
// kept), or empty when the user cancelled, the method file holds no group (a message
// says so) or the handicap type is empty. File number 1 is closed when it returns.
std::string PickGroup(Session& session, std::string_view mode, std::string_view handicapType);

}  // namespace tallyhawk::hcmain
