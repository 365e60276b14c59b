// Score entry: season and week, then the final scores; ends with the week's ratings.
#include "main/operations.h"

namespace tallyhawk::hcmain {

void ScoreEntry(Session& session) { ShowNotAvailable(session); }

}  // namespace tallyhawk::hcmain
