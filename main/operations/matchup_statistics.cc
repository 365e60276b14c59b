// Matchup statistics: a game of the chosen week picked from a list (its teams become
// the matchup visitor and home of the run, handed to the next handicapper run), then
// how the home team did at home and the visitor on the road before it, and the power
// ratings both carry into the game.
#include <algorithm>

#include "domain/franchises.h"
#include "domain/game_rules.h"
#include "domain/ratings.h"
#include "matchup_counts.h"
#include "operations.h"
#include "pickers.h"
#include "screen/format.h"
#include "store/table_guard.h"
#include "store/tables.h"
#include "ui/form_dialog.h"
#include "ui/messages.h"
#include "ui/report_rows.h"
#include "ui/screens.h"
#include "ui/shared_list.h"

namespace tallyhawk::hcmain {

namespace {

constexpr int kGamesFile = domain::kGamesFileNumber;
constexpr int kValueAttr = 31;  // white on blue
constexpr size_t kMostGames = 70;

// A game of the week's list: its teams as stored (17 characters each, with their
// blanks) and as the list shows them.
struct WeekGame {
  std::string visitor, home;
  std::string shown;  // "VISITOR HOME", 17 characters each
};

// The games of the week; the first game read is always listed. Throws StoreError when
// there is no game at or after the week.
std::vector<WeekGame> GamesOfWeek(store::RecordStore& db, int season, int week,
                                  domain::TeamNaming naming) {
  db.SetIndex(kGamesFile, store::kRecordByWeek);
  db.SeekAtLeast(kGamesFile, {season, week});
  store::GameRecord g;
  db.Retrieve(kGamesFile, g);
  std::vector<WeekGame> games;
  do {
    games.push_back({g.VISITOR.str(), g.HOME.str(),
                     domain::ShownTeamName(g.VISITOR.view(), g.YEAR, naming) +
                         domain::ShownTeamName(g.HOME.view(), g.YEAR, naming)});
    db.MoveNext(kGamesFile);
    if (db.AtEnd(kGamesFile)) break;
    db.Retrieve(kGamesFile, g);
  } while (g.WEEK == week && games.size() < kMostGames);
  return games;
}

// The game picker: sets the matchup visitor and home, or empties the home when the
// user cancels. False when there was no game to pick from (the message was shown).
bool PickGame(Session& session, int season, int week) {
  screen::Toolkit& tk = session.toolkit;
  RunValues& v = session.values;
  std::vector<WeekGame> games;
  try {
    store::TableGuard table(session.store, kGamesFile, store::kGamesDb, store::kCompleteTable,
                            store::GameRecord::kLayout);
    games = GamesOfWeek(session.store, season, week, session.settings.teamNaming);
  } catch (const store::StoreError&) {
    ui::ShowTimedScreen(tk, ui::kScreenNoGameThatWeek, ui::kShortMessagePauseMs);
    return false;
  }
  std::vector<std::string> entries;
  for (const WeekGame& g : games) entries.push_back(g.shown);
  ui::FillSharedList(tk, entries);
  int16_t choice = 1;
  int state = screen::kFormWorking;
  tk.ShowScreen(ui::kScreenGamePicker);
  tk.LoadForm(ui::kFormGamePicker, {{"game", &choice}}, &state);
  tk.FormDraw();
  const bool accepted = ui::RunFormLoop(tk, state, [&tk] { tk.FormActivate(screen::kHelpItem); });
  tk.CloseWindow();
  if (accepted && choice >= 1 && static_cast<size_t>(choice) <= entries.size()) {
    const WeekGame& picked = games[static_cast<size_t>(choice) - 1];
    v.matchupVisitor = picked.visitor;
    v.matchupHome = picked.home;
  } else {
    v.matchupHome.clear();
  }
  return true;
}

void PrintCount(screen::Toolkit& tk, int row, int col, int value) {
  tk.PrintAt(row, col, kValueAttr, screen::SignedForm(value));
}

// One row of counts: the visitor's road record and the home team's home record.
void PrintCountsRow(screen::Toolkit& tk, int row, const TeamCounts& road, const TeamCounts& home,
                    bool season) {
  struct Block {
    int col;
    int won, lost;
  };
  const Block blocks[] = {
      {24, season ? road.seasonWins : road.wins, season ? road.seasonLosses : road.losses},
      {36, season ? road.seasonCovers : road.covers, season ? road.seasonFailures : road.failures},
      {47, season ? home.seasonWins : home.wins, season ? home.seasonLosses : home.losses},
      {60, season ? home.seasonCovers : home.covers, season ? home.seasonFailures : home.failures},
  };
  for (const Block& b : blocks) {
    // A won count of three digits (every season from 1966 on) reaches one column into
    // the blank before its block; a lost count has room up to the percentage.
    const std::string won = screen::SignedForm(b.won);
    tk.PrintAt(row, b.col - std::max(0, static_cast<int>(won.size()) - 3), kValueAttr, won);
    PrintCount(tk, row, b.col + 3, b.lost);
    ui::PrintUsing(tk, row, b.col + 7, "###", Percentage(b.won, b.lost));
  }
}

// The ratings a team carries into the game: those of the record before the game in
// the team's index. A record that cannot be read leaves `last` (the record read last)
// on the screen.
void PreviousRecord(store::RecordStore& db, std::string_view index, const std::string& team,
                    int season, int week, store::GameRecord& last) {
  try {
    db.SetIndex(kGamesFile, index);
    db.SeekAtLeast(kGamesFile, {team, season, week});
    db.MovePrevious(kGamesFile);
    db.Retrieve(kGamesFile, last);
  } catch (const store::StoreError&) {
  }
}

void ShowStatistics(Session& session, int season, int week) {
  screen::Toolkit& tk = session.toolkit;
  store::RecordStore& db = session.store;
  const RunValues& v = session.values;
  store::TableGuard table(db, kGamesFile, store::kGamesDb, store::kCompleteTable,
                          store::GameRecord::kLayout);
  BeforeFlag flag;
  const TeamCounts home = CountHomeGames(db, kGamesFile, v.matchupHome, season, week, flag);
  const TeamCounts road = CountRoadGames(db, kGamesFile, v.matchupVisitor, season, week, flag);

  db.SetIndex(kGamesFile, store::kRecordByVisitorAndDate);
  db.SeekEqual(kGamesFile, {v.matchupVisitor, season, week});
  store::GameRecord g;
  db.Retrieve(kGamesFile, g);  // the game itself; missing: StoreError (to the menu)

  tk.ShowScreen(ui::kScreenMatchupStatistics);
  tk.PrintAt(2, 8, kValueAttr, domain::SeasonShown(std::stoi(v.currentSeason)));
  tk.PrintAt(3, 8, kValueAttr, v.currentWeek);
  const domain::TeamNaming naming = session.settings.teamNaming;
  tk.PrintAt(3, 32, kValueAttr, domain::ShownTeamName(v.matchupVisitor, season, naming));
  tk.PrintAt(3, 55, kValueAttr, domain::ShownTeamName(v.matchupHome, season, naming));
  tk.PrintAt(4, 7, kValueAttr, screen::SignedForm(g.SPREAD));
  tk.PrintAt(4, 32, kValueAttr, screen::SignedForm(g.VSCORE));
  tk.PrintAt(4, 55, kValueAttr, screen::SignedForm(g.HSCORE));
  tk.SetColour(15, 1);

  PrintCountsRow(tk, 9, road, home, true);
  PrintCountsRow(tk, 10, road, home, false);

  PreviousRecord(db, store::kRecordByHomeAndDate, v.matchupHome, season, week, g);
  const double toNeutral = domain::kNeutralOffence / domain::kNeutralDefence;
  ui::PrintUsing(tk, 13, 55, "#.###", g.HOFFPWR * toNeutral);
  ui::PrintUsing(tk, 14, 55, "#.###", g.HDEFFPWR * toNeutral);
  ui::PrintUsing(tk, 15, 55, "#.###",
                 (g.HOFFPWR + g.HDEFFPWR) * domain::kNeutralOffence / domain::kNeutralPair);
  PreviousRecord(db, store::kRecordByVisitorAndDate, v.matchupVisitor, season, week, g);
  ui::PrintUsing(tk, 13, 31, "#.###", g.VOFFPWR);
  ui::PrintUsing(tk, 14, 31, "#.###", g.VDEFFPWR);
  ui::PrintUsing(tk, 15, 31, "#.###", (g.VOFFPWR + g.VDEFFPWR) / 2);
}

}  // namespace

void MatchupStatistics(Session& session) {
  if (!PickSeasonThenWeek(session)) return;
  const int season = std::stoi(session.values.currentSeason);
  const int week = std::stoi(session.values.currentWeek);
  if (!PickGame(session, season, week) || session.values.matchupHome.empty()) return;
  ShowStatistics(session, season, week);
  ui::ReportRows none([](int, int, bool) {}, 0, 0);
  ui::RunReportWindow(session.toolkit, none,
                      {.enterCloses = true, .helpScreen = ui::kScreenMatchupStatisticsHelp});
}

}  // namespace tallyhawk::hcmain
