// Choice 509: the dialog of the recompute of all ratings, its progress window and
// its failures.
#include <gtest/gtest.h>

#include "dispatch.h"
#include "main/tests/harness.h"
#include "recompute_dialog.h"
#include "store/tables.h"
#include "test_support/games.h"
#include "ui/progress.h"

namespace tallyhawk::hcmain {
namespace {

using screen::Key;
using testing::ScriptedSession;

using tallyhawk::testing::Game;
// Every stored power 1, as a game the ratings have seen.
const tallyhawk::testing::Powers kNeutral{1, 1};

// Opens the games table on file number 1 and gives it three non-unique indexes: date and home,
// home and date, and visitor and date. It inserts every game and closes all files, so later steps
// reopen the table themselves.
void AddGames(const std::filesystem::path& dir, const std::vector<store::GameRecord>& games) {
  store::RecordStore s(dir);
  s.OpenTable(store::kGamesDb, store::kCompleteTable, 1, store::GameRecord::kLayout);
  s.CreateIndex(1, store::kRecordByDateAndHome, false, {"YEAR", "WEEK", "HOME"});
  s.CreateIndex(1, store::kRecordByHomeAndDate, false, {"HOME", "YEAR", "WEEK"});
  s.CreateIndex(1, store::kRecordByVisitorAndDate, false, {"VISITOR", "YEAR", "WEEK"});
  for (const auto& g : games) s.Insert(1, g);
  s.CloseAll();
}

// Reopens the table on file number 1 and seeks through the date-and-home index. It returns the
// record retrieved for that season, week and home team.
store::GameRecord ReadGame(const std::filesystem::path& dir, int season, int week,
                           const char* home) {
  store::RecordStore s(dir);
  s.OpenTable(store::kGamesDb, store::kCompleteTable, 1, store::GameRecord::kLayout);
  s.SetIndex(1, store::kRecordByDateAndHome);
  s.SeekEqual(1, {season, week, home});
  store::GameRecord g;
  s.Retrieve(1, g);
  return g;
}

// A seed game in week 7 and one game to compute in week 8.
const std::vector<store::GameRecord> kTwoWeeks{Game({.season = 86,
                                                     .week = 7,
                                                     .home = "Lions",
                                                     .visitor = "Bears",
                                                     .homeScore = 10,
                                                     .visitorScore = 10,
                                                     .homePowers = kNeutral,
                                                     .visitorPowers = kNeutral}),
                                               Game({.season = 86,
                                                     .week = 8,
                                                     .home = "Lions",
                                                     .visitor = "Bears",
                                                     .homeScore = 21,
                                                     .visitorScore = 14,
                                                     .homePowers = kNeutral,
                                                     .visitorPowers = kNeutral})};

// The typed count 4 replaces the fourth item of PREFRNCE.nfl, turning "10,55,3,7" into
// "10,55,3,4". Only the week-8 game is rated, because the week-7 game serves as the seed. Leaving
// the table open on file 1 beforehand checks that the recompute copes with a file number that is
// already in use.
TEST(Recompute, SavesTheCountThenRecomputesFromSeason86Week8) {
  ScriptedSession t("10,55,3,7");
  AddGames(t.data.path(), kTwoWeeks);
  // An earlier operation left the games table open on its file number.
  t.store->OpenTable(store::kGamesDb, store::kCompleteTable, 1, store::GameRecord::kLayout);
  t.backend.PushText("4");
  t.backend.PushKey(Key::Enter);
  std::string done;
  t.backend.PushAction([&] { done = t.backend.Text(); });  // the message after the run
  EXPECT_EQ(Dispatch(*t.session, 509), After::MenuRedraw);
  EXPECT_NE(done.find("1 game rated, averaging 4 games."), std::string::npos) << done;
  EXPECT_EQ(t.data.ReadFile("PREFRNCE.nfl"), "10,55,3,4\r\n");
  const store::GameRecord g = ReadGame(t.data.path(), 86, 8, "Lions");
  EXPECT_DOUBLE_EQ(g.HADJOFFENSE, 21.0);  // 21 points against a visitor defence of 1
  EXPECT_DOUBLE_EQ(g.VADJOFFENSE, 14.0);
  // A home offence power no longer equal to the seed's 1 shows that the power was rewritten, not
  // only the adjusted offence.
  EXPECT_NE(g.HOFFPWR, 1.0);
  EXPECT_EQ(t.toolkit->OpenWindowCount(), 0);
}

// After Esc, the preferences stay as they were and the week-8 game keeps an adjusted offence of 0.
TEST(Recompute, CancelChangesNothing) {
  ScriptedSession t("10,55,3,7");
  AddGames(t.data.path(), kTwoWeeks);
  t.backend.PushText("4");
  t.backend.PushKey(Key::Esc);
  EXPECT_EQ(Dispatch(*t.session, 509), After::MenuRedraw);
  EXPECT_EQ(t.data.ReadFile("PREFRNCE.nfl"), "10,55,3,7\r\n");
  EXPECT_EQ(ReadGame(t.data.path(), 86, 8, "Lions").HADJOFFENSE, 0.0);
}

// A count of 0 with Enter rings the bell and leaves the dialog as the one open window. Esc then
// leaves it without writing the preferences.
TEST(Recompute, ACountBelowOneIsRefusedWithTheBell) {
  ScriptedSession t("10,55,3,7");
  AddGames(t.data.path(), kTwoWeeks);
  bool stillOpen = false;
  t.backend.PushText("0");
  t.backend.PushKey(Key::Enter);
  t.backend.PushAction([&] { stillOpen = t.toolkit->OpenWindowCount() == 1; });
  t.backend.PushKey(Key::Esc);
  EXPECT_EQ(Dispatch(*t.session, 509), After::MenuRedraw);
  EXPECT_TRUE(stillOpen);
  EXPECT_GE(t.backend.Beeps(), 1);
  EXPECT_EQ(t.data.ReadFile("PREFRNCE.nfl"), "10,55,3,7\r\n");
}

// The week-7 home powers {0.0, 1.0} give the Lions a stored offence of 0 before week 8. The
// message must name the stop, the season and week of the failing game, and the reason.
TEST(Recompute, AStoppedComputationIsShownToTheUser) {
  ScriptedSession t("10,55,3,7");
  // The Lions' last home offence before the first game to compute is 0: a divisor.
  AddGames(t.data.path(), {Game({.season = 86,
                                 .week = 7,
                                 .home = "Lions",
                                 .visitor = "Bears",
                                 .homePowers = {0.0, 1.0},
                                 .visitorPowers = kNeutral}),
                           Game({.season = 86,
                                 .week = 8,
                                 .home = "Lions",
                                 .visitor = "Bears",
                                 .homeScore = 21,
                                 .visitorScore = 14,
                                 .homePowers = kNeutral,
                                 .visitorPowers = kNeutral})});
  std::string shown;
  t.backend.PushKey(Key::Enter);
  t.backend.PushAction([&] { shown = t.backend.Text(); });
  // An error waits for a key, however long: without one the script runs out.
  EXPECT_THROW(Dispatch(*t.session, 509), screen::ScriptExhausted);
  EXPECT_NE(shown.find("The recompute of all ratings stopped"), std::string::npos) << shown;
  EXPECT_NE(shown.find("season 86, week 8"), std::string::npos) << shown;
  EXPECT_NE(shown.find("would be a divisor"), std::string::npos) << "the whole reason: " << shown;

  // Closes the message window left open when the script ran out, then runs the choice again. Enter
  // accepts the dialog, the same stop shows its message again, and the space closes it. This time
  // the choice returns to the menu with no window left open.
  t.toolkit->CloseWindow();
  t.backend.PushKey(Key::Enter);
  t.backend.PushChar(' ');  // the key that closes the message
  EXPECT_EQ(Dispatch(*t.session, 509), After::MenuRedraw);
  EXPECT_EQ(t.toolkit->OpenWindowCount(), 0);
}

// The lambda reads three cells of one screen row, starting at column 39, with their characters and
// attributes.
TEST(ProgressWindow, ShowsSeasonAndWeekInTheUsualSignedForm) {
  ScriptedSession t;
  // Screen 19 is framed at row 8, column 24: inside row 3, column 15 is (11, 39).
  auto cells = [&](int row) {
    std::string text;
    std::vector<int> attrs;
    for (int c = 39; c <= 41; ++c) {
      text += static_cast<char>(t.backend.At(row, c).ch);
      attrs.push_back(t.backend.At(row, c).attr);
    }
    return std::pair{text, attrs};
  };
  {
    ui::ProgressWindow progress(*t.toolkit);
    progress.Show(90, 12);
    // Week 12 is written first so that the shorter week 3 must clear the old second digit. The
    // season reads " 91" in three cells. The week reads " 3" with a blank third cell whose
    // attribute, 46, differs from the field's 47.
    progress.Show(91, 3);  // the shorter week leaves no digit of the longer one
    EXPECT_EQ(cells(11).first, " 91");
    EXPECT_EQ(cells(11).second, (std::vector<int>{47, 47, 47}));
    EXPECT_EQ(cells(13).first, " 3 ");
    EXPECT_EQ(cells(13).second, (std::vector<int>{47, 47, 46}));
  }
  // Once the ProgressWindow goes out of scope, no window stays open.
  EXPECT_EQ(t.toolkit->OpenWindowCount(), 0);
}

}  // namespace
}  // namespace tallyhawk::hcmain
