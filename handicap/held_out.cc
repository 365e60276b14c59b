/*
 * Adds a held-out pass to an automatic run over several seasons. Each group in the method file is
 * first run on its own; then, for each season and standings week, a standings table is rebuilt
 * from every other season's results, and an automatic run picks its groups from those tables. The
 * manual runs fill a shared GroupVerdicts that the automatic run reads, BuildHeldOutStandings
 * turns their added weeks into tables of at most five rows, and KeepRecordsAtLevel can drop rows
 * above an adjusted p-value level. Most failures end the outer run state with a message.
 */
#include "held_out.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "domain/calendar.h"
#include "group_pick.h"
#include "handicap/standings_significance.h"
#include "intake.h"
#include "run_context.h"
#include "store/record_store.h"
#include "week_standings.h"

namespace tallyhawk::handicap {
namespace {

// A standings table keeps at most this many rows per season and week.
constexpr size_t kFullTable = 5;

// A week standings table in memory, with the store's order of equal keys (insertion).
struct Row {
  HeldOutStanding standing;
  int order = 0;
};
// Ascending order of weakness: lower win percentage, then fewer games, then earlier insertion; the
// insertion order makes every key distinct.
auto IndexKey(const Row& r) {
  return std::tuple(r.standing.record.WINPERCENTAGE, r.standing.record.NUMBEROFGAMES, r.order);
}

// Every group of the method file, in the order of their names.
std::vector<std::string> GroupNames(const RunRequest& request, store::RecordStore& db) {
  constexpr int kFile = 1;
  db.OpenTable(PolicyFor(request.variant).methodDb, store::kGroupTable, kFile,
               store::GroupRecord::kLayout);
  // With the name index, the MoveFirst and MoveNext walk visits groups in name order.
  db.SetIndex(kFile, store::kGroupByName);
  std::vector<std::string> names;
  store::GroupRecord group;
  for (db.MoveFirst(kFile); !db.AtEnd(kFile); db.MoveNext(kFile)) {
    db.Retrieve(kFile, group);
    names.push_back(group.DESCRIPTION.str());
  }
  db.CloseTable(kFile);
  return names;
}

void Fail(RunState& state, std::string message) {
  state.ended = RunEnd::Error;
  state.error = std::move(message);
}

}  // namespace

HeldOutTables BuildHeldOutStandings(const std::vector<GroupResults>& groups,
                                    const std::vector<int>& seasons,
                                    const store::Preferences& preferences) {
  HeldOutTables tables;
  for (int heldOut : seasons) {
    // One table per held-out season and standings week, built from that week's results in every
    // other listed season.
    for (int k = 1; k <= domain::kStandingsWeeks; ++k) {
      std::vector<Row> table;
      int inserted = 0;
      for (const GroupResults& group : groups) {
        double W = 0, L = 0;
        std::set<int> read;
        for (const GroupWeekResult& r : group.weeks) {
          if (r.week != k || r.season == heldOut) continue;
          // Results from seasons outside the pass's range are skipped too.
          if (std::find(seasons.begin(), seasons.end(), r.season) == seasons.end()) continue;
          // For example, with seasons 89 to 91 held out at 89, a group that won 3 and lost 2 in
          // week 4 of both 90 and 91 enters table (89, 4) with W 6, L 4 and seasons read {90, 91}.
          W += r.wins;
          L += r.losses;
          read.insert(r.season);
        }
        const Standing s = ComputeStanding(W, L);
        // Each group comes once into tables that start empty: never found, so the
        // week standings' rule for a group without a record decides.
        const size_t looked = std::max<size_t>(table.size(), 1);
        // Rows the rule would not insert are left out and never count toward the five.
        if (DecideStanding(/*found=*/false, s.z, s.t) != StandingAction::Insert) continue;
        Row row;
        row.standing.record.GROUPNAME = group.name;
        row.standing.record.WINPERCENTAGE = s.WINPERCENTAGE;
        row.standing.record.NUMBEROFGAMES = s.NUMBEROFGAMES;
        row.standing.record.REVERSE = std::string_view(&s.REVERSE, 1);
        row.standing.seasonsRead = std::move(read);
        // Counts only rows taken in, like the store's insertion order.
        row.order = inserted++;
        table.push_back(std::move(row));
        // looked is the size before this row: once 5 rows are held, each new row makes 6 and the
        // weakest is dropped, so the table never holds more than 5.
        if (looked >= kFullTable) {
          auto weakest = std::min_element(
              table.begin(), table.end(),
              [](const Row& a, const Row& b) { return IndexKey(a) < IndexKey(b); });
          table.erase(weakest);
        }
      }
      // Strongest first and, among equal records, the later inserted first.
      std::sort(table.begin(), table.end(),
                [](const Row& a, const Row& b) { return IndexKey(a) > IndexKey(b); });
      // The entry is made even when no row passes, so every season and week has a table, possibly
      // empty.
      std::vector<HeldOutStanding>& candidates = tables[{heldOut, k}];
      for (Row& row : table) {
        // The minimum win percentage and games apply after the cut to five, so a row the cut
        // dropped is not replaced by a weaker one.
        if (row.standing.record.WINPERCENTAGE < preferences.minWinPercentage ||
            row.standing.record.NUMBEROFGAMES < preferences.minGames)
          continue;
        candidates.push_back(std::move(row.standing));
      }
    }
  }
  return tables;
}

void KeepRecordsAtLevel(HeldOutTables& tables, long evaluations, double level) {
  // Candidates are gathered per held-out season with their week, so all weeks of a season are
  // rated together.
  std::map<int, std::vector<std::pair<int, store::StandingRecord>>> bySeason;
  for (const auto& [key, candidates] : tables)
    for (const HeldOutStanding& c : candidates)
      bySeason[key.first].emplace_back(key.second, c.record);
  for (auto& [season, records] : bySeason) {
    const auto adjusted = AdjustedPByWeekAndGroup(RateStandings(std::move(records), evaluations));
    for (int k = 1; k <= domain::kStandingsWeeks; ++k) {
      auto it = tables.find({season, k});
      if (it == tables.end()) continue;
      // A candidate is dropped when its adjusted p-value exceeds level; one equal to it stays.
      std::erase_if(it->second, [&](const HeldOutStanding& c) {
        return adjusted.at({k, c.record.GROUPNAME.str()}) > level;
      });
    }
  }
}

void AddHeldOutPass(const RunRequest& request, RunState& state, store::RecordStore& db) {
  const store::Handoff& asRun = state.handoff;
  if (state.AutoSelect != "Y" ||
      asRun[store::HandoffItem::FirstSeason] == asRun[store::HandoffItem::LastSeason])
    return Fail(state,
                "A held-out pass needs an automatic run over several seasons (AUTOMATIC, "
                "first and last season different); this run is not one.");
  store::Handoff handoff;
  try {
    handoff = store::ReadHandoff(request.dataDir);  // as the run read it, before it changed it
  } catch (const store::SharedFileError& e) {
    return Fail(state,
                std::string("The held-out pass could not read the hand-off again: ") + e.what());
  }
  const int first = HandoffNumber(handoff[store::HandoffItem::FirstSeason], 1);
  // The last season is capped by the calendar's last run season; if that falls before the first,
  // seasons is empty.
  const int last =
      std::min(HandoffNumber(handoff[store::HandoffItem::LastSeason], 2), state.calendar.runs.last);
  std::vector<int> seasons;
  for (int s = first; s <= last; ++s) seasons.push_back(s);

  RunRequest inner = request;
  inner.heldOut = false;
  // Each group's verdict on each game, from its manual run: the automatic run below
  // tries the same groups on the same games and takes them from here.
  GroupVerdicts verdicts;
  std::vector<GroupResults> groups;
  try {
    for (const std::string& name : GroupNames(request, db)) {
      // A group is run manually by putting its name into the selection mode of a copy of the
      // hand-off.
      store::Handoff manual = handoff;
      manual[store::HandoffItem::SelectionMode] = name;
      const RunState run = RunWithOverrides(
          inner,
          {.handoff = &manual, .updateStandings = false, .verdicts = &verdicts, .store = &db});
      if (run.ended == RunEnd::Error)
        return Fail(state, "The held-out pass could not run the group \"" +
                               std::string(store::TrimRight(name)) + "\": " + run.error);
      if (run.ended == RunEnd::ZeroDefence)
        return Fail(state,
                    "The held-out pass stopped: a team's defensive rating is 0 in the run "
                    "of the group \"" +
                        std::string(store::TrimRight(name)) +
                        "\". Recompute all ratings, then run again.");
      GroupResults results{name, {}};
      // Only weeks the run added to its totals become results.
      for (const RankedWeek& w : run.weeks)
        if (w.added) results.weeks.push_back({w.season, w.week, w.wins, w.losses});
      groups.push_back(std::move(results));
    }
  } catch (const std::exception& e) {
    return Fail(state, std::string("The held-out pass could not read the groups: ") + e.what());
  }

  HeldOutTables tables = BuildHeldOutStandings(groups, seasons, state.preferences);
  if (state.maxAdjustedP) {
    try {
      // Reading the trials and rating the standings share this try, so an exception from either
      // becomes a failure of the pass.
      const long evaluations = TrialsCounted(db, PolicyFor(request.variant).methodDb, 1);
      KeepRecordsAtLevel(tables, evaluations, *state.maxAdjustedP);
    } catch (const std::exception& e) {
      return Fail(state,
                  std::string("The held-out pass could not read the trials counted: ") + e.what());
    }
  }
  SeasonWeekStandings standings;
  // Only the records go to the automatic run; the seasons read stay in the held-out tables.
  for (auto& [key, candidates] : tables)
    for (const HeldOutStanding& c : candidates) standings.candidates[key].push_back(c.record);
  const RunState held = RunWithOverrides(
      inner, {.handoff = &handoff, .standings = &standings, .verdicts = &verdicts, .store = &db});
  if (held.ended == RunEnd::Error) return Fail(state, "The held-out pass failed: " + held.error);
  state.heldOut =
      HeldOutResults{held.TotalGames, held.TotalWins, held.TotalLosses, held.seasons, held.weeks};
}

}  // namespace tallyhawk::handicap
