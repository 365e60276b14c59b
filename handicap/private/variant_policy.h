// VariantPolicy: everything in which the totals handicapper differs from the sides
// handicapper, in one place. A run chooses its policy once (PolicyFor) and every
// rule that differs asks the policy; the rest of the engine is shared.
#pragma once

#include <optional>
#include <string_view>

#include "handicap/run_state.h"
#include "store/tables.h"

namespace tallyhawk::handicap {

// A power method's four values for one game, before they are combined.
struct PowerTerms {
  double homeOffence = 0, visitorOffence = 0, homeDefence = 0, visitorDefence = 0;
};

// A listed pick against the line: won, lost or a push (a game not yet played counts
// as ended 0 to 0).
enum class LineResult { Won, Lost, Push };

// The side of the line a projection P takes on a line L: P <= L takes the home team
// (sides) or the under (totals), P > L the visitor or the over.
constexpr bool TakesFirstSide(double P, double L) { return P <= L; }

struct VariantPolicy {
  Variant variant;
  // The method file: methods, groups, week standings and TempSort.
  std::string_view methodDb;
  // Items of PREFRNCE.nfl read at start-up (the sides read 4, the totals 3).
  int preferenceCount;
  // The totals' start-up trap also covers selecting the games index: a missing
  // index there ends the run like a missing first game.
  bool startTrapCoversGamesIndex;

  // The game's line: SPREAD (sides) or PROJECTION, the posted total (totals).
  double (*lineOf)(const store::GameRecord& game);
  // Consensus groups keep a member's projection p only inside the method's
  // deviation window around the line L.
  bool (*insideDeviationWindow)(double p, double L, double minDeviation, double maxDeviation);
  // A power method's projection by OFFVSDEFF (1 both, 2 offence, 3 defence);
  // nothing for any other value.
  std::optional<double> (*combinePower)(int offVsDeff, const PowerTerms& terms);
  // Joins a score method's two terms into a part: the sides take the difference
  // (a margin), the totals the sum (a total).
  double (*joinScoreTerms)(double first, double second);
  // Grades a listed pick against the line: counts WeekWins or WeekLosses and sets
  // the slot's colours (and DIRECTION on the totals). A push changes nothing.
  void (*gradeAgainstLine)(GameSlot& slot, RunState& state);
  // The result of the slot's pick (PROJECTION against LINE, the final scores).
  LineResult (*resultAgainstLine)(const GameSlot& slot);
  // The two sides as words: {"home", "visitor"} or {"under", "over"}; the first is
  // the one TakesFirstSide names.
  std::string_view sideNames[2];
};

const VariantPolicy& PolicyFor(Variant variant);

}  // namespace tallyhawk::handicap
