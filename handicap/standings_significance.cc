/*
 * Rates the week standings. Each record's wins are recovered from its rounded percentage and given
 * an exact binomial p. All the p values are then Holm-adjusted over a family of kWeekTableCount
 * tests per counted evaluation, never fewer than the records held. TrialsCounted reads the
 * evaluation count without leaving a new table behind, and CountTrials adds to it.
 * ReadRatedStandings reads every week table through one file number and rates them with that
 * count.
 */
#include "handicap/standings_significance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "domain/betting.h"
#include "store/table_guard.h"

namespace tallyhawk::handicap {

int StandingWins(const store::StandingRecord& record) {
  // Example: 67 percent of 3 games gives 2.01, which rounds to 2 wins.
  return static_cast<int>(std::nearbyint(record.WINPERCENTAGE * record.NUMBEROFGAMES / 100.0));
}

RatedStandings RateStandings(std::vector<std::pair<int, store::StandingRecord>> records,
                             long evaluations) {
  RatedStandings rated;
  rated.evaluations = evaluations;
  std::vector<double> p;
  for (auto& [week, record] : records) {
    const int wins = StandingWins(record);
    // Losses are clamped at 0, so a rounded win count above the games cannot pass a negative
    // count.
    p.push_back(domain::BinomialP(wins, std::max(record.NUMBEROFGAMES - wins, 0)));
    rated.records.push_back({week, record, wins, p.back(), 1});
  }
  rated.family =
      std::max(static_cast<size_t>(std::max(evaluations, 0L)) * store::kWeekTableCount, p.size());
  const std::vector<double> adjusted = domain::HolmAdjusted(p, rated.family);
  for (size_t i = 0; i < adjusted.size(); ++i) rated.records[i].adjustedP = adjusted[i];
  return rated;
}

RatedStandings ReadRatedStandings(store::RecordStore& store, std::string_view methodDb,
                                  int fileNumber) {
  std::vector<std::pair<int, store::StandingRecord>> records;
  store::StandingRecord record;
  for (int k = 1; k <= store::kWeekTableCount; ++k) {
    store::TableGuard table(store, fileNumber, methodDb, store::WeekTableName(k),
                            store::StandingRecord::kLayout);
    store.SetIndex(fileNumber, store::kGroupByPercentageAndNumber);
    // Each table is walked from its last record backwards on kGroupByPercentageAndNumber, with
    // AtBeginning checked before each Retrieve.
    for (store.MoveLast(fileNumber); !store.AtBeginning(fileNumber);
         store.MovePrevious(fileNumber)) {
      store.Retrieve(fileNumber, record);
      records.emplace_back(k, record);
    }
  }
  return RateStandings(std::move(records), TrialsCounted(store, methodDb, fileNumber));
}

std::map<std::pair<int, std::string>, double> AdjustedPByWeekAndGroup(const RatedStandings& rated) {
  std::map<std::pair<int, std::string>, double> byKey;
  for (const RatedStanding& r : rated.records)
    byKey.emplace(std::pair(r.week, r.record.GROUPNAME.str()), r.adjustedP);
  return byKey;
}

long TrialsCounted(store::RecordStore& store, std::string_view methodDb, int fileNumber) {
  store.OpenTable(methodDb, store::kTrialsTable, fileNumber, store::TrialsRecord::kLayout);
  const bool none = store.RecordCount(fileNumber) == 0;
  store::TrialsRecord trials;
  if (!none) store.Retrieve(fileNumber, trials);
  store.CloseTable(fileNumber);
  // The open made the table if it was missing: a reader leaves the file as it was.
  if (none) store.DeleteTable(methodDb, store::kTrialsTable);
  // With no record, the default-constructed record's EVALUATIONS is returned.
  return trials.EVALUATIONS;
}

void CountTrials(store::RecordStore& store, std::string_view methodDb, long evaluations,
                 int fileNumber) {
  store::TableGuard table(store, fileNumber, methodDb, store::kTrialsTable,
                          store::TrialsRecord::kLayout);
  store::TrialsRecord trials;
  const bool none = store.RecordCount(fileNumber) == 0;
  if (!none) store.Retrieve(fileNumber, trials);
  // The count saturates rather than wrapping round to a small number.
  const long total =
      std::min<long>(static_cast<long>(trials.EVALUATIONS) + std::max(evaluations, 0L),
                     std::numeric_limits<int32_t>::max());
  trials.EVALUATIONS = static_cast<int32_t>(total);
  if (none)
    store.Insert(fileNumber, trials);
  else
    store.Update(fileNumber, trials);
}

}  // namespace tallyhawk::handicap
