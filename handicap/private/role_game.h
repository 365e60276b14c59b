// A team's game as seen from the team in one role: the visiting team in its away
// games, the home team in its home games. Each team counts only in its own role.
#pragma once

namespace tallyhawk::handicap {

enum class Role { Visitor = 0, Home = 1 };

struct RoleGame {
  double adjOffence = 0, adjDefence = 0;  // the team's adjusted scores in that game
  double offPower = 0, defPower = 0;      // the team's power ratings stored with it
};

}  // namespace tallyhawk::handicap
