#include "import_formats.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "store/fixed_text.h"

namespace tallyhawk::tools {
namespace {

std::string Lower(std::string_view s) {
  std::string out(store::TrimRight(s));
  while (!out.empty() && out.front() == ' ') out.erase(out.begin());
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool HasColumns(const CsvRow& header, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) {
    if (std::none_of(header.fields.begin(), header.fields.end(),
                     [&](const std::string& f) { return store::TrimRight(f) == n; })) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<FileFormat> RecogniseFormat(const CsvRow& header) {
  if (HasColumns(header, {"schedule_date", "schedule_season", "schedule_week", "team_home",
                          "score_home", "score_away", "team_away", "team_favorite_id",
                          "spread_favorite", "over_under_line"})) {
    return FileFormat::ScoresHistory;
  }
  static constexpr std::string_view kPlain[] = {"season",        "week",       "visitor", "home",
                                                "visitor_score", "home_score", "spread",  "total"};
  if (header.fields.size() == std::size(kPlain) &&
      std::equal(header.fields.begin(), header.fields.end(), std::begin(kPlain),
                 [](const std::string& f, std::string_view n) { return Lower(f) == n; })) {
    return FileFormat::Plain;
  }
  return std::nullopt;
}

std::string_view FormatName(FileFormat format) {
  return format == FileFormat::ScoresHistory ? "historical scores" : "plain";
}

std::optional<SourceGame> GameOfSeasons(const CsvRow& row, RowCheck& check,
                                        std::string_view seasonColumn, std::string_view text,
                                        SeasonRange seasons, ReadResult& result) {
  auto season = check.Season(seasonColumn, text);
  if (!season) return std::nullopt;
  if (!seasons.Contains(*season)) {
    ++result.outsideSeasons;
    return std::nullopt;
  }
  SourceGame game;
  game.line = row.line;
  game.season = *season;
  return game;
}

std::string_view KnownHeaders() {
  return "  season,week,visitor,home,visitor_score,home_score,spread,total\n"
         "  or the header of the historical scores file, with the columns schedule_date,\n"
         "  schedule_season, schedule_week, schedule_playoff, team_home, score_home,\n"
         "  score_away, team_away, team_favorite_id, spread_favorite, over_under_line";
}

}  // namespace tallyhawk::tools
