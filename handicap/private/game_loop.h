// The game loop: the body of a run. Reads the games in date order from the starting
// game, hands each to GroupPick (the hand-off's group, or in automatic selection the
// best qualifying group of the week's standings), ranks and grades the picks at
// every week end, adds the weeks into WeekResults by the run mode, and, after a
// manual multi-season run, rewrites the week standings.
#pragma once

#include "run_context.h"
#include "store/tables.h"

namespace tallyhawk::handicap {

// Runs from `first`, the game found at the starting key, until the run ends.
void RunGameLoop(RunContext& run, const store::GameRecord& first);

// Ends a week: lists the strongest picks of TempSort (highest Z, then highest
// DIFFERENCE; at most preference 1 of them) into slots 1..PickCount, grades them,
// records the week in RunState::weeks and empties TempSort.
void WeekRanking(RunContext& run);

// Grades a listed pick outright (WeekStraightWins/Losses) and against the line.
void GradePick(RunContext& run, GameSlot& slot);

}  // namespace tallyhawk::handicap
