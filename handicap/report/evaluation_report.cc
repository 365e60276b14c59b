#include "handicap/report/evaluation_report.h"

#include <algorithm>
#include <string_view>

#include "handicap/report/report_cells.h"
#include "handicap/report/report_screens.h"
#include "screen/format.h"

namespace tallyhawk::handicap {
namespace {

using screen::Event;
using screen::Toolkit;

constexpr int kFirstRow = 6;  // week rows are window rows 6 to 17
constexpr int kRowsShown = 12;
constexpr int kTotalsRow = 19;

void PrintUsing(Toolkit& tk, int row, int col, std::string_view pattern, double v) {
  tk.SetCursor(row, col);
  tk.PrintFormat(pattern, v);
}

// Weeks past the stored results (a week counter the game loop left beyond them)
// read as an empty row.
WeekResult WeekAt(const RunState& run, int k) {
  if (k < 0 || k >= static_cast<int>(run.WeekResults.size())) return {};
  return run.WeekResults[k];
}

void DrawWeek(Toolkit& tk, const RunState& run, int k, int row, bool redraw) {
  const WeekResult w = WeekAt(run, k);
  PrintUsing(tk, row, 2, "##", w.WEEKNUMBER);
  PrintUsing(tk, row, 12, "####", w.GAMES);
  PrintUsing(tk, row, 22, "###.#", Percentage(w.WINS + w.LOSSES, w.GAMES).value_or(0));
  PrintUsing(tk, row, 32, "###", w.WINS);
  // Wins and losses joined by a dash printed over the loss count's leading blank.
  if (redraw) tk.PrintAt(row, 35, kReportAttr, "   ");
  tk.SetCursor(row, 35);
  tk.PrintText(screen::SignedForm(w.LOSSES));
  tk.PrintAt(row, 35, kReportAttr, "-");
  PrintUsing(tk, row, 44, "###.#", Percentage(w.WINS, w.WINS + w.LOSSES).value_or(0));
  PrintUsing(tk, row, 55, "####.#", NetUnits(w.WINS, w.LOSSES));
}

void DrawTotals(Toolkit& tk, const RunState& run) {
  const double wins = run.TotalWins, losses = run.TotalLosses;
  // A totals cell whose computation fails stays empty.
  if (auto picked = Percentage(wins + losses, run.TotalGames)) {
    PrintUsing(tk, kTotalsRow, 15, "###.#", *picked);
  }
  PrintUsing(tk, kTotalsRow, 28, "###", wins);
  tk.PrintAt(kTotalsRow, 31, kReportAttr, "-");
  tk.PrintAt(kTotalsRow, 32, kReportAttr, WholeNumber(losses));
  if (auto won = Percentage(wins, wins + losses)) {
    PrintUsing(tk, kTotalsRow, 46, "###.#", *won);
  }
  PrintUsing(tk, kTotalsRow, 62, "####.#", NetUnits(wins, losses));
}

// The week rows: the first display from week 1, then a window of 12 weeks that the
// arrow keys move between week 12 and week CurrentWeek - 1 at the bottom.
class WeekRows {
 public:
  WeekRows(Toolkit& tk, const RunState& run) : tk_(tk), run_(run) {}

  void FirstDisplay() {
    int drawn = 0;
    for (int k = 1; k <= run_.CurrentWeek && drawn < kRowsShown; ++k) {
      DrawWeek(tk_, run_, k, kFirstRow + drawn, false);
      ++drawn;
    }
    bottom_ = drawn == kRowsShown ? kRowsShown : run_.CurrentWeek + 1;
  }
  void Down() {
    if (bottom_ < run_.CurrentWeek - 1) Redraw(++bottom_);
  }
  void Up() {
    if (bottom_ > kRowsShown) Redraw(--bottom_);
  }

 private:
  void Redraw(int bottom) {
    for (int i = 0; i < kRowsShown; ++i) {
      DrawWeek(tk_, run_, bottom - (kRowsShown - 1) + i, kFirstRow + i, true);
    }
  }
  Toolkit& tk_;
  const RunState& run_;
  int bottom_ = 0;
};

}  // namespace

void ShowEvaluationReport(Toolkit& tk, RunState& run) {
  const ReportPolicy policy = ReportPolicyFor(run.variant);
  tk.ShowScreen(kEvaluationReportScreen);

  tk.SetCursor(1, 9);
  tk.SetColour(15, kReportBackground);
  if (run.handoff[1] == run.handoff[2]) {
    tk.PrintFormat("###", NumericValue(run.handoff[1]));
  } else {
    tk.PrintText(" All Records");
  }
  if (run.AutoSelect == "Y") run.handoff[7] = "Optimized";
  tk.PrintAt(2, 8, kReportAttr, run.handoff[7]);

  WeekRows rows(tk, run);
  rows.FirstDisplay();
  DrawTotals(tk, run);

  for (;;) {
    switch (tk.WaitEvent()) {
      case Event::Enter:
        if (!policy.enterLeavesEvaluation) break;
        tk.CloseWindow();
        return;
      case Event::Esc:
        tk.CloseWindow();
        return;
      case Event::Help:
        if (policy.evaluationHasHelp) {
          tk.ShowScreen(kEvaluationHelpScreen);
          tk.HelpViewer();
        } else {
          tk.Beep();
        }
        break;
      case Event::Down:
        rows.Down();
        break;
      case Event::Up:
        rows.Up();
        break;
      default:
        break;
    }
  }
}

}  // namespace tallyhawk::handicap
