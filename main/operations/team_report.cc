// Team report: a team's home games or its road games in date order, with the
// opponent, both scores, the line from the team's side and "$$$" when it covered; 14
// rows, scrolled one line at a time.
#include <optional>
#include <string>
#include <vector>

#include "domain/calendar.h"
#include "domain/franchises.h"
#include "domain/ratings.h"
#include "operations.h"
#include "pickers.h"
#include "store/table_guard.h"
#include "store/tables.h"
#include "team_report_lines.h"
#include "ui/report_rows.h"
#include "ui/screens.h"
#include "ui/shared_list.h"

namespace tallyhawk::hcmain {

namespace {

constexpr int kGamesFile = domain::kGamesFileNumber;
constexpr int kTeamRow = 2, kTeamCol = 17, kTeamAttr = 23;  // light grey on blue
constexpr int kRowAttr = 31;                                // white on blue
constexpr int kCoverAttr = 26;                              // light green on blue
constexpr ui::RowsFrame kTeamReportRows{6, 14};
constexpr int kRowWidth = 66;  // a row is cleared from column 3 before it is redrawn

// Home or road, from a small list; nothing when it was cancelled.
std::optional<Venue> PickVenue(screen::Toolkit& tk) {
  ui::FillSharedList(tk, {"Home", "Visitor"});
  switch (tk.PickList(8, 10, 4, 1, 10, 1, 2)) {
    case 1:
      return Venue::Home;
    case 2:
      return Venue::Road;
    default:
      return std::nullopt;
  }
}

// The home list starts with the first season offered, the road list a season later.
std::vector<TeamReportLine> GamesOf(store::RecordStore& db, const std::string& team, Venue venue,
                                    const domain::Settings& settings) {
  const bool home = venue == Venue::Home;
  const int firstSeason = settings.calendar.offered.first + (home ? 0 : 1);
  db.SetIndex(kGamesFile, home ? store::kRecordByHomeAndDate : store::kRecordByVisitorAndDate);
  db.SeekAtLeast(kGamesFile, {team, firstSeason, domain::kFirstWeek});
  std::vector<TeamReportLine> lines;
  store::GameRecord g;
  for (; !db.AtEnd(kGamesFile); db.MoveNext(kGamesFile)) {
    db.Retrieve(kGamesFile, g);
    if ((home ? g.HOME : g.VISITOR).trimmed() != team) break;
    lines.push_back(LineOfGame(g, venue, settings.teamNaming));
  }
  return lines;
}

void DrawLine(screen::Toolkit& tk, const TeamReportLine& l, int row) {
  tk.PrintAt(row, 4, kRowAttr, l.season);
  tk.PrintAt(row, 10, kRowAttr, l.week);
  tk.PrintAt(row, 17, kRowAttr, l.venue);
  tk.PrintAt(row, 23, kRowAttr, l.opponent);
  tk.PrintAt(row, 39, kRowAttr, l.opponentScore);
  tk.PrintAt(row, 48, kRowAttr, l.ownScore);
  tk.PrintAt(row, 53, kRowAttr, l.line);
  tk.PrintAt(row, 64, kCoverAttr, l.covered);
}

}  // namespace

void TeamReport(Session& session) {
  screen::Toolkit& tk = session.toolkit;
  store::TableGuard table(session.store, kGamesFile, store::kGamesDb, store::kCompleteTable,
                          store::GameRecord::kLayout);
  // The team is named as in the newest season the pickers offer (or today).
  const TeamNamesShown shown{session.settings.calendar.offered.last, session.settings.teamNaming};
  const std::string team = PickTeam(tk, session.store, shown);
  if (team.empty()) return;
  const std::optional<Venue> venue = PickVenue(tk);
  if (!venue) return;
  const std::vector<TeamReportLine> lines = GamesOf(session.store, team, *venue, session.settings);

  tk.ShowScreen(ui::kScreenTeamReport);
  tk.PrintAt(kTeamRow, kTeamCol, kTeamAttr,
             domain::ShownTeamName(team, shown.season, shown.naming) +
                 (*venue == Venue::Home ? " at home" : " on the road"));
  const int items = static_cast<int>(lines.size());
  ui::ReportRows rows(
      [&](int item, int row, bool redraw) {
        if (redraw) tk.PrintAt(row, 3, kRowAttr, std::string(kRowWidth, ' '));
        if (item >= 1 && item <= items) DrawLine(tk, lines[static_cast<size_t>(item) - 1], row);
      },
      items, items, kTeamReportRows);
  rows.FirstDisplay();
  ui::RunReportWindow(tk, rows, {.enterCloses = true, .helpScreen = ui::kScreenTeamReportHelp});
}

}  // namespace tallyhawk::hcmain
