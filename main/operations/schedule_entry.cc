// Schedule entry: season and week, then the games of the week.
#include "main/operations.h"

namespace tallyhawk::hcmain {

void ScheduleEntry(Session& session) { ShowNotAvailable(session); }

}  // namespace tallyhawk::hcmain
