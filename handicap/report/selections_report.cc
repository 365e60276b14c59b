#include "selections_report.h"

#include <string>
#include <string_view>

#include "domain/franchises.h"
#include "pick_detail.h"
#include "report_cells.h"
#include "report_screens.h"
#include "ui/messages.h"
#include "ui/report_rows.h"

namespace tallyhawk::handicap {
namespace {

using screen::Toolkit;

constexpr int kSummaryRow = 19;
constexpr int kLastRowColumn = 66;  // the rightmost column a pick row uses (HSCORE)
// Where a screen without colours marks the pick: just before each team's name (the
// visitor from column 2, the home team from 19), or just after the totals' arrow.
constexpr int kVisitorMarkerColumn = 1;
constexpr int kHomeMarkerColumn = 18;
constexpr int kTotalsMarkerColumn = 34;
// The explanation of an empty automatic week, inside the pick rows.
constexpr int kExplanationRow = 7;
constexpr int kExplanationWidth = 72;

// A slot whose two colours are both white carries no coloured pick.
bool WithoutPick(const GameSlot& s) {
  return s.HOMECOLOR == kColourNoPick && s.VISITORCOLOR == kColourNoPick;
}

// Slot k of the run, or an empty slot past the slots the run keeps.
const GameSlot& SlotAt(const RunState& run, int k) {
  static const GameSlot kEmpty{};
  if (k < 1 || k > kMaxSlots) return kEmpty;
  return run.GameSlots[k];
}

// One pick row. The first display prints the projection from column 44 ("###.#"),
// a redraw by scrolling from column 43 ("####.#").
void DrawSlot(Toolkit& tk, const RunState& run, const ReportPolicy& policy, int k, int row,
              bool redraw) {
  const GameSlot& s = SlotAt(run, k);
  if (redraw) {
    // Clear what the row showed before: a first-display "NO BET" reaches column 49,
    // one column past a scrolled projection.
    tk.PrintAt(row, 2, kReportAttr, std::string(kLastRowColumn - 1, ' '));
  }
  const std::string visitor =
      domain::ShownTeamName(s.VISITOR.view(), run.CurrentSeason, run.teamNaming);
  const std::string home = domain::ShownTeamName(s.HOME.view(), run.CurrentSeason, run.teamNaming);
  if (policy.pickOnDirection) {
    tk.PrintAt(row, 2, kReportAttr, visitor);
    tk.PrintAt(row, 19, kReportAttr, home);
    tk.PrintAt(row, 33, PickAttr(s.HOMECOLOR), std::string(1, s.DIRECTION));
  } else {
    tk.PrintAt(row, 2, PickAttr(s.VISITORCOLOR), visitor);
    tk.PrintAt(row, 19, PickAttr(s.HOMECOLOR), home);
  }
  // Without colours the pick and its result would not show: a marker says them, before
  // the team picked (sides) or after the over/under arrow (totals).
  if (!tk.ShowsColour()) {
    auto mark = [&](int col, int colour) {
      if (const char m = PickMarker(colour))
        tk.PrintAt(row, col, PickAttr(colour), std::string(1, m));
    };
    if (policy.pickOnDirection) {
      mark(kTotalsMarkerColumn, s.HOMECOLOR);
    } else {
      mark(kVisitorMarkerColumn, s.VISITORCOLOR);
      mark(kHomeMarkerColumn, s.HOMECOLOR);
    }
  }
  ui::PrintUsing(tk, row, 35, "###.#", s.LINE);
  const int projectionColumn = redraw ? 43 : 44;
  if (s.PROJECTION == kNoProjection) {
    tk.PrintAt(row, projectionColumn, kReportAttr, "NO BET");
  } else {
    ui::PrintUsing(tk, row, projectionColumn, redraw ? "####.#" : "###.#", s.PROJECTION);
  }
  ui::PrintUsing(tk, row, 56, "###", s.VSCORE);
  ui::PrintUsing(tk, row, 64, "###", s.HSCORE);
}

// Best selections of a week whose standings hold no group at both minimums list
// nothing: the report says why and what to change.
void ExplainNoGroup(Toolkit& tk, const RunState& run, const WeekWithoutGroup& w) {
  const store::Preferences& p = run.preferences;
  std::string text = "No group reached " + std::to_string(p.minWinPercentage) + "% over at least " +
                     std::to_string(p.minGames) + " games in week " + std::to_string(w.week) +
                     ", so Best Selections made no pick.\n";
  if (w.groupsStanding == 0) {
    text += "The week standings of week " + std::to_string(w.week) +
            " hold no group yet: evaluate a group first (Selections, Evaluate a group, all "
            "seasons), or choose Manual Selections and a group.";
  } else {
    text += std::to_string(w.groupsStanding) +
            (w.groupsStanding == 1 ? " group stands" : " groups stand") +
            " in that week, none at both minimums: lower them in Options, Preferences, or "
            "evaluate more groups (Selections, Evaluate a group, all seasons).";
  }
  int row = kExplanationRow;
  for (const std::string& line : ui::WrapLines(text, kExplanationWidth))
    tk.PrintAt(row++, 3, kReportAttr, line);
}

const WeekWithoutGroup* WeekLeftWithoutGroup(const RunState& run) {
  if (run.AutoSelect != "Y") return nullptr;
  const int week = int(NumericValue(run.handoff[store::HandoffItem::FirstWeek]));
  for (const WeekWithoutGroup& w : run.weeksWithoutGroup)
    if (w.week == week) return &w;
  return nullptr;
}

void DrawSummary(Toolkit& tk, const RunState& run) {
  ui::PrintUsing(tk, kSummaryRow, 12, "###", run.WeekStraightWins);
  tk.PrintAt(kSummaryRow, 15, kReportAttr, "-");
  tk.PrintAt(kSummaryRow, 16, kReportAttr, WholeNumber(run.WeekStraightLosses));
  ui::PrintUsing(tk, kSummaryRow, 28, "###", run.WeekWins);
  tk.PrintAt(kSummaryRow, 31, kReportAttr, "-");
  tk.PrintAt(kSummaryRow, 32, kReportAttr, WholeNumber(run.WeekLosses));
  // No graded pick: the percentage cannot be computed and shows 0.
  ui::PrintUsing(tk, kSummaryRow, 45, "###.#",
                 Percentage(run.WeekWins, run.WeekWins + run.WeekLosses).value_or(0));
  ui::PrintUsing(tk, kSummaryRow, 62, "###.#", NetUnits(run.WeekWins, run.WeekLosses));
}

}  // namespace

void ShowSelectionsReport(Toolkit& tk, RunState& run) {
  const ReportPolicy policy = ReportPolicyFor(run.variant);
  tk.ShowScreen(ui::kScreenSelectionsReport);

  tk.SetCursor(1, 7);
  tk.SetColour(15, kReportBackground);
  const SeasonHeading season = SeasonHeadingOf(run.handoff[store::HandoffItem::FirstSeason]);
  tk.PrintFormat(season.pattern, season.value);
  tk.SetCursor(2, 7);
  tk.PrintFormat("###", NumericValue(run.handoff[store::HandoffItem::FirstWeek]));

  // The pick rows: the first display leaves out slots without a pick; scrolling shows
  // every slot of a window of 12 whose bottom moves between slot 12 and PickCount.
  ui::ReportRows rows(
      [&](int k, int row, bool redraw) { DrawSlot(tk, run, policy, k, row, redraw); },
      run.PickCount, run.PickCount);
  const int shown = rows.FirstDisplay([&run](int k) { return !WithoutPick(SlotAt(run, k)); });
  if (shown == 0)
    if (const WeekWithoutGroup* w = WeekLeftWithoutGroup(run)) ExplainNoGroup(tk, run, *w);

  // The title names the group; item 9 keeps the last method evaluated when item 7 is
  // empty.
  if (!run.handoff[store::HandoffItem::SelectionMode].empty())
    run.handoff[store::HandoffItem::MethodName] = run.handoff[store::HandoffItem::SelectionMode];
  if (run.AutoSelect == "Y") run.handoff[store::HandoffItem::MethodName] = "Optimized";
  tk.PrintAt(2, 21, kReportAttr, run.handoff[store::HandoffItem::MethodName]);
  DrawSummary(tk, run);

  ui::RunReportWindow(tk, rows,
                      {.enterCloses = true,
                       .helpScreen = ui::kScreenSelectionsHelp,
                       .onCharacter = [&tk, &run](int ch) {
                         if (ch == 'e' || ch == 'E') ShowPickDetail(tk, run);
                       }});
}

}  // namespace tallyhawk::handicap
