#include "domain/ratings.h"

#include "domain/calendar.h"
#include "domain/franchises.h"
#include "rating_walk.h"
#include "store/tables.h"

namespace tallyhawk::domain {
namespace {

using store::GameRecord;
using store::RecordStore;

// Closes the games table however the run ends; for the runs that open it themselves,
// also pushes their writes to the disk and restores the default durability. Every
// run's writes are one transaction: a crash leaves each game's old ratings or the
// run's new ones, never a week with some games rated anew and others not; and another
// program's writes to the games wait for it (and find their own copy stale after it),
// so the ratings stored are always those of one order of the two programs.
class GamesTableScope {
 public:
  GamesTableScope(RecordStore& store, bool ownsTable) : store_(store), ownsTable_(ownsTable) {
    if (ownsTable_) {
      store_.OpenTable(store::kGamesDb, store::kCompleteTable, kGamesFileNumber,
                       GameRecord::kLayout);
      store_.SetDurability(store::Durability::Normal);
    }
    store_.BeginBatch(store::kGamesDb);
  }
  // Commits the run's writes and pushes them to the disk. Throws StoreError when that
  // fails (a full disk): the run's writes are then not stored, and it must say so.
  void Finish() {
    if (ownsTable_) {
      store_.Sync();
      store_.SetDurability(store::Durability::Full);
    } else {
      store_.CommitBatch(store::kGamesDb);
    }
    finished_ = true;
  }
  ~GamesTableScope() {
    if (!finished_) {
      // Unwinding from a store failure: keep what can be kept; the failure is the news.
      try {
        if (ownsTable_)
          store_.Sync();
        else
          store_.CommitBatch(store::kGamesDb);
      } catch (...) {
      }
      if (ownsTable_) {
        try {
          store_.SetDurability(store::Durability::Full);
        } catch (...) {
        }
      }
    }
    store_.CloseTable(kGamesFileNumber);
  }
  GamesTableScope(const GamesTableScope&) = delete;
  GamesTableScope& operator=(const GamesTableScope&) = delete;

 private:
  RecordStore& store_;
  bool ownsTable_;
  bool finished_ = false;
};

RatingOutcome InvalidCount(int gamesToAverage) {
  RatingOutcome out;
  out.status = RatingStatus::InvalidCount;
  out.message = "the number of games to average is " + std::to_string(gamesToAverage) +
                "; it must be at least 1 (preference 4 of PREFRNCE.nfl)";
  return out;
}

bool Before(const GameRecord& g, int season, int week) {
  return g.YEAR < season || (g.YEAR == season && g.WEEK < week);
}

}  // namespace

std::string Describe(const GameId& game) {
  return "season " + SeasonShown(game.season) + ", week " + std::to_string(game.week) + ": " +
         ShownTeamName(game.visitor, game.season, TeamNaming::OfTheSeason) + " at " +
         ShownTeamName(game.home, game.season, TeamNaming::OfTheSeason);
}

RatingOutcome ComputeRatings(RecordStore& store, RatingMode mode, int gamesToAverage, int season,
                             int week, const RatingProgress& progress) {
  const bool recompute = mode == RatingMode::Recompute;
  if (gamesToAverage < 1) {
    if (!recompute) store.CloseTable(kGamesFileNumber);
    return InvalidCount(gamesToAverage);
  }
  GamesTableScope scope(store, recompute);
  store.SetIndex(kGamesFileNumber, store::kRecordByDateAndHome);
  store.SeekAtLeast(kGamesFileNumber, {season, week});

  detail::WalkRules rules;
  if (recompute) {
    rules.progress = progress;
  } else {
    rules.beyondRange = [week](const GameRecord& g) { return g.WEEK != week; };
  }
  RatingOutcome out = detail::WalkGames(store, gamesToAverage, rules);
  scope.Finish();
  return out;
}

RatingOutcome SeedRatings(RecordStore& store, int gamesToAverage, int untilSeason, int untilWeek) {
  if (gamesToAverage < 1) return InvalidCount(gamesToAverage);
  GamesTableScope scope(store, true);
  store.SetIndex(kGamesFileNumber, store::kRecordByDateAndHome);
  store.MoveFirst(kGamesFileNumber);

  detail::WalkRules rules;
  rules.priors = detail::PriorSource::OwnChainOrNeutral;
  rules.beyondRange = [=](const GameRecord& g) { return !Before(g, untilSeason, untilWeek); };
  RatingOutcome out = detail::WalkGames(store, gamesToAverage, rules);
  scope.Finish();
  return out;
}

}  // namespace tallyhawk::domain
