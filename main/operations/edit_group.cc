// Edit a group: handicap type, the group picker, then the group editor.
#include "main/operations.h"

namespace tallyhawk::hcmain {

void EditGroup(Session& session) { ShowNotAvailable(session); }

}  // namespace tallyhawk::hcmain
