// The names teams are shown under, by season or today's.
#include "domain/franchises.h"

#include <gtest/gtest.h>

#include "domain/game_checks.h"
#include "domain/ratings.h"
#include "test_support/games.h"

namespace tallyhawk::domain {
namespace {

TEST(ShownTeamName, TheSeasonsNameOrTodaysPaddedLikeTheStoredName) {
  struct Case {
    std::string_view team;
    int season;
    std::string_view ofTheSeason, today;
  };
  const Case kCases[] = {
      {"Oilers", 90, "Oilers", "Titans"},
      {"Oilers", 98, "Oilers", "Titans"},
      {"Oilers", 99, "Titans", "Titans"},
      {"Redskins", 119, "Redskins", "Commanders"},
      {"Redskins", 121, "Washington", "Commanders"},
      {"Redskins", 124, "Commanders", "Commanders"},
      {"Raiders", 90, "Raiders", "Raiders"},  // moved, never renamed
      {"Sharks", 124, "Sharks", "Sharks"},    // a team of the user's own
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.team) + " " + std::to_string(c.season));
    EXPECT_EQ(ShownTeamName(c.team, c.season, TeamNaming::OfTheSeason), c.ofTheSeason);
    EXPECT_EQ(ShownTeamName(c.team, c.season, TeamNaming::Today), c.today);
  }
  // As stored, 17 characters: the name shown keeps the width.
  EXPECT_EQ(ShownTeamName("Oilers           ", 124, TeamNaming::OfTheSeason), "Titans           ");
}

// The messages that name a game name its teams as in the game's season.
TEST(ShownTeamName, MessagesNameAGamesTeamsAsInItsSeason) {
  using testing::Game;
  const auto game = [](int season) {
    return Game({.season = season, .week = 3, .home = "Redskins", .visitor = "Oilers"});
  };
  EXPECT_EQ(Matchup(game(124)), "Titans at Commanders");
  EXPECT_EQ(Matchup(game(90)), "Oilers at Redskins");
  EXPECT_EQ(Matchup(game(90), TeamNaming::Today), "Titans at Commanders");
  EXPECT_EQ(Describe({.season = 124, .week = 3, .home = "Redskins", .visitor = "Oilers"}),
            "season 2024, week 3: Titans at Commanders");
  EXPECT_EQ(Describe({.season = 90, .week = 3, .home = "Redskins", .visitor = "Oilers"}),
            "season 90, week 3: Oilers at Redskins");
}

}  // namespace
}  // namespace tallyhawk::domain
