// Edit a method: handicap type, the method picker, then the method's editor.
#include "operations.h"

namespace tallyhawk::hcmain {

void EditMethod(Session& session) { ShowNotAvailable(session); }

}  // namespace tallyhawk::hcmain
