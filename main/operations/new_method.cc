// New method: handicap type, then the new-method dialog.
#include "main/operations.h"

namespace tallyhawk::hcmain {

void NewMethod(Session& session) { ShowNotAvailable(session); }

}  // namespace tallyhawk::hcmain
