// The held-out pass of an automatic run over several seasons: the run's seasons are
// picked again, each with week standings built only from the other seasons of the run
// (leave one season out), so that the results of a season come from standings that
// never saw its games.
//
// The standings of a held-out season are built as the evaluations of the method
// file's groups would build them, one group after another in the order of their names:
// each group is run in manual selection over the run's seasons (writing no standings),
// and its wins and losses in each week number, summed over the other seasons, go
// through the week standings' own rules (kept when significant, at most five records a
// table, the weakest pushed out). Automatic selection then reads these standings, with
// the preference thresholds, in place of the tables WEEK1 to WEEK21. It tries the
// groups on the games their manual runs read, so it takes each group's verdict on a
// game from there (GroupVerdicts) instead of projecting the game again.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "handicap/engine.h"
#include "store/record_store.h"
#include "store/shared_files.h"
#include "store/tables.h"

namespace tallyhawk::handicap {

// One group's record in one week of a run that was added to the week results.
struct GroupWeekResult {
  int season = 0, week = 0;
  double wins = 0, losses = 0;
};

// A group (its DESCRIPTION, 21 characters) and its manual run's added weeks.
struct GroupResults {
  std::string name;
  std::vector<GroupWeekResult> weeks;
};

// A standings record built for a held-out season, and the seasons whose games it read.
struct HeldOutStanding {
  store::StandingRecord record;
  std::set<int> seasonsRead;
};

// (held-out season, week) -> the candidates of automatic selection, strongest first
// (highest WINPERCENTAGE, then NUMBEROFGAMES, equal keys the later group first), each
// at least at the preferences' WINPERCENTAGE and NUMBEROFGAMES. For every season S of
// `seasons` and every week 1 to 21; a record never reads a game of S.
using HeldOutTables = std::map<std::pair<int, int>, std::vector<HeldOutStanding>>;
HeldOutTables BuildHeldOutStandings(const std::vector<GroupResults>& groups,
                                    const std::vector<int>& seasons,
                                    const store::Preferences& preferences);

// Keeps of each held-out season's standings only the records whose p, adjusted (Holm)
// over that season's records of all 21 weeks for `evaluations` group evaluations,
// is at most `level`: the settings' level, applied as automatic selection applies it
// to the method file's standings.
void KeepRecordsAtLevel(HeldOutTables& tables, long evaluations, double level);

// Runs the held-out pass after `state`, an automatic run over several seasons that
// ended with its report, and stores its results in state.heldOut. Its runs share
// `db`, the store of the run, and keep nothing in it: the caller pushes it to the
// disk once, at the end. A run that is not
// automatic over several seasons, or a group run that fails, ends the state with
// RunEnd::Error and says why.
void AddHeldOutPass(const RunRequest& request, RunState& state, store::RecordStore& db);

}  // namespace tallyhawk::handicap
