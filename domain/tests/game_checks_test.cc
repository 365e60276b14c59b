// A team's game in a week, among given games and in the stored table.
#include "domain/game_checks.h"

#include <gtest/gtest.h>

#include "games_fixture.h"

namespace tallyhawk::testing {
namespace {

TEST(TeamWeekGames, FindsATeamsGameAtHomeOrOnTheRoadInItsWeekOnly) {
  const std::vector<store::GameRecord> games{Game(90, 4, "Bears", "Lions"),
                                             Game(90, 5, "Colts", "Bears")};
  const domain::TeamWeekGames weeks(games);
  ASSERT_NE(weeks.GameOf(90, 4, "Lions"), nullptr);
  EXPECT_EQ(domain::Matchup(*weeks.GameOf(90, 4, "Bears ")), "Bears at Lions");
  EXPECT_EQ(domain::Matchup(*weeks.GameOf(90, 5, "Bears")), "Colts at Bears");
  EXPECT_EQ(weeks.GameOf(90, 4, "Colts"), nullptr);
  EXPECT_EQ(weeks.GameOf(91, 4, "Bears"), nullptr);
  EXPECT_TRUE(domain::SameTeams(games[0], "Bears", "Lions            "));
  EXPECT_FALSE(domain::SameTeams(games[0], "Lions", "Bears"));
}

TEST(TeamWeekGames, OfStoredWeekReadsOneWeekOfTheTable) {
  TempDir dir;
  MakeGamesTable(dir.path(), {Game(90, 3, "Colts", "Lions"), Game(90, 4, "Bears", "Lions"),
                              Game(90, 4, "Dolphins", "Jets"), Game(91, 4, "Colts", "Jets")});
  store::RecordStore s(dir.path());
  s.OpenTable(store::kGamesDb, store::kCompleteTable, 1, store::GameRecord::kLayout);
  const auto week = domain::TeamWeekGames::OfStoredWeek(s, 1, 90, 4);
  EXPECT_NE(week.GameOf(90, 4, "Jets"), nullptr);
  EXPECT_NE(week.GameOf(90, 4, "Bears"), nullptr);
  EXPECT_EQ(week.GameOf(90, 4, "Colts"), nullptr);
  EXPECT_EQ(week.GameOf(90, 3, "Colts"), nullptr) << "another week is not read";
}

}  // namespace
}  // namespace tallyhawk::testing
