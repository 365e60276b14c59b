/*
 * Drives ShowEvaluationReport on a ReportScreen: each s.Then pairs a check of the screen with the
 * key fed after it, PushKey and PushChar queue bare keys, and all are queued before the report
 * runs. The tests cover the week rows and their scrolling, the title and totals line, what Enter
 * and F1 do in each variant, and the season table and units chart that the S and C keys open.
 */
#include "evaluation_report.h"

#include <gtest/gtest.h>

#include "handicap/report/tests/report_test_support.h"

namespace tallyhawk::handicap {
namespace {

using screen::Key;
using testing::AllSeasonsRun;
using testing::ReportScreen;

// One week row as it reads in the window, cell by cell.
struct WeekRow {
  std::string week, games, picked, record, winPct, net;
};
// Each cell is read at a fixed column and width; a record wider than five, like " 12-10", is read
// at its own width in the test below.
WeekRow ReadWeekRow(const ReportScreen& s, int row) {
  return {s.Cells(row, 2, 2),  s.Cells(row, 12, 4), s.Cells(row, 22, 5),
          s.Cells(row, 32, 5), s.Cells(row, 44, 5), s.Cells(row, 55, 6)};
}

// A WeekResult reads week, wins, losses, games: {1, 3, 2, 14} picks 5 of 14 games (35.7), wins 3
// of 5 (60.0) and nets 3 - 2 × 1.1 = 0.8.
TEST(EvaluationReport, WeekRowCells) {
  struct Case {
    WeekResult week;
    WeekRow shown;
  } cases[] = {
      {{1, 3, 2, 14}, {" 1", "  14", " 35.7", "  3-2", " 60.0", "   0.8"}},
      {{2, 4, 1, 13}, {" 2", "  13", " 38.5", "  4-1", " 80.0", "   2.9"}},
      // Games but no picks: 0 / 0 fails and shows 0.
      {{3, 0, 0, 14}, {" 3", "  14", "  0.0", "  0-0", "  0.0", "   0.0"}},
      // No games at all: both percentages fail.
      {{4, 0, 0, 0}, {" 4", "   0", "  0.0", "  0-0", "  0.0", "   0.0"}},
      {{5, 12, 10, 28}, {" 5", "  28", " 78.6", " 12-10", " 54.5", "   1.0"}},
      {{6, 1, 9, 14}, {" 6", "  14", " 71.4", "  1-9", " 10.0", "  -8.9"}},
  };
  // A fresh screen and run per case, with CurrentWeek 1 so that week slot 1 fills the first row,
  // window row 6.
  for (const auto& c : cases) {
    ReportScreen s;
    RunState run = AllSeasonsRun(Variant::Sides);
    run.WeekResults[1] = c.week;
    run.CurrentWeek = 1;
    s.Then(
        [&] {
          WeekRow row = ReadWeekRow(s, 6);
          SCOPED_TRACE("week " + c.shown.week);
          EXPECT_EQ(row.week, c.shown.week);
          EXPECT_EQ(row.games, c.shown.games);
          EXPECT_EQ(row.picked, c.shown.picked);
          EXPECT_EQ(s.Cells(6, 32, static_cast<int>(c.shown.record.size())), c.shown.record);
          EXPECT_EQ(row.winPct, c.shown.winPct);
          EXPECT_EQ(row.net, c.shown.net);
          // The whole row is kReportAttr, 31, white on blue, whatever its values.
          for (int col = 2; col <= 60; ++col) EXPECT_EQ(s.AttrAt(6, col), 31) << "column " << col;
        },
        Key::Esc);
    // The report runs the queued check and then takes Esc, which closes it.
    ShowEvaluationReport(s.tk, run);
  }
}

// Five weeks and CurrentWeek 6: weeks 1 to 5 fill rows 6 to 10, and row 11 shows slot 6, still
// default, as zeros.
TEST(EvaluationReport, FirstDisplayEndsWithTheEmptyWeekPastTheResults) {
  ReportScreen s;
  RunState run = AllSeasonsRun(Variant::Sides);
  for (int k = 1; k <= 5; ++k) run.WeekResults[k] = {static_cast<double>(k), 2, 1, 14};
  run.CurrentWeek = 6;
  s.Then(
      [&] {
        EXPECT_EQ(ReadWeekRow(s, 10).week, " 5");
        WeekRow empty = ReadWeekRow(s, 11);
        EXPECT_EQ(empty.week, " 0");
        EXPECT_EQ(empty.games, "   0");
        EXPECT_EQ(empty.picked, "  0.0");
        EXPECT_EQ(empty.record, "  0-0");
        EXPECT_EQ(empty.winPct, "  0.0");
        EXPECT_EQ(empty.net, "   0.0");
        EXPECT_EQ(s.Cells(12, 1, 60), std::string(60, ' '));  // nothing below
      },
      Key::Down);
  // Six rows leave nothing to scroll to, so week 1 stays on top.
  s.Then([&] { EXPECT_EQ(ReadWeekRow(s, 6).week, " 1"); }, Key::Esc);  // Down did nothing
  ShowEvaluationReport(s.tk, run);
}

// Weeks 1 to 21 with CurrentWeek 22: the window first shows weeks 1 to 12 and scrolls only until
// week 21 is its bottom row, showing weeks 10 to 21.
TEST(EvaluationReport, ScrollingStaysWithinWeekTwelveAndTheWeekBeforeTheCounter) {
  ReportScreen s;
  RunState run = AllSeasonsRun(Variant::Sides);
  for (int k = 1; k <= 21; ++k)
    run.WeekResults[k] = {static_cast<double>(k), static_cast<double>(k % 4), 1, 14};
  run.CurrentWeek = 22;
  auto shows = [&](int first) {
    for (int i = 0; i < 12; ++i) {
      char week[3];
      // "%2d" gives the right-aligned two-column week cell, " 1" to "21".
      std::snprintf(week, sizeof week, "%2d", first + i);
      EXPECT_EQ(s.Cells(6 + i, 2, 2), week) << "row " << 6 + i;
    }
  };
  s.Then([&] { shows(1); }, Key::Up);  // Up at the top does nothing
  s.Then([&] { shows(1); }, Key::Down);
  // With the Down before them, these make nine Downs, taking the top from week 1 to week 10, the
  // furthest it goes.
  for (int i = 0; i < 8; ++i) s.backend.PushKey(Key::Down);
  s.Then([&] { shows(10); }, Key::Down);  // a tenth Down does nothing
  s.Then([&] { shows(10); }, Key::Up);
  s.Then([&] { shows(9); }, Key::Up);
  // These eight Ups take the top from week 8 back to week 1 in seven steps; the eighth already
  // finds it there.
  for (int i = 0; i < 8; ++i) s.backend.PushKey(Key::Up);
  s.Then([&] { shows(1); }, Key::Up);  // and Up at the top again does nothing
  s.Then([&] { shows(1); }, Key::Esc);
  ShowEvaluationReport(s.tk, run);
}

// Week 1's record "3-10" is a column wider than week 2's "3-2"; after Down puts week 2 on row 6,
// the redraw must blank that extra column.
TEST(EvaluationReport, ScrolledRowsClearAWiderLossCount) {
  ReportScreen s;
  RunState run = AllSeasonsRun(Variant::Sides);
  for (int k = 1; k <= 21; ++k)
    run.WeekResults[k] = {static_cast<double>(k), 3, k == 1 ? 10.0 : 2.0, 200};
  run.CurrentWeek = 22;
  s.Then([&] { EXPECT_EQ(s.Cells(6, 32, 6), "  3-10"); }, Key::Down);
  s.Then([&] { EXPECT_EQ(s.Cells(6, 32, 6), "  3-2 "); }, Key::Esc);
  ShowEvaluationReport(s.tk, run);
}

// Different first and last seasons title the report " All Records", a single season shows as "
// 91"; the group shows as padded text, or as "Optimized" when AutoSelect is "Y".
TEST(EvaluationReport, TitleShowsTheSeasonOrAllRecordsAndTheGroupOrOptimized) {
  struct Case {
    const char* first;
    const char* last;
    const char* autoSelect;
    std::string season, group;
  } cases[] = {
      {"86", "91", "", " All Records", "Best                 "},
      {"91", "91", "", " 91", "Best                 "},
      {"91", "91", "Y", " 91", "Optimized"},
  };
  for (const auto& c : cases) {
    ReportScreen s;
    RunState run = AllSeasonsRun(Variant::Totals);
    run.handoff[store::HandoffItem::FirstSeason] = c.first;
    run.handoff[store::HandoffItem::LastSeason] = c.last;
    run.AutoSelect = c.autoSelect;
    run.CurrentWeek = 1;
    s.Then(
        [&] {
          EXPECT_EQ(s.Cells(1, 9, static_cast<int>(c.season.size())), c.season);
          EXPECT_EQ(s.Cells(2, 8, static_cast<int>(c.group.size())), c.group);
          EXPECT_EQ(s.AttrAt(1, 9), 31);
          EXPECT_EQ(s.AttrAt(2, 8), 31);
        },
        Key::Esc);
    ShowEvaluationReport(s.tk, run);
    // The report leaves hand-off item 7 equal to the group text it showed, "Optimized" included.
    EXPECT_EQ(run.handoff[store::HandoffItem::SelectionMode], c.group)
        << "hand-off item 7 as the report leaves it";
  }
}

// Row 19 with 5 picks of 14 games (35.7), 3-2 (60.0) and 0.8 net; columns 31 and 32, the record's
// dash and loss count, stay white on blue.
TEST(EvaluationReport, TotalsLine) {
  ReportScreen s;
  RunState run = AllSeasonsRun(Variant::Sides);
  run.TotalGames = 14;
  run.TotalWins = 3;
  run.TotalLosses = 2;
  run.CurrentWeek = 1;
  s.Then(
      [&] {
        EXPECT_EQ(s.Cells(19, 15, 5), " 35.7");
        EXPECT_EQ(s.Cells(19, 28, 5), "  3-2");
        EXPECT_EQ(s.Cells(19, 46, 5), " 60.0");
        EXPECT_EQ(s.Cells(19, 62, 6), "   0.8");
        EXPECT_EQ(s.AttrAt(19, 31), 31);
        EXPECT_EQ(s.AttrAt(19, 32), 31);
      },
      Key::Esc);
  ShowEvaluationReport(s.tk, run);
}

// With no games or picks, the totals line leaves both percentage cells blank, unlike a week row,
// which shows 0.0 for them.
TEST(EvaluationReport, TotalsCellsThatCannotBeComputedStayEmpty) {
  ReportScreen s;
  RunState run = AllSeasonsRun(Variant::Sides);  // no games, no picks
  run.CurrentWeek = 1;
  s.Then(
      [&] {
        EXPECT_EQ(s.Cells(19, 15, 5), "     ");
        EXPECT_EQ(s.Cells(19, 28, 5), "  0-0");
        EXPECT_EQ(s.Cells(19, 46, 5), "     ");
        EXPECT_EQ(s.Cells(19, 62, 6), "   0.0");
      },
      Key::Esc);
  ShowEvaluationReport(s.tk, run);
}

// Sides: F1 beeps once instead of opening help, Enter closes the report, and the count of open
// windows returns to where it started.
TEST(EvaluationReport, SidesLeavesOnEnterAndBeepsOnF1) {
  ReportScreen s;
  RunState run = AllSeasonsRun(Variant::Sides);
  run.CurrentWeek = 1;
  int windows = s.tk.OpenWindowCount();
  s.backend.PushKey(Key::F1);
  s.backend.PushKey(Key::Enter);
  ShowEvaluationReport(s.tk, run);
  EXPECT_EQ(s.backend.Beeps(), 1);
  EXPECT_EQ(s.tk.OpenWindowCount(), windows);
}

// Totals: Enter is ignored (one window more than at the start), F1 opens the "Help: Evaluation"
// screen, the first Esc closes the help and the second the report, with no beep.
TEST(EvaluationReport, TotalsIgnoresEnterAndShowsHelpOnF1) {
  ReportScreen s;
  RunState run = AllSeasonsRun(Variant::Totals);
  run.CurrentWeek = 1;
  int windows = s.tk.OpenWindowCount();
  s.backend.PushKey(Key::Enter);
  s.Then([&] { EXPECT_EQ(s.tk.OpenWindowCount(), windows + 1) << "Enter left the report"; },
         Key::F1);
  s.Then([&] { EXPECT_NE(s.backend.Text().find("Help: Evaluation"), std::string::npos); },
         Key::Esc);  // closes the help
  s.Then([&] { EXPECT_EQ(s.backend.Text().find("Help: Evaluation"), std::string::npos); },
         Key::Esc);
  ShowEvaluationReport(s.tk, run);
  EXPECT_EQ(s.backend.Beeps(), 0);
  EXPECT_EQ(s.tk.OpenWindowCount(), windows);
}

}  // namespace
}  // namespace tallyhawk::handicap

namespace tallyhawk::handicap {
namespace {

// Reads cells counted within the season table window's inside, kSeasonTableInside, not within the
// evaluation report.
std::string SeasonCells(const testing::ReportScreen& s, int row, int col, int width) {
  return s.Cells(row, col, width, testing::kSeasonTableInside);
}

TEST(EvaluationReport, SKeyShowsTheSeasonsAtMinus110AndAnyKeyReturns) {
  testing::ReportScreen s;
  RunState run = testing::AllSeasonsRun(Variant::Sides);
  run.seasons = {{86, 40, 20, 10}, {87, 32, 16, 14}};
  run.TotalWins = 36;
  run.TotalLosses = 24;
  run.CurrentWeek = 3;
  s.backend.PushChar('s');
  s.Then(
      [&] {
        EXPECT_EQ(SeasonCells(s, 5, 2, 45), " 86       40   20-10    66.7      9.0    27.3");
        EXPECT_EQ(SeasonCells(s, 6, 2, 45), " 87       32   16-14    53.3      0.6     1.8");
        EXPECT_EQ(SeasonCells(s, 7, 2, 45), std::string(45, ' '));
        EXPECT_EQ(SeasonCells(s, 17, 9, 38), "   72   36-24    60.0      9.6    14.5");
        EXPECT_EQ(SeasonCells(s, 18, 17, 16), "z  1.18  p 0.119");
        EXPECT_EQ(SeasonCells(s, 2, 51, 8), "        ");  // no held-out block
        // Two seasons fit the rows, so the last line keeps the screen's own "Any key" text.
        EXPECT_EQ(SeasonCells(s, 20, 2, 31), "Any key: back to the evaluation");
      },
      screen::Key::Esc);
  // Back in the evaluation: the week rows again, and Esc leaves.
  s.Then([&] { EXPECT_EQ(s.Cells(1, 9, 12), " All Records"); }, screen::Key::Esc);
  ShowEvaluationReport(s.tk, run);
}

// Uppercase S opens the table too; the held-out 8-12 nets 8 - 13.2 = -5.2, -5.2 over 22 risked is
// -23.6%, and its z of -1.11 is below break-even.
TEST(EvaluationReport, SeasonsOfAHeldOutRunStandBesideTheInSampleOnes) {
  testing::ReportScreen s;
  RunState run = testing::AllSeasonsRun(Variant::Totals);
  run.seasons = {{86, 40, 20, 10}};
  run.TotalWins = 20;
  run.TotalLosses = 10;
  run.heldOut = HeldOutResults{
      .TotalGames = 200, .TotalWins = 8, .TotalLosses = 12, .seasons = {{86, 20, 8, 12}}};
  run.CurrentWeek = 3;
  s.backend.PushChar('S');
  s.Then(
      [&] {
        EXPECT_EQ(SeasonCells(s, 2, 51, 8), "Held out");
        EXPECT_EQ(SeasonCells(s, 5, 51, 20), "8-12      -5.2 -23.6");
        EXPECT_EQ(SeasonCells(s, 17, 51, 20), "8-12      -5.2 -23.6");
        EXPECT_EQ(SeasonCells(s, 18, 51, 16), "z -1.11  p 0.866");
      },
      screen::Key::Enter);
  // Enter left the season table as any key does; Esc then leaves the report.
  s.Then([] {}, screen::Key::Esc);
  ShowEvaluationReport(s.tk, run);
}

// A run of fifteen seasons: the table shows the first eleven and says how many there
// are; Down scrolls to the last (and no further), Up back, any other key returns.
TEST(EvaluationReport, FifteenSeasonsScrollInTheSeasonTable) {
  // Seasons 110 to 124 read as 2010 to 2024; the eleven rows hold 2010 to 2020, and four Downs
  // bring 2024 to the bottom row.
  testing::ReportScreen s;
  RunState run = testing::AllSeasonsRun(Variant::Sides);
  for (int season = 110; season <= 124; ++season)
    run.seasons.push_back({season, 270, season == 124 ? 1310.0 : 131, 133});
  run.TotalWins = 1965 + 1179;
  run.TotalLosses = 1995;
  run.CurrentWeek = 3;
  s.backend.PushChar('s');
  s.Then(
      [&] {
        EXPECT_EQ(SeasonCells(s, 5, 2, 12), "2010     270");
        EXPECT_EQ(SeasonCells(s, 15, 2, 12), "2020     270");
        EXPECT_NE(SeasonCells(s, 19, 2, 40).find("Up/Down: the other seasons (15 in all)"),
                  std::string::npos);
        // The arrows scroll here, so the last line does not say that any key returns.
        EXPECT_EQ(SeasonCells(s, 20, 2, 40), "Any other key: back to the evaluation   ");
      },
      screen::Key::Down);
  // With the Down above, these make five Downs, of which only the first four scroll.
  for (int i = 0; i < 4; ++i) s.Then([] {}, screen::Key::Down);  // the fifth goes nowhere
  s.Then(
      [&] {
        EXPECT_EQ(SeasonCells(s, 5, 2, 12), "2014     270");
        EXPECT_EQ(SeasonCells(s, 15, 2, 24), "2024     270   1310-133 ");
      },
      screen::Key::Up);
  // Up redraws one season back, and the cleared row drops the wider "1310-133" of season 2024.
  s.Then(
      [&] {
        EXPECT_EQ(SeasonCells(s, 5, 2, 12), "2013     270");
        EXPECT_EQ(SeasonCells(s, 15, 2, 24), "2023     270   131-133  ");  // nothing left over
      },
      screen::Key::Esc);
  s.Then([&] { EXPECT_EQ(s.Cells(1, 9, 12), " All Records"); }, screen::Key::Esc);
  ShowEvaluationReport(s.tk, run);
}

// A run of nine recent seasons: counts of four digits stay inside their cells, in the
// totals line and in the table of seasons, whose seasons read as years.
TEST(EvaluationReport, NineSeasonsOfTodayFitTheTotalsLineAndTheSeasonTable) {
  // 1181-1196 is nine characters, a column wider than its cell, so it starts at column 16 to end
  // at 24; the held-out 1000-1100, two wider than its seven, starts at 49.
  testing::ReportScreen s;
  RunState run = testing::AllSeasonsRun(Variant::Sides);
  for (int season = 115; season <= 123; ++season) run.seasons.push_back({season, 270, 131, 133});
  run.TotalGames = 2539;
  run.TotalWins = 1181;
  run.TotalLosses = 1196;
  run.heldOut = HeldOutResults{.TotalGames = 2539, .TotalWins = 1000, .TotalLosses = 1100};
  run.CurrentWeek = 3;
  s.backend.PushChar('s');
  s.Then(
      [&] {
        EXPECT_EQ(SeasonCells(s, 5, 2, 12), "2015     270");
        EXPECT_EQ(SeasonCells(s, 13, 2, 12), "2023     270");
        // 9 seasons × 270 picks = 2430, and 1181 of the 2377 graded is 49.7%.
        EXPECT_EQ(SeasonCells(s, 17, 9, 21), " 2430  1181-1196 49.7");
        // 1000 - 1100 × 1.1 = -210.0 units for the held-out total.
        EXPECT_EQ(SeasonCells(s, 17, 47, 18), "  1000-1100 -210.0");
      },
      screen::Key::Esc);
  s.Then(
      [&] {
        // Back in the evaluation, 2377 picks of 2539 games is 93.6%.
        EXPECT_EQ(s.Cells(19, 15, 5), " 93.6");
        EXPECT_EQ(s.Cells(19, 21, 16), "      1181-1196 ");
        EXPECT_EQ(s.Cells(19, 46, 5), " 49.7");
      },
      screen::Key::Esc);
  ShowEvaluationReport(s.tk, run);
}

}  // namespace
}  // namespace tallyhawk::handicap

namespace tallyhawk::handicap {
namespace {

// Every week below zero: the zero line at the top, no scale above it; a week a hair
// below zero still shows a row.
TEST(EvaluationReport, ChartOfLossesOnlyHangsFromTheZeroLine) {
  // Week 1 nets 10 - 11 = -1.0 and week 2 nets -22.0. With all 23 units below zero, the zero line
  // takes the top row, 3, and the 13 bar rows 4 to 16 hang from it; week 2, in column 11, fills
  // them all.
  testing::ReportScreen s;
  RunState run = testing::AllSeasonsRun(Variant::Sides);
  run.WeekResults[1] = {1, 10, 10, 20};  // -1.0
  run.WeekResults[2] = {2, 0, 20, 20};   // -22.0: -23.0 so far
  run.CurrentWeek = 3;
  auto cell = [&s](int row, int col) { return s.At(row, col, testing::kUnitsChartInside); };
  s.backend.PushChar('c');
  s.Then(
      [&] {
        EXPECT_EQ(cell(3, 8).ch, 196);  // the zero line on the top row
        EXPECT_EQ(char(cell(3, 6).ch), '0');
        EXPECT_EQ(cell(4, 8).ch, 219);  // -1.0: one row of 13 for 23 units
        EXPECT_NE(cell(5, 8).ch, 219);
        for (int row = 4; row <= 16; ++row) EXPECT_EQ(cell(row, 11).ch, 219) << row;
      },
      screen::Key::Esc);
  s.Then([] {}, screen::Key::Esc);
  ShowEvaluationReport(s.tk, run);
}

// The bars stand one column per week, three columns apart from column 8, so week 3 is in column
// 14.
TEST(EvaluationReport, CKeyChartsTheCumulativeNetUnitsWeekByWeek) {
  testing::ReportScreen s;
  RunState run = testing::AllSeasonsRun(Variant::Sides);
  run.WeekResults[1] = {1, 3, 0, 14};  // +3.0
  run.WeekResults[2] = {2, 0, 2, 14};  // -2.2: +0.8 so far
  run.WeekResults[3] = {3, 0, 5, 14};  // -5.5: -4.7 so far
  run.CurrentWeek = 4;
  auto cell = [&s](int row, int col) { return s.At(row, col, testing::kUnitsChartInside); };
  s.backend.PushChar('c');
  s.Then(
      [&] {
        std::string title;
        // The title is read from column 2 of the chart's first row.
        for (int c = 2; c < 25; ++c) title += char(cell(1, c).ch);
        EXPECT_EQ(title, "-4.7 units after week 3");
        // 13 bar rows for 7.7 units: 5 above the zero line (row 8), 8 below. Week 1
        // rises 5 rows in green, week 2 one row, week 3 falls 8 rows in red.
        for (int row = 3; row <= 7; ++row) {
          EXPECT_EQ(cell(row, 8).ch, 219) << row;
          EXPECT_EQ(cell(row, 8).attr, 16 + kColourWon) << row;  // on blue
        }
        EXPECT_EQ(cell(7, 11).ch, 219);
        EXPECT_NE(cell(6, 11).ch, 219);
        for (int row = 9; row <= 16; ++row) {
          EXPECT_EQ(cell(row, 14).ch, 219) << row;
          EXPECT_EQ(cell(row, 14).attr, 16 + kColourLost) << row;
        }
        // The zero line, labelled, runs under every week's column; the scale's ends.
        std::string zero;
        for (int c = 1; c <= 6; ++c) zero += char(cell(8, c).ch);
        EXPECT_EQ(zero, "   0.0");
        // The zero line runs from week 1's column out to column 70.
        for (int c : {8, 11, 14, 70}) EXPECT_EQ(cell(8, c).ch, 196) << c;
        EXPECT_EQ(char(cell(3, 6).ch), '0');   // "   3.0"
        EXPECT_EQ(char(cell(16, 6).ch), '7');  // "  -4.7"
        EXPECT_EQ(std::string({char(cell(17, 8).ch), char(cell(17, 9).ch)}), " 1");
        // CurrentWeek 4 charts weeks 1 to 3 only, so column 17 has no bar.
        EXPECT_NE(cell(3, 17).ch, 219);  // no fourth week
      },
      screen::Key::Esc);
  // Esc leaves the chart for the evaluation, whose first row shows week 1 again.
  s.Then([&] { EXPECT_EQ(s.Cells(6, 2, 2), " 1"); }, screen::Key::Esc);
  ShowEvaluationReport(s.tk, run);
}

}  // namespace
}  // namespace tallyhawk::handicap
