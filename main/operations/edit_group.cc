// Edit a group: handicap type, the group picker, then the group editor.
#include "operations.h"

namespace tallyhawk::hcmain {

void EditGroup(Session& session) { ShowNotAvailable(session); }

}  // namespace tallyhawk::hcmain
