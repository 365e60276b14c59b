// The ten items of the hand-off file Handicap.chn by name, and the values some of
// them take. hcmain writes them before it starts a handicapper; the handicapper reads
// them at its start and changes some while it runs.
#pragma once

namespace tallyhawk::store {

enum class HandoffItem : int {
  FirstSeason = 1,     // "86" .. "93"
  LastSeason = 2,      // a different first and last season: a multi-season run
  FirstWeek = 3,       // "1" .. "22"
  LastWeek = 4,        // equal to the first week (as text): a one-week run
  MatchupVisitor = 5,  // the game of the last matchup statistics, 17 characters or empty;
  MatchupHome = 6,     //   the handicapper keeps the current game's visitor in item 5
  SelectionMode = 7,   // kAutomatic or a group's DESCRIPTION (21 characters)
  MethodType = 8,      // "SCORE", "POWER" or empty
  MethodName = 9,      // the method last picked or evaluated
  Scope = 10,          // kScopeWeek or kScopeAll
};

inline constexpr int kHandoffItemCount = 10;

// Item SelectionMode of a run that chooses the best group of each week.
inline constexpr const char* kAutomatic = "AUTOMATIC";
// Item Scope: selection runs, and the evaluation of a group over all seasons.
inline constexpr const char* kScopeWeek = "WEEK";
inline constexpr const char* kScopeAll = "ALL";

}  // namespace tallyhawk::store
