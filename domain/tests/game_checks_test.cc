// A team's game in a week, among given games and in the stored table.
#include "domain/game_checks.h"

#include "domain/game_rules.h"

#include <gtest/gtest.h>

#include "test_support/games.h"
#include "test_support/temp_folder.h"

namespace tallyhawk::testing {
namespace {

// GameOf returns a pointer into the games it was built from, or nullptr. A team is found whether
// it is home or visitor, but only under its own season and week.
TEST(TeamWeekGames, FindsATeamsGameAtHomeOrOnTheRoadInItsWeekOnly) {
  const std::vector<store::GameRecord> games{
      Game({.season = 90, .week = 4, .home = "Lions", .visitor = "Bears"}),
      Game({.season = 90, .week = 5, .home = "Bears", .visitor = "Colts"})};
  const domain::TeamWeekGames weeks(games);
  ASSERT_NE(weeks.GameOf(90, 4, "Lions"), nullptr);
  // The trailing space in "Bears " still finds the game, so the lookup ignores padding. The Bears
  // are the visitor in week 4, so Matchup reads visitor first: "Bears at Lions".
  EXPECT_EQ(domain::Matchup(*weeks.GameOf(90, 4, "Bears ")), "Bears at Lions");
  EXPECT_EQ(domain::Matchup(*weeks.GameOf(90, 5, "Bears")), "Colts at Bears");
  // The Colts play only in week 5, so asking for them in week 4 finds nothing.
  EXPECT_EQ(weeks.GameOf(90, 4, "Colts"), nullptr);
  // The season is part of the key: the same week and team in season 91 has no game.
  EXPECT_EQ(weeks.GameOf(91, 4, "Bears"), nullptr);
  // SameTeams takes the visitor first and then the home team, ignoring padding. That is why the
  // swapped order on the next line is false.
  EXPECT_TRUE(domain::SameTeams(games[0], "Bears", "Lions            "));
  EXPECT_FALSE(domain::SameTeams(games[0], "Lions", "Bears"));
}

TEST(TeamWeekGames, OfStoredWeekReadsOneWeekOfTheTable) {
  TempFolder dir;
  MakeGamesTable(dir.path(),
                 {Game({.season = 90, .week = 3, .home = "Lions", .visitor = "Colts"}),
                  Game({.season = 90, .week = 4, .home = "Lions", .visitor = "Bears"}),
                  Game({.season = 90, .week = 4, .home = "Jets", .visitor = "Dolphins"}),
                  Game({.season = 91, .week = 4, .home = "Jets", .visitor = "Colts"})});
  store::RecordStore s(dir.path());
  // The table must already be open under file number 1, because OfStoredWeek reads through that
  // file number.
  s.OpenTable(store::kGamesDb, store::kCompleteTable, 1, store::GameRecord::kLayout);
  // Reads only season 90, week 4 of the table: two games, Jets-Dolphins and Lions-Bears.
  const auto week = domain::TeamWeekGames::OfStoredWeek(s, 1, 90, 4);
  EXPECT_NE(week.GameOf(90, 4, "Jets"), nullptr);
  EXPECT_NE(week.GameOf(90, 4, "Bears"), nullptr);
  // The Colts play in week 3 and in season 91, week 4, and neither game is read.
  EXPECT_EQ(week.GameOf(90, 4, "Colts"), nullptr);
  // Only the week asked for is loaded, so a lookup for another week finds nothing even though that
  // game is in the table.
  EXPECT_EQ(week.GameOf(90, 3, "Colts"), nullptr) << "another week is not read";
}

}  // namespace
}  // namespace tallyhawk::testing

namespace tallyhawk::domain {
namespace {

// Every reader of a game (team report, matchup statistics, the handicappers' grading)
// sees a game without a line as neither a cover nor a loss against it.
TEST(GameRules, AGameWithoutALineIsNeitherCoveredNorOverOrUnder) {
  // Cover and AgainstTotal are usable in constant expressions, so these cases are checked at
  // compile time.
  static_assert(Cover(30, 10, kNoLine) == Side::Neither);
  static_assert(Cover(10, 30, kNoLine) == Side::Neither);
  // With no total, any score counts as a push, never over or under.
  static_assert(AgainstTotal(60, 50, kNoLine) == TotalResult::Push);
  // A home line of -3 is covered by a 30-10 home win. A line of 3 with a 10-30 home loss goes to
  // the visitor.
  static_assert(Cover(30, 10, -3) == Side::Home && Cover(10, 30, 3) == Side::Visitor);
  static_assert(AgainstTotal(30, 20, 41) == TotalResult::Over);
  // Only kNoLine means no line: a line of 0 is a real line.
  EXPECT_TRUE(HasLine(0) && HasLine(-98.5) && !HasLine(kNoLine));
}

}  // namespace
}  // namespace tallyhawk::domain
