#include "evaluation_report.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "report_cells.h"
#include "report_screens.h"
#include "screen/format.h"
#include "season_table.h"
#include "ui/report_rows.h"
#include "units_chart.h"

namespace tallyhawk::handicap {
namespace {

using screen::Toolkit;

constexpr int kTotalsRow = 19;

// Weeks past the stored results (a week counter the game loop left beyond them)
// read as an empty row.
WeekResult WeekAt(const RunState& run, int k) {
  if (k < 0 || k >= static_cast<int>(run.WeekResults.size())) return {};
  return run.WeekResults[k];
}

void DrawWeek(Toolkit& tk, const RunState& run, int k, int row, bool redraw) {
  const WeekResult w = WeekAt(run, k);
  ui::PrintUsing(tk, row, 2, "##", w.WEEKNUMBER);
  ui::PrintUsing(tk, row, 12, "####", w.GAMES);
  ui::PrintUsing(tk, row, 22, "###.#", Percentage(w.WINS + w.LOSSES, w.GAMES).value_or(0));
  ui::PrintUsing(tk, row, 32, "###", w.WINS);
  // Wins and losses joined by a dash printed over the loss count's leading blank.
  if (redraw) tk.PrintAt(row, 35, kReportAttr, "   ");
  tk.SetCursor(row, 35);
  tk.PrintText(screen::SignedForm(w.LOSSES));
  tk.PrintAt(row, 35, kReportAttr, "-");
  ui::PrintUsing(tk, row, 44, "###.#", Percentage(w.WINS, w.WINS + w.LOSSES).value_or(0));
  ui::PrintUsing(tk, row, 55, "####.#", NetUnits(w.WINS, w.LOSSES));
}

void DrawTotals(Toolkit& tk, const RunState& run) {
  const double wins = run.TotalWins, losses = run.TotalLosses;
  // A totals cell whose computation fails stays empty.
  if (auto picked = Percentage(wins + losses, run.TotalGames)) {
    ui::PrintUsing(tk, kTotalsRow, 15, "###.#", *picked);
  }
  // The wins end before the dash at column 31; a count of four digits (a run of nine
  // seasons or more) reaches left into the blank columns before it.
  std::string won = WholeNumber(wins);
  if (won.size() < 3) won.insert(0, 3 - won.size(), ' ');
  tk.PrintAt(kTotalsRow, 31 - static_cast<int>(won.size()), kReportAttr,
             won + "-" + WholeNumber(losses));
  if (auto won = Percentage(wins, wins + losses)) {
    ui::PrintUsing(tk, kTotalsRow, 46, "###.#", *won);
  }
  ui::PrintUsing(tk, kTotalsRow, 62, "####.#", NetUnits(wins, losses));
}

}  // namespace

void ShowEvaluationReport(Toolkit& tk, RunState& run) {
  const ReportPolicy policy = ReportPolicyFor(run.variant);
  tk.ShowScreen(ui::kScreenEvaluationReport);

  tk.SetCursor(1, 9);
  tk.SetColour(15, kReportBackground);
  if (run.handoff[store::HandoffItem::FirstSeason] == run.handoff[store::HandoffItem::LastSeason]) {
    const SeasonHeading season = SeasonHeadingOf(run.handoff[store::HandoffItem::FirstSeason]);
    tk.PrintFormat(season.pattern, season.value);
  } else {
    tk.PrintText(" All Records");
  }
  if (run.AutoSelect == "Y") run.handoff[store::HandoffItem::SelectionMode] = "Optimized";
  tk.PrintAt(2, 8, kReportAttr, run.handoff[store::HandoffItem::SelectionMode]);

  // The week rows: the first display from week 1, then a window of 12 weeks that the
  // arrow keys move between week 12 and week CurrentWeek - 1 at the bottom.
  ui::ReportRows rows(
      [&tk, &run](int k, int row, bool redraw) { DrawWeek(tk, run, k, row, redraw); },
      run.CurrentWeek, run.CurrentWeek - 1);
  rows.FirstDisplay();
  DrawTotals(tk, run);

  ui::RunReportWindow(
      tk, rows,
      {.enterCloses = policy.enterLeavesEvaluation,
       .helpScreen =
           policy.evaluationHasHelp ? std::optional(ui::kScreenEvaluationHelp) : std::nullopt,
       .onCharacter = [&tk, &run](int ch) {
         if (ch == 's' || ch == 'S') ShowSeasonTable(tk, run);
         if (ch == 'c' || ch == 'C') ShowUnitsChart(tk, run);
       }});
}

}  // namespace tallyhawk::handicap
