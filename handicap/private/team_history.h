// A team's earlier games in its role (the visiting team's away games, the home
// team's home games), newest first, strictly before the current season and week.
// This is the one place that walks back through a team's games; both projections
// use it.
#pragma once

#include <span>

#include "role_game.h"
#include "run_context.h"
#include "store/fixed_text.h"

namespace tallyhawk::handicap {

// Up to `count` (at least 1) of the team's latest games in `role` before the
// counters' season and week, newest first; fewer when the team has fewer, none when
// it has never played in that role. The walk stops at the table's beginning or at
// another team's game. The games are read once per game being picked and shared by
// the members of the group (the games table does not change during a run).
std::span<const RoleGame> RecentGames(RunContext& run, Role role, const store::FixedText<17>& team,
                                      int count);

}  // namespace tallyhawk::handicap
