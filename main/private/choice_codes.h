// The choice codes of hcmain's menu bar. The menu texts live in "sports.api"; the
// codes are fixed, and the program dispatches on these names, never on bare numbers.
#pragma once

namespace tallyhawk::hcmain {

enum class Choice : int {
  Information = 101,
  DatabasePack = 103,
  Shell = 104,
  Exit = 106,
  ScheduleEntry = 201,
  LineEntry = 202,
  ScoreEntry = 203,
  GameEditing = 205,
  SelectionsForWeek = 301,
  SelectionsForSeason = 302,
  SelectionsForAllSeasons = 303,
  SearchGroups = 304,
  TeamReport = 401,
  MatchupStatistics = 402,
  EditGroup = 501,
  NewGroup = 502,
  DeleteGroup = 503,
  EditMethod = 505,
  NewMethod = 506,
  DeleteMethod = 507,
  RecomputeRatings = 509,
  EvaluateGroup = 600,
  Preferences = 700,
};

// Whether the pulled-down menu is closed before the choice's operation runs: every
// choice except the escapes, the exit and the line, score and game entry.
constexpr bool ClosesMenuFirst(int code) {
  switch (Choice(code)) {
    case Choice::DatabasePack:
    case Choice::Shell:
    case Choice::Exit:
    case Choice::LineEntry:
    case Choice::ScoreEntry:
    case Choice::GameEditing:
      return false;
    default:
      return true;
  }
}

}  // namespace tallyhawk::hcmain
