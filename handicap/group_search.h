// Group search: every group of K members drawn from a set of methods, evaluated over
// the seasons of one run. Each method's projection of each game is computed once, by
// the engine's own game loop and projections; a group's evaluation is then its vote,
// ranking and grading over those cached projections, by the engine's own rules, so
// that each group's figures equal an ordinary run of that group. Groups are
// evaluated in parallel; the results do not depend on the number of threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "handicap/run_state.h"

namespace tallyhawk::handicap {

// A method of the search: kind "SCORE" or "POWER" (domain::kScoreMethod or
// kPowerMethod) and its name.
struct SearchMethod {
  std::string kind, name;
};

// How every searched group combines its members' votes, as a group record holds it.
// The defaults are those `tallyhawk group add` saves.
struct SearchRule {
  int AVGVSCONSNS = 1;  // 1 average, 2 consensus
  int DEVIATIONS = 10;  // the most dissent tolerated
};

// A week added to a run's totals.
struct SearchWeek {
  int season = 0, week = 0;
};

// What the projection pass found: the games read, each method's projection of each
// game filtered by its limits under the search's rule, and the order in which the
// game loop ranked and added the weeks.
class ProjectionTable {
 public:
  struct Game {
    double HSCORE = 0, VSCORE = 0, LINE = 0;
  };
  // The game loop's steps, in order: a game read, a week ranked, a week added.
  enum class Step : uint8_t { Game, Rank, Add };

  Variant variant = Variant::Sides;
  SearchRule rule;
  int maxSelections = 0;    // preference 1: the most picks listed a week
  std::vector<Game> games;  // in the order read
  std::vector<Step> steps;
  std::vector<SearchWeek> weeks;          // one for each Add step
  std::vector<std::string> methodLabels;  // "score:NAME" or "power:NAME"
  // filtered[method * games.size() + game]: the projection the member votes with (99:
  // no opinion).
  std::vector<double> filtered;
  bool stopped = false;  // the search was stopped during the pass: no game was kept

  double Vote(int method, size_t game) const { return filtered[method * games.size() + game]; }
};

struct SearchRequest {
  Variant variant = Variant::Sides;
  std::filesystem::path dataDir = ".";
  std::vector<SearchMethod> methods;
  SearchRule rule;
  int firstSeason = 86, lastSeason = 91;  // stored seasons (86 is 1986)
  // Called for each game the projection pass reads.
  std::function<void(int season, int week)> progress;
  const std::atomic<bool>* stop = nullptr;  // set: the pass stops at the next game
};

// Runs the projection pass. Throws std::runtime_error saying what is wrong and what
// to do when the run cannot be made (a missing method, folder or file, a zero
// defensive rating, no game in the seasons).
ProjectionTable ProjectGames(const SearchRequest& request);

// One group's result: wins and losses against the line, week by week as the weeks
// were added (ProjectionTable::weeks), and in total.
struct GroupResult {
  std::vector<int> members;  // indices into the methods of the search
  double TotalWins = 0, TotalLosses = 0;
  std::vector<int16_t> weekWins, weekLosses;
  bool evaluated = false;  // false when the search was stopped before it
};

// The group of `members` (indices of the table's methods, in slot order).
GroupResult EvaluateGroup(const ProjectionTable& table, const std::vector<int>& members);

// Every group of `size` members of `methodCount` methods, in lexicographic order.
std::vector<std::vector<int>> AllGroups(int methodCount, int size);
// How many groups that is (a double: it may be far too many to make); 0 for none.
double GroupCount(int methodCount, int size);

struct SearchProgress {
  std::function<void(size_t done, size_t total)> report;  // from the calling thread
  const std::atomic<bool>* stop = nullptr;                // set: stop early
};

// Evaluates `groups` on `threads` threads (at least 1). Stopped early, the groups not
// reached have `evaluated` false.
std::vector<GroupResult> EvaluateGroups(const ProjectionTable& table,
                                        const std::vector<std::vector<int>>& groups, int threads,
                                        const SearchProgress& progress = {});

// While it lives, Ctrl+C (SIGINT) sets `flag` instead of ending the program, so that a
// search stops cleanly; the handler before it comes back afterwards. One at a time.
class StopOnInterrupt {
 public:
  explicit StopOnInterrupt(std::atomic<bool>& flag);
  ~StopOnInterrupt();
  StopOnInterrupt(const StopOnInterrupt&) = delete;
  StopOnInterrupt& operator=(const StopOnInterrupt&) = delete;
};

}  // namespace tallyhawk::handicap
