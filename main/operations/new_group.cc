// New group: handicap type, then the group editor on an empty group.
#include "main/operations.h"

namespace tallyhawk::hcmain {

void NewGroup(Session& session) { ShowNotAvailable(session); }

}  // namespace tallyhawk::hcmain
