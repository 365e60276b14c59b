// The walk over the games table: which records the priors come from, where a run
// stops, and what it leaves behind. Small tables of hand-made games; the numbers of
// the formula itself are checked in rating_formula_test.cc.
#include "domain/ratings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "domain/rating_formula.h"
#include "test_support/games.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::domain {
namespace {

using store::GameRecord;
using testing::Find;
using testing::Game;
using testing::MakeGamesTable;
using testing::ReadGames;
using testing::TempFolder;

// All eight fields are compared exactly. The walk must therefore call the formula with the same N
// and the same priors as the expected RateGame call.
void ExpectRatings(const GameRecord& g, const GameRatings& r) {
  EXPECT_EQ(g.HADJOFFENSE, r.HADJOFFENSE);
  EXPECT_EQ(g.HADJDEFFENSE, r.HADJDEFFENSE);
  EXPECT_EQ(g.VADJOFFENSE, r.VADJOFFENSE);
  EXPECT_EQ(g.VADJDEFFENSE, r.VADJDEFFENSE);
  EXPECT_EQ(g.HOFFPWR, r.HOFFPWR);
  EXPECT_EQ(g.HDEFFPWR, r.HDEFFPWR);
  EXPECT_EQ(g.VOFFPWR, r.VOFFPWR);
  EXPECT_EQ(g.VDEFFPWR, r.VDEFFPWR);
}

// The stored ratings as the fixture made them (untouched by the run).
void ExpectUntouched(const GameRecord& g, PriorRatings home, PriorRatings visitor) {
  // Only the adjusted offences and the four powers are checked; zero offences show the run never
  // rewrote the record.
  EXPECT_EQ(g.HADJOFFENSE, 0);
  EXPECT_EQ(g.VADJOFFENSE, 0);
  EXPECT_EQ(g.HOFFPWR, home.offense);
  EXPECT_EQ(g.HDEFFPWR, home.defense);
  EXPECT_EQ(g.VOFFPWR, visitor.offense);
  EXPECT_EQ(g.VDEFFPWR, visitor.defense);
}

// A game's stored powers become the priors of the next game along its chain.
PriorRatings HomeOf(const GameRecord& g) { return {g.HOFFPWR, g.HDEFFPWR}; }
PriorRatings RoadOf(const GameRecord& g) { return {g.VOFFPWR, g.VDEFFPWR}; }

// The seeds are deliberately not neutral {1, 1}, so a game that took them can be told from one
// that started neutral.
const PriorRatings kSeedHome{1.2, 0.9}, kSeedRoad{1.1, 1.05};

// The Bears host the Lions, as most games here do.
GameRecord BearsHostLions(int season, int week, int homeScore, int visitorScore) {
  return Game({.season = season,
               .week = week,
               .home = "Bears",
               .visitor = "Lions",
               .homeScore = homeScore,
               .visitorScore = visitorScore});
}

// The game the computation starts after: a 7-7 tie that carries the seed ratings.
GameRecord SeededBearsLions(int season, int week) {
  return Game({.season = season,
               .week = week,
               .home = "Bears",
               .visitor = "Lions",
               .homeScore = 7,
               .visitorScore = 7,
               .homePowers = kSeedHome,
               .visitorPowers = kSeedRoad});
}

// N = 6 from season 86, week 8: the week 7 seed lies before the start and is only read. The
// callback is called once for each week processed, in table order.
TEST(Recompute, ChainsRunThroughTheIndexesAndFirstGamesTakeThePrecedingTeamsRecord) {
  TempFolder dir;
  GameRecord withLine = Game({.season = 86,
                              .week = 8,
                              .home = "Colts",
                              .visitor = "Lions",
                              .homeScore = 20,
                              .visitorScore = 10});
  withLine.SPREAD = -3.5;
  withLine.PROJECTION = 41;
  MakeGamesTable(dir.path(), {
                                 SeededBearsLions(86, 7),  // the seeds
                                 withLine,                 // Colts' first home game
                                 Game({.season = 86,
                                       .week = 9,
                                       .home = "Lions",
                                       .visitor = "Packers",
                                       .homeScore = 14,
                                       .visitorScore = 14}),  // first games of both
                             });
  std::vector<std::pair<int, int>> progress;
  store::RecordStore store(dir.path());
  const RatingOutcome out = ComputeRatings(store, RatingMode::Recompute, 6, 86, 8,
                                           [&](int s, int w) { progress.emplace_back(s, w); });
  ASSERT_TRUE(out.ok()) << out.message;
  EXPECT_EQ(out.gamesUpdated, 2);
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{86, 8}, {86, 9}}));
  // The run closes the games file itself when it finishes.
  EXPECT_FALSE(store.IsOpen(kGamesFileNumber));

  const auto games = ReadGames(dir.path());
  ExpectUntouched(Find(games, 86, 7, "Bears"), kSeedHome, kSeedRoad);
  // The Colts have no home game before: the Bears' home record comes before theirs.
  const GameRecord& g8 = Find(games, 86, 8, "Colts");
  // The Colts have no earlier home game, so their home prior is the Bears' seed home record, the
  // one just before theirs in the home index. The Lions' road prior is their seed road record.
  ExpectRatings(g8, RateGame(6, 20, 10, kSeedHome, kSeedRoad));
  // Rating a game leaves its line and total as stored.
  EXPECT_EQ(g8.SPREAD, -3.5);
  EXPECT_EQ(g8.PROJECTION, 41);
  // The Lions' first home game and the Packers' first road game take the Colts' and the
  // Lions' records of week 8, as just rewritten.
  ExpectRatings(Find(games, 86, 9, "Lions"), RateGame(6, 14, 14, HomeOf(g8), RoadOf(g8)));
}

// The Colts' first home game comes after the Bears' seed, but the Bears' home record
// before it in the index is of a later season: not rated yet in this walk, it would
// give another start at every run. The Colts start from the neutral prior instead,
// and a second recompute changes nothing.
TEST(Recompute, AFranchiseWhoseNeighbourHasLaterGamesStartsNeutralAndRunsRepeat) {
  // Without the neutral start, the Colts would take the Bears' 87/1 record as their prior. That
  // record is itself rewritten in the walk, so each run would start them differently.
  TempFolder dir;
  MakeGamesTable(dir.path(), {
                                 SeededBearsLions(86, 7),
                                 Game({.season = 86,
                                       .week = 8,
                                       .home = "Colts",
                                       .visitor = "Lions",
                                       .homeScore = 20,
                                       .visitorScore = 10}),
                                 Game({.season = 87,
                                       .week = 1,
                                       .home = "Bears",
                                       .visitor = "Lions",
                                       .homeScore = 3,
                                       .visitorScore = 3,
                                       .homePowers = {2.5, 2.5},
                                       .visitorPowers = {2.5, 2.5}}),
                             });
  // Each run uses a fresh RecordStore and keeps an exact dump of the whole table, so equal dumps
  // show a second recompute changes nothing.
  std::vector<std::string> runs[2];
  for (auto& dump : runs) {
    store::RecordStore store(dir.path());
    ASSERT_TRUE(ComputeRatings(store, RatingMode::Recompute, 6, 86, 8).ok());
    dump = testing::DumpAll(ReadGames(dir.path()));
  }
  EXPECT_EQ(runs[0], runs[1]);
  const auto games = ReadGames(dir.path());
  const GameRecord& colts = Find(games, 86, 8, "Colts");
  // The Colts start from the neutral prior, while the Lions as visitor still take their seed road
  // record.
  ExpectRatings(colts, RateGame(6, 20, 10, {1.0, 1.0}, kSeedRoad));
  // The Bears follow their own home chain back to the seed, and the Lions take the road powers of
  // the 86/8 game. The 2.5 values stored on this game are not used.
  ExpectRatings(Find(games, 87, 1, "Bears"), RateGame(6, 3, 3, kSeedHome, RoadOf(colts)));
}

// With N = 1, a home shutout sets the Bears' HOFFPWR to exactly 0, and their next home game would
// divide by it. The run stops there rather than skipping the game.
TEST(Recompute, HomeShutoutWithNOneStopsAtTheNextHomeGameKeepingEarlierGames) {
  TempFolder dir;
  MakeGamesTable(dir.path(), {
                                 SeededBearsLions(86, 7),
                                 BearsHostLions(86, 8, 0, 17),  // home shutout: HOFFPWR becomes 0
                                 Game({.season = 86,
                                       .week = 9,
                                       .home = "Bears",
                                       .visitor = "Packers",
                                       .homeScore = 10,
                                       .visitorScore = 3}),  // divides by that 0
                                 Game({.season = 86,
                                       .week = 10,
                                       .home = "Colts",
                                       .visitor = "Lions",
                                       .homeScore = 24,
                                       .visitorScore = 21,
                                       .homePowers = {0.5, 0.5},
                                       .visitorPowers = {0.5, 0.5}}),
                             });
  store::RecordStore store(dir.path());
  const RatingOutcome out = ComputeRatings(store, RatingMode::Recompute, 1, 86, 8);
  EXPECT_EQ(out.status, RatingStatus::ZeroOffensivePower);
  EXPECT_EQ(out.gamesUpdated, 1);
  // stoppedAt is the game that could not be rated, the Packers at the Bears in week 9, not the
  // shutout that caused it.
  ASSERT_TRUE(out.stoppedAt);
  EXPECT_EQ(out.stoppedAt->week, 9);
  EXPECT_EQ(out.stoppedAt->visitor, "Packers");
  // The message names the field and the game whose value is zero.
  EXPECT_NE(out.message.find("HOFFPWR of season 86, week 8: Lions at Bears"), std::string::npos)
      << out.message;
  EXPECT_FALSE(store.IsOpen(kGamesFileNumber));

  const auto games = ReadGames(dir.path());
  const GameRecord& shutout = Find(games, 86, 8, "Bears");
  ExpectRatings(shutout, RateGame(1, 0, 17, kSeedHome, kSeedRoad));
  EXPECT_EQ(shutout.HOFFPWR, 0);
  // Nothing after the stop is written, including the Colts' unrelated week 10 game.
  ExpectUntouched(Find(games, 86, 9, "Bears"), {}, {});
  ExpectUntouched(Find(games, 86, 10, "Colts"), {0.5, 0.5}, {0.5, 0.5});
}

// A table that starts after the recompute's start (recent seasons alone): the first
// game of each index has nothing before it and starts from the neutral prior.
TEST(Recompute, NoRecordBeforeTheFirstGameOfAnIndexStartsNeutral) {
  // The only game is in season 124, after the start, so neither index has a record before it and
  // both teams start neutral.
  TempFolder dir;
  MakeGamesTable(dir.path(), {BearsHostLions(124, 1, 0, 17)});
  store::RecordStore store(dir.path());
  const RatingOutcome out = ComputeRatings(store, RatingMode::Recompute, 6, 86, 8);
  ASSERT_TRUE(out.ok()) << out.message;
  EXPECT_EQ(out.gamesUpdated, 1);
  ExpectRatings(ReadGames(dir.path()).at(0), RateGame(6, 0, 17, {1.0, 1.0}, {1.0, 1.0}));
}

// Two Bears home games in week 9 stop the run. stoppedAt is the Lions game, otherGame is the
// Packers game, and the message names the second of them.
TEST(Recompute, HomeTeamTwiceInOneWeekStopsInsteadOfLoopingAndNamesBothGames) {
  TempFolder dir;
  MakeGamesTable(dir.path(), {
                                 SeededBearsLions(86, 7),
                                 BearsHostLions(86, 8, 13, 20),
                                 BearsHostLions(86, 9, 3, 10),
                                 Game({.season = 86,
                                       .week = 9,
                                       .home = "Bears",
                                       .visitor = "Packers",
                                       .homeScore = 9,
                                       .visitorScore = 6}),
                             });
  store::RecordStore store(dir.path());
  const RatingOutcome out = ComputeRatings(store, RatingMode::Recompute, 6, 86, 8);
  EXPECT_EQ(out.status, RatingStatus::HomeTeamTwiceInWeek);
  EXPECT_EQ(out.gamesUpdated, 1);
  ASSERT_TRUE(out.stoppedAt && out.otherGame);
  EXPECT_EQ(out.stoppedAt->visitor, "Lions");
  EXPECT_EQ(out.otherGame->visitor, "Packers");
  EXPECT_NE(out.message.find("Packers at Bears"), std::string::npos) << out.message;
  const auto games = ReadGames(dir.path());
  // The week 8 game rated before the stop keeps its new values.
  EXPECT_NE(Find(games, 86, 8, "Bears").HADJOFFENSE, 0);
  for (const GameRecord& g : games) {
    // No week 9 game is written, not even the first of the pair.
    if (g.WEEK == 9) ExpectUntouched(g, {}, {});
  }
}

// In week mode the caller opens the games table first, and the run closes it. The run goes on in
// date order while the week number stays 16, so 87/16 is rated too, and it stops at 87/17.
TEST(WeekMode, ProcessesUntilTheWeekNumberChangesEvenAcrossSeasons) {
  TempFolder dir;
  MakeGamesTable(dir.path(),
                 {
                     SeededBearsLions(86, 15),
                     BearsHostLions(86, 16, 10, 24),
                     BearsHostLions(87, 16, 27, 3),  // same week number, next in date order
                     BearsHostLions(87, 17, 17, 14),
                 });
  store::RecordStore store(dir.path());
  store.OpenTable(store::kGamesDb, store::kCompleteTable, kGamesFileNumber, GameRecord::kLayout);
  const RatingOutcome out = ComputeRatings(store, RatingMode::Week, 6, 86, 16);
  ASSERT_TRUE(out.ok()) << out.message;
  EXPECT_EQ(out.gamesUpdated, 2);
  EXPECT_FALSE(store.IsOpen(kGamesFileNumber));

  const auto games = ReadGames(dir.path());
  const GameRecord& first = Find(games, 86, 16, "Bears");
  ExpectRatings(first, RateGame(6, 10, 24, kSeedHome, kSeedRoad));
  // The second game takes its priors from the 86/16 game as just rewritten in this run.
  ExpectRatings(Find(games, 87, 16, "Bears"), RateGame(6, 27, 3, HomeOf(first), RoadOf(first)));
  ExpectUntouched(Find(games, 87, 17, "Bears"), {}, {});
}

// A count of 0 is refused with InvalidCount before anything is written, but the table the caller
// opened is still closed.
TEST(WeekMode, CountBelowOneChangesNothingAndStillClosesTheTable) {
  TempFolder dir;
  MakeGamesTable(dir.path(), {SeededBearsLions(86, 15), BearsHostLions(86, 16, 10, 24)});
  store::RecordStore store(dir.path());
  store.OpenTable(store::kGamesDb, store::kCompleteTable, kGamesFileNumber, GameRecord::kLayout);
  const RatingOutcome out = ComputeRatings(store, RatingMode::Week, 0, 86, 16);
  EXPECT_EQ(out.status, RatingStatus::InvalidCount);
  EXPECT_FALSE(store.IsOpen(kGamesFileNumber));
  ExpectUntouched(Find(ReadGames(dir.path()), 86, 16, "Bears"), {}, {});
}

// SeedRatings with N = 4 rates the three early games and leaves the week 8 game as stored. Unlike
// a recompute, a team's first game starts neutral, not from the record before it in the index.
TEST(Seeding, FirstGamesStartNeutralLaterGamesFollowTheirOwnChain) {
  TempFolder dir;
  MakeGamesTable(dir.path(), {
                                 BearsHostLions(86, 1, 20, 10),
                                 Game({.season = 86,
                                       .week = 2,
                                       .home = "Lions",
                                       .visitor = "Bears",
                                       .homeScore = 3,
                                       .visitorScore = 7}),
                                 Game({.season = 86,
                                       .week = 3,
                                       .home = "Bears",
                                       .visitor = "Packers",
                                       .homeScore = 0,
                                       .visitorScore = 0}),
                                 BearsHostLions(86, 8, 9, 9),  // beyond the seeded weeks
                             });
  store::RecordStore store(dir.path());
  const RatingOutcome out = SeedRatings(store, 4);
  ASSERT_TRUE(out.ok()) << out.message;
  EXPECT_EQ(out.gamesUpdated, 3);

  const PriorRatings neutral{1.0, 1.0};
  const auto games = ReadGames(dir.path());
  const GameRecord& g1 = Find(games, 86, 1, "Bears");
  ExpectRatings(g1, RateGame(4, 20, 10, neutral, neutral));
  // The Lions' first home game: the Bears' record before it is not theirs.
  ExpectRatings(Find(games, 86, 2, "Lions"), RateGame(4, 3, 7, neutral, neutral));
  // The Bears' home prior follows their own week 1 game, while the Packers' first road game starts
  // neutral.
  ExpectRatings(Find(games, 86, 3, "Bears"), RateGame(4, 0, 0, HomeOf(g1), neutral));
  ExpectUntouched(Find(games, 86, 8, "Bears"), {}, {});
}

}  // namespace
}  // namespace tallyhawk::domain
