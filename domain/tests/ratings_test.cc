// The walk over the games table: which records the priors come from, where a run
// stops, and what it leaves behind. Small tables of hand-made games; the numbers of
// the formula itself are checked in rating_formula_test.cc.
#include "domain/ratings.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "games_fixture.h"
#include "domain/rating_formula.h"

namespace tallyhawk::domain {
namespace {

using store::GameRecord;
using testing::Find;
using testing::Game;
using testing::MakeGamesTable;
using testing::ReadGames;
using testing::TempDir;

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
  EXPECT_EQ(g.HADJOFFENSE, 0);
  EXPECT_EQ(g.VADJOFFENSE, 0);
  EXPECT_EQ(g.HOFFPWR, home.offense);
  EXPECT_EQ(g.HDEFFPWR, home.defense);
  EXPECT_EQ(g.VOFFPWR, visitor.offense);
  EXPECT_EQ(g.VDEFFPWR, visitor.defense);
}

PriorRatings HomeOf(const GameRecord& g) { return {g.HOFFPWR, g.HDEFFPWR}; }
PriorRatings RoadOf(const GameRecord& g) { return {g.VOFFPWR, g.VDEFFPWR}; }

const PriorRatings kSeedHome{1.2, 0.9}, kSeedRoad{1.1, 1.05};

TEST(Recompute, ChainsRunThroughTheIndexesAndFirstGamesTakeThePrecedingTeamsRecord) {
  TempDir dir;
  GameRecord withLine = Game(86, 8, "Lions", "Colts", 10, 20);
  withLine.SPREAD = -3.5;
  withLine.PROJECTION = 41;
  MakeGamesTable(dir.path(),
                 {
                     Game(86, 7, "Lions", "Bears", 7, 7, kSeedHome, kSeedRoad),  // the seeds
                     withLine,                                 // Colts' first home game
                     Game(86, 9, "Packers", "Lions", 14, 14),  // first games of both
                 });
  std::vector<std::pair<int, int>> progress;
  store::RecordStore store(dir.path());
  const RatingOutcome out = ComputeRatings(store, RatingMode::Recompute, 6, 86, 8,
                                           [&](int s, int w) { progress.emplace_back(s, w); });
  ASSERT_TRUE(out.ok()) << out.message;
  EXPECT_EQ(out.gamesUpdated, 2);
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{86, 8}, {86, 9}}));
  EXPECT_FALSE(store.IsOpen(kGamesFileNumber));

  const auto games = ReadGames(dir.path());
  ExpectUntouched(Find(games, 86, 7, "Bears"), kSeedHome, kSeedRoad);
  // The Colts have no home game before: the Bears' home record comes before theirs.
  const GameRecord& g8 = Find(games, 86, 8, "Colts");
  ExpectRatings(g8, RateGame(6, 20, 10, kSeedHome, kSeedRoad));
  EXPECT_EQ(g8.SPREAD, -3.5);
  EXPECT_EQ(g8.PROJECTION, 41);
  // The Lions' first home game and the Packers' first road game take the Colts' and the
  // Lions' records of week 8, as just rewritten.
  ExpectRatings(Find(games, 86, 9, "Lions"), RateGame(6, 14, 14, HomeOf(g8), RoadOf(g8)));
}

TEST(Recompute, HomeShutoutWithNOneStopsAtTheNextHomeGameKeepingEarlierGames) {
  TempDir dir;
  MakeGamesTable(dir.path(),
                 {
                     Game(86, 7, "Lions", "Bears", 7, 7, kSeedHome, kSeedRoad),
                     Game(86, 8, "Lions", "Bears", 17, 0),    // home shutout: HOFFPWR becomes 0
                     Game(86, 9, "Packers", "Bears", 3, 10),  // divides by that 0
                     Game(86, 10, "Lions", "Colts", 21, 24, {0.5, 0.5}, {0.5, 0.5}),
                 });
  store::RecordStore store(dir.path());
  const RatingOutcome out = ComputeRatings(store, RatingMode::Recompute, 1, 86, 8);
  EXPECT_EQ(out.status, RatingStatus::ZeroOffensivePower);
  EXPECT_EQ(out.gamesUpdated, 1);
  ASSERT_TRUE(out.stoppedAt);
  EXPECT_EQ(out.stoppedAt->week, 9);
  EXPECT_EQ(out.stoppedAt->visitor, "Packers");
  EXPECT_NE(out.message.find("HOFFPWR of season 86, week 8: Lions at Bears"), std::string::npos)
      << out.message;
  EXPECT_FALSE(store.IsOpen(kGamesFileNumber));

  const auto games = ReadGames(dir.path());
  const GameRecord& shutout = Find(games, 86, 8, "Bears");
  ExpectRatings(shutout, RateGame(1, 0, 17, kSeedHome, kSeedRoad));
  EXPECT_EQ(shutout.HOFFPWR, 0);
  ExpectUntouched(Find(games, 86, 9, "Bears"), {}, {});
  ExpectUntouched(Find(games, 86, 10, "Colts"), {0.5, 0.5}, {0.5, 0.5});
}

TEST(Recompute, NoRecordBeforeTheFirstGameOfAnIndexStopsTheRun) {
  TempDir dir;
  MakeGamesTable(dir.path(), {Game(86, 8, "Lions", "Bears", 17, 0)});
  store::RecordStore store(dir.path());
  const RatingOutcome out = ComputeRatings(store, RatingMode::Recompute, 6, 86, 8);
  EXPECT_EQ(out.status, RatingStatus::NoEarlierGame);
  EXPECT_EQ(out.gamesUpdated, 0);
  EXPECT_NE(out.message.find("RecordByVisitorAndDate"), std::string::npos) << out.message;
  ExpectUntouched(ReadGames(dir.path()).at(0), {}, {});
}

TEST(Recompute, HomeTeamTwiceInOneWeekStopsInsteadOfLoopingAndNamesBothGames) {
  TempDir dir;
  MakeGamesTable(dir.path(), {
                                 Game(86, 7, "Lions", "Bears", 7, 7, kSeedHome, kSeedRoad),
                                 Game(86, 8, "Lions", "Bears", 20, 13),
                                 Game(86, 9, "Lions", "Bears", 10, 3),
                                 Game(86, 9, "Packers", "Bears", 6, 9),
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
  EXPECT_NE(Find(games, 86, 8, "Bears").HADJOFFENSE, 0);
  for (const GameRecord& g : games) {
    if (g.WEEK == 9) ExpectUntouched(g, {}, {});
  }
}

TEST(WeekMode, ProcessesUntilTheWeekNumberChangesEvenAcrossSeasons) {
  TempDir dir;
  MakeGamesTable(dir.path(),
                 {
                     Game(86, 15, "Lions", "Bears", 7, 7, kSeedHome, kSeedRoad),
                     Game(86, 16, "Lions", "Bears", 24, 10),
                     Game(87, 16, "Lions", "Bears", 3, 27),  // same week number, next in date order
                     Game(87, 17, "Lions", "Bears", 14, 17),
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
  ExpectRatings(Find(games, 87, 16, "Bears"), RateGame(6, 27, 3, HomeOf(first), RoadOf(first)));
  ExpectUntouched(Find(games, 87, 17, "Bears"), {}, {});
}

TEST(WeekMode, CountBelowOneChangesNothingAndStillClosesTheTable) {
  TempDir dir;
  MakeGamesTable(dir.path(), {Game(86, 15, "Lions", "Bears", 7, 7, kSeedHome, kSeedRoad),
                              Game(86, 16, "Lions", "Bears", 24, 10)});
  store::RecordStore store(dir.path());
  store.OpenTable(store::kGamesDb, store::kCompleteTable, kGamesFileNumber, GameRecord::kLayout);
  const RatingOutcome out = ComputeRatings(store, RatingMode::Week, 0, 86, 16);
  EXPECT_EQ(out.status, RatingStatus::InvalidCount);
  EXPECT_FALSE(store.IsOpen(kGamesFileNumber));
  ExpectUntouched(Find(ReadGames(dir.path()), 86, 16, "Bears"), {}, {});
}

TEST(Seeding, FirstGamesStartNeutralLaterGamesFollowTheirOwnChain) {
  TempDir dir;
  MakeGamesTable(dir.path(),
                 {
                     Game(86, 1, "Lions", "Bears", 10, 20), Game(86, 2, "Bears", "Lions", 7, 3),
                     Game(86, 3, "Packers", "Bears", 0, 0),
                     Game(86, 8, "Lions", "Bears", 9, 9),  // beyond the seeded weeks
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
  ExpectRatings(Find(games, 86, 3, "Bears"), RateGame(4, 0, 0, HomeOf(g1), neutral));
  ExpectUntouched(Find(games, 86, 8, "Bears"), {}, {});
}

}  // namespace
}  // namespace tallyhawk::domain
