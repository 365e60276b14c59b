/*
 * Grades the week's picks and records them in ranked order. WeekRanking walks the temp sort file
 * backward under the Z-and-difference index and copies each record into the next game slot.
 * GradePick then counts a straight win or loss and has the policy grade it against the line. Each
 * slot becomes a RankedPick, with any explanation keyed by home and visitor names. The loop stops
 * at the preference limit or kMaxSlots; afterwards the temp sort is emptied, the explanations are
 * cleared, PickCount is set and the week is appended.
 */
#include "domain/game_rules.h"
#include "game_loop.h"
#include "run_context.h"

namespace tallyhawk::handicap {

void GradePick(RunContext& run, GameSlot& s) {
  RunState& state = run.state;
  // Outright: a projection of 0 or less names the home team the winner.
  const domain::Side projected = s.PROJECTION <= 0 ? domain::Side::Home : domain::Side::Visitor;
  const domain::Side winner = domain::Winner(s.HSCORE, s.VSCORE);
  // The projection is always Home or Visitor, so a Neither result never matches it and counts as
  // neither a win nor a loss.
  if (winner == projected) state.WeekStraightWins += 1;
  else if (winner != domain::Side::Neither) state.WeekStraightLosses += 1;
  run.policy.gradeAgainstLine(s, state);
}

void WeekRanking(RunContext& run) {
  store::RecordStore& db = run.store;
  RunState& state = run.state;
  RankedWeek week{state.CurrentSeason, state.CurrentWeek, {}};
  store::TempSortRecord pick;

  // Slot numbering starts at 1; the loop leaves run.slot one past the last filled slot.
  run.slot = 1;
  db.SetIndex(kTempSortFile, store::kSortByZandDifference);
  db.MoveLast(kTempSortFile);  // strongest first; equal keys newest first
  while (!db.AtBeginning(kTempSortFile) && run.slot <= state.preferences.maxSelections &&
         run.slot <= kMaxSlots) {
    db.Retrieve(kTempSortFile, pick);
    GameSlot& slot = run.CurrentSlot();
    slot.HOME = pick.HOME.view();
    slot.VISITOR = pick.VISITOR.view();
    slot.HSCORE = pick.HSCORE;
    slot.VSCORE = pick.VSCORE;
    slot.PROJECTION = pick.PROJECTION;
    slot.LINE = pick.SPREAD;
    GradePick(run, slot);  // colours come from what the slot held before
    // The ranked pick copies the slot as it stands after grading.
    RankedPick& ranked = week.picks.emplace_back(RankedPick{slot, pick.Z, pick.DIFFERENCE, {}});
    if (auto why = run.explanations.find(
            {std::string(pick.HOME.view()), std::string(pick.VISITOR.view())});
        why != run.explanations.end())
      ranked.why = std::move(why->second);
    ++run.slot;
    db.MovePrevious(kTempSortFile);
  }
  EmptyTempSort(run);
  run.explanations.clear();
  // Undoes the loop's final increment: three picks leave slot at 4, so PickCount is 3; with no
  // records slot goes from 1 to 0.
  --run.slot;
  state.PickCount = run.slot;
  state.weeks.push_back(std::move(week));
}

}  // namespace tallyhawk::handicap
