// Game editing: season and week, then one game corrected or deleted.
#include "main/operations.h"

namespace tallyhawk::hcmain {

void GameEditing(Session& session) { ShowNotAvailable(session); }

}  // namespace tallyhawk::hcmain
