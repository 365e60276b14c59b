#include "game_import.h"

#include <algorithm>
#include <set>

#include "command.h"
#include "csv_reader.h"
#include "data_folder.h"
#include "game_update.h"
#include "import_checks.h"
#include "row_values.h"
#include "store/batch.h"
#include "store/record_store.h"
#include "store/table_guard.h"
#include "store/tables.h"

namespace tallyhawk::tools {
namespace {

namespace fs = std::filesystem;

constexpr int kGamesFile = 1;

std::string Summarise(const std::vector<LineNote>& problems) {
  if (problems.empty()) return "refused";
  return "line " + std::to_string(problems.front().line) + ": " + problems.front().text;
}

// Teams of the games that are not in the team list, in the order they first appear.
// With `add`, they are returned to be added; without, each is a problem at its first
// game (with `everyGame`, at each of its games).
std::vector<std::string> TeamsMissingFromList(const std::vector<SourceGame>& games,
                                              const TeamNames& teams, bool add, bool everyGame,
                                              std::vector<LineNote>& problems) {
  std::vector<std::string> missing;
  for (const SourceGame& g : games) {
    for (const std::string& team : {g.visitor, g.home}) {
      if (teams.InList(team)) continue;
      const bool seen = std::find(missing.begin(), missing.end(), team) != missing.end();
      if (seen && !everyGame) continue;
      if (!seen) missing.push_back(team);
      if (!add) {
        problems.push_back(
            {g.line, "the " + team +
                         " are not in the team list (Initialrating); import with --add-teams "
                         "to add the franchises of later seasons, or leave their seasons out "
                         "with --seasons"});
      }
    }
  }
  return add ? missing : std::vector<std::string>{};
}

store::GameRecord ToRecord(const SourceGame& g) {
  store::GameRecord r;
  r.YEAR = static_cast<int16_t>(StoredYear(g.season));
  r.WEEK = static_cast<int16_t>(g.week);
  r.HOME = g.home;
  r.VISITOR = g.visitor;
  r.HSCORE = static_cast<int16_t>(g.homeScore);
  r.VSCORE = static_cast<int16_t>(g.visitorScore);
  r.SPREAD = g.spread;
  r.PROJECTION = g.projection;
  // Neutral powers until the ratings are computed: a franchise's first game in a role
  // takes the record before it in the index, which can be a game not computed yet.
  r.HOFFPWR = r.HDEFFPWR = r.VOFFPWR = r.VDEFFPWR = 1.0;
  return r;
}

// The new teams and the file's games as one unit: one transaction in each database
// file, both open until everything is written, then both written to the disk
// uncommitted (a full disk shows there, and undoes both). SQLite cannot commit two
// WAL files atomically, so they are committed back to back, the teams first: a kill
// between the two commits leaves at most teams that the next import finds in the
// list, never games whose teams are missing from it. Should the games' commit fail
// after all, the teams are taken out again; if even that fails, the error says so.
void WriteTeamsAndGames(store::RecordStore& store, const std::vector<std::string>& teams,
                        const std::vector<SourceGame>& games,
                        const std::vector<GameUpdate>& updates) {
  store::Batch teamsBatch(store, store::kSidesDb);
  store::Batch gamesBatch(store, store::kGamesDb);
  if (!teams.empty()) AddTeams(store, teams);
  {
    store::TableGuard table(store, kGamesFile, store::kGamesDb, store::kCompleteTable,
                            store::GameRecord::kLayout);
    for (const SourceGame& g : games) store.Insert(kGamesFile, ToRecord(g));
    ApplyUpdates(store, kGamesFile, updates);
  }
  gamesBatch.Flush();
  teamsBatch.Flush();
  teamsBatch.Commit();
  try {
    gamesBatch.Commit();
  } catch (const store::StoreError& e) {
    try {
      RemoveTeams(store, teams);
    } catch (const store::StoreError&) {
      std::string names;
      for (const std::string& t : teams) names += (names.empty() ? "" : ", ") + t;
      throw ToolError(std::string(e.what()) + ". The games were not stored, but the teams " +
                      names +
                      " stay in the team list (taking them out failed too); the next "
                      "import uses them");
    }
    throw;
  }
}

// A game written before the recompute's start changes the seeds of the chains: they
// are made again from the first game, as a first import makes them. Otherwise the
// stored seeds stay (they may not have come from an import).
bool TouchesSeeds(const std::vector<SourceGame>& games, const std::vector<GameUpdate>& updates) {
  auto beforeStart = [](int year, int week) {
    return year < domain::kRecomputeFirstSeason ||
           (year == domain::kRecomputeFirstSeason && week < domain::kRecomputeFirstWeek);
  };
  for (const SourceGame& g : games)
    if (beforeStart(StoredYear(g.season), g.week)) return true;
  for (const GameUpdate& u : updates)
    if (beforeStart(u.after.YEAR, u.after.WEEK)) return true;
  return false;
}

// The games that pass the checks beyond one row, and what the checks found.
struct Checked {
  std::vector<LineNote> corrections;
  std::vector<std::string> teamsToAdd;
  Placement placement;
};

Checked CheckGames(std::vector<SourceGame> games, const TeamNames& teams,
                   const std::vector<store::GameRecord>& stored, const ImportOptions& options,
                   std::vector<LineNote>& problems) {
  Checked c;
  SettleWeeksByDate(games, c.corrections, problems);
  c.teamsToAdd =
      TeamsMissingFromList(games, teams, options.addTeams, options.skipBadRows, problems);
  c.placement = PlaceAmongStored(std::move(games), stored, problems);
  return c;
}

// With --skip-bad-rows: the games of rows with a problem are left out and the checks
// run again on the rest (one game fewer can settle another's week), until every game
// left passes. The rows left out are added to `skipped`.
Checked CheckSkippingBadRows(std::vector<SourceGame> games, const TeamNames& teams,
                             const std::vector<store::GameRecord>& stored,
                             const ImportOptions& options, std::vector<LineNote>& skipped) {
  // A reader can refuse a row it had taken (a playoff round beyond the last week).
  std::vector<LineNote> problems = skipped;
  for (;;) {
    std::set<int> bad;
    for (const LineNote& p : problems) {
      bad.insert(p.line);
      bad.insert(p.otherLines.begin(), p.otherLines.end());
    }
    std::erase_if(games, [&](const SourceGame& g) { return bad.contains(g.line); });
    problems.clear();
    Checked c = CheckGames(games, teams, stored, options, problems);
    if (problems.empty()) return c;
    skipped.insert(skipped.end(), problems.begin(), problems.end());
  }
}

void SortByLine(std::vector<LineNote>& notes) {
  std::stable_sort(notes.begin(), notes.end(),
                   [](const LineNote& a, const LineNote& b) { return a.line < b.line; });
}

}  // namespace

ImportRefused::ImportRefused(std::string file, std::vector<LineNote> problems)
    : std::runtime_error(file + ": " + Summarise(problems)),
      file_(std::move(file)),
      problems_(std::move(problems)) {}

ImportReport ImportGames(const fs::path& dataDir, const ImportOptions& options) {
  RequireDataFolder(dataDir);
  const int gamesToAverage = GamesToAverage(dataDir);
  const std::string fileName = options.file.string();

  std::vector<CsvRow> rows;
  try {
    rows = ReadCsvFile(options.file);
  } catch (const CsvError& e) {
    throw ToolError(e.what());
  }
  if (rows.empty())
    throw ImportRefused(fileName, {{1, "the file is empty; it needs a header line"}});
  const auto format = RecogniseFormat(rows.front());
  if (!format) {
    throw ImportRefused(fileName,
                        {{rows.front().line, "the header is not one the importer knows; use\n" +
                                                 std::string(KnownHeaders())}});
  }

  ImportReport report;
  report.format = *format;
  report.seasons = options.seasons;
  if (!report.seasons && *format == FileFormat::ScoresHistory)
    report.seasons = kDefaultHistorySeasons;
  const SeasonRange range = report.seasons.value_or(SeasonRange{kFirstSeason, kLastSeason});

  store::RecordStore store(dataDir);
  std::vector<std::string> teamList = ReadTeamList(store);
  if (teamList.empty() && !options.addTeams)
    throw ToolError("the team list (Initialrating in nfl.db2) is empty, so the teams of no game "
                    "are known; nothing was imported. Import with --add-teams to make the list "
                    "from the file's teams, or make a new data folder with 'tallyhawk init DIR'");
  const TeamNames teams(std::move(teamList), FranchiseSpellings::Load(dataDir));
  ReadResult read;
  switch (*format) {
    case FileFormat::ScoresHistory:
      read = ReadScoresHistoryRows(rows, range, teams);
      break;
    case FileFormat::Nflverse:
      read = ReadNflverseRows(rows, range, teams);
      break;
    case FileFormat::Plain:
      read = ReadPlainRows(rows, range, teams);
      break;
  }
  report.outsideSeasons = read.outsideSeasons;
  const std::vector<store::GameRecord> stored = ReadStoredGames(store);
  Checked checked;
  if (options.skipBadRows) {
    report.skipped = std::move(read.problems);
    checked = CheckSkippingBadRows(std::move(read.games), teams, stored, options, report.skipped);
    SortByLine(report.skipped);
  } else {
    std::vector<LineNote> problems = std::move(read.problems);
    checked = CheckGames(std::move(read.games), teams, stored, options, problems);
    if (!problems.empty()) {
      SortByLine(problems);
      throw ImportRefused(fileName, std::move(problems));
    }
  }
  report.corrections = std::move(checked.corrections);
  const std::vector<std::string>& teamsToAdd = checked.teamsToAdd;
  Placement& placement = checked.placement;

  report.teamsAdded = teamsToAdd;
  std::vector<GameUpdate> updates;
  if (options.update) updates = UpdatesOf(placement.stored);
  WriteTeamsAndGames(store, teamsToAdd, placement.newGames, updates);
  report.imported = static_cast<int>(placement.newGames.size());
  report.alreadyStored = static_cast<int>(placement.stored.size());
  for (const GameUpdate& u : updates) report.updated.push_back(u.description);
  report.ratings = !options.update || TouchesSeeds(placement.newGames, updates)
                       ? ComputeAllRatings(store, gamesToAverage)
                       : RecomputeKeepingSeeds(store, gamesToAverage);
  return report;
}

}  // namespace tallyhawk::tools
