#include "variant_policy.h"

#include "domain/betting.h"
#include "handicap/pick_outcome.h"
#include "domain/game_rules.h"
#include "domain/methods.h"

namespace tallyhawk::handicap {
namespace {

// ---- sides: against the point spread ------------------------------------------

double SidesLine(const store::GameRecord& game) { return game.SPREAD; }

// MIN and MAX are distances from the line, MIN the nearer; the sign of MIN gives the
// side of the line the window lies on.
bool SidesWindow(double p, double L, double min, double max) {
  if (min < 0) return L + max <= p && p <= L + min;
  if (min > 0) return L + min <= p && p <= L + max;
  return true;
}

std::optional<double> SidesPower(int offVsDeff, const PowerTerms& t) {
  switch (offVsDeff) {
    case 3:
      return t.homeDefence - t.visitorDefence;
    case 1:
      return ((t.homeDefence - t.visitorDefence) + (t.visitorOffence - t.homeOffence)) / 2;
    case 2:
      return t.visitorOffence - t.homeOffence;
    default:
      return std::nullopt;
  }
}

double Difference(double first, double second) { return first - second; }

// P <= L picks the home team, P > L the visitor; the home side covers when
// H + L > V.
LineResult SidesResult(const GameSlot& s) {
  const domain::Side covered = domain::Cover(s.HSCORE, s.VSCORE, s.LINE);
  if (covered == domain::Side::Neither) return LineResult::Push;
  const bool homePick = TakesFirstSide(s.PROJECTION, s.LINE);
  return covered == (homePick ? domain::Side::Home : domain::Side::Visitor) ? LineResult::Won
                                                                            : LineResult::Lost;
}

// An unplayed game (0 to 0) shows the picked side in yellow.
void SidesGrade(GameSlot& s, RunState& state) {
  const LineResult result = SidesResult(s);
  if (result == LineResult::Push) return;  // a push keeps the slot's colours
  const bool homePick = TakesFirstSide(s.PROJECTION, s.LINE);
  int* pickedColour = homePick ? &s.HOMECOLOR : &s.VISITORCOLOR;
  int* otherColour = homePick ? &s.VISITORCOLOR : &s.HOMECOLOR;
  const bool pickCovers = result == LineResult::Won;
  (pickCovers ? state.WeekWins : state.WeekLosses) += 1;
  *pickedColour = pickCovers ? kColourWon : kColourLost;
  *otherColour = kColourNoPick;
  if (domain::NotYetPlayed(s.HSCORE, s.VSCORE)) *pickedColour = kColourNotPlayed;
}

// ---- totals: over and under the total-points line -------------------------------

double TotalsLine(const store::GameRecord& game) { return game.PROJECTION; }

// MIN and MAX bound the window by value; a window that is not a proper range
// (a bound of 0, or MIN above 0 with MAX below 0) keeps everything.
bool TotalsWindow(double p, double L, double min, double max) {
  const bool proper = (min < 0 && max < 0) || (min > 0 && max > 0) || (min < 0 && max > 0);
  if (!proper) return true;
  return L + min <= p && p <= L + max;
}

std::optional<double> TotalsPower(int offVsDeff, const PowerTerms& t) {
  switch (offVsDeff) {
    case 3:
      return t.homeDefence + t.visitorDefence;
    case 1:
      return (t.homeDefence + t.visitorDefence + t.visitorOffence + t.homeOffence) / 2;
    case 2:
      return t.visitorOffence + t.homeOffence;
    default:
      return std::nullopt;
  }
}

double Sum(double first, double second) { return first + second; }

// P <= L picks the under, P > L the over.
LineResult TotalsResult(const GameSlot& s) {
  const domain::TotalResult result = domain::AgainstTotal(s.HSCORE, s.VSCORE, s.LINE);
  if (result == domain::TotalResult::Push) return LineResult::Push;
  const bool underPick = TakesFirstSide(s.PROJECTION, s.LINE);
  return result == (underPick ? domain::TotalResult::Under : domain::TotalResult::Over)
             ? LineResult::Won
             : LineResult::Lost;
}

// The colour lives in HOMECOLOR and the side in DIRECTION. VISITORCOLOR is left alone.
void TotalsGrade(GameSlot& s, RunState& state) {
  const LineResult result = TotalsResult(s);
  if (result == LineResult::Push) return;  // a push keeps colour and DIRECTION
  const bool underPick = TakesFirstSide(s.PROJECTION, s.LINE);
  const bool pickWins = result == LineResult::Won;
  (pickWins ? state.WeekWins : state.WeekLosses) += 1;
  s.HOMECOLOR = pickWins ? kColourWon : kColourLost;
  s.DIRECTION = underPick ? kDirectionUnder : kDirectionOver;
  if (domain::NotYetPlayed(s.HSCORE, s.VSCORE)) s.HOMECOLOR = kColourNotPlayed;
}

const VariantPolicy kSides{
    .variant = Variant::Sides,
    .methodDb = domain::MethodFile(domain::kSides),
    .preferenceCount = 4,
    .startTrapCoversGamesIndex = false,
    .lineOf = SidesLine,
    .insideDeviationWindow = SidesWindow,
    .combinePower = SidesPower,
    .joinScoreTerms = Difference,
    .gradeAgainstLine = SidesGrade,
    .resultAgainstLine = SidesResult,
    .sideNames = {"home", "visitor"},
};

const VariantPolicy kTotals{
    .variant = Variant::Totals,
    .methodDb = domain::MethodFile(domain::kTotals),
    .preferenceCount = 3,
    .startTrapCoversGamesIndex = true,
    .lineOf = TotalsLine,
    .insideDeviationWindow = TotalsWindow,
    .combinePower = TotalsPower,
    .joinScoreTerms = Sum,
    .gradeAgainstLine = TotalsGrade,
    .resultAgainstLine = TotalsResult,
    .sideNames = {"under", "over"},
};

}  // namespace

const VariantPolicy& PolicyFor(Variant variant) {
  return variant == Variant::Totals ? kTotals : kSides;
}

PickOutcome OutcomeOf(const GameSlot& s, Variant variant) {
  const VariantPolicy& policy = PolicyFor(variant);
  PickOutcome outcome{policy.sideNames[TakesFirstSide(s.PROJECTION, s.LINE) ? 0 : 1], "push", 0};
  if (domain::NotYetPlayed(s.HSCORE, s.VSCORE)) {
    outcome.result = "not played";
  } else if (const LineResult r = policy.resultAgainstLine(s); r == LineResult::Won) {
    outcome.result = "won";
    outcome.units = domain::Units(1, 0);
  } else if (r == LineResult::Lost) {
    outcome.result = "lost";
    outcome.units = domain::Units(0, 1);
  }
  return outcome;
}

}  // namespace tallyhawk::handicap
