#include "group_pick.h"

#include <cmath>
#include <string>

#include "domain/game_rules.h"
#include "domain/methods.h"
#include "projection.h"
#include "run_failure.h"

namespace tallyhawk::handicap {
namespace {

// The group of that name, read once per run.
const store::GroupRecord& LoadGroup(RunContext& run, const std::string& name,
                                    const store::StandingRecord* standing) {
  const std::string_view key = store::TrimRight(name);
  if (auto it = run.groups.find(key); it != run.groups.end()) return it->second;
  OpenWithIndex(run, run.policy.methodDb, store::kGroupTable, kGroupFile,
                store::GroupRecord::kLayout, store::kGroupByName);
  run.store.SeekEqual(kGroupFile, {key});
  if (run.store.AtEnd(kGroupFile)) {
    run.store.CloseTable(kGroupFile);
    const std::string source =
        standing ? "the week standings table " + store::WeekTableName(run.state.CurrentWeek)
                 : std::string("the hand-off (Handicap.chn, item 7)");
    throw RunFailure("The group \"" + std::string(key) + "\" named by " + source +
                     " is not in Group of " + std::string(run.policy.methodDb) +
                     ". Pick an existing group in hcmain, or make this one there (Methods, New "
                     "group).");
  }
  store::GroupRecord group;
  run.store.Retrieve(kGroupFile, group);
  run.store.CloseTable(kGroupFile);
  return run.groups.emplace(std::string(key), group).first->second;
}

// Runs member m's method, if its kind names one; its limits become the ones the
// projection is filtered with. A slot of another kind keeps the last method's.
void ProjectMember(RunContext& run, const store::GroupRecord& group, int m) {
  run.member = m;
  const std::string_view kind = group.METHODTYPE[m].view();
  const std::string_view name = group.METHODUSED[m].view();
  if (kind == domain::kScoreMethod)
    run.limits = ProjectScoreMethod(run, name);
  else if (kind == domain::kPowerMethod)
    run.limits = ProjectPowerMethod(run, name);
}

}  // namespace

bool SurvivesFilter(double p, double L, const MethodLimits& limits, bool consensus,
                    const VariantPolicy& policy) {
  if (p >= kNoProjection || p <= -kNoProjection || L == kNoProjection) return false;
  if (L > limits.MAXIMUMLINE || L < limits.MINIMUMLINE) return false;
  if (consensus &&
      !policy.insideDeviationWindow(p, L, limits.MINDEVIATIONLINE, limits.MAXDEVIATIONLINE))
    return false;
  return true;
}

double PickStrength(double p, double n) {
  double s = std::sqrt(0.25 * n);
  if (s == 0) s = 100;
  return (p * n / 100 - n * (1 - p / 100)) / s;
}

namespace {

// The members project the game in the current slot and vote.
GroupVerdict VoteOnGame(RunContext& run, const store::GroupRecord& group) {
  RunState& state = run.state;
  const double L = run.CurrentSlot().LINE;
  const bool consensus = group.AVGVSCONSNS == 2;
  auto& projections = state.MemberProjections;
  GroupVerdict v;
  run.noEarlierGame = false;
  for (int m = 1; m <= kMaxMembers; ++m) {
    state.handoff[store::HandoffItem::MethodName] = group.METHODUSED[m].str();
    state.handoff[store::HandoffItem::MethodType] = group.METHODTYPE[m].str();
    if (group.ENDINGWEEK < run.firstWeek || group.BEGINNINGWEEK > run.firstWeek) continue;
    if (domain::IsNotInUse(group.METHODUSED[m].view())) continue;
    ProjectMember(run, group, m);
    v.projectedAny = true;
    v.projected[m] = projections[m];
    if (!SurvivesFilter(projections[m], L, run.limits, consensus, run.policy))
      projections[m] = kNoProjection;
  }
  for (int m = 1; m <= kMaxMembers; ++m) {
    if (!domain::IsNotInUse(group.METHODUSED[m].view())) CountVote(v.tally, projections[m], L);
    v.voted[m] = projections[m];
    projections[m] = 0;
  }
  v.P = ResolveVotes(v.tally, group.AVGVSCONSNS, group.DEVIATIONS);
  v.noEarlierGame = run.noEarlierGame;
  v.limits = run.limits;
  return v;
}

// A member slot of a kind that names no method is filtered with the limits of the
// method run before it, which may be another group's: such a group's verdict depends
// on what ran before and is never reused.
bool VerdictStandsAlone(const store::GroupRecord& group) {
  for (int m = 1; m <= kMaxMembers; ++m) {
    const std::string_view kind = group.METHODTYPE[m].view();
    if (!domain::IsNotInUse(group.METHODUSED[m].view()) && kind != domain::kScoreMethod &&
        kind != domain::kPowerMethod)
      return false;
  }
  return true;
}

// The group's verdict on the current game: from the run's memo when an earlier run
// of the same games left it there, else voted now (and kept when a memo is given).
GroupVerdict Verdict(RunContext& run, const store::GroupRecord& group) {
  GroupVerdicts* memo = run.overrides.verdicts;
  if (!memo || !VerdictStandsAlone(group)) return VoteOnGame(run, group);
  const GroupVerdicts::Key key{std::string(group.DESCRIPTION.trimmed()), run.state.CurrentSeason,
                               run.state.CurrentWeek,
                               std::string(run.CurrentSlot().VISITOR.view())};
  if (auto it = memo->byGame.find(key); it != memo->byGame.end()) {
    // What voting leaves behind, as if the members had run again.
    const GroupVerdict& v = it->second;
    run.state.handoff[store::HandoffItem::MethodName] = group.METHODUSED[kMaxMembers].str();
    run.state.handoff[store::HandoffItem::MethodType] = group.METHODTYPE[kMaxMembers].str();
    if (v.noEarlierGame) MarkNoEarlierGame(run);
    if (v.projectedAny) run.limits = v.limits;
    return v;
  }
  return memo->byGame.emplace(key, VoteOnGame(run, group)).first->second;
}

}  // namespace

bool GroupPick(RunContext& run, const store::StandingRecord* standing) {
  RunState& state = run.state;
  const store::GroupRecord& group =
      LoadGroup(run, state.handoff[store::HandoffItem::SelectionMode], standing);
  GameSlot& slot = run.CurrentSlot();
  const double L = slot.LINE;
  const GroupVerdict verdict = Verdict(run, group);
  const Tally& tally = verdict.tally;
  const auto& projected = verdict.projected;
  const auto& voted = verdict.voted;
  std::optional<double> P = verdict.P;
  // Without a posted line no bet was possible: the game is not picked, whatever the
  // votes (members skipped for the week window vote 0, which is below a line of 99).
  // The members ran all the same, so that what they leave for the next game is the same.
  if (!P || !domain::HasLine(L)) {
    slot.HOMECOLOR = kColourNoPick;
    slot.VISITORCOLOR = kColourNoPick;
    return false;
  }
  // A group that has lost more than it won in this week number picks the other side.
  if (standing && standing->REVERSE.view() == "Y") *P = 2 * L - *P;
  slot.PROJECTION = *P;

  const double p = standing ? standing->WINPERCENTAGE : 0;
  const double n = standing ? standing->NUMBEROFGAMES : 0;
  store::TempSortRecord pick;
  pick.HOME = slot.HOME.view();
  pick.VISITOR = slot.VISITOR.view();
  pick.HSCORE = slot.HSCORE;
  pick.VSCORE = slot.VSCORE;
  pick.PROJECTION = *P;
  pick.DIFFERENCE = std::fabs(*P - L);
  pick.SPREAD = L;
  pick.WINPERCENTAGE = p;
  pick.Z = PickStrength(p, n);
  run.store.Insert(kTempSortFile, pick);

  PickExplanation& why =
      run.explanations[{std::string(slot.HOME.view()), std::string(slot.VISITOR.view())}];
  why = {std::string(store::TrimRight(group.DESCRIPTION.view())),
         {},
         tally.DissentCount,
         tally.BelowCount,
         tally.AboveCount,
         group.DEVIATIONS};
  const bool pickFirstSide = TakesFirstSide(*P, L);
  for (int m = 1; m <= kMaxMembers; ++m) {
    if (domain::IsNotInUse(group.METHODUSED[m].view())) continue;
    std::string_view vote = "against";
    if (voted[m] == kNoProjection)
      vote = "filtered";
    else if (voted[m] == L)
      vote = "none";
    else if ((voted[m] < L) == pickFirstSide)
      vote = "for";
    why.members.push_back(
        {std::string(store::TrimRight(group.METHODUSED[m].view())), projected[m], vote});
  }
  return true;
}

}  // namespace tallyhawk::handicap
