// Line entry: season and week, then the spreads and totals of the week's games.
#include "main/operations.h"

namespace tallyhawk::hcmain {

void LineEntry(Session& session) { ShowNotAvailable(session); }

}  // namespace tallyhawk::hcmain
