// Choice 700: the first three preferences in a dialog. The fourth (games to average)
// belongs to the recompute of all ratings and is written back as read.
#pragma once

#include "session.h"
#include "store/shared_files.h"

namespace tallyhawk::hcmain {

// The values the dialog may save: at least one selection a week and at least one
// game for a group. The win percentage has no bound.
bool PreferencesValid(const store::Preferences& p);

void RunPreferencesDialog(Session& session);

}  // namespace tallyhawk::hcmain
