// A data folder: nfl.db1 (games), nfl.db2 (teams, sides methods), nfl.db3 (totals
// methods) and PREFRNCE.nfl, as the programs expect them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "store/record_store.h"
#include "store/tables.h"

namespace tallyhawk::tools {

// The three database files, in the order of their numbers.
inline constexpr std::string_view kDatabaseFiles[] = {store::kGamesDb, store::kSidesDb,
                                                      store::kTotalsDb};

// Throws ToolError, saying how to make one, unless `dir` holds nfl.db1 and nfl.db2.
void RequireDataFolder(const std::filesystem::path& dir);

// Preference 4 of PREFRNCE.nfl in `dir`; throws ToolError naming the file's fault.
int GamesToAverage(const std::filesystem::path& dir);

// Creates every table of every database file with its indexes (store::Schema()).
void CreateSchemaTables(store::RecordStore& store);

// The names of the team list Initialrating, without trailing blanks.
std::vector<std::string> ReadTeamList(store::RecordStore& store);
// Adds teams to Initialrating (neutral OFFPWR and DEFFPWR of 1.0).
void AddTeams(store::RecordStore& store, const std::vector<std::string>& names);
// Takes the teams of these names out of Initialrating again.
void RemoveTeams(store::RecordStore& store, const std::vector<std::string>& names);

// Every game of the games table, in insertion order.
std::vector<store::GameRecord> ReadStoredGames(store::RecordStore& store);

}  // namespace tallyhawk::tools
