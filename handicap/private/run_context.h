// RunContext: what the parts of one run share besides the RunState: the store with
// the tables the run keeps open, the variant policy, and the handful of working
// values the game loop and the group logic hand each other.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "handicap/engine.h"
#include "handicap/run_state.h"
#include "role_game.h"
#include "store/record_store.h"
#include "store/tables.h"
#include "variant_policy.h"

namespace tallyhawk::handicap {

// The file numbers a run opens its tables on.
inline constexpr int kGamesFile = 1;      // Complete, open for the whole run
inline constexpr int kScoreFile = 2;      // ScoreDesign, open for the whole run
inline constexpr int kPowerFile = 3;      // PowerDesign, open for the whole run
inline constexpr int kTempSortFile = 4;   // TempSort, open for the whole run
inline constexpr int kGroupFile = 5;      // Group, while a group is loaded
inline constexpr int kStandingsFile = 6;  // WEEKk, while one is read or rewritten

// The four limits of the method run last; a member slot of no known kind is
// filtered with them.
struct MethodLimits {
  double MINDEVIATIONLINE = 0, MAXDEVIATIONLINE = 0, MAXIMUMLINE = 0, MINIMUMLINE = 0;
};

// A team's earlier games in its role, newest first, as far as they have been read
// for the game being picked (its teams, season and week).
struct RecentGamesCache {
  store::FixedText<17> team;
  int season = 0, week = 0;
  std::vector<RoleGame> games;
  bool complete = false;  // the team has no earlier games than these
};

// Week standings built apart from the method file's tables (the held-out pass): the
// candidates of each season and week, strongest first, already past the preference
// thresholds.
struct SeasonWeekStandings {
  std::map<std::pair<int, int>, std::vector<store::StandingRecord>> candidates;  // (season, week)
};

// A projection pass hands each game and each week's end to a recorder instead of
// picking and ranking: the game loop decides which games a run reads and how its
// weeks are ranked and added, the recorder keeps what the members project.
struct RunContext;
class GameRecorder {
 public:
  virtual ~GameRecorder() = default;
  // The game in the current slot, in place of the group's pick.
  virtual void Game(RunContext& run) = 0;
  // A week's end, in place of ranking and grading TempSort.
  virtual void WeekRanked(RunContext& run) = 0;
  // The week's wins and losses are added to the run's totals (season and week
  // counters as they stand).
  virtual void WeekAdded(RunContext& run) = 0;
};

struct GroupVerdicts;

// How a run made inside the engine differs from a run of the hand-off file.
struct RunOverrides {
  const store::Handoff* handoff = nullptr;         // in place of Handicap.chn
  bool updateStandings = true;                     // false: a manual multi-season run writes none
  const SeasonWeekStandings* standings = nullptr;  // automatic selection reads these
  GameRecorder* recorder = nullptr;                // a projection pass: no picks, nothing written
  GroupVerdicts* verdicts = nullptr;               // groups' verdicts kept across runs
  // The store of a series of runs that write nothing to keep (the held-out pass): the
  // run opens no store of its own, and leaves this one open, every table closed, for
  // the next run, without pushing anything to the disk.
  store::RecordStore* store = nullptr;
};

// A projection pass over the seasons and weeks of `handoff` (whatever Handicap.chn
// says), with the preferences of PREFRNCE.nfl. Opens the games and the method tables
// only to read them. How it ended is the RunState's `ended` and `error`.
RunState RecordProjections(const RunRequest& request, const store::Handoff& handoff,
                           GameRecorder& recorder);

struct RunContext {
  RunContext(store::RecordStore& store, RunState& state, const VariantPolicy& policy)
      : store(store), state(state), policy(policy) {}

  store::RecordStore& store;
  RunState& state;
  const VariantPolicy& policy;
  ProgressCallback progress;
  RunOverrides overrides;

  int firstWeek = 0;  // hand-off item 3 as a number: tested against a group's weeks
  int slot = 0;       // the slot counter: the slot of GameSlots the current game holds
  int member = 0;     // the member slot (1..10) being evaluated
  MethodLimits limits;
  // A projection of the group voting now found no earlier game of a team.
  bool noEarlierGame = false;

  // Methods, groups and week standings do not change while picks are made (the
  // standings are rewritten only after the last game), so each is read from the
  // store once. Names are keyed without trailing blanks, as the store's keys are.
  std::map<std::string, store::ScoreMethodRecord, std::less<>> scoreMethods;
  std::map<std::string, store::PowerMethodRecord, std::less<>> powerMethods;
  std::map<std::string, store::GroupRecord, std::less<>> groups;
  std::map<int, std::vector<store::StandingRecord>> candidatesByWeek;  // strongest first
  // With the settings' adjusted-p level: each standings record's adjusted p, by week
  // and GROUPNAME, read when automatic selection first needs it.
  std::optional<std::map<std::pair<int, std::string>, double>> adjustedP;
  std::array<RecentGamesCache, 2> recentGames;  // by Role
  // Why each pick of the week in progress was made, by its home and visiting team.
  std::map<std::pair<std::string, std::string>, PickExplanation> explanations;

  GameSlot& CurrentSlot() { return state.GameSlots[slot]; }
};

// One run as RunHandicapper makes it, with the overrides of a run made inside the
// engine (the held-out pass). Never throws.
RunState RunWithOverrides(const RunRequest& request, const RunOverrides& overrides);

// Opens `table` of `db` on `fileNumber` and selects `index`. A table or index that
// is not there is a RunFailure naming both; a table the open has just created
// empty is removed again, so that a failed run leaves the data folder as it was.
void OpenWithIndex(RunContext& run, std::string_view db, std::string_view table, int fileNumber,
                   const store::Layout& layout, std::string_view index);

// Empties TempSort: deletes it, creates it again and gives it its index
// SortByZandDifference (Z, DIFFERENCE), not unique. Leaves it open, on that index.
void RebuildTempSort(RunContext& run);

// Empties TempSort at a week's end, leaving it as RebuildTempSort does: empty, on
// its index. Deleting the week's few records costs far less than dropping and
// creating the table again, which changes the method file's schema every week.
void EmptyTempSort(RunContext& run);

}  // namespace tallyhawk::handicap
