/*
 * Computes each search method's projection of every game once, by driving the engine's game loop
 * with a recorder, then scores any group of those methods from that cache. ProjectGames runs the
 * loop with a ProjectionRecorder, which logs each game read, week ranked and week added as a step,
 * then filters the projections by each method's limits. EvaluateGroup replays those steps for one
 * group, voting, ranking and grading week by week. AllGroups and GroupCount enumerate and count
 * the groups, EvaluateGroups shares them out over threads, and StopOnInterrupt lets Ctrl+C set the
 * stop flag that the passes poll.
 */
#include "handicap/group_search.h"

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "domain/calendar.h"
#include "domain/methods.h"
#include "group_pick.h"
#include "projection.h"
#include "run_context.h"
#include "run_failure.h"
#include "store/shared_files.h"

namespace tallyhawk::handicap {
namespace {

// Keeps every method's projection of each game the game loop reads, and the loop's
// steps. Each projection starts from 0, as GroupPick leaves a member's projection:
// a member without an earlier game of a team votes 0.
class ProjectionRecorder : public GameRecorder {
 public:
  ProjectionRecorder(const std::vector<SearchMethod>& methods, ProjectionTable& table,
                     const std::atomic<bool>* stop)
      : methods_(methods),
        table_(table),
        stop_(stop),
        raw_(methods.size()),
        limits_(methods.size()) {}

  void Game(RunContext& run) override {
    // The run's own way out: it closes the files as after any failure.
    if (stop_ && stop_->load()) throw RunFailure("the search was stopped");
    const GameSlot& slot = run.CurrentSlot();
    table_.games.push_back({slot.HSCORE, slot.VSCORE, slot.LINE});
    table_.steps.push_back(ProjectionTable::Step::Game);
    // Every method projects as member 1 into this one slot. It is reset to 0 before each method so
    // no method sees the previous one's value, and again after the loop so the run keeps no
    // projection of its own.
    auto& projection = run.state.MemberProjections[1];
    run.member = 1;
    for (size_t i = 0; i < methods_.size(); ++i) {
      projection = 0;
      const SearchMethod& m = methods_[i];
      // The kind picks the projection routine, which leaves the projection in the member's slot
      // and returns the limits Filter later checks it against.
      limits_[i] = m.kind == domain::kScoreMethod ? ProjectScoreMethod(run, m.name)
                                                  : ProjectPowerMethod(run, m.name);
      raw_[i].push_back(projection);
    }
    projection = 0;
  }
  void WeekRanked(RunContext& run) override {
    table_.steps.push_back(ProjectionTable::Step::Rank);
    run.slot = 0;  // the week's games leave no picks behind
  }
  void WeekAdded(RunContext& run) override {
    table_.steps.push_back(ProjectionTable::Step::Add);
    // Weeks grows in step with the Add steps, so a group's weekWins and weekLosses line up with
    // weeks index by index.
    table_.weeks.push_back({run.state.CurrentSeason, run.state.CurrentWeek});
  }

  // Each member's projection as it votes: what its method's limits reject under the
  // rule's combination is no opinion.
  void Filter(const VariantPolicy& policy) {
    const size_t games = table_.games.size();
    // Only rule 2 filters as consensus; any other value filters as averaging.
    const bool consensus = table_.rule.AVGVSCONSNS == 2;
    // Method-major layout: for 3 methods and 100 games, method 2's vote on game 7 sits at 2*100+7
    // = 207, where ProjectionTable::Vote reads it.
    table_.filtered.resize(methods_.size() * games);
    for (size_t i = 0; i < methods_.size(); ++i)
      for (size_t g = 0; g < games; ++g) {
        const double p = raw_[i][g];
        table_.filtered[i * games + g] =
            SurvivesFilter(p, table_.games[g].LINE, limits_[i], consensus, policy) ? p
                                                                                   : kNoProjection;
      }
  }

 private:
  const std::vector<SearchMethod>& methods_;
  ProjectionTable& table_;
  const std::atomic<bool>* stop_;
  // raw_[i] holds method i's unfiltered projections, one per game in reading order.
  std::vector<std::vector<double>> raw_;
  // Overwritten at every game, so Filter applies to all games the limits each method's latest
  // projection returned.
  std::vector<MethodLimits> limits_;
};

// Builds a methodLabels entry; any kind other than the score kind is labelled power.
std::string LabelOf(const SearchMethod& m) {
  return (m.kind == domain::kScoreMethod ? "score:" : "power:") + m.name;
}

// A pick of the week in progress, as TempSort holds it in a manual run (Z is 0).
struct WeekPick {
  // DIFFERENCE, the distance of the group's projection from the line, is the week's ranking key;
  // game indexes table.games.
  double DIFFERENCE = 0, PROJECTION = 0;
  size_t game = 0;
};

}  // namespace

ProjectionTable ProjectGames(const SearchRequest& request) {
  ProjectionTable table;
  table.variant = request.variant;
  table.rule = request.rule;
  for (const SearchMethod& m : request.methods) table.methodLabels.push_back(LabelOf(m));

  store::Handoff handoff;
  // The hand-off spans the requested seasons and every week up to the standings weeks, in week
  // scope.
  handoff[store::HandoffItem::FirstSeason] = domain::SeasonText(request.firstSeason);
  handoff[store::HandoffItem::LastSeason] = domain::SeasonText(request.lastSeason);
  handoff[store::HandoffItem::FirstWeek] = domain::WeekText(domain::kFirstWeek);
  handoff[store::HandoffItem::LastWeek] = domain::WeekText(domain::kStandingsWeeks);
  handoff[store::HandoffItem::SelectionMode] = "of the search";  // names it in messages
  handoff[store::HandoffItem::Scope] = store::kScopeWeek;

  ProjectionRecorder recorder(request.methods, table, request.stop);
  RunRequest run{request.variant, request.dataDir, request.progress};
  // The run covers the search's seasons whatever the data folder's setting, as a
  // `tallyhawk handicap --seasons A-B` run of a group does.
  if (request.firstSeason != request.lastSeason)
    run.runSeasons = domain::SeasonSpan{request.firstSeason, request.lastSeason};
  const RunState state = RecordProjections(run, handoff, recorder);
  // A failure while the stop flag is set is taken as the recorder's stop, so a table with stopped
  // set and no games is returned instead of an error. It keeps the labels so the caller can still
  // name the methods.
  if (state.ended == RunEnd::Error && request.stop && request.stop->load()) {
    ProjectionTable stopped;
    stopped.variant = table.variant;
    stopped.rule = table.rule;
    stopped.methodLabels = std::move(table.methodLabels);
    stopped.stopped = true;
    return stopped;
  }
  switch (state.ended) {
    case RunEnd::Error:
      throw std::runtime_error(state.error);
    case RunEnd::ZeroDefence:
      throw std::runtime_error(
          "a team's latest defensive rating is 0 (season " + std::to_string(state.CurrentSeason) +
          ", week " + std::to_string(state.CurrentWeek) +
          "): every group stops there. Recompute the ratings (`tallyhawk recompute`) and search "
          "again.");
    case RunEnd::NoGame:
      throw std::runtime_error("there is no game in season " +
                               domain::SeasonText(request.firstSeason) +
                               " or later to search over. Import the games first.");
    case RunEnd::Report:
      break;
  }
  // Known only once the run has ended, as Filter needs every game; both come after the end checks.
  table.maxSelections = state.preferences.maxSelections;
  recorder.Filter(PolicyFor(request.variant));
  return table;
}

GroupResult EvaluateGroup(const ProjectionTable& table, const std::vector<int>& members) {
  const VariantPolicy& policy = PolicyFor(table.variant);
  GroupResult result;
  result.members = members;
  result.weekWins.reserve(table.weeks.size());
  result.weekLosses.reserve(table.weeks.size());
  // Clamped so a negative preference lists nothing and a large one at most kMaxSlots picks.
  const size_t listed = static_cast<size_t>(std::clamp(table.maxSelections, 0, kMaxSlots));
  // The grading counts into a run state's week counters, as in a run.
  RunState week;
  std::vector<WeekPick> picks;
  size_t g = 0;
  for (const ProjectionTable::Step step : table.steps) {
    switch (step) {
      case ProjectionTable::Step::Game: {
        const double L = table.games[g].LINE;
        Tally tally;
        for (const int m : members) CountVote(tally, table.Vote(m, g), L);
        // An empty result means the group makes no pick on this game, so the game never enters the
        // week's ranking.
        if (auto P = ResolveVotes(tally, table.rule.AVGVSCONSNS, table.rule.DEVIATIONS))
          picks.push_back({std::fabs(*P - L), *P, g});
        ++g;
        break;
      }
      case ProjectionTable::Step::Rank: {
        // TempSort's order: highest DIFFERENCE first, equal ones newest first. When every
        // pick is listed the order changes no count.
        if (picks.size() > listed)
          std::sort(picks.begin(), picks.end(), [](const WeekPick& a, const WeekPick& b) {
            return a.DIFFERENCE != b.DIFFERENCE ? a.DIFFERENCE > b.DIFFERENCE : a.game > b.game;
          });
        // For example, with 3 listed and picks of DIFFERENCE 4, 2, 4, 1, 3 on games 10 to 14,
        // games 12, 10 and 14 are graded into the week's counters.
        for (size_t i = 0; i < std::min(listed, picks.size()); ++i) {
          const ProjectionTable::Game& game = table.games[picks[i].game];
          GameSlot slot;
          slot.HSCORE = game.HSCORE;
          slot.VSCORE = game.VSCORE;
          slot.LINE = game.LINE;
          slot.PROJECTION = picks[i].PROJECTION;
          policy.gradeAgainstLine(slot, week);
        }
        // Cleared so a week's picks never carry into the next ranking.
        picks.clear();
        break;
      }
      case ProjectionTable::Step::Add:
        result.weekWins.push_back(static_cast<int16_t>(week.WeekWins));
        result.weekLosses.push_back(static_cast<int16_t>(week.WeekLosses));
        result.TotalWins += week.WeekWins;
        result.TotalLosses += week.WeekLosses;
        // Reset after each Add so every week counts from zero.
        week.WeekWins = week.WeekLosses = 0;
        break;
    }
  }
  // Reached only after a complete replay, which is how EvaluateGroups tells evaluated groups from
  // those a stop skipped.
  result.evaluated = true;
  return result;
}

std::vector<std::vector<int>> AllGroups(int methodCount, int size) {
  std::vector<std::vector<int>> groups;
  // Empty for a size of 0 or less, or one larger than the method count.
  if (size < 1 || size > methodCount) return groups;
  std::vector<int> group(size);
  for (int i = 0; i < size; ++i) group[i] = i;
  while (true) {
    groups.push_back(group);
    int i = size - 1;
    while (i >= 0 && group[i] == methodCount - size + i) --i;
    if (i < 0) return groups;
    ++group[i];
    // Every later member becomes one more than the one before: the smallest continuation.
    for (int j = i + 1; j < size; ++j) group[j] = group[j - 1] + 1;
  }
}

double GroupCount(int methodCount, int size) {
  if (size < 1 || size > methodCount) return 0;
  double count = 1;
  // Multiplying before dividing keeps each step a whole binomial count: for 5 methods in groups of
  // 2, 1*4/1 = 4, then 4*5/2 = 10.
  for (int i = 1; i <= size; ++i) count = count * (methodCount - size + i) / i;
  return count;
}

std::vector<GroupResult> EvaluateGroups(const ProjectionTable& table,
                                        const std::vector<std::vector<int>>& groups, int threads,
                                        const SearchProgress& progress) {
  // Threads claim groups 32 at a time from a shared counter, so no index is taken twice.
  constexpr size_t kChunk = 32;
  const size_t total = groups.size();
  std::vector<GroupResult> results(total);
  std::atomic<size_t> next{0}, done{0};
  // Each result has its own place, so the order of the work changes nothing.
  auto work = [&](bool reports) {
    // The stop flag is polled only between chunks, so a chunk under way is finished.
    while (!(progress.stop && progress.stop->load())) {
      const size_t begin = next.fetch_add(kChunk);
      if (begin >= total) return;
      const size_t end = std::min(total, begin + kChunk);
      for (size_t i = begin; i < end; ++i) results[i] = EvaluateGroup(table, groups[i]);
      // done counts groups finished by all threads; only the calling thread, passed true, reports
      // it.
      const size_t now = done.fetch_add(end - begin) + (end - begin);
      if (reports && progress.report) progress.report(now, total);
    }
  };
  std::vector<std::jthread> helpers;
  // With threads at 1 or below no helper starts and the calling thread does all the work.
  for (int t = 1; t < threads; ++t) helpers.emplace_back(work, false);
  work(true);
  helpers.clear();  // joins
  // Groups a stop left unreached keep evaluated false but still name their members.
  for (size_t i = 0; i < total; ++i)
    if (!results[i].evaluated) results[i].members = groups[i];
  // The final report gives the full count even when a helper finished the last chunk.
  if (progress.report) progress.report(done.load(), total);
  return results;
}

namespace {

// An atomic pointer because the handler reads it asynchronously to the guard's thread.
std::atomic<std::atomic<bool>*> gInterruptFlag{nullptr};
// The SIGINT action in force before the guard, which the destructor puts back.
struct sigaction gBeforeInterrupt {};

extern "C" void SetInterruptFlag(int) {
  // Does nothing when no guard is alive.
  if (std::atomic<bool>* flag = gInterruptFlag.load()) flag->store(true);
}

}  // namespace

StopOnInterrupt::StopOnInterrupt(std::atomic<bool>& flag) {
  gInterruptFlag.store(&flag);
  struct sigaction action {};
  action.sa_handler = SetInterruptFlag;
  sigemptyset(&action.sa_mask);
  // SA_RESTART makes system calls interrupted by Ctrl+C resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  // The previous action goes into a single global, which is why only one guard may live at a time.
  sigaction(SIGINT, &action, &gBeforeInterrupt);
}

StopOnInterrupt::~StopOnInterrupt() {
  // The earlier handler is back before the pointer is cleared, so this handler never runs with a
  // flag that is gone.
  sigaction(SIGINT, &gBeforeInterrupt, nullptr);
  gInterruptFlag.store(nullptr);
}

}  // namespace tallyhawk::handicap
