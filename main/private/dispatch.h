// One menu choice code to its operation, and the events of the main menu.
#pragma once

#include "screen/events.h"
#include "session.h"

namespace tallyhawk::hcmain {

// Runs the operation of choice `code` (any int: an unknown code shows screen 8).
// The caller has closed the pull-down menu where the choice asks for it.
After Dispatch(Session& session, int code);

// What the main menu does with one toolkit event.
After HandleMenuEvent(Session& session, screen::Event event);

}  // namespace tallyhawk::hcmain
