// Games for tests, named field by field so that home and visitor cannot trade places:
//   Game({.season = 86, .week = 7, .home = "Lions", .visitor = "Bears", .homeScore = 7})
// and the games table of a data folder, written and read with the store's own calls.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/tables.h"

namespace tallyhawk::testing {

// A team's stored offence and defence powers. Any pair with members `offense` and
// `defense` (the rating computation's PriorRatings) converts to it.
struct Powers {
  double offense = 0;
  double defense = 0;

  Powers() = default;
  Powers(double offensePower, double defensePower) : offense(offensePower), defense(defensePower) {}
  template <class Pair>
  requires requires(const Pair& p) {
    p.offense;
    p.defense;
  }
  Powers(const Pair& p) : offense(p.offense), defense(p.defense) {}
};

// Every field a test may set; the rest of the record stays zero. `season` is stored
// as written (two digits for the seasons the programs offer).
struct GameFields {
  int season = 0;
  int week = 0;
  std::string_view home;
  std::string_view visitor;
  int homeScore = 0;
  int visitorScore = 0;
  double line = 0;       // SPREAD: added to the home score; home favourite negative
  double totalLine = 0;  // PROJECTION
  Powers homePowers;     // HOFFPWR, HDEFFPWR
  Powers visitorPowers;  // VOFFPWR, VDEFFPWR
};

store::GameRecord Game(const GameFields& fields);

// Creates nfl.db1 in `dir` with the games table and its indexes, holding `games` in
// the order given (games already there stay).
void MakeGamesTable(const std::filesystem::path& dir, const std::vector<store::GameRecord>& games);

// Every game of nfl.db1 in `dir` in RecordByDateAndHome order.
std::vector<store::GameRecord> ReadGames(const std::filesystem::path& dir);

// Every field of a game on one line (numbers exact), for comparing tables.
std::string Dump(const store::GameRecord& g);
std::vector<std::string> DumpAll(const std::vector<store::GameRecord>& games);

// The one game of (season, week, home) in `games`; throws std::runtime_error, which
// fails the test, when it is missing.
const store::GameRecord& Find(const std::vector<store::GameRecord>& games, int season, int week,
                              std::string_view home);

}  // namespace tallyhawk::testing
