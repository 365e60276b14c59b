// Delete a group: handicap type, then the group picker in delete mode.
#include "operations.h"

namespace tallyhawk::hcmain {

void DeleteGroup(Session& session) { ShowNotAvailable(session); }

}  // namespace tallyhawk::hcmain
