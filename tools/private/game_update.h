// What 'tallyhawk import --update' changes in a stored game: its line, its total and
// its scores, taken from the file's row (blank scores: not played yet, 0 to 0). The
// teams, the season and the week are what matched the row, so they never change.
#pragma once

#include <string>
#include <vector>

#include "import_checks.h"
#include "store/record_store.h"
#include "store/tables.h"

namespace tallyhawk::tools {

struct GameUpdate {
  store::GameRecord after;  // the stored game with the file's values
  std::string description;  // "season 1993, week 19, Bears at Lions: spread 99 -> -3.5"
};

// The stored games whose values the file changes, in file order; equal ones are left out.
std::vector<GameUpdate> UpdatesOf(const std::vector<StoredMatch>& matched);

// Writes the updates to the games table open on `fileNumber`.
void ApplyUpdates(store::RecordStore& store, int fileNumber,
                  const std::vector<GameUpdate>& updates);

}  // namespace tallyhawk::tools
