// Schedule entry: season and week, then the games of the week, each picked as visitor
// and home team with the team picker and stored at once with zero scores and line.
#include "domain/franchises.h"
#include "domain/game_checks.h"
#include "domain/ratings.h"
#include "operations.h"
#include "pickers.h"
#include "store/table_guard.h"
#include "store/tables.h"
#include "ui/messages.h"
#include "ui/screens.h"

namespace tallyhawk::hcmain {

namespace {

constexpr int kGamesFile = domain::kGamesFileNumber;
constexpr int kListAttr = 31;  // white on blue, the window's colours
constexpr int kHintAttr = 30;  // yellow on blue
constexpr int kFirstListRow = 3;
constexpr int kListRows = 16;  // window rows 3 to 18, used in turn
constexpr int kNumberCol = 2, kVisitorCol = 6, kHomeCol = 27;
constexpr int kHintRow = 19;
constexpr int kTeamWidth = static_cast<int>(decltype(store::GameRecord::HOME)::size());
// The team picker may use the screen left of the window; the window starts at column 34.
constexpr int kPickerRight = 33;

// The message naming the game a team already plays that week.
constexpr ui::MessageSlot kTwiceSlot{.row = 2, .col = 3, .width = 50, .lines = 3, .attr = 79};

void Hint(screen::Toolkit& tk, std::string_view text) {
  std::string line(text);
  line.resize(44, ' ');
  tk.PrintAt(kHintRow, 2, kHintAttr, line);
}

struct Week {
  int season, week;
};

// Refuses a team that plays another game that week (the games entered in this run
// are stored already, so they count too): says which game, and returns true.
bool PlaysThatWeek(Session& session, const Week& w, const std::string& team) {
  const domain::TeamNaming naming = session.settings.teamNaming;
  const domain::TeamWeekGames games =
      domain::TeamWeekGames::OfStoredWeek(session.store, kGamesFile, w.season, w.week);
  const store::GameRecord* other = games.GameOf(w.season, w.week, team);
  if (!other) return false;
  ui::ShowTimedMessage(session.toolkit, ui::kScreenTeamPlaysThatWeek, ui::kMessagePauseMs,
                       kTwiceSlot,
                       "The " + domain::ShownTeamName(team, w.season, naming) +
                           " already play in season " + domain::SeasonShown(w.season) + ", week " +
                           domain::WeekText(w.week) + ": " + domain::Matchup(*other, naming) + ".");
  return true;
}

// One game on list row `row`: the visitor, then the home team, then the insert. A
// team that plays that week, or the visitor as home team, opens the lists again; Esc
// in either team's lists drops the game (its row blanked) and returns to the window,
// where Enter starts it again and Esc ends. True when the game was stored.
bool EnterOneGame(Session& session, const Week& w, int number, int row) {
  screen::Toolkit& tk = session.toolkit;
  const std::string blanks(kTeamWidth, ' ');
  for (int col : {kNumberCol, kVisitorCol, kHomeCol}) tk.PrintAt(row, col, kListAttr, blanks);
  tk.PrintAt(row, kNumberCol, kListAttr, std::to_string(number));
  tk.MouseArea(1, 1, screen::kRows, kPickerRight);
  const TeamNamesShown shown{w.season, session.settings.teamNaming};
  std::string visitor, home;
  Hint(tk, "Pick the visiting team.");
  do {
    visitor = PickTeam(tk, session.store, shown);
  } while (!visitor.empty() && PlaysThatWeek(session, w, visitor));
  if (!visitor.empty()) {
    tk.PrintAt(row, kVisitorCol, kListAttr,
               domain::ShownTeamName(visitor, shown.season, shown.naming));
    Hint(tk, "Pick the home team.");
    do {
      home = PickTeam(tk, session.store, shown);
    } while (!home.empty() && (home == visitor || PlaysThatWeek(session, w, home)));
  }
  tk.MouseArea(1, 1, screen::kRows, screen::kCols);
  if (home.empty()) {
    for (int col : {kNumberCol, kVisitorCol, kHomeCol}) tk.PrintAt(row, col, kListAttr, blanks);
    Hint(tk, "Enter: game " + std::to_string(number) + " again   Esc: done");
    return false;
  }
  tk.PrintAt(row, kHomeCol, kListAttr, domain::ShownTeamName(home, shown.season, shown.naming));
  store::GameRecord game;
  game.YEAR = static_cast<int16_t>(w.season);
  game.WEEK = static_cast<int16_t>(w.week);
  game.VISITOR = visitor;  // padded with blanks to 17
  game.HOME = home;
  session.store.Insert(kGamesFile, game);  // zero scores, zero line
  Hint(tk, "Stored. Enter: next game   Esc: done");
  return true;
}

}  // namespace

void ScheduleEntry(Session& session) {
  if (!PickSeasonThenWeek(session)) return;
  screen::Toolkit& tk = session.toolkit;
  const Week w{std::stoi(session.values.currentSeason), std::stoi(session.values.currentWeek)};
  store::TableGuard table(session.store, kGamesFile, store::kGamesDb, store::kCompleteTable,
                          store::GameRecord::kLayout);
  int state = screen::kFormWorking;
  tk.ShowScreen(ui::kScreenScheduleEntry);
  tk.LoadForm(ui::kFormScheduleEntry, {}, &state);
  tk.FormDraw();
  tk.PrintAt(1, 2, kHintAttr,
             "Season " + domain::SeasonShown(w.season) + ", week " + session.values.currentWeek);
  Hint(tk, "Enter: add the first game   Esc: close");
  int number = 1, listRow = 1;
  for (;;) {
    if (state == screen::kFormAccept) {
      if (EnterOneGame(session, w, number, listRow + kFirstListRow - 1)) {
        ++number;
        listRow = listRow % kListRows + 1;  // the 17th game goes on the first row again
      }
    } else if (state == screen::kFormCancel || state == screen::kFormThird) {
      tk.MouseArea(1, 1, screen::kRows, screen::kCols);
      tk.CloseWindow();
      return;
    }
    switch (tk.WaitEvent()) {
      case screen::Event::Esc:
        state = screen::kFormCancel;
        break;
      case screen::Event::Help:
        tk.ShowScreen(ui::kScreenScheduleEntryHelp);
        tk.HelpViewer();
        break;
      default:
        break;
    }
  }
}

}  // namespace tallyhawk::hcmain
