// Schedule entry (201) and game editing (205).
#include <gtest/gtest.h>

#include "dispatch.h"
#include "main/tests/harness.h"
#include "main/tests/weekly_script.h"
#include "test_support/games.h"
#include "test_support/temp_folder.h"
#include "ui/screens.h"

namespace tallyhawk::hcmain {
namespace {

using screen::Key;
using tallyhawk::testing::Dump;
using tallyhawk::testing::DumpAll;
using tallyhawk::testing::Game;
using tallyhawk::testing::MakeGamesTable;
using tallyhawk::testing::ReadGames;
using testing::ChooseSeasonAndWeek;
using testing::ChooseTeam;
using testing::PressButton;
using testing::ScriptedSession;
using testing::TypeField;

std::vector<store::GameRecord> GamesOfWeek(const std::filesystem::path& dir, int season, int week) {
  std::vector<store::GameRecord> out;
  for (const auto& g : ReadGames(dir))
    if (g.YEAR == season && g.WEEK == week) out.push_back(g);
  return out;
}

bool HasGame(const std::vector<store::GameRecord>& games, std::string_view visitor,
             std::string_view home) {
  for (const auto& g : games)
    if (g.VISITOR.trimmed() == visitor && g.HOME.trimmed() == home) return true;
  return false;
}

// Seventeen games fill the entry rows and wrap: the seventeenth is checked on row 5, the same row
// the first game used, and each game is read back exactly as entered.
TEST(ScheduleEntry, SeventeenGamesTheLastOnTheFirstRowAgainEachStoredAsEntered) {
  ScriptedSession t;
  std::vector<std::string> teams;
  // Builds 34 names, X01 to X17 and Y01 to Y17; the leading zero below 10 keeps every name three
  // characters long, e.g. i = 5 gives "X05" and i = 12 gives "X12".
  for (char letter : {'X', 'Y'})
    for (int i = 1; i <= 17; ++i)
      teams.push_back(std::string(1, letter) + (i < 10 ? "0" : "") + std::to_string(i));
  testing::AddTeams(t.data.path(), teams);
  // An empty games table, so no team can be refused as already playing in season 93, week 5.
  MakeGamesTable(t.data.path(), {});
  ChooseSeasonAndWeek(t.backend, 93, 5);
  PressButton(t.backend);  // Add games
  std::string firstRow;
  for (int i = 1; i <= 17; ++i) {
    ChooseTeam(t.backend, 'X', i);
    ChooseTeam(t.backend, 'Y', i);
    // A queued action runs only when the backend reaches it in the queue, here right after the
    // first game's two teams were chosen, so it captures row 5 as game 1 left it.
    if (i == 1) t.backend.PushAction([&] { firstRow = t.backend.RowText(5); });
    // No Enter after game 17: Esc follows it directly, so the capture queued below sees game 17 on
    // the screen.
    if (i < 17) t.backend.PushKey(Key::Enter);  // the next game
  }
  std::string rowAfter17;
  t.backend.PushAction([&] { rowAfter17 = t.backend.RowText(5); });
  t.backend.PushKey(Key::Esc);  // done
  // Dispatch consumes every queued key and action before it returns, so the captured rows are only
  // filled when the checks below run.
  EXPECT_EQ(Dispatch(*t.session, 201), After::MenuRedraw);

  // A row starts with the game number and then the visitor's name, e.g. "1   X01".
  EXPECT_NE(firstRow.find("1   X01"), std::string::npos) << firstRow;
  EXPECT_NE(rowAfter17.find("17  X17"), std::string::npos) << rowAfter17;
  EXPECT_NE(rowAfter17.find("Y17"), std::string::npos) << rowAfter17;
  const auto games = GamesOfWeek(t.data.path(), 93, 5);
  ASSERT_EQ(games.size(), 17u);
  EXPECT_TRUE(HasGame(games, "X17", "Y17"));
  // The first record read back is the first game entered; names are stored padded to 17
  // characters, and scores and spread start at zero.
  const store::GameRecord& g = games.front();
  EXPECT_EQ(g.VISITOR.view(), "X01              ");  // padded to 17
  EXPECT_EQ(g.HSCORE + g.VSCORE, 0);
  EXPECT_EQ(g.SPREAD, 0);
  // Entry leaves no window open and releases store handle 1 before the menu is redrawn.
  EXPECT_EQ(t.toolkit->OpenWindowCount(), 0);
  EXPECT_FALSE(t.store->IsOpen(1));
}

TEST(ScheduleEntry, RefusesATeamThatPlaysThatWeekTheSameTeamTwiceAndDropsACancelledGame) {
  ScriptedSession t;
  testing::AddTeams(t.data.path(), {"Bears", "Colts", "Dolphins", "Eagles", "Lions", "Packers"});
  MakeGamesTable(t.data.path(),
                 {Game({.season = 93, .week = 5, .home = "Lions", .visitor = "Bears"}),
                  Game({.season = 93, .week = 6, .home = "Eagles", .visitor = "Colts"})});
  ChooseSeasonAndWeek(t.backend, 93, 5);
  PressButton(t.backend);
  std::string message;
  // Bears at Lions is already stored for week 5, so the Bears are refused with a message that
  // waits for a key.
  ChooseTeam(t.backend, 'B');  // the Bears play the Lions that week: refused
  t.backend.PushAction([&] { message = t.backend.Text(); });
  t.backend.PushChar(' ');     // ends the message
  // The Colts' stored game is in week 6, so they are accepted for week 5.
  ChooseTeam(t.backend, 'C');  // the same game again: Colts (they play week 6, not 5)
  ChooseTeam(t.backend, 'C');  // the Colts as home team too: refused silently
  ChooseTeam(t.backend, 'L');  // the Lions play that week: refused
  t.backend.PushChar(' ');
  ChooseTeam(t.backend, 'D');
  t.backend.PushKey(Key::Enter);  // the next game
  ChooseTeam(t.backend, 'E');
  // Esc on a team's letter list cancels the whole game; the Enter that follows reopens the same
  // game number.
  t.backend.PushKey(Key::Esc);    // the home team's letter list cancelled: no game
  t.backend.PushKey(Key::Enter);  // the same game again
  t.backend.PushKey(Key::Esc);    // the visitor's letter list cancelled: no game
  t.backend.PushKey(Key::Enter);
  ChooseTeam(t.backend, 'E');
  ChooseTeam(t.backend, 'P');
  t.backend.PushKey(Key::Esc);
  EXPECT_EQ(Dispatch(*t.session, 201), After::MenuRedraw);

  EXPECT_NE(message.find("The Bears already play in season 93, week 5: Bears"), std::string::npos)
      << message;
  EXPECT_NE(message.find("Data, Edit games"), std::string::npos);
  const auto games = GamesOfWeek(t.data.path(), 93, 5);
  // Three games: the stored Bears at Lions plus Colts-Dolphins and Eagles-Packers; neither
  // cancelled attempt with the Eagles stored anything.
  ASSERT_EQ(games.size(), 3u);
  EXPECT_TRUE(HasGame(games, "Colts", "Dolphins"));
  EXPECT_TRUE(HasGame(games, "Eagles", "Packers"));
  // No key is left over, so the silent refusal of the Colts as home team waited for no key, unlike
  // the two messages.
  EXPECT_EQ(t.backend.Pending(), 0u);
}

// Bears at Lions and Colts at Dolphins in week 4 of season 91; nothing in week 3.
const std::vector<store::GameRecord> kWeek4{Game({.season = 91,
                                                  .week = 4,
                                                  .home = "Dolphins",
                                                  .visitor = "Colts",
                                                  .homeScore = 13,
                                                  .visitorScore = 10}),
                                            Game({.season = 91,
                                                  .week = 4,
                                                  .home = "Lions",
                                                  .visitor = "Bears",
                                                  .homeScore = 3,
                                                  .visitorScore = 7})};

TEST(GameEditing, AWeekWithoutGamesListsTheFirstGameOfTheNextWeekAndSavesIt) {
  ScriptedSession t;
  MakeGamesTable(t.data.path(), kWeek4);
  ChooseSeasonAndWeek(t.backend, 91, 3);
  std::string secondEntry = "unset";
  // Week 4 holds two games, yet the entry at index 2 of the shared list is empty: only the first
  // game of the next week is listed.
  t.backend.PushAction([&] { secondEntry = t.toolkit->SharedList()[2]; });
  t.backend.PushKey(Key::Enter);  // the one game listed
  // The fields are filled in order: visitor score 21, home score 17, spread -2.3.
  TypeField(t.backend, "21");
  TypeField(t.backend, "17");
  TypeField(t.backend, "-2.3");
  PressButton(t.backend);  // Save
  EXPECT_EQ(Dispatch(*t.session, 205), After::MenuRedraw);

  EXPECT_EQ(secondEntry, "");
  const auto games = ReadGames(t.data.path());
  const store::GameRecord& g = tallyhawk::testing::Find(games, 91, 4, "Lions");
  EXPECT_EQ(g.VSCORE, 21);
  EXPECT_EQ(g.HSCORE, 17);
  // The spread is expected as -2.3 rounded to float and widened back to double, so a
  // double-precision -2.3 would not compare equal.
  EXPECT_EQ(g.SPREAD, static_cast<double>(-2.3f));  // edited in single precision
  // The other week-4 game is written back byte for byte unchanged.
  EXPECT_EQ(Dump(tallyhawk::testing::Find(games, 91, 4, "Dolphins")), Dump(kWeek4[0]));
  EXPECT_FALSE(t.store->IsOpen(1));
}

TEST(GameEditing, DeleteRemovesTheGameAndAnImpossibleScoreIsNotSaved) {
  ScriptedSession t;
  MakeGamesTable(t.data.path(), kWeek4);
  // Colts-Dolphins is the second entry (the list is in the visitors' order).
  ChooseSeasonAndWeek(t.backend, 91, 4);
  // The list is in visitors' order, Bears before Colts, so one Right selects Colts at Dolphins.
  t.backend.PushKey(Key::Right);
  t.backend.PushKey(Key::Enter);
  PressButton(t.backend, 5);  // Delete game
  // The second dispatch opens the editor again on the same week.
  ChooseSeasonAndWeek(t.backend, 91, 4);
  t.backend.PushKey(Key::Enter);  // Bears at Lions
  // 150 as the visitor's score is refused with a beep; Cancel then leaves the game as it was.
  TypeField(t.backend, "150");
  PressButton(t.backend, 2);  // Save: refused with a beep
  PressButton(t.backend, 1);  // Cancel
  EXPECT_EQ(Dispatch(*t.session, 205), After::MenuRedraw);
  EXPECT_EQ(Dispatch(*t.session, 205), After::MenuRedraw);

  EXPECT_EQ(t.backend.Beeps(), 1);
  // Only Bears at Lions remains, with its original scores: the deleted game is gone and the
  // refused edit stored nothing.
  EXPECT_EQ(DumpAll(ReadGames(t.data.path())), DumpAll({kWeek4[1]}));
}

TEST(GameEditing, NoGameAtOrAfterTheWeekShowsTheMessageAndEnds) {
  ScriptedSession t;
  MakeGamesTable(t.data.path(), kWeek4);
  // Season 91 has no game in week 5 or later, so the no-game screen is shown; the space ends it
  // and the choice returns at once.
  ChooseSeasonAndWeek(t.backend, 91, 5);
  bool shown = false;
  t.backend.PushAction(
      [&] { shown = testing::ShowsScreen(t.backend.Shown(), ui::kScreenNoGameThatWeek); });
  t.backend.PushChar(' ');
  EXPECT_EQ(Dispatch(*t.session, 205), After::MenuRedraw);
  EXPECT_TRUE(shown);
  EXPECT_EQ(t.toolkit->OpenWindowCount(), 0);
  EXPECT_FALSE(t.store->IsOpen(1));
}

}  // namespace
}  // namespace tallyhawk::hcmain
