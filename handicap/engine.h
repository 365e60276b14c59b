// The handicapper engine: one run of the sides or the totals handicapper over a data
// folder, from the hand-off (Handicap.chn) and the preferences (PREFRNCE.nfl) to the
// ranked and graded picks, the week results and, after a manual multi-season run,
// the rewritten week standings. It knows nothing of the screen: progress goes out
// through a callback, the results come back in the RunState, and the caller draws.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "handicap/run_state.h"

namespace tallyhawk::handicap {

// Called once for every game read, with the season and week counters as they stand
// (the programs print them on the progress screen 19). Must not throw.
using ProgressCallback = std::function<void(int season, int week)>;

struct RunRequest {
  Variant variant = Variant::Sides;
  // Holds nfl.db1, nfl.db2 (sides), nfl.db3 (totals), Handicap.chn, PREFRNCE.nfl.
  std::filesystem::path dataDir = ".";
  ProgressCallback progress;  // may be empty
  // After an automatic run over several seasons, picks every season again with week
  // standings built only from the other seasons of the run (RunState::heldOut).
  bool heldOut = false;
  // The seasons a multi-season run covers, in place of the data folder's setting
  // (settings.toml, default 86-91): a batch run over a range of its own, whose
  // hand-off names the same first and last season.
  std::optional<domain::SeasonSpan> runSeasons;
};

// Performs one run. Never throws; how the run ended is RunState::ended:
//  - RunEnd::Report: the game loop ran to its end. Show the selections report when
//    state.SingleWeek() (hand-off item 4 equals item 3 as text), else the
//    evaluation report; then return to hcmain.
//  - RunEnd::NoGame: no game at or after the starting key (season, week): return to
//    hcmain without a report.
//  - RunEnd::ZeroDefence: a team's latest defensive rating was 0: show screen 44 for
//    5 seconds (a key ends the pause), then return to hcmain without a report.
//  - RunEnd::Error: something the run needs is missing or unreadable (a shared file,
//    a table, an index, the group or a method the hand-off names). RunState::error
//    says what is wrong and what to do; show it, then return to hcmain.
// Whatever the end, every database file is closed when this returns (the caller may
// exec at once), and what the run wrote to TempSort and the week standings tables
// has been synced to the disk.
// With request.heldOut the held-out pass follows a run that ended with its report;
// a held-out request for a run that is not automatic over several seasons ends
// with RunEnd::Error.
RunState RunHandicapper(const RunRequest& request);

// What the handicappers set RunRequest::heldOut to: the data folder's setting
// (settings.toml, automatic.held_out) for a hand-off (Handicap.chn) that asks for
// automatic selection over several seasons, the runs a held-out pass can follow.
// False when either file cannot be read: the run itself then says what is wrong.
bool HeldOutBySettings(const std::filesystem::path& dataDir);

}  // namespace tallyhawk::handicap
