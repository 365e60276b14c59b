// The rules of one game that every program reads the same way: who won, who covered
// the spread, whether the total went over, the scale of the neutral ratings, and
// which values a game can hold at all.
//
// SPREAD is the home team's handicap, added to the home score: the home side covers
// when HSCORE + SPREAD > VSCORE, the visitor when it is smaller; equal is a push.
// PROJECTION holds the posted total: the over wins when HSCORE + VSCORE is above it.
#pragma once

namespace tallyhawk::domain {

// Which side of a score or a line came out ahead.
enum class Side { Home, Visitor, Neither };

// Straight up: the side that scored more; a tie is Neither.
constexpr Side Winner(double homeScore, double visitorScore) {
  if (homeScore > visitorScore) return Side::Home;
  if (homeScore < visitorScore) return Side::Visitor;
  return Side::Neither;
}

// SPREAD and PROJECTION of a game without a line: no bet can be made on it.
inline constexpr double kNoLine = 99;

// Whether a bet was possible on the game's line (its SPREAD for the sides, its
// PROJECTION for the totals). A game without one is never picked or graded.
constexpr bool HasLine(double line) { return line != kNoLine; }

// Against the spread: the side that covered; a push, or a game without a line, is
// Neither.
constexpr Side Cover(double homeScore, double visitorScore, double spread) {
  if (!HasLine(spread)) return Side::Neither;
  const double margin = homeScore + spread;
  if (margin > visitorScore) return Side::Home;
  if (margin < visitorScore) return Side::Visitor;
  return Side::Neither;
}

// Against the total: the total points above the line (Over), below (Under), or a push
// (also a game without a total: nothing was won or lost).
enum class TotalResult { Over, Under, Push };
constexpr TotalResult AgainstTotal(double homeScore, double visitorScore, double totalLine) {
  if (!HasLine(totalLine)) return TotalResult::Push;
  const double total = homeScore + visitorScore;
  if (total > totalLine) return TotalResult::Over;
  if (total < totalLine) return TotalResult::Under;
  return TotalResult::Push;
}

// A game not yet played holds 0 to 0.
constexpr bool NotYetPlayed(double homeScore, double visitorScore) {
  return homeScore == 0 && visitorScore == 0;
}

// The neutral ratings: a road team's powers are put on the home scale with these two
// factors (held as single-precision values, then widened, as they were always
// computed), and a pair of home ratings is averaged over their sum.
inline constexpr double kNeutralOffence = static_cast<double>(22.03643f);
inline constexpr double kNeutralDefence = static_cast<double>(18.72936f);
inline constexpr double kNeutralPair = static_cast<double>(37.45872f);

// Values a game cannot hold: outside these bounds the value is a typing or file error.
inline constexpr int kMaxScore = 99;      // no team has scored 100
inline constexpr double kMaxSpread = 40;  // points either way
inline constexpr double kMinTotal = 20, kMaxTotal = 90;

constexpr bool ScoreIsPossible(int score) { return score >= 0 && score <= kMaxScore; }
constexpr bool SpreadIsPossible(double spread) {
  return spread == kNoLine || (spread >= -kMaxSpread && spread <= kMaxSpread);
}
constexpr bool TotalIsPossible(double total) {
  return total == kNoLine || (total >= kMinTotal && total <= kMaxTotal);
}

}  // namespace tallyhawk::domain
