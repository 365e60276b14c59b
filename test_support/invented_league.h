// An invented league for benchmarks: the size and shape of the real seasons (28
// teams, 17 weeks of 14 games), with scores, lines and totals drawn from a fixed seed,
// written with the store's own calls. The same seasons come out on every run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "store/tables.h"

namespace tallyhawk::testing {

// The league's 28 team names.
const std::vector<std::string>& InventedTeams();

// Every game of the seasons `firstSeason`..`lastSeason` (as stored: 86 is 1986), in
// week order. Each week every team plays once, home and away in turn; no team is shut
// out; every stored power is 1 until the ratings are computed.
std::vector<store::GameRecord> InventedSeasons(int firstSeason, int lastSeason);

// Makes a data folder in `dir` (which must exist): every table of nfl.db1, nfl.db2 and
// nfl.db3 with its indexes, the invented teams in the team list, and the games of
// `firstSeason`..`lastSeason`. The ratings are left for the rating computation.
void MakeInventedFolder(const std::filesystem::path& dir, int firstSeason, int lastSeason);

}  // namespace tallyhawk::testing
