// The checks of an import that look beyond one row: a team never plays twice in one
// week (within the file, and against the games already stored), and a game that is
// already stored is not added again.
#pragma once

#include <vector>

#include "source_game.h"
#include "store/tables.h"

namespace tallyhawk::tools {

// The YEAR the games table holds for a season: 1986 is 86, 2000 is 100.
inline int StoredYear(int season) { return season - 1900; }

// When a team would play twice in one week, a game of that pair whose date lies a
// week or more away from the other games of its week is moved by that many weeks (the
// date says where it belongs; the file's week is wrong). Each move is noted in
// `corrections`; a team still twice in one week is noted in `problems` with the lines.
void SettleWeeksByDate(std::vector<SourceGame>& games, std::vector<LineNote>& corrections,
                       std::vector<LineNote>& problems);

// A game of the file that is stored already (same season, week, visitor and home).
struct StoredMatch {
  SourceGame game;
  store::GameRecord stored;
};

struct Placement {
  std::vector<SourceGame> newGames;  // to insert, in file order
  std::vector<StoredMatch> stored;   // already stored, in file order
};

// Sorts the games into new and already stored. A game with the season, week and
// visitor of a stored game but another home team, or a team that already has another
// game stored in that week (domain::TeamWeekGames), is a problem: an import never
// changes the teams of a stored game.
Placement PlaceAmongStored(std::vector<SourceGame> games,
                           const std::vector<store::GameRecord>& stored,
                           std::vector<LineNote>& problems);

}  // namespace tallyhawk::tools
