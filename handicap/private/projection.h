// A member's projection of the game in the current slot, by a power method or a
// score method. Both read the slot's HOME and VISITOR, run.member and the season and
// week counters, and write MemberProjections[run.member].
//
// Each team counts only in its own role: the visiting team's earlier away games, the
// home team's earlier home games, strictly before the current week. When either team
// has no such game, the slot is marked (HOMECOLOR and VISITORCOLOR 15, PROJECTION
// 99) and the member's projection is left as the caller set it.
//
// Both return the limits of the method they read. A method that is not in its table
// is a RunFailure; a zero defensive rating in a team's latest earlier game throws
// ZeroDefenceStop, which ends the run.
#pragma once

#include <string_view>

#include "run_context.h"

namespace tallyhawk::handicap {

MethodLimits ProjectPowerMethod(RunContext& run, std::string_view methodName);

// Marks the slot as a projection without an earlier game does (and notes it in
// run.noEarlierGame).
void MarkNoEarlierGame(RunContext& run);
MethodLimits ProjectScoreMethod(RunContext& run, std::string_view methodName);

// The combination of a score method's two parts by W = OFFVSDEFF: 1 equal weights,
// 2 offence only, 3 defence only, any other value the offence part's percentage.
double CombineScoreParts(int W, double offencePart, double defencePart);

}  // namespace tallyhawk::handicap
