#include "season_table.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "domain/betting.h"
#include "domain/calendar.h"
#include "report_cells.h"
#include "report_screens.h"
#include "ui/report_rows.h"

namespace tallyhawk::handicap {
namespace {

using screen::Toolkit;

// Rows and columns of screen 90 (its headings stand over these columns).
constexpr int kFirstSeasonRow = 5;
constexpr int kSeasonRows = 11;
constexpr int kTotalRow = 17;
constexpr int kSignificanceRow = 18;
constexpr int kHeldOutColumn = 51;
constexpr int kScrollHintRow = 19;
constexpr int kKeysRow = 20;
constexpr int kTableWidth = 70;  // the window's inside

// "wins-losses" from column `col`; a record wider than the `width` columns of its cell
// (a run of many seasons: "1181-1196") starts further left, to end where the cell ends.
void DrawWonLost(Toolkit& tk, int row, int col, int width, double wins, double losses) {
  const std::string text = WholeNumber(wins) + "-" + WholeNumber(losses);
  tk.PrintAt(row, col - std::max(0, static_cast<int>(text.size()) - width), kReportAttr, text);
}

// The held-out block: W-L, units and ROI % from `col` on.
void DrawRecord(Toolkit& tk, int row, int col, double wins, double losses) {
  DrawWonLost(tk, row, col, 7, wins, losses);
  ui::PrintUsing(tk, row, col + 7, "#####.#", domain::Units(wins, losses));
  if (auto roi = domain::ReturnOnRisk(wins, losses))
    ui::PrintUsing(tk, row, col + 14, "####.#", *roi * 100);
}

// The in-sample block: picks, W-L, win %, units and ROI %.
void DrawInSample(Toolkit& tk, int row, double picks, double wins, double losses) {
  ui::PrintUsing(tk, row, 9, "#####", picks);
  DrawWonLost(tk, row, 17, 8, wins, losses);
  ui::PrintUsing(tk, row, 25, "###.#", Percentage(wins, wins + losses).value_or(0));
  ui::PrintUsing(tk, row, 32, "#####.#", domain::Units(wins, losses));
  if (auto roi = domain::ReturnOnRisk(wins, losses))
    ui::PrintUsing(tk, row, 41, "####.#", *roi * 100);
}

// "z  1.57  p 0.058": the record against the break-even rate of 52.4%.
std::string Significance(double wins, double losses) {
  const domain::BettingFigures f = domain::Betting(wins, losses);
  if (!f.z || !f.p) return "no graded pick";
  char text[40];
  std::snprintf(text, sizeof text, "z %5.2f  p %.3f", *f.z, *f.p);
  return text;
}

const SeasonResult* SeasonOf(const std::vector<SeasonResult>& seasons, int season) {
  auto it = std::find_if(seasons.begin(), seasons.end(),
                         [season](const SeasonResult& s) { return s.season == season; });
  return it == seasons.end() ? nullptr : &*it;
}

}  // namespace

void ShowSeasonTable(Toolkit& tk, const RunState& run) {
  tk.ShowScreen(ui::kScreenSeasonTable);
  const HeldOutResults* heldOut = run.heldOut ? &*run.heldOut : nullptr;
  if (heldOut) {
    tk.PrintAt(2, 9, kReportAttr, "In sample");
    tk.PrintAt(2, kHeldOutColumn, kReportAttr, "Held out");
    tk.PrintAt(3, kHeldOutColumn, kReportAttr, "W-L      Units ROI %");
  }
  // The seasons from the first; Up and Down scroll them when there are more than the
  // rows hold.
  const int count = static_cast<int>(run.seasons.size());
  ui::ReportRows rows(
      [&](int item, int row, bool redraw) {
        if (redraw) tk.PrintAt(row, 1, kReportAttr, std::string(kTableWidth, ' '));
        const SeasonResult& s = run.seasons[static_cast<size_t>(item - 1)];
        if (s.season < domain::kFirstFourDigitSeason) {
          ui::PrintUsing(tk, row, 2, "###", s.season);
        } else {
          tk.PrintAt(row, 2, kReportAttr, domain::SeasonShown(s.season));
        }
        DrawInSample(tk, row, s.picks, s.wins, s.losses);
        if (heldOut) {
          if (const SeasonResult* h = SeasonOf(heldOut->seasons, s.season))
            DrawRecord(tk, row, kHeldOutColumn, h->wins, h->losses);
        }
      },
      count, count, {kFirstSeasonRow, kSeasonRows});
  rows.FirstDisplay();
  // The screen's last line says any key goes back; while the arrows scroll, it says
  // which keys do.
  if (count > kSeasonRows) {
    tk.PrintAt(kScrollHintRow, 2, kReportAttr,
               "Up/Down: the other seasons (" + std::to_string(count) + " in all)");
    tk.PrintAt(kKeysRow, 2, kReportAttr, "Any other key: back to the evaluation");
  }
  double picks = 0;
  for (const SeasonResult& s : run.seasons) picks += s.picks;
  DrawInSample(tk, kTotalRow, picks, run.TotalWins, run.TotalLosses);
  tk.PrintAt(kSignificanceRow, 17, kReportAttr, Significance(run.TotalWins, run.TotalLosses));
  if (heldOut) {
    DrawRecord(tk, kTotalRow, kHeldOutColumn, heldOut->TotalWins, heldOut->TotalLosses);
    tk.PrintAt(kSignificanceRow, kHeldOutColumn, kReportAttr,
               Significance(heldOut->TotalWins, heldOut->TotalLosses));
  }
  // Any key returns, but the arrows while they have seasons to scroll to.
  for (bool scrolls = count > kSeasonRows;;) {
    const screen::Event e = tk.WaitEvent();
    if (scrolls && e == screen::Event::Down) {
      rows.Down();
    } else if (scrolls && e == screen::Event::Up) {
      rows.Up();
    } else {
      break;
    }
  }
  tk.CloseWindow();
}

}  // namespace tallyhawk::handicap
