// Line entry: the spread and the total of every game of a week, one form per game, in
// date order (index RecordByWeek). It ends at the first game of a greater week or at
// the end of the table, so after a season's last week the next season's early weeks
// are offered too; Cancel keeps the games already accepted.
#include "button_form.h"
#include "domain/franchises.h"
#include "domain/game_rules.h"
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
constexpr int kNameAttr = 30;  // yellow on blue

// The form over one game; true when the user accepted it (the game is then updated).
bool EnterLine(Session& session, store::GameRecord& game) {
  screen::Toolkit& tk = session.toolkit;
  // Edited in single precision, stored widened: 2.3 is stored as the double of 2.3f.
  float spread = static_cast<float>(game.SPREAD);
  float total = static_cast<float>(game.PROJECTION);
  int state = screen::kFormWorking;
  tk.ShowScreen(ui::kScreenLineEntry);
  tk.LoadForm(ui::kFormLineEntry, {{"spread", &spread}, {"total", &total}}, &state);
  tk.FormDraw();
  tk.PrintAt(1, 11, kNameAttr,
             domain::ShownTeamName(game.VISITOR.view(), game.YEAR, session.settings.teamNaming));
  tk.PrintAt(2, 11, kNameAttr,
             domain::ShownTeamName(game.HOME.view(), game.YEAR, session.settings.teamNaming));
  const int final = RunButtonForm(tk, state, [&] {
    return domain::SpreadIsPossible(spread) && domain::TotalIsPossible(total);
  });
  tk.CloseWindow();
  if (final != screen::kFormAccept) return false;
  game.SPREAD = static_cast<double>(spread);
  game.PROJECTION = static_cast<double>(total);
  session.store.Update(kGamesFile, game);
  return true;
}

}  // namespace

void LineEntry(Session& session) {
  if (!PickSeasonThenWeek(session)) return;
  const int season = std::stoi(session.values.currentSeason);
  const int week = std::stoi(session.values.currentWeek);
  store::RecordStore& db = session.store;
  store::TableGuard table(db, kGamesFile, store::kGamesDb, store::kCompleteTable,
                          store::GameRecord::kLayout);
  db.SetIndex(kGamesFile, store::kRecordByWeek);
  db.SeekAtLeast(kGamesFile, {season, week});
  if (db.AtEnd(kGamesFile)) {
    ui::ShowTimedScreen(session.toolkit, ui::kScreenNoGameThatWeek, ui::kShortMessagePauseMs);
    return;
  }
  store::GameRecord game;
  for (;;) {
    db.Retrieve(kGamesFile, game);
    if (game.WEEK > week) return;
    if (!EnterLine(session, game)) return;
    db.MoveNext(kGamesFile);
    if (db.AtEnd(kGamesFile)) return;
  }
}

}  // namespace tallyhawk::hcmain
