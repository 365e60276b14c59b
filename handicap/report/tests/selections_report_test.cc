/*
 * Drives ShowSelectionsReport on the scripted back-end. Each test fills a RunState's game slots
 * and counts, queues inspections and keys with ReportScreen::Then, and then calls the report,
 * which runs the script until a queued key leaves it. The inspections therefore run, and their
 * expectations fire, inside that call. The checks cover row text and colour attributes for sides
 * and totals, the marks drawn when the back-end shows no colour, scrolling of the twelve list
 * rows, the summary row, the title, help, and the pick detail opened with 'e'.
 */
#include "selections_report.h"

#include <gtest/gtest.h>

#include "handicap/report/tests/report_test_support.h"

namespace tallyhawk::handicap {
namespace {

using screen::Key;
using testing::ReportScreen;
using testing::SingleWeekRun;
using testing::Slot;

// The no-pick colour doubles as the report's plain white; a team drawn in colour c is expected
// with attribute 16 + c.
constexpr int kWhite = kColourNoPick;

// A run listing `count` picks; slot k visits "Visitor k" at "Home k", home won.
RunState RunWithPicks(Variant v, int count) {
  // Slots start at index 1. Each has a white visitor and a winning home team, so each counts as a
  // pick, with line -3, projection -5 and score 10-20.
  RunState run = SingleWeekRun(v);
  for (int k = 1; k <= count; ++k) {
    run.GameSlots[k] = Slot("Visitor " + std::to_string(k), "Home " + std::to_string(k), -3, -5, 10,
                            20, kWhite, kColourWon);
  }
  run.PickCount = count;
  return run;
}

// The slot number shown on a row, read from the visitor's name ("Visitor 7" -> "7").
std::string SlotOnRow(const ReportScreen& s, int row) {
  // Reads the 17-character visitor field from column 2 and returns the text between its first and
  // second blanks. For example, "Visitor 12       " gives "12", and a field with no blank gives
  // "".
  std::string name = s.Cells(row, 2, 17);
  size_t blank = name.find(' ');
  size_t end = name.find(' ', blank + 1);
  return blank == std::string::npos ? "" : name.substr(blank + 1, end - blank - 1);
}

TEST(SelectionsReport, SidesRowShowsTeamsInTheirPickColours) {
  ReportScreen s;
  RunState run = SingleWeekRun(Variant::Sides);
  run.GameSlots[1] = Slot("Dallas", "Washington", -7.5, -10, 14, 21, kWhite, kColourWon);
  // A projection of 99 is expected to show as NO BET in the projection column.
  run.GameSlots[2] = Slot("Denver", "Seattle", 3, 99, 0, 0, kColourNotPlayed, kWhite);
  run.GameSlots[3] = Slot("Chicago", "Detroit", 2.5, 6, 27, 10, kColourLost, kWhite);
  run.PickCount = 3;
  // Row 6 holds slot 1: the visitor takes its pick colour and the home team the won colour, each
  // as 16 + colour, while the line is drawn in attribute 31.
  s.Then(
      [&] {
        EXPECT_EQ(s.Cells(6, 2, 17), "Dallas           ");
        EXPECT_EQ(s.Cells(6, 19, 16), "Washington      ");
        EXPECT_EQ(s.Cells(6, 35, 5), " -7.5");
        EXPECT_EQ(s.Cells(6, 44, 5), "-10.0");
        EXPECT_EQ(s.Cells(6, 56, 3), " 14");
        EXPECT_EQ(s.Cells(6, 64, 3), " 21");
        EXPECT_EQ(s.AttrAt(6, 2), 16 + kWhite);
        EXPECT_EQ(s.AttrAt(6, 19), 16 + kColourWon);
        EXPECT_EQ(s.AttrAt(6, 35), 31);
        EXPECT_EQ(s.AttrAt(7, 2), 16 + kColourNotPlayed);
        EXPECT_EQ(s.AttrAt(7, 19), 16 + kWhite);
        EXPECT_EQ(s.Cells(7, 44, 6), "NO BET");
        EXPECT_EQ(s.AttrAt(8, 2), 16 + kColourLost);
        EXPECT_EQ(s.Cells(8, 35, 5), "  2.5");
      },
      Key::Esc);
  ShowSelectionsReport(s.tk, run);
}

TEST(SelectionsReport, WithoutColoursAMarkSaysThePickAndItsResult) {
  // Runs twice with the same slots. With colours, every mark cell stays blank. Without them, the
  // expected marks are '+' before Washington (won), '*' before Denver (not played) and '-' before
  // Chicago (lost), with none on the push row, whose colours are both 0.
  for (const bool colour : {false, true}) {
    ReportScreen s;
    s.backend.SetShowsColour(colour);
    RunState run = SingleWeekRun(Variant::Sides);
    run.GameSlots[1] = Slot("Dallas", "Washington", -7.5, -10, 14, 21, kWhite, kColourWon);
    run.GameSlots[2] = Slot("Denver", "Seattle", 3, 4, 0, 0, kColourNotPlayed, kWhite);
    run.GameSlots[3] = Slot("Chicago", "Detroit", 2.5, 6, 27, 10, kColourLost, kWhite);
    run.GameSlots[4] = Slot("Miami", "Buffalo", 3, 1, 20, 17, 0, 0);  // a push
    run.PickCount = 4;
    s.Then(
        [&] {
          // Column 1 before the visitor, 18 before the home team: blank with colours.
          const std::string marks = s.Cells(6, 1, 1) + s.Cells(6, 18, 1) + s.Cells(7, 1, 1) +
                                    s.Cells(7, 18, 1) + s.Cells(8, 1, 1) + s.Cells(8, 18, 1) +
                                    s.Cells(9, 1, 1) + s.Cells(9, 18, 1);
          EXPECT_EQ(marks, colour ? "        " : " +* -   ") << "without colours: won, "
                                                                "not played, lost, push unmarked";
          EXPECT_EQ(s.Cells(6, 19, 10), "Washington") << "the names stay whole";
          EXPECT_EQ(s.Cells(9, 2, 5), "Miami");
        },
        Key::Esc);
    ShowSelectionsReport(s.tk, run);
  }

  ReportScreen s;
  s.backend.SetShowsColour(false);
  RunState run = SingleWeekRun(Variant::Totals);
  run.GameSlots[1] = Slot("Dallas", "Washington", 41, 44.5, 14, 21, kWhite, kColourLost);
  run.GameSlots[1].DIRECTION = kDirectionOver;
  run.PickCount = 1;
  // For totals, the mark follows the direction marker in column 33: the over sign, then '-' for a
  // lost pick.
  s.Then([&] { EXPECT_EQ(s.Cells(6, 33, 3), std::string(1, kDirectionOver) + "- "); }, Key::Esc);
  ShowSelectionsReport(s.tk, run);
}

TEST(SelectionsReport, APushKeepsColourZeroButIsDrawnInTheReportsWhite) {
  ReportScreen s;
  RunState run = SingleWeekRun(Variant::Sides);
  run.GameSlots[1] = Slot("Miami", "Buffalo", 3, 1, 20, 17, 0, 0);
  run.PickCount = 1;
  s.Then(
      [&] {
        EXPECT_EQ(s.AttrAt(6, 2), 16 + kWhite);
        EXPECT_EQ(s.AttrAt(6, 19), 16 + kWhite);
      },
      Key::Esc);
  ShowSelectionsReport(s.tk, run);
  // The report can write to run (the title test sees MethodName change), so this checks that the
  // white is used only for drawing.
  EXPECT_EQ(run.GameSlots[1].HOMECOLOR, 0) << "the cell stays as computed";
}

TEST(SelectionsReport, BestSelectionsWithoutAQualifyingGroupSayWhy) {
  struct Case {
    const char* autoSelect;
    std::vector<WeekWithoutGroup> weeks;
    std::vector<std::string> shown;  // texts of the explanation's rows
  };
  // The preferences are set so that the message reads "52% over at least 5 games". An explanation
  // is expected only with AutoSelect "Y" and an entry for the run's week 5. With 0 groups standing
  // it suggests evaluating a group; otherwise it counts the groups and points to Options,
  // Preferences.
  const Case cases[] = {
      {"Y", {{5, 0}}, {"No group reached 52% over at least 5 games in week 5", "evaluate a group"}},
      {"Y",
       {{5, 3}},
       {"No group reached 52% over at least 5 games in week 5", "3 groups stand in that week",
        "Options, Preferences"}},
      {"Y", {{4, 3}}, {}},  // another week's standings: nothing to explain here
      {"", {{5, 3}}, {}},   // a group of the user's own: no standings involved
  };
  for (const Case& c : cases) {
    ReportScreen s;
    RunState run = SingleWeekRun(Variant::Sides);
    run.preferences = {99, 52, 5, 6};
    run.AutoSelect = c.autoSelect;
    run.weeksWithoutGroup = c.weeks;
    s.Then(
        [&] {
          std::string rows;
          // Rows 6 to 17 are joined with newlines so that a text cannot match across two rows.
          for (int r = 6; r <= 17; ++r) rows += s.Cells(r, 1, 76) + "\n";
          for (const std::string& text : c.shown)
            EXPECT_NE(rows.find(text), std::string::npos) << text << "\n" << rows;
          if (c.shown.empty()) {
            EXPECT_EQ(rows.find("No group"), std::string::npos) << rows;
          }
        },
        Key::Esc);
    ShowSelectionsReport(s.tk, run);
  }
}

TEST(SelectionsReport, TotalsRowShowsWhiteTeamsAndTheMarkerInThePickColour) {
  ReportScreen s;
  RunState run = SingleWeekRun(Variant::Totals);
  run.GameSlots[1] = Slot("Dallas", "Washington", 41, 44.5, 14, 21, kWhite, kColourLost);
  run.GameSlots[1].DIRECTION = kDirectionOver;
  run.GameSlots[2] = Slot("Denver", "Seattle", 38, 30, 10, 3, kWhite, kColourWon);
  run.GameSlots[2].DIRECTION = kDirectionUnder;
  run.PickCount = 2;
  s.Then(
      [&] {
        // Team names stay in attribute 31 whatever the pick; only the direction marker in column
        // 33 takes 16 + the pick colour, and totals lines show one decimal.
        EXPECT_EQ(s.AttrAt(6, 2), 31);
        EXPECT_EQ(s.AttrAt(6, 19), 31);
        EXPECT_EQ(s.Cells(6, 33, 1), std::string(1, kDirectionOver));
        EXPECT_EQ(s.AttrAt(6, 33), 16 + kColourLost);
        EXPECT_EQ(s.Cells(6, 35, 5), " 41.0");
        EXPECT_EQ(s.Cells(6, 44, 5), " 44.5");
        EXPECT_EQ(s.Cells(7, 33, 1), std::string(1, kDirectionUnder));
        EXPECT_EQ(s.AttrAt(7, 33), 16 + kColourWon);
      },
      Key::Esc);
  ShowSelectionsReport(s.tk, run);
}

TEST(SelectionsReport, ScrollingWithThirteenSlots) {
  ReportScreen s;
  RunState run = RunWithPicks(Variant::Sides, 13);
  run.GameSlots[2].PROJECTION = kNoProjection;
  // Thirteen picks against twelve list rows (6 to 17): the first view shows slots 1 to 12, and the
  // projection column right-aligns -5 in six cells from column 43.
  s.Then(
      [&] {
        EXPECT_EQ(SlotOnRow(s, 6), "1");
        EXPECT_EQ(SlotOnRow(s, 17), "12");
        EXPECT_EQ(s.Cells(7, 44, 6), "NO BET");
        EXPECT_EQ(s.Cells(6, 43, 6), "  -5.0");
      },
      Key::Up);  // nothing above
  // Up at the top leaves the list where it was; one Down scrolls it by one row.
  s.Then([&] { EXPECT_EQ(SlotOnRow(s, 6), "1"); }, Key::Down);
  s.Then(
      [&] {
        EXPECT_EQ(SlotOnRow(s, 6), "2");
        EXPECT_EQ(SlotOnRow(s, 17), "13");
        EXPECT_EQ(s.Cells(6, 43, 7), "NO BET ") << "the scrolled row keeps nothing of the old one";
        EXPECT_EQ(s.Cells(7, 43, 6), "  -5.0");
      },
      Key::Down);
  s.Then([&] { EXPECT_EQ(SlotOnRow(s, 6), "2"); }, Key::Up);  // a second Down did nothing
  s.Then([&] { EXPECT_EQ(SlotOnRow(s, 6), "1"); }, Key::Esc);
  ShowSelectionsReport(s.tk, run);
}

TEST(SelectionsReport, ASlotWithoutAPickIsLeftOutUntilTheListScrolls) {
  ReportScreen s;
  RunState run = RunWithPicks(Variant::Sides, 14);
  run.GameSlots[3].HOMECOLOR = kWhite;  // both colours white: no pick
  // Slot 3 has no pick, so the first view skips it: row 7 holds slot 2, row 8 holds slot 4, and
  // the twelve rows reach slot 13. After one Down the rows hold slots 3 to 14.
  s.Then(
      [&] {
        EXPECT_EQ(SlotOnRow(s, 7), "2");
        EXPECT_EQ(SlotOnRow(s, 8), "4");
        EXPECT_EQ(SlotOnRow(s, 17), "13");
      },
      Key::Down);
  s.Then(
      [&] {
        EXPECT_EQ(SlotOnRow(s, 6), "3");
        EXPECT_EQ(SlotOnRow(s, 17), "14");
      },
      Key::Esc);
  ShowSelectionsReport(s.tk, run);
}

TEST(SelectionsReport, NoPicksShowsTheTitleAndAZeroSummary) {
  ReportScreen s;
  RunState run = SingleWeekRun(Variant::Sides);
  // With no picks, the title still shows season, week and group from the hand-off, all twelve list
  // rows are blank and the four summary cells read zero; Enter leaves just as Esc does.
  s.Then(
      [&] {
        EXPECT_EQ(s.Cells(1, 7, 3), " 91");
        EXPECT_EQ(s.Cells(2, 7, 3), "  5");
        EXPECT_EQ(s.Cells(2, 21, 21), "Best                 ");
        for (int row = 6; row <= 17; ++row) EXPECT_EQ(s.Cells(row, 1, 70), std::string(70, ' '));
        EXPECT_EQ(s.Cells(19, 12, 5), "  0-0");
        EXPECT_EQ(s.Cells(19, 28, 5), "  0-0");
        EXPECT_EQ(s.Cells(19, 45, 5), "  0.0");
        EXPECT_EQ(s.Cells(19, 62, 5), "  0.0");
      },
      Key::Enter);
  ShowSelectionsReport(s.tk, run);
}

TEST(SelectionsReport, SummaryCells) {
  ReportScreen s;
  RunState run = SingleWeekRun(Variant::Sides);
  run.WeekStraightWins = 3;
  run.WeekStraightLosses = 2;
  run.WeekWins = 4;
  run.WeekLosses = 1;
  // The percentage and units come from WeekWins and WeekLosses: 4 / (4 + 1) = 80.0%, and 4 - 1 ×
  // 1.1 = 2.9 units. The straight record 3-2 would give 60.0 and 0.8 instead.
  s.Then(
      [&] {
        EXPECT_EQ(s.Cells(19, 12, 5), "  3-2");
        EXPECT_EQ(s.Cells(19, 28, 5), "  4-1");
        EXPECT_EQ(s.Cells(19, 45, 5), " 80.0");
        EXPECT_EQ(s.Cells(19, 62, 5), "  2.9");
        for (int col : {12, 15, 16, 28, 31, 32, 45, 62}) EXPECT_EQ(s.AttrAt(19, col), 31) << col;
      },
      Key::Esc);
  ShowSelectionsReport(s.tk, run);
}

TEST(SelectionsReport, TitleNamesTheGroupOrOptimizedOrTheLastMethod) {
  struct Case {
    const char* item7;
    const char* autoSelect;
    std::string title;
  } cases[] = {
      {"Best                 ", "", "Best                 "},
      {"Best                 ", "Y", "Optimized"},
      {"", "", "Last method"},  // item 9 keeps the method name
  };
  // A non-empty SelectionMode item shows the group name unless AutoSelect is "Y", which shows
  // "Optimized"; an empty item keeps the hand-off's method name.
  for (const auto& c : cases) {
    ReportScreen s;
    RunState run = SingleWeekRun(Variant::Totals);
    run.handoff[store::HandoffItem::SelectionMode] = c.item7;
    run.handoff[store::HandoffItem::MethodName] = "Last method";
    run.AutoSelect = c.autoSelect;
    s.Then(
        [&] {
          EXPECT_EQ(s.Cells(2, 21, static_cast<int>(c.title.size())), c.title);
          EXPECT_EQ(s.AttrAt(2, 21), 31);
        },
        Key::Esc);
    ShowSelectionsReport(s.tk, run);
    // The report stores its title back into the hand-off's MethodName, so the run carries
    // afterwards what was shown.
    EXPECT_EQ(run.handoff[store::HandoffItem::MethodName], c.title);
  }
}

TEST(SelectionsReport, F1ShowsHelpAndEnterOrEscLeave) {
  for (Key leave : {Key::Enter, Key::Esc}) {
    ReportScreen s;
    RunState run = RunWithPicks(Variant::Sides, 2);
    // Counted before the report opens, so the check after it shows that every window the report
    // opened, help included, was closed.
    int windows = s.tk.OpenWindowCount();
    // F1 is queued with no inspection before it, so help opens as soon as the report reads its
    // first key.
    s.backend.PushKey(Key::F1);
    s.Then([&] { EXPECT_NE(s.backend.Text().find("Help: Selections"), std::string::npos); },
           Key::Esc);
    s.Then(
        [&] {
          EXPECT_EQ(s.backend.Text().find("Help: Selections"), std::string::npos);
          // Closing help returns to the report at the same scroll position, with slot 1 on row 6.
          EXPECT_EQ(SlotOnRow(s, 6), "1");
        },
        leave);
    ShowSelectionsReport(s.tk, run);
    EXPECT_EQ(s.tk.OpenWindowCount(), windows);
  }
}

}  // namespace
}  // namespace tallyhawk::handicap

namespace tallyhawk::handicap {
namespace {

// The pick detail window's inside starts at screen row 2, column 6.
std::string DetailCells(const testing::ReportScreen& s, int row, int col, int width) {
  return s.Cells(row, col, width, testing::kPickDetailInside);
}

TEST(SelectionsReport, EKeyExplainsEachPickAndUpDownStepsThroughThem) {
  testing::ReportScreen s;
  RunState run = testing::SingleWeekRun(Variant::Sides);
  const GameSlot won =
      testing::Slot("Dallas", "Washington", -7.5, -10, 14, 24, kColourNoPick, kColourWon);
  const GameSlot lost =
      testing::Slot("Denver", "Seattle", 3, 5, 14, 17, kColourLost, kColourNoPick);
  run.GameSlots[1] = won;
  run.GameSlots[2] = lost;
  run.PickCount = 2;
  PickExplanation why{
      "Best", {{"Power 5", -10, "for"}, {"Score 2", -4.25, "against"}, {"Score 3", 99, "filtered"}},
      2,      1,
      1,      3};
  // Each pick in run.weeks carries its own explanation. The second has no members, so row 7 must
  // be cleared when stepping to it.
  run.weeks.push_back({91, 5, {{won, 1.5, 2.5, why}, {lost, 0, 2, {"Best", {}, 0, 0, 1, 0}}}});
  s.backend.PushChar('e');
  s.Then(
      [&] {
        EXPECT_EQ(DetailCells(s, 1, 2, 36), "Pick 1 of 2:  Dallas at Washington  ");
        EXPECT_EQ(DetailCells(s, 2, 9, 4), "-7.5");
        EXPECT_EQ(DetailCells(s, 2, 29, 5), "-10.0");
        EXPECT_EQ(DetailCells(s, 2, 43, 4), "1.50");
        EXPECT_EQ(DetailCells(s, 3, 9, 4), "Best");
        EXPECT_EQ(DetailCells(s, 7, 2, 40), "Power 5                -10.0    for     ");
        // -4.25 is expected to show as -4.3, with the half rounded away from zero, in a
        // right-aligned field.
        EXPECT_EQ(DetailCells(s, 8, 2, 40), "Score 2                 -4.3    against ");
        EXPECT_EQ(DetailCells(s, 9, 34, 8), "filtered");
        EXPECT_EQ(DetailCells(s, 10, 2, 20), std::string(20, ' '));
        EXPECT_EQ(DetailCells(s, 18, 9, 57),
                  "1 below the line, 1 above; dissent 2 (the group allows 3)");
        // A won pick is expected to show +1.0 units, while the lost second pick shows -1.1.
        EXPECT_EQ(DetailCells(s, 19, 9, 34), "home (Washington), won, +1.0 units");
      },
      screen::Key::Down);
  s.Then(
      [&] {
        EXPECT_EQ(DetailCells(s, 1, 2, 35), "Pick 2 of 2:  Denver at Seattle    ");
        EXPECT_EQ(DetailCells(s, 7, 2, 20), std::string(20, ' '));  // the first pick's members gone
        EXPECT_EQ(DetailCells(s, 19, 9, 34), "visitor (Denver), lost, -1.1 units");
      },
      screen::Key::Down);  // past the last pick: nothing
  // A Down on the last pick keeps that pick shown; Esc closes the detail and returns to the
  // report.
  s.Then([&] { EXPECT_EQ(DetailCells(s, 1, 2, 12), "Pick 2 of 2:"); }, screen::Key::Esc);
  // Back on the selections report, which Esc leaves.
  s.Then([&] { EXPECT_EQ(s.Cells(6, 2, 6), "Dallas"); }, screen::Key::Esc);
  ShowSelectionsReport(s.tk, run);
}

}  // namespace
}  // namespace tallyhawk::handicap
