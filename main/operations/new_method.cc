// New method: handicap type, then the new-method dialog.
#include "operations.h"

namespace tallyhawk::hcmain {

void NewMethod(Session& session) { ShowNotAvailable(session); }

}  // namespace tallyhawk::hcmain
