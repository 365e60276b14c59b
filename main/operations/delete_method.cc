// Delete a method: handicap type, then the method picker in delete mode.
#include "operations.h"

namespace tallyhawk::hcmain {

void DeleteMethod(Session& session) { ShowNotAvailable(session); }

}  // namespace tallyhawk::hcmain
