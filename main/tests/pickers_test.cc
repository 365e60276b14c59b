// The season, week and team pickers.
#include "pickers.h"

#include <gtest/gtest.h>

#include <set>

#include "main/tests/harness.h"

namespace tallyhawk::hcmain {
namespace {

using screen::Key;
using testing::ScriptedSession;

// With no span given, SeasonList offers the eight seasons 93 down to 86 with the newest first.
// WeekList offers weeks as strings from "1" to "22", so its size is 22.
TEST(SeasonPicker, OffersSeasons93To86NewestFirst) {
  EXPECT_EQ(SeasonList(),
            (std::vector<std::string>{"93", "92", "91", "90", "89", "88", "87", "86"}));
  EXPECT_EQ(WeekList().size(), 22u);
  EXPECT_EQ(WeekList().front(), "1");
  EXPECT_EQ(WeekList().back(), "22");
}

// Each PickSeason call uses up the keys queued before it. Enter alone takes the highlighted first
// entry, "93". Two Downs move to the third entry, "91". End then Esc cancels, which returns the
// empty string. The last check shows that no picker window is left open after any of the three
// calls, including the cancelled one.
TEST(SeasonPicker, ReturnsTheChosenSeasonOrEmptyWhenCancelled) {
  ScriptedSession t;
  t.backend.PushKey(Key::Enter);
  EXPECT_EQ(PickSeason(*t.toolkit), "93");
  t.backend.PushKey(Key::Down);
  t.backend.PushKey(Key::Down);
  t.backend.PushKey(Key::Enter);
  EXPECT_EQ(PickSeason(*t.toolkit), "91");
  t.backend.PushKey(Key::End);
  t.backend.PushKey(Key::Esc);
  EXPECT_EQ(PickSeason(*t.toolkit), "");
  EXPECT_EQ(t.toolkit->OpenWindowCount(), 0);
}

// A range of today's seasons: shown as years, newest first; picked as stored.
TEST(SeasonPicker, OffersTheChosenRangeAsYearsAndReturnsTheStoredSeason) {
  // The inclusive span 98..124 gives 124 - 98 + 1 = 27 entries, counting down from 124. Index 24
  // is season 100, listed as "2000". The last entry, season 98, is expected as "98".
  const domain::SeasonSpan recent{98, 124};
  const auto list = SeasonList(recent);
  ASSERT_EQ(list.size(), 27u);
  EXPECT_EQ(list.front(), "2024");
  EXPECT_EQ(list[24], "2000");
  EXPECT_EQ(list.back(), "98");
  ScriptedSession t;
  // One Down from the top selects the second entry, season 123, which is shown as a year.
  // PickSeason returns the stored form, "123", not the year shown.
  t.backend.PushKey(Key::Down);
  t.backend.PushKey(Key::Enter);
  EXPECT_EQ(PickSeason(*t.toolkit, recent), "123");
  t.backend.PushKey(Key::End);
  t.backend.PushKey(Key::Enter);
  EXPECT_EQ(PickSeason(*t.toolkit, recent), "98");
}

// F1 opens the help over the open picker. The queued action runs while the help is up and records
// 2 open windows: the picker and the help. The first Esc closes only the help. End and Enter then
// still reach the picker and pick "22".
TEST(WeekPicker, HelpThenAccept) {
  ScriptedSession t;
  int windowsInHelp = 0;
  t.backend.PushKey(Key::F1);
  t.backend.PushAction([&] { windowsInHelp = t.toolkit->OpenWindowCount(); });
  t.backend.PushKey(Key::Esc);  // leaves the help, not the picker
  t.backend.PushKey(Key::End);
  t.backend.PushKey(Key::Enter);
  EXPECT_EQ(PickWeek(*t.toolkit), "22");
  EXPECT_EQ(windowsInHelp, 2);
  EXPECT_EQ(t.toolkit->OpenWindowCount(), 0);
}

// A cancel returns the empty string even after the highlight has moved off the first entry.
TEST(WeekPicker, CancelReturnsEmpty) {
  ScriptedSession t;
  t.backend.PushKey(Key::Down);
  t.backend.PushKey(Key::Esc);
  EXPECT_EQ(PickWeek(*t.toolkit), "");
}

// Each case maps a count of names to the grid that TeamListShapeFor must give. Where the rows come
// out as a half, rounding goes to the even number. With 9 names in 2 columns, 4.5 rows becomes 4.
// With 11 names in 2 columns, 5.5 rows becomes 6.
TEST(TeamListShape, ColumnsAndRowsFollowTheNumberOfNames) {
  struct Case {
    int names, columns, rows;
  };
  for (Case c :
       {Case{1, 1, 1}, Case{5, 1, 5}, Case{6, 2, 3}, Case{9, 2, 4} /* 4.5 to even */,
        Case{11, 2, 6} /* 5.5 to even */, Case{12, 3, 4}, Case{24, 5, 5}, Case{30, 6, 5}}) {
    TeamListShape s = TeamListShapeFor(c.names);
    EXPECT_EQ(s.columns, c.columns) << c.names << " names";
    EXPECT_EQ(s.rows, c.rows) << c.names << " names";
  }
}

// Picks letter `letter` from the letter list (entry 1 is "A").
void PickLetter(screen::ScriptedBackend& b, char letter) {
  // Queues one Right for each letter before `letter`, then Enter. 'A' gets no Right and 'C' gets
  // two. This relies on the letter list starting at "A" and being walked in alphabetical order
  // with Right.
  for (char c = 'A'; c < letter; ++c) b.PushKey(Key::Right);
  b.PushKey(Key::Enter);
}

// Where each of `names` starts on the shown screen: the distinct rows and columns.
std::pair<std::set<int>, std::set<int>> Placement(const screen::ScriptedBackend& b,
                                                  const std::vector<std::string>& names) {
  std::set<int> rows, cols;
  for (int r = 1; r <= screen::kRows; ++r) {
    std::string text;
    // Rebuilds one screen row as text from the character of each cell, so names can be searched
    // with string find.
    for (int c = 1; c <= screen::kCols; ++c) text += static_cast<char>(b.At(r, c).ch);
    for (const auto& n : names)
      if (auto at = text.find(n.substr(0, 12)); at != std::string::npos) {
        rows.insert(r);
        cols.insert(static_cast<int>(at));
      }
  }
  return {rows, cols};
}

class TeamPicker : public ::testing::Test {
 protected:
  // Twelve teams are stored: six under B, five under C and one under D. No name starts with Q or
  // Z.
  void SetUp() override {
    testing::AddTeams(t.data.path(),
                      {"Bengals", "Bills", "Broncos", "Browns", "Buccaneers", "Bears", "Cardinals",
                       "Chargers", "Chiefs", "Colts", "Cowboys", "Dolphins"});
  }
  ScriptedSession t;
};

// Bears come back first from a plain Enter even though they were stored after Buccaneers, so the
// list is expected in alphabetical order. Six names must take 3 distinct rows and 2 distinct
// columns, which matches the 6-name case of TeamListShapeFor. File number 5 must be closed once
// the pick returns.
TEST_F(TeamPicker, SixNamesShowInTwoColumnsOfThreeRows) {
  const std::vector<std::string> bs{"Bears", "Bengals", "Bills", "Broncos", "Browns", "Buccaneers"};
  PickLetter(t.backend, 'B');
  std::pair<std::set<int>, std::set<int>> placed;
  t.backend.PushAction([&] { placed = Placement(t.backend, bs); });
  t.backend.PushKey(Key::Enter);
  EXPECT_EQ(PickTeam(*t.toolkit, *t.store), "Bears");
  EXPECT_EQ(placed.first.size(), 3u);
  EXPECT_EQ(placed.second.size(), 2u);
  EXPECT_FALSE(t.store->IsOpen(5));
}

// Dolphins, under D, is not among the C names. Five names keep a single column of five rows. One
// Down selects the second name, "Chargers".
TEST_F(TeamPicker, FiveNamesShowInOneColumnOfFiveRows) {
  const std::vector<std::string> cs{"Cardinals", "Chargers", "Chiefs", "Colts", "Cowboys"};
  PickLetter(t.backend, 'C');
  std::pair<std::set<int>, std::set<int>> placed;
  t.backend.PushAction([&] { placed = Placement(t.backend, cs); });
  t.backend.PushKey(Key::Down);
  t.backend.PushKey(Key::Enter);
  EXPECT_EQ(PickTeam(*t.toolkit, *t.store), "Chargers");
  EXPECT_EQ(placed.first.size(), 5u);
  EXPECT_EQ(placed.second.size(), 1u);
}

TEST_F(TeamPicker, ALetterWithoutTeamsReturnsAtOnce) {
  // "Q" falls between teams; "Z" lies beyond the last: neither shows a list (a list
  // would wait for a key the script does not have).
  for (char letter : {'Q', 'Z'}) {
    PickLetter(t.backend, letter);
    EXPECT_EQ(PickTeam(*t.toolkit, *t.store), "") << letter;
    // Zero pending keys shows that the picker consumed only the letter keys and never waited
    // inside a team list.
    EXPECT_EQ(t.backend.Pending(), 0u);
    EXPECT_FALSE(t.store->IsOpen(5));
  }
}

// The first Esc cancels the letter list itself. The second round picks D, whose list holds
// Dolphins alone, and cancels that list. In both cases the result is empty and every queued key is
// consumed.
TEST_F(TeamPicker, CancellingEitherListReturnsEmpty) {
  t.backend.PushKey(Key::Esc);
  EXPECT_EQ(PickTeam(*t.toolkit, *t.store), "");
  PickLetter(t.backend, 'D');
  t.backend.PushKey(Key::Esc);
  EXPECT_EQ(PickTeam(*t.toolkit, *t.store), "");
  EXPECT_EQ(t.backend.Pending(), 0u);
}

// A renamed franchise is listed under the name of the season shown (or today's), under
// that name's letter, and picked as the name stored.
TEST(TeamPickerNames, RenamedFranchisesShowTheirNameOfTheSeasonAndReturnTheStoredName) {
  using domain::TeamNaming;
  // `listed` is the name expected on screen and `picked` is the name that PickTeam returns. The
  // two differ only when a stored name is shown under another name.
  struct Case {
    TeamNamesShown shown;
    char letter;
    int downs;
    std::string listed;  // on the screen while the list is open
    std::string picked;
  };
  // Titans takes one Down because, under T, it follows Texans. In season 124 nothing is listed
  // under O, so that case queues no list keys. With naming Today, season 90 still lists Oilers as
  // Titans under T. Seasons 121 and 123 list Redskins under W and C respectively, while Raiders
  // keep their own name.
  const Case kCases[] = {
      {{124, TeamNaming::OfTheSeason}, 'T', 1, "Titans", "Oilers"},
      {{124, TeamNaming::OfTheSeason}, 'O', 0, "", ""},  // no team under O in 2024
      {{90, TeamNaming::OfTheSeason}, 'O', 0, "Oilers", "Oilers"},
      {{90, TeamNaming::Today}, 'T', 1, "Titans", "Oilers"},
      {{121, TeamNaming::OfTheSeason}, 'W', 0, "Washington", "Redskins"},
      {{123, TeamNaming::OfTheSeason}, 'C', 0, "Commanders", "Redskins"},
      {{123, TeamNaming::OfTheSeason}, 'R', 0, "Raiders", "Raiders"},
  };
  ScriptedSession t;
  testing::AddTeams(t.data.path(), {"Oilers", "Raiders", "Redskins", "Texans"});
  // One session serves every case, so each case must consume exactly the keys it queued. When
  // `picked` is empty, no screen is captured. `screen` then stays empty, and find of the empty
  // `listed` matches at position 0.
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(1, c.letter) + " in " + std::to_string(c.shown.season));
    PickLetter(t.backend, c.letter);
    std::string screen;
    if (!c.picked.empty()) {
      t.backend.PushAction([&] { screen = t.backend.Text(); });
      for (int i = 0; i < c.downs; ++i) t.backend.PushKey(Key::Down);
      t.backend.PushKey(Key::Enter);
    }
    EXPECT_EQ(PickTeam(*t.toolkit, *t.store, c.shown), c.picked);
    EXPECT_EQ(t.backend.Pending(), 0u);
    EXPECT_NE(screen.find(c.listed), std::string::npos);
    if (c.listed != c.picked) {
      EXPECT_EQ(screen.find(c.picked), std::string::npos) << screen;
    }
  }
}

TEST(TeamPickerWithoutTeams, AMissingTeamTableFindsNoTeam) {
  ScriptedSession t;
  // AddTeams gets no names. Picking A must still return the empty string, without waiting for a
  // list.
  testing::AddTeams(t.data.path(), {});
  PickLetter(t.backend, 'A');
  EXPECT_EQ(PickTeam(*t.toolkit, *t.store), "");
}

}  // namespace
}  // namespace tallyhawk::hcmain
