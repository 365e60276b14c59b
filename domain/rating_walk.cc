#include "rating_walk.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "domain/franchises.h"
#include "domain/rating_formula.h"

namespace tallyhawk::domain::detail {
namespace {

using store::GameRecord;
using store::RecordStore;
using store::TextEqual;

constexpr int kFile = kGamesFileNumber;
constexpr PriorRatings kNeutralPrior{1.0, 1.0};

enum class Role { Home, Visitor };

GameId IdOf(const GameRecord& g) {
  return {g.YEAR, g.WEEK, std::string(g.HOME.trimmed()), std::string(g.VISITOR.trimmed())};
}

std::string_view TeamIn(const GameRecord& g, Role role) {
  return role == Role::Home ? g.HOME.trimmed() : g.VISITOR.trimmed();
}

PriorRatings RatingsIn(const GameRecord& g, Role role) {
  return role == Role::Home ? PriorRatings{g.HOFFPWR, g.HDEFFPWR}
                            : PriorRatings{g.VOFFPWR, g.VDEFFPWR};
}

// Whether `other` comes before `game` in the walk's date order (an earlier week).
bool RatedEarlier(const GameRecord& other, const GameRecord& game) {
  return other.YEAR < game.YEAR || (other.YEAR == game.YEAR && other.WEEK < game.WEEK);
}

// What the walk found for one role of the current game.
struct Prior {
  PriorRatings ratings;
  std::optional<GameId> from;  // the game the ratings were taken from; none: neutral
};

// Positions on the game's own key in the role's index and steps back one record.
Prior FindPrior(RecordStore& store, const GameRecord& game, Role role, PriorSource source) {
  store.SetIndex(kFile,
                 role == Role::Home ? store::kRecordByHomeAndDate : store::kRecordByVisitorAndDate);
  store.SeekEqual(kFile,
                  {TeamIn(game, role), static_cast<int>(game.YEAR), static_cast<int>(game.WEEK)});
  if (store.AtEnd(kFile)) {
    throw std::logic_error("the game being rated is missing from its team's index");
  }
  store.MovePrevious(kFile);
  // A team's first game in the role. The computation takes the other team's record
  // before it when that lies before this game (rated already in this walk). None at
  // all (a table that starts after the recompute's start), or one of the same week or
  // later (a franchise that began after the others, whose neighbour in the index has
  // games up to today, not rated yet) would stop the run or make every run differ: the
  // team starts from the neutral prior instead, as every chain does in the seeding.
  if (store.AtBeginning(kFile)) return {kNeutralPrior, std::nullopt};
  GameRecord previous;
  store.Retrieve(kFile, previous);
  if (TeamIn(previous, role) != TeamIn(game, role) &&
      (source == PriorSource::OwnChainOrNeutral || !RatedEarlier(previous, game))) {
    return {kNeutralPrior, std::nullopt};
  }
  return {RatingsIn(previous, role), IdOf(previous)};
}

// The game after the current one in date order, when it has the same season, week and
// home team. Leaves the cursor where it was.
std::optional<GameRecord> SameHomeSameWeekAfter(RecordStore& store, const GameRecord& game) {
  std::optional<GameRecord> twin;
  store.MoveNext(kFile);
  if (!store.AtEnd(kFile)) {
    GameRecord next;
    store.Retrieve(kFile, next);
    if (next.YEAR == game.YEAR && next.WEEK == game.WEEK &&
        TextEqual(next.HOME.view(), game.HOME.view())) {
      twin = next;
    }
  }
  store.MovePrevious(kFile);
  return twin;
}

RatingOutcome Stopped(RatingStatus status, int updated, const GameRecord& game, std::string why) {
  RatingOutcome out;
  out.status = status;
  out.gamesUpdated = updated;
  out.stoppedAt = IdOf(game);
  out.message = Describe(*out.stoppedAt) + ": " + why;
  return out;
}

std::string ZeroPowerReason(Role role, const Prior& prior) {
  std::string what = role == Role::Visitor
                         ? "the visitor's previous road offensive power (VOFFPWR"
                         : "the home team's previous home offensive power (HOFFPWR";
  if (prior.from) what += " of " + Describe(*prior.from);
  return what + ") is 0 and would be a divisor";
}

// The prior ratings of one role, or the reason the run stops there.
std::optional<std::string> PriorOrReason(RecordStore& store, const GameRecord& game, Role role,
                                         PriorSource source, PriorRatings& out,
                                         RatingStatus& status) {
  const Prior prior = FindPrior(store, game, role, source);
  if (prior.ratings.offense == 0) {
    status = RatingStatus::ZeroOffensivePower;
    return ZeroPowerReason(role, prior);
  }
  out = prior.ratings;
  return std::nullopt;
}

void WriteRatings(GameRecord& g, const GameRatings& r) {
  g.HADJOFFENSE = r.HADJOFFENSE;
  g.HADJDEFFENSE = r.HADJDEFFENSE;
  g.HOFFPWR = r.HOFFPWR;
  g.HDEFFPWR = r.HDEFFPWR;
  g.VADJOFFENSE = r.VADJOFFENSE;
  g.VADJDEFFENSE = r.VADJDEFFENSE;
  g.VOFFPWR = r.VOFFPWR;
  g.VDEFFPWR = r.VDEFFPWR;
}

}  // namespace

RatingOutcome WalkGames(RecordStore& store, int gamesToAverage, const WalkRules& rules) {
  int updated = 0;
  GameRecord game;
  while (!store.AtEnd(kFile)) {
    store.Retrieve(kFile, game);
    if (rules.beyondRange && rules.beyondRange(game)) break;

    // Rewriting returns to the game by (season, week, home): with two such games it
    // would rewrite the first one and come back to the second for ever.
    if (auto twin = SameHomeSameWeekAfter(store, game)) {
      RatingOutcome out = Stopped(
          RatingStatus::HomeTeamTwiceInWeek, updated, game,
          ShownTeamName(game.HOME.trimmed(), game.YEAR, TeamNaming::OfTheSeason) +
              " is the home team of two games this week (the other: " + Describe(IdOf(*twin)) +
              "); correct the week or the teams of one of them");
      out.otherGame = IdOf(*twin);
      return out;
    }

    // The visitor's side first, then the home side, as the formula reads them.
    RatingStatus status = RatingStatus::Completed;
    PriorRatings visitorPrior, homePrior;
    if (auto why = PriorOrReason(store, game, Role::Visitor, rules.priors, visitorPrior, status)) {
      return Stopped(status, updated, game, *why);
    }
    if (auto why = PriorOrReason(store, game, Role::Home, rules.priors, homePrior, status)) {
      return Stopped(status, updated, game, *why);
    }
    const GameRatings ratings =
        RateGame(gamesToAverage, game.HSCORE, game.VSCORE, homePrior, visitorPrior);

    // Back to the game, read it again whole, and rewrite it at once.
    store.SetIndex(kFile, store::kRecordByDateAndHome);
    store.SeekEqual(
        kFile, {static_cast<int>(game.YEAR), static_cast<int>(game.WEEK), game.HOME.trimmed()});
    store.Retrieve(kFile, game);
    WriteRatings(game, ratings);
    store.Update(kFile, game);
    ++updated;

    store.MoveNext(kFile);
    if (rules.progress) rules.progress(game.YEAR, game.WEEK);
  }
  RatingOutcome out;
  out.gamesUpdated = updated;
  out.message = std::to_string(updated) + (updated == 1 ? " game" : " games") + " updated";
  return out;
}

}  // namespace tallyhawk::domain::detail
