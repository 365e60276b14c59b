// GroupPick: the consensus of a group's members on the game in the current slot.
// Every member in use projects the game, projections the method's own limits reject
// become "no opinion" (99), the rest vote for one side of the line, and a clear enough
// vote becomes a pick: the slot's PROJECTION and one TempSort record with the pick's
// strength Z and its DIFFERENCE from the line.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "run_context.h"
#include "store/tables.h"

namespace tallyhawk::handicap {

// The votes of one group on one game.
struct Tally {
  int DissentCount = 0, BelowCount = 0, AboveCount = 0;
  double BelowSum = 0, AboveSum = 0;
};

// What a group's members make of one game before any standings record counts: each
// member's own projection and the one it votes with, the tally and the group's
// projection (none: no pick), and what voting leaves in the run for what follows.
struct GroupVerdict {
  std::array<double, kMaxMembers + 1> projected{}, voted{};
  Tally tally;
  std::optional<double> P;
  bool noEarlierGame = false;  // a member found no earlier game: the slot was marked
  bool projectedAny = false;   // a member ran: its limits are the run's last
  MethodLimits limits;
};

// The verdicts of groups on games, kept by one run for later runs over the same games
// (the held-out pass: each group's manual run, then the automatic run that tries the
// groups again on the same games). Keyed by group (DESCRIPTION without trailing
// blanks), season, week and visiting team (stored).
struct GroupVerdicts {
  using Key = std::tuple<std::string, int, int, std::string>;
  std::map<Key, GroupVerdict> byGame;
};

// Counts one member's (filtered) projection p against the line L. Inline, with
// ResolveVotes: a group search runs them for every game of every group.
inline void CountVote(Tally& tally, double p, double L) {
  if (p == kNoProjection) {
    ++tally.DissentCount;
  } else if (p < L) {
    ++tally.BelowCount;
    tally.BelowSum += p;
  } else if (p > L) {
    ++tally.AboveCount;
    tally.AboveSum += p;
  }
}

// The group's projection, or nothing when the group makes no pick: no votes on
// either side, or more dissent than DEVIATIONS. AVGVSCONSNS 1 averages every vote;
// otherwise the majority side's mean counts. Adds the minority to DissentCount.
inline std::optional<double> ResolveVotes(Tally& t, int AVGVSCONSNS, int DEVIATIONS) {
  double P = 0;
  if (t.BelowCount < t.AboveCount) {
    t.DissentCount += t.BelowCount;
    P = t.AboveSum / t.AboveCount;
  } else if (t.BelowCount > t.AboveCount) {
    t.DissentCount += t.AboveCount;
    P = t.BelowSum / t.BelowCount;
  } else if (t.BelowCount > 0) {
    t.DissentCount += t.BelowCount;
    P = (t.BelowSum + t.AboveSum) / (t.BelowCount + t.AboveCount);
  }
  if ((t.BelowCount == 0 && t.AboveCount == 0) || t.DissentCount > DEVIATIONS) return std::nullopt;
  if (AVGVSCONSNS == 1) P = (t.BelowSum + t.AboveSum) / (t.BelowCount + t.AboveCount);
  return P;
}

// Whether a member's projection p survives its method's limits on a line L.
// Consensus groups (AVGVSCONSNS 2) also apply the method's deviation window.
bool SurvivesFilter(double p, double L, const MethodLimits& limits, bool consensus,
                    const VariantPolicy& policy);

// Strength score of a pick from its standings record: WINPERCENTAGE p, NUMBEROFGAMES n.
double PickStrength(double p, double n);

// Runs the group named by hand-off item 7 on the current game. `standing` is the
// week standings record being tried in automatic selection, nullptr in manual
// selection. True on a pick. A group or method that is not there is a RunFailure.
// With RunOverrides::verdicts the group's verdict on the game is taken from there
// when a run has left it, and left there otherwise: the same pick, the same run.
bool GroupPick(RunContext& run, const store::StandingRecord* standing);

}  // namespace tallyhawk::handicap
