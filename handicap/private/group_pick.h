// GroupPick: the consensus of a group's members on the game in the current slot.
// Every member in use projects the game, projections the method's own limits reject
// become "no opinion" (99), the rest vote for one side of the line, and a clear enough
// vote becomes a pick: the slot's PROJECTION and one TempSort record with the pick's
// strength Z and its DIFFERENCE from the line.
#pragma once

#include <optional>

#include "run_context.h"
#include "store/tables.h"

namespace tallyhawk::handicap {

// The votes of one group on one game.
struct Tally {
  int DissentCount = 0, BelowCount = 0, AboveCount = 0;
  double BelowSum = 0, AboveSum = 0;
};

// Counts one member's (filtered) projection p against the line L.
void CountVote(Tally& tally, double p, double L);

// The group's projection, or nothing when the group makes no pick: no votes on
// either side, or more dissent than DEVIATIONS. AVGVSCONSNS 1 averages every vote;
// otherwise the majority side's mean counts. Adds the minority to DissentCount.
std::optional<double> ResolveVotes(Tally& tally, int AVGVSCONSNS, int DEVIATIONS);

// Whether a member's projection p survives its method's limits on a line L.
// Consensus groups (AVGVSCONSNS 2) also apply the method's deviation window.
bool SurvivesFilter(double p, double L, const MethodLimits& limits, bool consensus,
                    const VariantPolicy& policy);

// Strength score of a pick from its standings record: WINPERCENTAGE p, NUMBEROFGAMES n.
double PickStrength(double p, double n);

// Runs the group named by hand-off item 7 on the current game. `standing` is the
// week standings record being tried in automatic selection, nullptr in manual
// selection. True on a pick. A group or method that is not there is a RunFailure.
bool GroupPick(RunContext& run, const store::StandingRecord* standing);

}  // namespace tallyhawk::handicap
