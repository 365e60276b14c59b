// New group: handicap type, then the group editor on an empty group.
#include "operations.h"

namespace tallyhawk::hcmain {

void NewGroup(Session& session) { ShowNotAvailable(session); }

}  // namespace tallyhawk::hcmain
