// Game editing: one game of a week picked from a list, then its scores and its line
// corrected, or the game deleted. Ratings are not recomputed here: score entry for the
// week, or the recompute of all ratings, does that.
#include "button_form.h"
#include "domain/franchises.h"
#include "domain/game_rules.h"
#include "domain/ratings.h"
#include "operations.h"
#include "pickers.h"
#include "screen/format.h"
#include "store/table_guard.h"
#include "store/tables.h"
#include "ui/messages.h"
#include "ui/screens.h"
#include "ui/shared_list.h"

namespace tallyhawk::hcmain {

namespace {

constexpr int kGamesFile = domain::kGamesFileNumber;
constexpr int kNameAttr = 30;  // yellow on blue
constexpr size_t kTeamWidth = decltype(store::GameRecord::HOME)::size();
constexpr int kEntryWidth = 2 * kTeamWidth + 1;  // VISITOR "-" HOME

// The games of the week, as listed and as found again.
struct ListedGames {
  std::vector<std::string> entries;  // VISITOR "-" HOME
  std::vector<std::pair<int, int>> seasonAndWeek;
};

// The games of the week in the order of their visitors; the first game read is always
// listed (a week without games lists the first game of the next week that has some).
ListedGames GamesOfWeek(store::RecordStore& store, int season, int week) {
  ListedGames list;
  store.SetIndex(kGamesFile, store::kRecordByDateAndVisitor);
  store.SeekAtLeast(kGamesFile, {season, week, "A"});
  store::GameRecord g;
  store.Retrieve(kGamesFile, g);  // no game at or after the week: StoreError
  do {
    list.entries.push_back(g.VISITOR.str() + "-" + g.HOME.str());
    list.seasonAndWeek.emplace_back(g.YEAR, g.WEEK);
    store.MoveNext(kGamesFile);
    if (store.AtEnd(kGamesFile)) break;
    store.Retrieve(kGamesFile, g);
  } while (g.WEEK == week && list.entries.size() < ui::kSharedListEntries);
  return list;
}

void EditGame(Session& session, store::GameRecord& game) {
  screen::Toolkit& tk = session.toolkit;
  int16_t visitorScore = game.VSCORE, homeScore = game.HSCORE;
  float spread = static_cast<float>(game.SPREAD);  // edited in single precision
  int state = screen::kFormWorking;
  tk.ShowScreen(ui::kScreenGameEditing);
  tk.LoadForm(ui::kFormGameEditing,
              {{"visitor score", &visitorScore}, {"home score", &homeScore}, {"spread", &spread}},
              &state);
  tk.FormDraw();
  tk.PrintAt(1, 11, kNameAttr,
             domain::ShownTeamName(game.VISITOR.view(), game.YEAR, session.settings.teamNaming));
  tk.PrintAt(2, 11, kNameAttr,
             domain::ShownTeamName(game.HOME.view(), game.YEAR, session.settings.teamNaming));
  const int final = RunButtonForm(tk, state, [&] {
    return domain::ScoreIsPossible(visitorScore) && domain::ScoreIsPossible(homeScore) &&
           domain::SpreadIsPossible(spread);
  });
  tk.CloseWindow();
  if (final == screen::kFormAccept) {
    game.SPREAD = static_cast<double>(spread);
    game.VSCORE = visitorScore;
    game.HSCORE = homeScore;
    session.store.Update(kGamesFile, game);
  } else if (final == screen::kFormThird) {
    session.store.Delete(kGamesFile);
  }
}

}  // namespace

void GameEditing(Session& session) {
  if (!PickSeasonThenWeek(session)) return;
  screen::Toolkit& tk = session.toolkit;
  const int season = std::stoi(session.values.currentSeason);
  const int week = std::stoi(session.values.currentWeek);
  store::TableGuard table(session.store, kGamesFile, store::kGamesDb, store::kCompleteTable,
                          store::GameRecord::kLayout);
  const int windowsBefore = tk.OpenWindowCount();
  try {
    const ListedGames list = GamesOfWeek(session.store, season, week);
    ui::FillSharedList(tk, list.entries);
    const int picked =
        tk.PickList(2, 8, 23, 2, kEntryWidth, 1, static_cast<int>(list.entries.size()));
    if (picked < 1) return;
    const std::string visitor = list.entries[static_cast<size_t>(picked) - 1].substr(0, kTeamWidth);
    // The game's own week: the game listed for a week without games lies in a later one.
    const auto [gameSeason, gameWeek] = list.seasonAndWeek[static_cast<size_t>(picked) - 1];
    session.store.SetIndex(kGamesFile, store::kRecordByVisitorAndDate);
    session.store.SeekEqual(kGamesFile, {visitor, gameSeason, gameWeek});
    store::GameRecord game;
    session.store.Retrieve(kGamesFile, game);
    EditGame(session, game);
  } catch (const store::StoreError&) {
    // Typically no game at or after the week. The message, then the menu.
    while (tk.OpenWindowCount() > windowsBefore) tk.CloseWindow();
    ui::ShowTimedScreen(tk, ui::kScreenNoGameThatWeek, ui::kShortMessagePauseMs);
  }
}

}  // namespace tallyhawk::hcmain
