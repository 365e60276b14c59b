// Search groups: the handicap type, the methods (the method picker marking several),
// the members of a group and the seasons; then every group of that many members is
// evaluated as `tallyhawk search` evaluates it, with the progress shown (Esc or Ctrl+C
// stops it and the list covers the groups evaluated so far), and the best groups are
// listed with what the search itself explains of them. Enter on a group saves it,
// combining its votes as the search did, so that evaluating it gives the same record.
#include <algorithm>
#include <atomic>
#include <iomanip>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "domain/betting.h"
#include "domain/calendar.h"
#include "domain/methods.h"
#include "domain/settings.h"
#include "handicap/search_summary.h"
#include "method_picker.h"
#include "name_list.h"
#include "operations.h"
#include "selection_flow.h"
#include "ui/form_dialog.h"
#include "ui/messages.h"
#include "ui/progress.h"
#include "ui/screens.h"
#include "ui/shared_list.h"

namespace tallyhawk::hcmain {

namespace {

constexpr int kYearBase = 1900;
constexpr int kGroupFile = 1;
constexpr int kMostMembers = store::GroupRecord::kSlots - 1;  // slots 1 to 10
constexpr int kGroupNameWidth = sizeof(store::GroupRecord::DESCRIPTION);

// The search dialog: what its fields hold.
struct SearchAsked {
  int16_t members = 3;
  int16_t firstYear = 0, lastYear = 0;
};

// Row and attribute of the line under the search dialog's fields that says how many
// groups the values make.
constexpr int kCountRow = 10, kCountCol = 3, kCountAttr = 30, kCountWidth = 56;
// The progress screen's rows beyond season and week: the groups, the p-values' test.
constexpr int kGroupsRow = 7, kTestRow = 9;
// Where the message screen leaves room for its text.
constexpr ui::MessageSlot kMessageSlot{
    .row = 2, .col = 3, .width = 54, .lines = 4, .attr = 31, .markCut = true};

// A message's first letter in capitals (the search's own messages start in lower case,
// as the command line prints them after its name).
std::string Sentence(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

std::string Thousands(double value) {
  std::string digits = std::to_string(static_cast<long long>(value + 0.5));
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

std::optional<domain::SeasonSpan> SpanOf(const SearchAsked& a) {
  const domain::SeasonSpan span{a.firstYear - kYearBase, a.lastYear - kYearBase};
  if (!domain::SpanProblem(span).empty()) return std::nullopt;
  return span;
}

// What the dialog's values make: the number of groups, or what is wrong with them.
struct CountLine {
  bool searchable = false;
  std::string text;
};
CountLine CountOf(const SearchAsked& a, int methods) {
  if (a.members < 1 || a.members > std::min(methods, kMostMembers))
    return {false, "A group holds 1 to " + std::to_string(std::min(methods, kMostMembers)) +
                       " of the " + std::to_string(methods) + " methods marked."};
  const auto span = SpanOf(a);
  if (!span) return {false, "Seasons: the first year, then the last (1920 to 2100)."};
  const double groups = handicap::GroupCount(methods, a.members);
  if (!handicap::SearchTooLarge(groups, span->last - span->first + 1).empty())
    return {false, Thousands(groups) + " groups: too many. Fewer members or seasons."};
  return {true, Thousands(groups) + (groups == 1 ? " group" : " groups") + " to evaluate."};
}

// The members of a group and the seasons; false when cancelled.
bool AskSearch(Session& session, int methods, SearchAsked& asked) {
  screen::Toolkit& tk = session.toolkit;
  tk.ShowScreen(ui::kScreenSearchDialog);
  tk.PrintAt(1, 3, kCountAttr, std::to_string(methods) + " methods marked.");
  int state = screen::kFormWorking;
  tk.LoadForm(ui::kFormSearch,
              {{"members", &asked.members},
               {"first season", &asked.firstYear},
               {"last season", &asked.lastYear}},
              &state);
  tk.FormDraw();
  auto showCount = [&] {
    tk.PrintAt(kCountRow, kCountCol, kCountAttr, std::string(kCountWidth, ' '));
    tk.PrintAt(kCountRow, kCountCol, kCountAttr, CountOf(asked, methods).text);
  };
  const bool accepted = ui::RunFormLoop(
      tk, state, ui::HelpScreen(tk, ui::kScreenSearchDialogHelp),
      [&] { return CountOf(asked, methods).searchable; }, ui::RefusedAccept::BackToWorking,
      showCount);
  tk.CloseWindow();
  return accepted;
}

// The search with its progress window: season and week while the methods project the
// games, then the groups evaluated. Esc, polled between steps, and Ctrl+C stop it.
handicap::SearchOutcome Search(Session& session, handicap::SearchRequest request, int members) {
  screen::Toolkit& tk = session.toolkit;
  std::atomic<bool> stop{false};
  handicap::StopOnInterrupt interrupt(stop);
  ui::ProgressWindow progress(tk, ui::kScreenSearchProgress);
  auto escStops = [&] {
    while (const auto in = tk.backend().Read(0))
      if (in->key == screen::Key::Esc) stop.store(true);
  };
  handicap::SearchStages stages;
  stages.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  stages.stop = &stop;
  stages.projecting = [&](int season, int week) {
    progress.Show(domain::SeasonNumberShown(season), week);
    escStops();
  };
  size_t shownPercent = 101;
  stages.evaluating = [&](size_t done, size_t total) {
    escStops();
    const size_t percent = done * 100 / std::max<size_t>(total, 1);
    if (std::exchange(shownPercent, percent) == percent) return;
    progress.ShowText(kGroupsRow, Thousands(static_cast<double>(done)) + " of " +
                                      Thousands(static_cast<double>(total)));
  };
  stages.testing = [&](size_t) { progress.ShowText(kTestRow, "testing the best"); };
  return handicap::RunSearch(std::move(request), members, stages);
}

std::string Fixed(double value, int decimals) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(decimals) << value;
  return s.str();
}

std::string Record(double wins, double losses) { return Fixed(wins, 0) + "-" + Fixed(losses, 0); }

std::string Members(const handicap::ProjectionTable& table, const std::vector<int>& members) {
  std::string out;
  for (int m : members) out += (out.empty() ? "" : " + ") + table.methodLabels[m];
  return out;
}

// One line of the list: rank, W-L, units, ROI, adjusted p and the members (cut by the
// list's width; the chosen group's members are shown in full beneath it).
std::string ListLine(const handicap::SearchOutcome& s, size_t rank) {
  const handicap::GroupResult& g = s.results[s.order[rank]];
  const domain::BettingFigures f = domain::Betting(g.TotalWins, g.TotalLosses);
  std::ostringstream line;
  line << std::right << std::setw(3) << rank + 1 << "  " << std::left << std::setw(9)
       << Record(g.TotalWins, g.TotalLosses) << std::right << std::setw(7) << Fixed(f.units, 1)
       << std::setw(8) << (f.roi ? Fixed(100 * *f.roi, 1) + "%" : std::string("-")) << std::setw(8)
       << Fixed(s.adjustedP[rank], 3) << "  " << Members(s.table, g.members);
  return line.str();
}

// The search's own figures above the list.
void ShowSummary(screen::Toolkit& tk, const handicap::SearchOutcome& s, const SearchAsked& asked,
                 std::string_view type) {
  const int methods = static_cast<int>(s.methods.size());
  constexpr int kAttr = 31, kNoteAttr = 30;
  tk.PrintAt(1, 2, kAttr,
             Thousands(static_cast<double>(s.order.size())) +
                 (s.order.size() == 1 ? " group of " : " groups of ") +
                 std::to_string(asked.members) + " from " + std::to_string(methods) + " methods, " +
                 std::to_string(asked.firstYear) + "-" + std::to_string(asked.lastYear) + " (" +
                 (type == domain::kTotals ? "totals" : "sides") + ", " +
                 (s.rule.AVGVSCONSNS == 2 ? "consensus" : "average") + ", tolerates " +
                 std::to_string(s.rule.DEVIATIONS) + ")");
  if (s.stopped)
    tk.PrintAt(2, 2, kNoteAttr,
               "Stopped after " + Thousands(static_cast<double>(s.order.size())) + " of " +
                   Thousands(static_cast<double>(s.groups)) + " groups: the figures cover those.");
  if (s.order.empty()) {
    tk.PrintAt(3, 2, kNoteAttr, "No group was evaluated: nothing to hold out or to test.");
    return;
  }
  const std::string heldOut =
      s.heldOut.empty()
          ? std::string("Held out: a search over one season has no other season to search.")
          : "Held out (search the other seasons, bet the winner): " +
                Record(s.heldWins, s.heldLosses) + ", " +
                Fixed(domain::Units(s.heldWins, s.heldLosses), 1) + " units.";
  tk.PrintAt(3, 2, kNoteAttr, heldOut);
  tk.PrintAt(4, 2, kNoteAttr,
             "Best group against not betting: Reality Check p " + Fixed(s.pValues.realityCheck, 3) +
                 ", SPA p " + Fixed(s.pValues.spa, 3) + ".");
}

// The chosen group's members in full, beneath the list.
void ShowChosenMembers(screen::Toolkit& tk, const handicap::SearchOutcome& s, int choice) {
  constexpr int kFirstRow = 18, kRows = 2, kWidth = 74, kAttr = 31;
  for (int r = 0; r < kRows; ++r) tk.PrintAt(kFirstRow + r, 2, kAttr, std::string(kWidth, ' '));
  if (choice < 1 ||
      static_cast<size_t>(choice) > std::min<size_t>(s.order.size(), ui::kSharedListEntries))
    return;
  const std::vector<std::string> lines = ui::WrapLines(
      Members(s.table, s.results[s.order[static_cast<size_t>(choice) - 1]].members), kWidth);
  for (int r = 0; r < kRows && static_cast<size_t>(r) < lines.size(); ++r)
    tk.PrintAt(kFirstRow + r, 2, kAttr, lines[static_cast<size_t>(r)]);
}

// Asks the name and saves the group as a new one (a name in use is refused and asked
// again). True when saved.
bool SaveAsGroup(Session& session, const handicap::SearchOutcome& s, size_t rank,
                 std::string_view handicapType) {
  screen::Toolkit& tk = session.toolkit;
  const std::string_view db = domain::MethodFile(handicapType);
  const handicap::GroupResult& g = s.results[s.order[rank]];
  std::vector<domain::GroupMember> members;
  for (int m : g.members) {
    const handicap::SearchMethod& method = s.methods[static_cast<size_t>(m)];
    members.push_back({method.kind, method.name});
  }
  std::string name;
  for (;;) {
    tk.ShowScreen(ui::kScreenSearchSaveGroup);
    int state = screen::kFormWorking;
    tk.LoadForm(ui::kFormSearchSaveGroup, {{"name", &name}}, &state);
    tk.FormDraw();
    const bool named = ui::RunFormLoop(tk, state, ui::HelpScreen(tk, ui::kScreenSearchResultsHelp));
    tk.CloseWindow();
    if (!named) return false;
    store::GroupRecord record =
        domain::GroupOfMembers(name, static_cast<int16_t>(s.rule.AVGVSCONSNS),
                               static_cast<int16_t>(s.rule.DEVIATIONS), members);
    session.store.CloseTable(kGroupFile);
    const domain::SaveResult saved = domain::SaveGroup(session.store, kGroupFile, db, record, "");
    if (domain::Saved(saved)) {
      ui::ShowTimedMessage(tk, ui::kScreenSearchMessage, ui::kMessagePauseMs, kMessageSlot,
                           "Saved the group \"" + std::string(store::TrimRight(name)) + "\" (" +
                               std::to_string(members.size()) +
                               " members). Selections, Evaluate a group runs it.");
      return true;
    }
    ShowMethodMessage(tk, ui::kScreenNotSaved, domain::RefusalText(saved, "group", name));
  }
}

// The best groups (as many as the list holds); Enter or Save on one saves it.
void ShowResults(Session& session, const handicap::SearchOutcome& s, const SearchAsked& asked,
                 std::string_view handicapType) {
  screen::Toolkit& tk = session.toolkit;
  std::vector<std::string> lines;
  for (size_t r = 0; r < std::min<size_t>(s.order.size(), ui::kSharedListEntries); ++r)
    lines.push_back(ListLine(s, r));
  if (lines.empty()) lines.push_back("  No group was evaluated.");
  tk.ShowScreen(ui::kScreenSearchResults);
  ShowSummary(tk, s, asked, handicapType);
  ui::FillSharedList(tk, lines);
  int choice = 1;
  int state = screen::kFormWorking;
  tk.LoadForm(ui::kFormSearchResults, {{"group", &choice}}, &state);
  tk.FormDraw();
  while (ui::RunFormLoop(tk, state, ui::HelpScreen(tk, ui::kScreenSearchResultsHelp), {},
                         ui::RefusedAccept::StaysAccepted,
                         [&] { ShowChosenMembers(tk, s, choice); })) {
    state = screen::kFormWorking;
    if (s.order.empty()) {
      tk.Beep();
      continue;
    }
    SaveAsGroup(session, s, static_cast<size_t>(std::max(choice, 1)) - 1, handicapType);
    tk.FormDraw();
  }
  tk.CloseWindow();
}

}  // namespace

void SearchGroups(Session& session) {
  if (!AskHandicapType(session, kTypeListColumnSelections)) return;
  const std::string handicapType = session.values.handicapType;
  const std::vector<PickedMethod> picked = PickMethods(session, handicapType);
  if (picked.empty()) return;
  const int methods = static_cast<int>(picked.size());

  SearchAsked asked;
  asked.members = static_cast<int16_t>(std::min({3, methods, kMostMembers}));
  asked.firstYear = static_cast<int16_t>(session.settings.calendar.runs.first + kYearBase);
  asked.lastYear = static_cast<int16_t>(session.settings.calendar.runs.last + kYearBase);
  if (!AskSearch(session, methods, asked)) return;

  handicap::SearchRequest request;
  request.variant =
      handicapType == domain::kTotals ? handicap::Variant::Totals : handicap::Variant::Sides;
  request.dataDir = session.dataDir;
  for (const PickedMethod& m : picked) request.methods.push_back({m.type, m.name});
  const domain::SeasonSpan span = *SpanOf(asked);
  request.firstSeason = span.first;
  request.lastSeason = span.last;

  // The search reads the databases itself: the session's tables are closed first.
  session.store.CloseAll();
  handicap::SearchOutcome outcome;
  try {
    outcome = Search(session, std::move(request), asked.members);
  } catch (const std::runtime_error& e) {
    ui::ShowTimedMessage(session.toolkit, ui::kScreenSearchMessage, ui::kUntilAKey, kMessageSlot,
                         Sentence(e.what()));
    return;
  }
  ShowResults(session, outcome, asked, handicapType);
}

}  // namespace tallyhawk::hcmain
