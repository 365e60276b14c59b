// A temporary data folder holding a games table built from a few hand-made games,
// for the rating tests (and the tool's tests).
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "domain/rating_formula.h"
#include "store/record_store.h"
#include "store/tables.h"

namespace tallyhawk::testing {

// A fresh folder under the system's temporary folder, removed with its contents when
// the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A game record: `visitor` at `home`, with scores and the four stored powers.
store::GameRecord Game(int season, int week, std::string_view visitor, std::string_view home,
                       int visitorScore = 0, int homeScore = 0,
                       domain::PriorRatings homeRatings = {},
                       domain::PriorRatings visitorRatings = {});

// Creates the games table of nfl.db1 in `dir` with its indexes, holding `games` in
// the order given.
void MakeGamesTable(const std::filesystem::path& dir, const std::vector<store::GameRecord>& games);

// Every game of nfl.db1 in `dir` in RecordByDateAndHome order.
std::vector<store::GameRecord> ReadGames(const std::filesystem::path& dir);

// Every field of a game on one line (numbers exact), for comparing tables.
std::string Dump(const store::GameRecord& g);
std::vector<std::string> DumpAll(const std::vector<store::GameRecord>& games);

// The one game of (season, week, home) in `games`; fails the test when missing.
const store::GameRecord& Find(const std::vector<store::GameRecord>& games, int season, int week,
                              std::string_view home);

}  // namespace tallyhawk::testing
