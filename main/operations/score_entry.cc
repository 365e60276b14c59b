// Score entry: the final scores of every game of a week, one form per game in the
// order of the visitors' names, then the week's adjusted scores and power ratings.
// Cancel keeps the scores already accepted and computes nothing; running score entry
// for the week again (accepting the stored scores) computes it.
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
#include "ui/progress.h"
#include "ui/screens.h"

namespace tallyhawk::hcmain {

namespace {

constexpr int kGamesFile = domain::kGamesFileNumber;
constexpr int kValueAttr = 30;  // yellow on blue

// The form over one game; true when the user accepted it (the game is then updated).
bool EnterScores(Session& session, store::GameRecord& game) {
  screen::Toolkit& tk = session.toolkit;
  const RunValues& v = session.values;
  int16_t visitorScore = game.VSCORE, homeScore = game.HSCORE;
  int state = screen::kFormWorking;
  tk.ShowScreen(ui::kScreenScoreEntry);
  tk.LoadForm(ui::kFormScoreEntry, {{"visitor score", &visitorScore}, {"home score", &homeScore}},
              &state);
  tk.FormDraw();
  tk.PrintAt(3, 11, kValueAttr, domain::SeasonShown(std::stoi(v.currentSeason)));
  tk.PrintAt(4, 11, kValueAttr, v.currentWeek);
  tk.PrintAt(6, 11, kValueAttr,
             domain::ShownTeamName(game.VISITOR.view(), game.YEAR, session.settings.teamNaming));
  tk.PrintAt(7, 11, kValueAttr,
             domain::ShownTeamName(game.HOME.view(), game.YEAR, session.settings.teamNaming));
  tk.PrintAt(9, 11, kValueAttr, screen::SignedForm(game.SPREAD));
  tk.PrintAt(9, 49, kValueAttr, screen::SignedForm(game.PROJECTION));
  const int final = RunButtonForm(tk, state, [&] {
    return domain::ScoreIsPossible(visitorScore) && domain::ScoreIsPossible(homeScore);
  });
  tk.CloseWindow();
  if (final != screen::kFormAccept) return false;
  game.VSCORE = visitorScore;
  game.HSCORE = homeScore;
  session.store.Update(kGamesFile, game);
  return true;
}

// The week's ratings, with the games table still open; it is closed when this returns.
void ComputeWeek(Session& session, int season, int week) {
  const int n = store::ReadPreferences(session.dataDir).gamesToAverage;
  domain::RatingOutcome outcome;
  {
    ui::ProgressWindow progress(session.toolkit);
    progress.Show(domain::SeasonNumberShown(season), week);
    outcome = domain::ComputeRatings(session.store, domain::RatingMode::Week, n, season, week);
  }
  if (!outcome.ok()) {
    ui::ShowTimedMessage(session.toolkit, ui::kScreenWeekRatingsStopped, ui::kUntilAKey,
                         ui::kRatingsStoppedSlot, outcome.message);
  }
}

}  // namespace

void ScoreEntry(Session& session) {
  if (!PickSeasonThenWeek(session)) return;
  const int season = std::stoi(session.values.currentSeason);
  const int week = std::stoi(session.values.currentWeek);
  store::RecordStore& db = session.store;
  store::TableGuard table(db, kGamesFile, store::kGamesDb, store::kCompleteTable,
                          store::GameRecord::kLayout);
  db.SetIndex(kGamesFile, store::kRecordByDateAndVisitor);
  db.SeekAtLeast(kGamesFile, {season, week, "A"});
  if (db.AtEnd(kGamesFile)) {
    ui::ShowTimedScreen(session.toolkit, ui::kScreenNoGameThatWeek, ui::kShortMessagePauseMs);
    return;
  }
  store::GameRecord game;
  db.Retrieve(kGamesFile, game);
  for (;;) {
    if (!EnterScores(session, game)) return;
    db.MoveNext(kGamesFile);
    if (db.AtEnd(kGamesFile)) break;
    db.Retrieve(kGamesFile, game);
    if (game.WEEK != week) break;
  }
  ComputeWeek(session, season, week);
}

}  // namespace tallyhawk::hcmain
