/*
 * Ranks and summarises a group search. RunSearch checks the search's size, projects the games, and
 * evaluates every group unless stopped. It then ranks the evaluated groups by units, gives each a
 * Holm-adjusted p for the number ranked, and adds that number to the method file's trial count.
 * Last it derives the held-out estimate and the bootstrap p-values from the weekly units.
 * RankByUnits and HeldOut share RecordIn, which sums a group's week-by-week wins and losses over a
 * range of seasons, optionally leaving one season out.
 */
#include "handicap/search_summary.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "domain/betting.h"
#include "handicap/standings_significance.h"
#include "store/record_store.h"
#include "variant_policy.h"

namespace tallyhawk::handicap {

namespace {

constexpr int kTrialsFile = 1;  // of the search's own store

struct Record {
  double wins = 0, losses = 0;
};

// A week counts when its season lies in [first, last] and is not skip; weekWins[w] and
// weekLosses[w] belong to table.weeks[w] by the same index.
Record RecordIn(const ProjectionTable& table, const GroupResult& r, int first, int last, int skip) {
  Record out;
  for (size_t w = 0; w < table.weeks.size(); ++w) {
    const int season = table.weeks[w].season;
    if (season < first || season > last || season == skip) continue;
    out.wins += r.weekWins[w];
    out.losses += r.weekLosses[w];
  }
  return out;
}

}  // namespace

std::vector<size_t> RankByUnits(const ProjectionTable& table,
                                const std::vector<GroupResult>& results, int firstSeason,
                                int lastSeason, int skipSeason) {
  std::vector<size_t> order;
  std::vector<Record> records(results.size());
  for (size_t i = 0; i < results.size(); ++i) {
    if (!results[i].evaluated) continue;
    order.push_back(i);
    records[i] = RecordIn(table, results[i], firstSeason, lastSeason, skipSeason);
  }
  // stable_sort keeps the search order among groups tied on both units and wins, the third key the
  // header promises.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const double ua = domain::Units(records[a].wins, records[a].losses);
    const double ub = domain::Units(records[b].wins, records[b].losses);
    if (ua != ub) return ua > ub;
    return records[a].wins > records[b].wins;
  });
  return order;
}

std::vector<HeldOutSeason> HeldOut(const ProjectionTable& table,
                                   const std::vector<GroupResult>& results) {
  std::vector<int> seasons;
  // A season is added when it differs from the week before, which relies on each season's weeks
  // lying together in table.weeks.
  for (const SearchWeek& w : table.weeks)
    if (seasons.empty() || seasons.back() != w.season) seasons.push_back(w.season);
  std::vector<HeldOutSeason> out;
  if (seasons.size() < 2) return out;  // no other season to search
  for (const int season : seasons) {
    // Each held-out season reranks all evaluated groups over every other season (0..9999 with this
    // one skipped), then scores only the winner, on this season alone; -1 skips nothing.
    const std::vector<size_t> order = RankByUnits(table, results, 0, 9999, season);
    // The order depends only on which groups were evaluated, so if it is empty for one season it
    // is empty for all, and the loop ends.
    if (order.empty()) break;
    const Record r = RecordIn(table, results[order[0]], season, season, -1);
    out.push_back({season, order[0], r.wins, r.losses});
  }
  return out;
}

std::vector<std::vector<double>> WeeklyUnits(const std::vector<GroupResult>& results) {
  std::vector<std::vector<double>> units;
  for (const GroupResult& r : results) {
    if (!r.evaluated) continue;
    std::vector<double>& u = units.emplace_back(r.weekWins.size());
    for (size_t w = 0; w < u.size(); ++w) u[w] = domain::Units(r.weekWins[w], r.weekLosses[w]);
  }
  return units;
}

std::string SearchTooLarge(double groups, int seasons) {
  // Example: 10000 groups over 200 seasons make exactly 2e6, still allowed; 10001 groups are
  // refused. A season count of 0 or less counts as 1.
  if (groups * std::max(seasons, 1) <= kMostGroupSeasons) return {};
  return "a search of " + std::to_string(static_cast<long long>(groups)) + " groups over " +
         std::to_string(seasons) + (seasons == 1 ? " season" : " seasons") +
         " is too large to keep in memory (groups times seasons may reach " +
         std::to_string(static_cast<long long>(kMostGroupSeasons)) +
         "): give fewer methods, fewer members or fewer seasons";
}

SearchOutcome RunSearch(SearchRequest request, int size, const SearchStages& stages) {
  const int methodCount = static_cast<int>(request.methods.size());
  // The season count is inclusive: seasons 86 to 90 count as 5.
  if (std::string problem = SearchTooLarge(GroupCount(methodCount, size),
                                           request.lastSeason - request.firstSeason + 1);
      !problem.empty())
    throw std::runtime_error(problem);
  SearchOutcome out;
  out.methods = request.methods;
  out.rule = request.rule;
  request.progress = stages.projecting;
  request.stop = stages.stop;
  out.table = ProjectGames(request);

  const std::vector<std::vector<int>> groups = AllGroups(methodCount, size);
  out.groups = groups.size();
  // When projecting was stopped, no group is evaluated: results and order stay empty, and stopped
  // becomes true whenever the search has any group.
  if (!out.table.stopped)
    out.results =
        EvaluateGroups(out.table, groups, stages.threads, {stages.evaluating, stages.stop});
  out.order = RankByUnits(out.table, out.results);
  out.stopped = out.order.size() < out.groups;

  // Many groups share a record: each record's exact p is worked out once.
  std::map<std::pair<int, int>, double> byRecord;
  std::vector<double> raw;
  for (size_t i : out.order) {
    // The totals are cast to int for the key, so every group with the same wins and losses shares
    // one BinomialP call.
    const std::pair<int, int> record{static_cast<int>(out.results[i].TotalWins),
                                     static_cast<int>(out.results[i].TotalLosses)};
    auto [it, added] = byRecord.try_emplace(record);
    if (added) it->second = domain::BinomialP(record.first, record.second);
    raw.push_back(it->second);
  }
  // raw follows order, so adjustedP[r] lines up with order[r]; the family size is the number of
  // groups ranked, not every group of the search.
  out.adjustedP = domain::HolmAdjusted(raw, out.trials());

  // The groups tried count as trials of the method file, as each evaluation does.
  if (out.trials() > 0) {
    store::RecordStore db(request.dataDir);
    CountTrials(db, PolicyFor(request.variant).methodDb, static_cast<long>(out.trials()),
                kTrialsFile);
    db.CloseAll();
  }

  out.heldOut = HeldOut(out.table, out.results);
  // Sums the held-out seasons into the estimate of searching and then betting the winner.
  for (const HeldOutSeason& s : out.heldOut) out.heldWins += s.wins, out.heldLosses += s.losses;
  if (stages.testing) stages.testing(out.trials());
  out.pValues = BootstrapPValues(WeeklyUnits(out.results), {.threads = stages.threads});
  return out;
}

}  // namespace tallyhawk::handicap
