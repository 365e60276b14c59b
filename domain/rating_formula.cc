#include "domain/rating_formula.h"

namespace tallyhawk::domain {

GameRatings RateGame(int gamesToAverage, int homeScore, int visitorScore, const PriorRatings& home,
                     const PriorRatings& visitor) {
  const double hs = homeScore;
  const double vs = visitorScore;
  // Computed afresh for every game, from the integer count.
  const double n = gamesToAverage;
  const double f = static_cast<double>(gamesToAverage - 1) / n;
  const double weight = 1 / n;

  GameRatings r;
  r.HADJOFFENSE = hs * visitor.defense;
  r.HADJDEFFENSE = vs / visitor.offense;
  r.VADJOFFENSE = vs * home.defense;
  r.VADJDEFFENSE = hs / home.offense;

  r.VOFFPWR = f * visitor.offense + weight * r.VADJOFFENSE / kScoringNorm;
  r.HOFFPWR = f * home.offense + weight * r.HADJOFFENSE / kScoringNorm;
  // Each defence moves by the opponent's offensive change, taken before any bound.
  r.VDEFFPWR = visitor.defense - (r.HOFFPWR - home.offense);
  r.HDEFFPWR = home.defense - (r.VOFFPWR - visitor.offense);

  if (r.VDEFFPWR < kRatingFloor) r.VDEFFPWR = kRatingFloor;
  if (r.VOFFPWR < kRatingFloor) r.VOFFPWR = kRatingFloor;
  return r;
}

}  // namespace tallyhawk::domain
