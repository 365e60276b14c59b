// The two file formats the importer reads, recognised by their header line:
//  - the historical scores format (the header of spreadspoke_scores.csv: schedule_date,
//    schedule_season, schedule_week, schedule_playoff, team_home, score_home, ...);
//  - nflverse's games file (season, game_type, week, gameday, away_team, away_score,
//    home_team, home_score, spread_line, total_line, ...);
//  - our plain format: season,week,visitor,home,visitor_score,home_score,spread,total.
// Each reader turns the rows of the chosen seasons into SourceGames and notes every
// row it refuses.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "csv_reader.h"
#include "row_values.h"
#include "source_game.h"
#include "team_names.h"

namespace tallyhawk::tools {

enum class FileFormat { ScoresHistory, Nflverse, Plain };

std::optional<FileFormat> RecogniseFormat(const CsvRow& header);
std::string_view FormatName(FileFormat format);
// The header lines the importer knows, for the error about an unknown one.
std::string_view KnownHeaders();

struct ReadResult {
  std::vector<SourceGame> games;   // in file order
  std::vector<LineNote> problems;  // rows refused
  int outsideSeasons = 0;          // rows of other seasons, left out
};

// `rows` starts with the header row.
ReadResult ReadScoresHistoryRows(std::span<const CsvRow> rows, SeasonRange seasons,
                                 const TeamNames& teams);
ReadResult ReadNflverseRows(std::span<const CsvRow> rows, SeasonRange seasons,
                            const TeamNames& teams);
ReadResult ReadPlainRows(std::span<const CsvRow> rows, SeasonRange seasons, const TeamNames& teams);

// The columns of a header found by name, for the readers of files with many columns.
class ColumnFinder {
 public:
  explicit ColumnFinder(const CsvRow& header) : header_(header) {}
  // The column's index (the header was recognised, so it is there).
  size_t At(std::string_view name);
  // The row has every column asked for; else a problem is noted.
  bool Fits(const CsvRow& row, RowCheck& check) const;

 private:
  const CsvRow& header_;
  size_t needed_ = 0;  // fields a row must have
};

// For every reader, the start of a row: its game with the line number and season, or
// nothing when the season is not one (a problem noted in `check`) or lies outside
// `seasons` (counted in result.outsideSeasons).
std::optional<SourceGame> GameOfSeasons(const CsvRow& row, RowCheck& check,
                                        std::string_view seasonColumn, std::string_view text,
                                        SeasonRange seasons, ReadResult& result);

// For every reader, the two teams of a row (of game.season) as the database names
// them, each problem noted with its column; then that they differ.
struct TeamColumn {
  std::string_view column;  // "team_away"
  std::string_view text;    // as the row writes it
};
void ResolveTeams(RowCheck& check, const TeamNames& teams, TeamColumn visitor, TeamColumn home,
                  SourceGame& game);

}  // namespace tallyhawk::tools
