// Team report: a team's home or road games with scores, lines and cover marks.
#include "main/operations.h"

namespace tallyhawk::hcmain {

void TeamReport(Session& session) { ShowNotAvailable(session); }

}  // namespace tallyhawk::hcmain
