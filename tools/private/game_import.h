// Importing games from a CSV file into the data folder's games table.
//
// The import is all or nothing: every row is read and checked (its values, the team
// list, a team twice in one week, the games already stored) before anything is
// written, and a file with any bad row is refused whole with every problem listed.
// Then the new games are inserted (and, with --update, the stored games changed) in one
// transaction, and the ratings of the whole table are computed (all_ratings.h). Should
// the writes be interrupted, none of them is stored, and importing the same file again
// makes them.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "all_ratings.h"
#include "import_formats.h"
#include "source_game.h"

namespace tallyhawk::tools {

// Seasons imported from the historical scores format when none are given (the other
// formats: every season of the file).
inline constexpr SeasonRange kDefaultHistorySeasons{1986, 1993};

struct ImportOptions {
  std::filesystem::path file;
  std::optional<SeasonRange>
      seasons;            // default: kDefaultHistorySeasons, or every season of a plain file
  bool addTeams = false;  // add the franchises the team list lacks
  // Stored games the file names (season, week, visitor, home) take the file's line,
  // total and scores; without it they are left as they are.
  bool update = false;
  // Rows with a problem are left out (and listed in the report) instead of refusing
  // the file.
  bool skipBadRows = false;
};

struct ImportReport {
  FileFormat format = FileFormat::Plain;
  std::optional<SeasonRange> seasons;  // the range applied, if any
  int imported = 0;
  int alreadyStored = 0;               // games of the file that are stored already
  std::vector<std::string> updated;    // --update: what changed, one line per game
  int outsideSeasons = 0;
  std::vector<std::string> teamsAdded;
  std::vector<LineNote> corrections;  // weeks taken from the dates
  std::vector<LineNote> skipped;      // --skip-bad-rows: the rows left out, by line
  AllRatingsRun ratings;
};

// The file is refused: nothing was written.
class ImportRefused : public std::runtime_error {
 public:
  ImportRefused(std::string file, std::vector<LineNote> problems);
  const std::vector<LineNote>& problems() const { return problems_; }
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  std::vector<LineNote> problems_;
};

// `dataDir` must be a data folder (RequireDataFolder) with PREFRNCE.nfl.
// Throws ImportRefused, ToolError (not a data folder, unreadable file or
// preferences), or store::StoreError.
ImportReport ImportGames(const std::filesystem::path& dataDir, const ImportOptions& options);

}  // namespace tallyhawk::tools
