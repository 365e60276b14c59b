/*
 * Turns pairs of an incoming game and its stored record into updates and writes them back.
 * UpdatesOf compares spread, total and scores and keeps only the pairs where something differs,
 * each with its new values and a readable description. ApplyUpdates then finds each game by year,
 * week and visitor and overwrites just those four fields, so every other field of the stored
 * record keeps its current value. ApplyUpdates switches the file's index, so a caller that relies
 * on another index must set it again.
 */
#include "game_update.h"

#include <cstdio>

#include "domain/game_checks.h"

namespace tallyhawk::tools {
namespace {

std::string Number(double v) {
  char buf[32];
  // "%g" drops trailing zeros, so a spread of 7.0 prints as 7 and -3.5 as -3.5.
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string Scores(int visitor, int home) {
  return std::to_string(visitor) + "-" + std::to_string(home);
}

}  // namespace

std::vector<GameUpdate> UpdatesOf(const std::vector<StoredMatch>& matched) {
  std::vector<GameUpdate> out;
  for (const auto& [game, stored] : matched) {
    std::string changes;
    auto note = [&changes](const std::string& what) {
      changes += (changes.empty() ? "" : ", ") + what;
    };
    if (game.spread != stored.SPREAD)
      note("spread " + Number(stored.SPREAD) + " -> " + Number(game.spread));
    if (game.projection != stored.PROJECTION)
      note("total " + Number(stored.PROJECTION) + " -> " + Number(game.projection));
    if (game.visitorScore != stored.VSCORE || game.homeScore != stored.HSCORE) {
      note("scores (visitor-home) " + Scores(stored.VSCORE, stored.HSCORE) + " -> " +
           Scores(game.visitorScore, game.homeScore));
    }
    if (changes.empty()) continue;
    // after starts as a copy of the stored record, so the year, week and visitor that ApplyUpdates
    // seeks by are the stored game's.
    GameUpdate u{stored, {}};
    u.after.SPREAD = game.spread;
    u.after.PROJECTION = game.projection;
    u.after.VSCORE = static_cast<int16_t>(game.visitorScore);
    u.after.HSCORE = static_cast<int16_t>(game.homeScore);
    u.description = "season " + std::to_string(game.season) + ", week " +
                    std::to_string(game.week) + ", " + domain::Matchup(stored) + ": " + changes;
    out.push_back(std::move(u));
  }
  return out;
}

void ApplyUpdates(store::RecordStore& store, int fileNumber,
                  const std::vector<GameUpdate>& updates) {
  store.SetIndex(fileNumber, store::kRecordByDateAndVisitor);
  store::GameRecord current;
  for (const GameUpdate& u : updates) {
    store.SeekEqual(fileNumber, {u.after.YEAR, u.after.WEEK, u.after.VISITOR.trimmed()});
    store.Retrieve(fileNumber, current);  // throws when the game went missing meanwhile
    current.SPREAD = u.after.SPREAD;
    current.PROJECTION = u.after.PROJECTION;
    current.VSCORE = u.after.VSCORE;
    current.HSCORE = u.after.HSCORE;
    store.Update(fileNumber, current);
  }
}

}  // namespace tallyhawk::tools
