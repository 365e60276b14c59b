// The group editor (choices 501 and 502): a group's name, how it combines its members'
// votes, the dissent it tolerates and its ten member slots, each filled through the
// method picker or cleared. Saved by the save rule of domain/methods.h: under the name
// it was opened on it replaces that group; under another name it is a new group.
#pragma once

#include <string_view>

#include "session.h"

namespace tallyhawk::hcmain {

// `groupName` is empty or "Default" for a new group (all ten slots "NOT IN USE"), or
// the DESCRIPTION of a group of the handicap type's method file; a name that is not
// there is a store error for the menu's trap. Esc, Enter or Save saves; Cancel leaves.
void RunGroupEditor(Session& session, std::string_view groupName, std::string_view handicapType);

}  // namespace tallyhawk::hcmain
