// tallyhawk init DIR [--force]: makes a data folder.
#include <filesystem>
#include <system_error>

#include "arguments.h"
#include "command.h"
#include "data_folder.h"
#include "franchises.h"
#include "store/record_store.h"
#include "store/shared_files.h"

namespace tallyhawk::tools {
namespace {

namespace fs = std::filesystem;

// The preferences of a new data folder; docs/data-folder-and-import.md says why.
constexpr store::Preferences kInitialPreferences{99, 52, 5, 6};

// Looks up each name in kDatabaseFiles ignoring case, so NFL.DB1 counts as nfl.db1. Only the files
// that exist are returned.
std::vector<fs::path> ExistingDatabases(const fs::path& dir) {
  std::vector<fs::path> found;
  for (std::string_view db : kDatabaseFiles) {
    fs::path p = store::FindFileIgnoringCase(dir, db);
    if (fs::exists(p)) found.push_back(p);
  }
  return found;
}

// The database file and what SQLite keeps beside it.
void RemoveDatabase(const fs::path& db) {
  // With an error_code, fs::remove reports a missing file as false without setting ec, so absent
  // companion files pass. A real failure throws after any earlier removals have already happened.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::error_code ec;
    fs::remove(db.string() + suffix, ec);
    if (ec) throw ToolError("cannot remove " + db.string() + suffix + ": " + ec.message());
  }
}

// The franchises marked firstSeasons, in the order Franchises() yields them. These form the team
// list of a new folder.
std::vector<std::string> FirstSeasonTeams() {
  std::vector<std::string> names;
  for (const Franchise& f : Franchises()) {
    if (f.firstSeasons) names.emplace_back(f.name);
  }
  return names;
}

int RunInit(ToolContext& ctx) {
  const Arguments args(ctx.args, {"--force"}, {});
  args.ExpectPositional(1, 1, "the data folder to make (DIR)");
  // An empty name would be the current directory, which --force would empty.
  if (args.positional()[0].empty())
    throw UsageError("DIR is empty; name the data folder to make (\".\" for this one)");
  const fs::path dir = ctx.workDir / args.positional()[0];
  const bool force = args.Flag("--force");

  std::error_code ec;
  // create_directories succeeds on an existing folder. The is_directory test catches a path that
  // exists as a regular file.
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    throw ToolError("cannot make the folder " + dir.string() + (ec ? ": " + ec.message() : ""));
  }
  const auto existing = ExistingDatabases(dir);
  // Refuses before anything is removed, so without --force a folder holding any database is left
  // unchanged.
  if (!existing.empty() && !force) {
    throw ToolError(dir.string() + " already holds " + existing.front().filename().string() +
                    "; nothing was changed. Use --force to replace its databases (their games, "
                    "methods and groups are lost)");
  }
  for (const fs::path& db : existing) RemoveDatabase(db);

  const std::vector<std::string> teams = FirstSeasonTeams();
  {
    // The block scope closes the store after Sync and CloseAll, so the databases are written and
    // closed before the preferences are written and the message reports them.
    store::RecordStore store(dir);
    store.SetDurability(store::Durability::Normal);
    CreateSchemaTables(store);
    AddTeams(store, teams);
    store.Sync();
    store.CloseAll();
  }

  const fs::path prefs = store::FindFileIgnoringCase(dir, store::kPreferencesFile);
  // With --force, existing preferences are overwritten as well; without it, an existing file is
  // kept.
  const bool keepPrefs = fs::exists(prefs) && !force;
  if (!keepPrefs) store::WritePreferences(kInitialPreferences, dir);

  ctx.out << "Made the data folder " << dir.string()
          << ": nfl.db1, nfl.db2 and nfl.db3 with every table, " << teams.size()
          << " teams in the team list, "
          << (keepPrefs ? "the existing PREFRNCE.nfl kept" : "PREFRNCE.nfl 99,52,5,6") << ".\n"
          << "Next: cd " << dir.string() << " && tallyhawk import GAMES.csv\n";
  return kExitOk;
}

}  // namespace

Command InitCommand() {
  return {"init", "init DIR [--force]",
          "make a data folder: the three databases, the team list, the preferences",
          "Makes DIR if needed, with nfl.db1, nfl.db2 and nfl.db3 holding every table and\n"
          "index the programs use, the 28 teams of the 1986-1993 seasons in the team list, and\n"
          "PREFRNCE.nfl (99,52,5,6) unless one is there already.\n\n"
          "  --force   replace existing databases (and the preferences); without it, a folder\n"
          "            that holds a database is left alone\n",
          RunInit};
}

}  // namespace tallyhawk::tools
