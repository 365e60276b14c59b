// TeamHistory: a team's earlier games in one role (the visiting team's away games or
// the home team's home games), newest first, from the games table. This is the one
// place that walks back through a team's games; both projections use it.
#pragma once

#include "handicap/run_context.h"
#include "store/fixed_text.h"
#include "store/tables.h"

namespace tallyhawk::handicap {

enum class Role { Visitor, Home };

// The fields of one game as seen from one team in one role.
struct RoleGame {
  double adjOffence = 0, adjDefence = 0;  // the adjusted scores of that game
  double offPower = 0, defPower = 0;      // the power ratings stored with it
};

class TeamHistory {
 public:
  // Positions before the team's first game in `role` at or after (season, week),
  // on the role's index (RecordByVisitorAndDate or RecordByHomeAndDate).
  TeamHistory(RunContext& run, Role role, const store::FixedText<17>& team, int season, int week);
  // Steps back to the next earlier game of the team in its role; false when there
  // is none (the table's beginning, or another team's game).
  bool StepBack(RoleGame& out);

 private:
  RunContext& run_;
  Role role_;
  const store::FixedText<17>& team_;
  store::GameRecord record_;
};

}  // namespace tallyhawk::handicap
