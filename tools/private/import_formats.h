// The two file formats the importer reads, recognised by their header line:
//  - the historical scores format (the header of spreadspoke_scores.csv: schedule_date,
//    schedule_season, schedule_week, schedule_playoff, team_home, score_home, ...);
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

enum class FileFormat { ScoresHistory, Plain };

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
ReadResult ReadPlainRows(std::span<const CsvRow> rows, SeasonRange seasons, const TeamNames& teams);

// For both readers, the start of a row: its game with the line number and season, or
// nothing when the season is not one (a problem noted in `check`) or lies outside
// `seasons` (counted in result.outsideSeasons).
std::optional<SourceGame> GameOfSeasons(const CsvRow& row, RowCheck& check,
                                        std::string_view seasonColumn, std::string_view text,
                                        SeasonRange seasons, ReadResult& result);

}  // namespace tallyhawk::tools
