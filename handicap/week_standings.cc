/*
 * Keeps the week tables' standings of the selection group. ComputeStanding turns wins and losses
 * into a percentage for the larger side, a z score against an even split and a t threshold.
 * DecideStanding compares z with t, and WeekTableUpdate applies the result to the group's record
 * in each week table. At the end it counts one more trial with CountTrials.
 */
#include "week_standings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "handicap/standings_significance.h"
#include "store/tables.h"

namespace tallyhawk::handicap {

Standing ComputeStanding(double W, double L) {
  Standing s;
  const double n = W + L;
  // When W equals L neither branch runs and WINPERCENTAGE keeps its default; otherwise it is the
  // larger side's share, so 3 wins and 7 losses give 70 with REVERSE 'Y'.
  if (W > L) s.WINPERCENTAGE = static_cast<int16_t>(std::nearbyint(W / (W + L) * 100));
  if (L > W) s.WINPERCENTAGE = static_cast<int16_t>(std::nearbyint(L / (W + L) * 100));
  s.NUMBEROFGAMES = static_cast<int16_t>(std::nearbyint(n));
  s.REVERSE = W >= L ? 'N' : 'Y';
  double sd = std::sqrt(0.25 * n);
  // No games gives sd 0; setting 100 avoids dividing by zero, and z comes out 0.
  if (sd == 0) sd = 100;
  // For W=7, L=3: n=10, sd=sqrt(2.5)≈1.58, z=|7-5|/1.58≈1.26.
  s.z = std::fabs(W - n / 2) / sd;
  // The index is n-1 held between 1 and 30: ten games read StudentT90[9], while zero or one game
  // reads StudentT90[1].
  const int d = std::clamp(static_cast<int>(n) - 1, 1, 30);
  s.t = StudentT90[d];
  return s;
}

StandingAction DecideStanding(bool found, double z, double t) {
  // A stored record survives when z merely reaches t, but a new one is inserted only when z
  // exceeds t.
  if (found) return z >= t ? StandingAction::Update : StandingAction::Delete;
  return z > t ? StandingAction::Insert : StandingAction::Nothing;
}

void WeekTableUpdate(RunContext& run) {
  store::RecordStore& db = run.store;
  const std::string& groupName = run.state.handoff[store::HandoffItem::SelectionMode];
  constexpr size_t kFullTable = 5;
  store::StandingRecord record;
  for (int k = 1; k <= store::kWeekTableCount; ++k) {
    OpenWithIndex(run, run.policy.methodDb, store::WeekTableName(k), kStandingsFile,
                  store::StandingRecord::kLayout, store::kGroupByPercentageAndNumber);
    db.MoveLast(kStandingsFile);

    // Look for the group, strongest record first, counting the records looked at.
    size_t looked = 0;
    bool found = false;
    // looked counts every record compared, the matching one included, and later serves as the size
    // test for a full table.
    for (;;) {
      ++looked;
      // At the end position nothing is retrieved and the record from before is compared again.
      if (!db.AtEnd(kStandingsFile)) db.Retrieve(kStandingsFile, record);
      if (record.GROUPNAME.view() == groupName) {
        found = true;
        break;
      }
      db.MovePrevious(kStandingsFile);
      if (db.AtBeginning(kStandingsFile)) break;
    }

    const WeekResult& week = run.state.WeekResults[k];
    const Standing s = ComputeStanding(week.WINS, week.LOSSES);
    switch (DecideStanding(found, s.z, s.t)) {
      case StandingAction::Update:
        record.WINPERCENTAGE = s.WINPERCENTAGE;
        record.NUMBEROFGAMES = s.NUMBEROFGAMES;
        record.REVERSE = std::string_view(&s.REVERSE, 1);
        db.Update(kStandingsFile, record);
        break;
      case StandingAction::Delete:
        db.Delete(kStandingsFile);
        break;
      case StandingAction::Insert:
        record.GROUPNAME = groupName;
        record.WINPERCENTAGE = s.WINPERCENTAGE;
        record.NUMBEROFGAMES = s.NUMBEROFGAMES;
        record.REVERSE = std::string_view(&s.REVERSE, 1);
        db.Insert(kStandingsFile, record);
        // The weakest record by the index order goes, which may be the new one.
        db.MoveFirst(kStandingsFile);
        // Five or more records looked at means the table is full, so the first record by index
        // order is deleted after the insert.
        if (looked >= kFullTable) db.Delete(kStandingsFile);
        break;
      case StandingAction::Nothing:
        break;
    }
    // Cleared so the next table's search does not begin from this table's record.
    record = store::StandingRecord{};
    record.GROUPNAME = "";
    db.CloseTable(kStandingsFile);
  }
  // One more group tried: the family the standings' adjusted p answer to.
  CountTrials(db, run.policy.methodDb, 1, kStandingsFile);
}

}  // namespace tallyhawk::handicap
