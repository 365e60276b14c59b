/*
 * Draws screen 92, which explains one ranked pick of the run's last week, and lets the user step
 * through that week's picks. ShowPickDetail checks that the week has picks, then keeps an index
 * into them. DrawPick repaints everything for the pick at that index: the header rows, the member
 * rows, the tally and the outcome. Every row is blanked before it is printed, so text left by a
 * longer earlier pick never shows through.
 */
#include "pick_detail.h"

#include <cstdio>
#include <string>

#include "domain/franchises.h"
#include "handicap/pick_outcome.h"
#include "report_cells.h"
#include "report_screens.h"
#include "ui/report_rows.h"

namespace tallyhawk::handicap {
namespace {

using screen::Toolkit;

// Rows and columns of screen 92 (its labels stand beside these cells).
constexpr int kWidth = 70;
// Member rows start at row 7, one per slot up to kMaxMembers; slots beyond the group's members
// stay blank.
constexpr int kFirstMemberRow = 7;
constexpr int kTallyRow = 18;
constexpr int kPickedRow = 19;

// A team under the name the run shows it by.
std::string TeamShown(const RunState& run, std::string_view team) {
  return domain::ShownTeamName(store::TrimRight(team), run.CurrentSeason, run.teamNaming);
}

// Formats one value with a printf pattern such as "%.1f" or "%+.1f"; snprintf cuts anything longer
// than the 32-character buffer.
std::string Number(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void Clear(Toolkit& tk, int row) { tk.PrintAt(row, 1, kReportAttr, std::string(kWidth, ' ')); }

void DrawPick(Toolkit& tk, const RunState& run, const std::vector<RankedPick>& picks,
              size_t index) {
  const RankedPick& pick = picks[index];
  const GameSlot& s = pick.slot;
  const PickExplanation& why = pick.why;
  for (int row : {1, 2, 3}) Clear(tk, row);
  tk.PrintAt(1, 2, kReportAttr,
             "Pick " + std::to_string(index + 1) + " of " + std::to_string(picks.size()) + ":  " +
                 TeamShown(run, s.VISITOR.view()) + " at " + TeamShown(run, s.HOME.view()));
  tk.PrintAt(2, 9, kReportAttr, Number("%.1f", s.LINE));
  // A game without a projection shows "NO BET" in place of a number.
  tk.PrintAt(2, 29, kReportAttr,
             s.PROJECTION == kNoProjection ? "NO BET" : Number("%.1f", s.PROJECTION));
  tk.PrintAt(2, 43, kReportAttr, Number("%.2f", pick.Z));
  tk.PrintAt(3, 9, kReportAttr, why.group);

  // Every slot is cleared even when the group has fewer members, so members of a previously shown
  // pick disappear.
  for (int m = 0; m < kMaxMembers; ++m) {
    const int row = kFirstMemberRow + m;
    Clear(tk, row);
    if (m >= static_cast<int>(why.members.size())) continue;
    const MemberVote& member = why.members[m];
    tk.PrintAt(row, 2, kReportAttr, member.method);
    ui::PrintUsing(tk, row, 24, "####.#", member.projection);
    tk.PrintAt(row, 34, kReportAttr, std::string(member.vote));
  }

  Clear(tk, kTallyRow);
  tk.PrintAt(kTallyRow, 9, kReportAttr,
             std::to_string(why.BelowCount) + " below the line, " + std::to_string(why.AboveCount) +
                 " above; dissent " + std::to_string(why.DissentCount) + " (the group allows " +
                 std::to_string(why.DEVIATIONS) + ")");
  const PickOutcome outcome = OutcomeOf(s, run.variant);
  // Only the sides handicapper names a team: the home team when the outcome's side is "home",
  // otherwise the visitor. Totals picks show the side alone.
  const std::string team =
      run.variant == Variant::Sides
          ? " (" + TeamShown(run, outcome.side == "home" ? s.HOME.view() : s.VISITOR.view()) + ")"
          : "";
  Clear(tk, kPickedRow);
  tk.PrintAt(kPickedRow, 9, kReportAttr,
             std::string(outcome.side) + team + ", " + std::string(outcome.result) + ", " +
                 Number("%+.1f", outcome.units) + " units");
}

}  // namespace

void ShowPickDetail(Toolkit& tk, const RunState& run) {
  // Without a ranked pick in the last week the screen is never opened; the user hears only a beep.
  if (run.weeks.empty() || run.weeks.back().picks.empty()) {
    tk.Beep();
    return;
  }
  const std::vector<RankedPick>& picks = run.weeks.back().picks;
  tk.ShowScreen(ui::kScreenPickDetail);
  size_t index = 0;
  DrawPick(tk, run, picks, index);
  for (;;) {
    switch (tk.WaitEvent()) {
      case screen::Event::Esc:
      case screen::Event::Enter:
        tk.CloseWindow();
        return;
      case screen::Event::Down:
        // The index stays within the picks: with 3 picks, Down at index 2 and Up at index 0 change
        // nothing and redraw nothing.
        if (index + 1 < picks.size()) DrawPick(tk, run, picks, ++index);
        break;
      case screen::Event::Up:
        if (index > 0) DrawPick(tk, run, picks, --index);
        break;
      default:
        break;
    }
  }
}

}  // namespace tallyhawk::handicap
