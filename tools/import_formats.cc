/*
 * Recognises which of three CSV layouts a file uses from its header row, and supplies the helpers
 * the format readers share. RecogniseFormat checks the historical scores columns first, then the
 * nflverse columns, and accepts either set in any order among other columns. Only then does it try
 * the plain header, which must match exactly. ColumnFinder records each column position a reader
 * asks for, and the widest one, so Fits can turn away short rows before their fields are indexed.
 * GameOfSeasons and ResolveTeams start and fill a SourceGame row by row, reporting problems
 * through RowCheck instead of throwing.
 */
#include "import_formats.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "store/fixed_text.h"

namespace tallyhawk::tools {
namespace {

// Trims the right with TrimRight and then only leading spaces, then lowercases, so " Season "
// compares equal to "season". The lambda takes unsigned char because std::tolower is undefined for
// negative values other than EOF.
std::string Lower(std::string_view s) {
  std::string out(store::TrimRight(s));
  while (!out.empty() && out.front() == ' ') out.erase(out.begin());
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Each name must equal some header field after trimming its right side. Case and leading spaces
// count here, unlike the plain header. Extra columns and any column order are allowed.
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
  if (HasColumns(header, {"season", "game_type", "week", "gameday", "away_team", "away_score",
                          "home_team", "home_score", "spread_line", "total_line"})) {
    return FileFormat::Nflverse;
  }
  static constexpr std::string_view kPlain[] = {"season",        "week",       "visitor", "home",
                                                "visitor_score", "home_score", "spread",  "total"};
  // The plain header must have exactly these eight fields in this order, compared through Lower.
  // "Season,Week,..." matches; a ninth column does not.
  if (header.fields.size() == std::size(kPlain) &&
      std::equal(header.fields.begin(), header.fields.end(), std::begin(kPlain),
                 [](const std::string& f, std::string_view n) { return Lower(f) == n; })) {
    return FileFormat::Plain;
  }
  return std::nullopt;
}

// Plain leaves the switch and reaches the final return, as does any value the switch does not
// list.
std::string_view FormatName(FileFormat format) {
  switch (format) {
    case FileFormat::ScoresHistory:
      return "historical scores";
    case FileFormat::Nflverse:
      return "nflverse games";
    case FileFormat::Plain:
      break;
  }
  return "plain";
}

// When no field matches, i ends at the header's field count. At must be called for every column a
// reader uses before Fits. Finding columns 0 and 8 makes needed_ 9.
size_t ColumnFinder::At(std::string_view name) {
  size_t i = 0;
  while (i < header_.fields.size() && store::TrimRight(header_.fields[i]) != name) ++i;
  needed_ = std::max(needed_, i + 1);
  return i;
}

// A short row gets one problem naming both counts, such as "has 7 fields; the header needs at
// least 9", and the caller then skips its fields.
bool ColumnFinder::Fits(const CsvRow& row, RowCheck& check) const {
  if (row.fields.size() >= needed_) return true;
  check.Problem("has " + std::to_string(row.fields.size()) + " fields; the header needs at least " +
                std::to_string(needed_));
  return false;
}

// Returns nullopt both for an unreadable season and for one outside the range. Only the second
// raises outsideSeasons and adds no problem. The game carries only line and season; the caller
// fills in the rest.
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

void ResolveTeams(RowCheck& check, const TeamNames& teams, TeamColumn visitor, TeamColumn home,
                  SourceGame& game) {
  // Loops over both teams even after one fails, so a row with two unknown names reports both. An
  // empty team from Resolve means no match, and match.problem supplies the message.
  for (auto [column, out] : {std::pair{visitor, &game.visitor}, {home, &game.home}}) {
    TeamNames::Match match = teams.Resolve(column.text, game.season);
    if (match.team.empty()) {
      check.Problem(std::string(column.column) + " '" + std::string(column.text) + "' " +
                    match.problem);
    } else {
      *out = std::move(match.team);
    }
  }
  check.Teams(game);
}

std::string_view KnownHeaders() {
  return "  season,week,visitor,home,visitor_score,home_score,spread,total\n"
         "  or the header of the historical scores file, with the columns schedule_date,\n"
         "  schedule_season, schedule_week, schedule_playoff, team_home, score_home,\n"
         "  score_away, team_away, team_favorite_id, spread_favorite, over_under_line,\n"
         "  or the header of nflverse's games file, with the columns season, game_type, week,\n"
         "  gameday, away_team, away_score, home_team, home_score, spread_line, total_line";
}

}  // namespace tallyhawk::tools
