// The rating formula for one game: from the two teams' ratings before the game and
// the final score to the game's four adjusted scores and both teams' new ratings.
//
// A team's ratings form two chains: its home games carry its home ratings, its road
// games its road ratings. The offensive power is a running average (weight 1/N for
// the new game) of the adjusted points scored, divided by the scoring norm; a
// defensive power falls by exactly as much as the opponent's offensive power rises.
//
// Numbers as the system has always computed them: double arithmetic, in the order
// written, with the two constants held as single-precision values widened to double.
// (The library is compiled with -ffp-contract=off so no multiply-add is fused.)
#pragma once

namespace tallyhawk::domain {

// The scoring norm: a team whose adjusted scores average this tends to power 1.
inline constexpr double kScoringNorm = static_cast<double>(20.38f);  // 20.3799991607666
// The lowest visitor offensive and defensive power that is stored.
inline constexpr double kRatingFloor = static_cast<double>(0.1f);  // 0.10000000149011612

// A team's offensive and defensive power as stored with its previous game in a role.
struct PriorRatings {
  double offense = 0;
  double defense = 0;
};

// The eight derived numbers of one game, named as the games table names them.
struct GameRatings {
  double HADJOFFENSE = 0, HADJDEFFENSE = 0, VADJOFFENSE = 0, VADJDEFFENSE = 0;
  double HOFFPWR = 0, HDEFFPWR = 0, VOFFPWR = 0, VDEFFPWR = 0;
};

// REQUIRES: gamesToAverage >= 1, home.offense != 0 and visitor.offense != 0 (the
// caller reports a zero divisor as a failure of the run: doubles would give infinity).
// `home` is the home team's previous home game, `visitor` the visitor's previous
// road game. Only the visitor's new powers are held at kRatingFloor from below.
GameRatings RateGame(int gamesToAverage, int homeScore, int visitorScore, const PriorRatings& home,
                     const PriorRatings& visitor);

}  // namespace tallyhawk::domain
