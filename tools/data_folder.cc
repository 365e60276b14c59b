#include "data_folder.h"

#include "command.h"
#include "store/schema.h"
#include "store/shared_files.h"

namespace tallyhawk::tools {
namespace {

namespace fs = std::filesystem;

// Free file numbers for the tool's short table visits.
constexpr int kWorkFile = 7;

}  // namespace

void RequireDataFolder(const fs::path& dir) {
  for (std::string_view db : {store::kGamesDb, store::kSidesDb}) {
    if (!fs::exists(store::FindFileIgnoringCase(dir, db))) {
      throw ToolError("no " + std::string(db) + " in " +
                      fs::absolute(dir).lexically_normal().string() +
                      ": run this in a data folder (make one with 'tallyhawk init DIR')");
    }
  }
}

int GamesToAverage(const fs::path& dir) {
  try {
    return store::ReadPreferences(dir).gamesToAverage;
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
    team.OFFPWR = 1.0;
    team.DEFFPWR = 1.0;
    store.Insert(kWorkFile, team);
  }
  store.CloseTable(kWorkFile);
}

std::vector<store::GameRecord> ReadStoredGames(store::RecordStore& store) {
  std::vector<store::GameRecord> games;
  store.OpenTable(store::kGamesDb, store::kCompleteTable, kWorkFile, store::GameRecord::kLayout);
  games.reserve(store.RecordCount(kWorkFile));
  for (store.MoveFirst(kWorkFile); !store.AtEnd(kWorkFile); store.MoveNext(kWorkFile)) {
    store.Retrieve(kWorkFile, games.emplace_back());
  }
  store.CloseTable(kWorkFile);
  return games;
}

}  // namespace tallyhawk::tools
