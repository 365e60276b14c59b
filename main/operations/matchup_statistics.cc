// Matchup statistics: season, week and a game; sets the matchup run values.
#include "main/operations.h"

namespace tallyhawk::hcmain {

void MatchupStatistics(Session& session) { ShowNotAvailable(session); }

}  // namespace tallyhawk::hcmain
