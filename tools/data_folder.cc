/*
 * Checks that a directory is a usable data folder and gives the tools short table visits to its
 * store: the preferences' count of games to average, creating the schema tables, listing, adding
 * and removing teams in the initial-rating table, and reading every stored game. Each table visit
 * opens its table on file number kWorkFile and closes it before returning, so that number is free
 * again between visits.
 */
#include "data_folder.h"

#include <algorithm>

#include "command.h"
#include "store/schema.h"
#include "store/shared_files.h"
#include "store/table_guard.h"

namespace tallyhawk::tools {
namespace {

namespace fs = std::filesystem;

// Free file numbers for the tool's short table visits.
constexpr int kWorkFile = 7;

}  // namespace

void RequireDataFolder(const fs::path& dir) {
  // The games and sides databases must exist, their names matched without regard to case.
  for (std::string_view db : {store::kGamesDb, store::kSidesDb}) {
    if (!fs::exists(store::FindFileIgnoringCase(dir, db))) {
      throw ToolError("no " + std::string(db) + " in " +
                      fs::absolute(dir).lexically_normal().string() +
                      ": run this in a data folder (make one with 'tallyhawk init DIR')");
    }
  }
  // A table or index missing is said here, before the store would make an empty one.
  std::vector<std::string> gaps;
  for (std::string_view db : kDatabaseFiles) {
    // The totals database may be absent; when present it is checked for gaps like every other
    // database.
    if (db == store::kTotalsDb && !fs::exists(store::FindFileIgnoringCase(dir, db))) continue;
    for (std::string& gap : store::SchemaGaps(dir, db)) gaps.push_back(std::move(gap));
  }
  if (!gaps.empty()) {
    // At most three gaps are named: five gaps give "a; b; c; and 2 more".
    std::string list = gaps.front();
    for (size_t i = 1; i < gaps.size() && i < 3; ++i) list += "; " + gaps[i];
    if (gaps.size() > 3) list += "; and " + std::to_string(gaps.size() - 3) + " more";
    throw ToolError("the data folder " + fs::absolute(dir).lexically_normal().string() +
                    " is incomplete (" + list +
                    "); nothing was changed. Restore its files from a copy, or make a new data "
                    "folder with 'tallyhawk init DIR' and import the games again");
  }
}

// Returns item 4 of the preferences; a count below 1 is refused here, and a preferences file that
// cannot be read is rethrown as a ToolError with a hint about that number.
int GamesToAverage(const fs::path& dir) {
  try {
    const int n = store::ReadPreferences(dir).gamesToAverage;
    // Checked before anything is written: the ratings could not use it.
    if (n < 1)
      throw ToolError(std::string(store::kPreferencesFile) +
                      ": the number of games to average (item 4) is " + std::to_string(n) +
                      "; it must be at least 1. Set it in hcmain (Data, Preferences); "
                      "nothing was changed");
    return n;
  } catch (const store::SharedFileError& e) {
    throw ToolError(
        std::string(e.what()) +
        " (the fourth number is the count of games the ratings average; 'tallyhawk init' "
        "writes a sensible file)");
  }
}

void CreateSchemaTables(store::RecordStore& store) {
  for (std::string_view db : kDatabaseFiles) store::CreateDatabaseFile(store, db);
}

std::vector<std::string> ReadTeamList(store::RecordStore& store) {
  std::vector<std::string> names;
  store.OpenTable(store::kSidesDb, store::kInitialratingTable, kWorkFile,
                  store::TeamRecord::kLayout);
  store::TeamRecord team;
  // Names come back in table order, trailing blanks trimmed.
  for (store.MoveFirst(kWorkFile); !store.AtEnd(kWorkFile); store.MoveNext(kWorkFile)) {
    store.Retrieve(kWorkFile, team);
    names.emplace_back(team.TEAMNAME.trimmed());
  }
  store.CloseTable(kWorkFile);
  return names;
}

void AddTeams(store::RecordStore& store, const std::vector<std::string>& names) {
  store.OpenTable(store::kSidesDb, store::kInitialratingTable, kWorkFile,
                  store::TeamRecord::kLayout);
  for (const std::string& name : names) {
    store::TeamRecord team;
    team.TEAMNAME = name;
    // New teams start with both power ratings at 1.0.
    team.OFFPWR = 1.0;
    team.DEFFPWR = 1.0;
    store.Insert(kWorkFile, team);
  }
  store.CloseTable(kWorkFile);
}

void RemoveTeams(store::RecordStore& store, const std::vector<std::string>& names) {
  if (names.empty()) return;
  store::TableGuard table(store, kWorkFile, store::kSidesDb, store::kInitialratingTable,
                          store::TeamRecord::kLayout);
  store::TeamRecord team;
  // The header does not advance: each turn either deletes the current record or moves past it.
  for (store.MoveFirst(kWorkFile); !store.AtEnd(kWorkFile);) {
    store.Retrieve(kWorkFile, team);
    // Names are compared after trimming the stored name's trailing blanks.
    if (std::find(names.begin(), names.end(), team.TEAMNAME.trimmed()) != names.end())
      store.Delete(kWorkFile);  // the next record is current
    else
      store.MoveNext(kWorkFile);
  }
}

std::vector<store::GameRecord> ReadStoredGames(store::RecordStore& store) {
  std::vector<store::GameRecord> games;
  store.OpenTable(store::kGamesDb, store::kCompleteTable, kWorkFile, store::GameRecord::kLayout);
  // Space for every record is reserved up front, and Retrieve fills each new element in place.
  games.reserve(store.RecordCount(kWorkFile));
  for (store.MoveFirst(kWorkFile); !store.AtEnd(kWorkFile); store.MoveNext(kWorkFile)) {
    store.Retrieve(kWorkFile, games.emplace_back());
  }
  store.CloseTable(kWorkFile);
  return games;
}

}  // namespace tallyhawk::tools
